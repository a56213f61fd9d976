#pragma once
// The map list of the menu, for one player (every site) or two players (the two-player sites only): a
// scrolling row per site that plays it or sells it, arrows that centre the next or previous row, and a back
// button that returns to where the player came from (the main menu, or the mode just played). The menu owns
// it: what the list does to the menu (hide it, play a site, go back) it raises as events that the menu hears.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class MapItem;

class MapUI : public engine::Component {
 public:
  engine::Event<> onShown;          // the list opened over the main menu screen
  engine::Event<int> onMapChosen;   // a row's play button, with its map id
  engine::Event<int> onBackToMode;  // back, after a run: the mode just played (OnePlayer or TwoPlayers) again
  engine::Event<> onClosed;         // back to the main menu screen
  engine::Prefab mapItemTemplate;  // a row with a MapItem on its root
  engine::Ref<engine::Grid> Grid;  // its parent carries the scroll view
  engine::Ref<engine::Label> LabelMode;
  std::vector<engine::Ref<engine::CenterOnClick>> listCenterOnClick;
  int currentIndex = 0;

  void ShowMapUI1P();
  void ShowMapUI2P();
  void ShowMapList();
  void HideMapUI();
  void click_NextMapView();
  void click_BackMapView();

  bool IsShown() const { return GetGameObject().IsActiveInHierarchy(); }
  // The rows now in the list, in order.
  std::vector<MapItem*> GetRows() const;

 private:
  void Open(int stage);
  void CenterCurrent();
  void Leave();
  int listedStage_ = -1;  // the mode whose rows the grid holds
};
