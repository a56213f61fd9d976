#pragma once
// The choosing and reward panels of the one-player scene, laid out as a scene editor would: the list of tricks
// and stickmen with its rows (and the prepare panel's buttons that open it), the bonus crate and the goal
// banner. What a choice does is the caller's (callbacks on the list), so the panels know no round.
#include <vector>

namespace engine {
class GameObject;
class Resources;
}  // namespace engine
class IngameUI;
class MenuUI;
class SelectionList;
struct StickmanPrefab;

namespace app {

// The list over every screen, hidden; its stickman rows follow `stickmen` (the round's templates).
SelectionList& AddSelectionList(engine::GameObject& root, const std::vector<StickmanPrefab>& stickmen);
// The menu's shop: a button under the play buttons opens the same list; a choice there is stored for the next
// run (and the list closes at once, with no interstitial).
SelectionList& AddMenuChoosing(engine::GameObject& root, engine::GameObject& menuScreen, MenuUI& menu,
                               const engine::Resources* resources);
// The back key (Escape, a phone's back) closes the list first, before whatever else it would do in the scene.
void CloseListByBackKey(engine::GameObject& root, SelectionList& list);
// The prepare panel's button that opens the list at the trick in use.
void AddChoiceButton(engine::GameObject& preparePanel, SelectionList& list);
void AddCratePanel(engine::GameObject& root, IngameUI& ui);
// The goal banner, shown with the prepare panel.
void AddGoalBanner(engine::GameObject& preparePanel, IngameUI& ui);

}  // namespace app
