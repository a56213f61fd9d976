#pragma once
// Screens of the shell that more than one scene carries: the rate-us panel (built once, kept across scenes),
// the pause button and panel of the gameplay scenes with their exit confirmation, and the keys of a gameplay
// scene (the back key's order, Space or Enter as the finger).
#include <functional>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class IngameUI;
class PauseGameUI;

namespace app {

// Panel depths over every scene's own screens.
constexpr int kPauseDepth = 80, kConfirmExitDepth = 85, kRateUsDepth = 90;

void AddRateUsPanel(engine::Engine& engine);

// The pause button (top centre) and panel under root, bound to the scene's touch areas.
constexpr glm::vec2 kPauseCardSize{440.f, 380.f};
PauseGameUI& AddPauseScreen(engine::GameObject& root, IngameUI& ui, std::function<void()> hideTouch,
                            std::function<void()> showTouch);
// The player's balance, counting up as coins arrive, on a card pinned below the top-right corner (in play,
// under the run's coins).
constexpr float kBalanceTop = 110.f;
constexpr glm::vec2 kBalanceCardSize{230.f, 64.f};
void AddBalanceCard(engine::GameObject& root, float belowTop = kBalanceTop);
// The exit confirmation panel of IngameUI.
void AddConfirmExit(engine::GameObject& root, IngameUI& ui);

// Escape closes the open panel, else pauses (on a run's result card, with nothing to pause, it asks before
// leaving), and while paused asks before leaving; Space or Enter press and release the finger on the play area
// (unless Space is the authoring key). The result card takes the keys like a dialog and hides the pause button.
void AddGameplayKeys(engine::Engine& engine, IngameUI& ui, PauseGameUI& pause, std::function<void()> press,
                     std::function<void()> release, std::function<bool()> isFingerAllowed);

}  // namespace app
