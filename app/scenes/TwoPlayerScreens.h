#pragma once
// The widgets of the two-player screens, laid out as a scene editor would and bound to the screen controllers:
// the selection (a column per player: name field, stickman with its icon, trick; the round length and play in
// the middle), the playing overlay (time left, the shared mark, the tutorial over the two halves, the back
// button) and the result (a column per player, the winner, the exits).
namespace engine {
class GameObject;
}
class IngameUI;

namespace app {

void AddTwoPlayerScreens(engine::GameObject& root, IngameUI& ui);

}  // namespace app
