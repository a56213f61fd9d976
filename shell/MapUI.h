#pragma once
// The map list of the menu, for one player (every site) or two players (the two-player sites only): a
// scrolling row per site that plays it or sells it, arrows that centre the next or previous row, and a back
// button that returns to where the player came from (the main menu, or the mode just played).
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class MenuUI;
class MapItem;

class MapUI : public engine::Component {
 public:
  engine::Ref<::MenuUI> MenuUI;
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
