#pragma once
// The choosing list between jumps: every trick in catalog order, a title row, then every stickman of the
// scene's templates, each a row that puts it to use or sells it. Opened scrolled (by a spring) to the stickman
// or the trick in use; closed after a choice (through an interstitial) or by its back button, and its rows are
// destroyed on closing. What opening and closing do to the rest of the scene (the prepare panel, the touch
// input) and what a choice does (a new diver, another trick, or just the stored choice in the menu) are given
// by the scene as callbacks, so the list knows no round and no screen.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "shell/ShopItem.h"

class StickmanItem;
class TrickItem;

class SelectionList : public engine::Component {
 public:
  // Rows stand this far apart; the scroll targets count in it.
  static constexpr float kRowPitch = 280.f;
  // Where the top row stands in the scroll view when the list starts (set by the scene's layout): a row's
  // target brings it there.
  // The ratings a stickman row shows, from its template.
  struct StickmanRow {
    int stickid = 0;
    int difficulty = 0;
    int mass = 5;
    int acceleration = 5;
  };

  engine::Ref<engine::GameObject> PanelSticks;
  engine::Ref<engine::Label> title;  // "SELECT STICKMAN" or "SELECT TRICK", by the way it was opened
  engine::Ref<engine::Grid> gridStickman;  // its parent carries the scroll view
  engine::Prefab trickItem, stickmanItem, objTitleCharacter;
  ShopItem::RowColors colors;
  float topRowY = 250.f;
  std::vector<StickmanRow> stickmen;
  // Whether a choice closes through an interstitial (the one-player scene) or at once (the menu).
  bool closeWithInterstitial = true;

  std::function<void()> onOpened, onClosed;
  std::function<void(int id)> chooseStickman, chooseTrick;

  void LoadSticksList();
  void LoadTricksList();
  void HideSticksList();  // after a choice
  void HideTrickList();   // the back button: at once, no interstitial
  // Destroys every child of parent, last child first (out of the layout at once, gone at the frame's end).
  static void ClearChilds(engine::Transform& parent);

  bool IsShown() const { return PanelSticks && PanelSticks->IsActiveSelf(); }
  std::vector<TrickItem*> GetTrickRows() const;
  std::vector<StickmanItem*> GetStickmanRows() const;
  glm::vec3 GetScrollTarget() const { return scrollTarget_; }

  // How far the list scrolls, from the position of the row in use in the scroll view (none: not at all): the
  // row up to where the top row stood, and a little more. The last two of m stickmen (after n tricks and the
  // title row) scroll to the list's end instead, two rows' height before its foot.
  static glm::vec3 StickmanScrollTarget(std::optional<glm::vec3> row, int n, int m, int i, float topRowY);
  static glm::vec3 TrickScrollTarget(std::optional<glm::vec3> row, int i, float topRowY);

 private:
  glm::vec3 RowInView(const engine::Component& row) const;  // a row's position in the scroll view
  // The index of the row showing `id` and its place in the view; past the end and nothing when none shows it.
  template <typename Row>
  std::pair<int, std::optional<glm::vec3>> FindRow(const std::vector<Row*>& rows, int id) const;
  void Open();
  void Build();
  void ScrollTo(glm::vec3 target);
  void Close();
  glm::vec3 scrollTarget_{0.f};
};
