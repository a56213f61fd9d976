#pragma once
// The cross promotion's and community links' widgets. In the menu: the promoted app's icon and the video channel
// and social buttons in the menu's foot row, the start video panel over the menu (a tap on the video opens the
// promoted app's store page), and the promoted banner under the settings card. The presenter that fills them
// (CrossPromotionManager) lives on the menu's root.
namespace engine {
class GameObject;
}
class IngameUI;

namespace app {

constexpr int kPromotionVideoDepth = 25;  // over the settings panel, under the daily bonus
constexpr int kEndGameVideoDepth = 60;    // over the result card, under the pause and rate-us panels

// menuScreen: the menu's main screen; settingsPanel: the settings panel (its banner shows under the card).
void AddMenuPromotion(engine::GameObject& root, engine::GameObject& menuScreen, engine::GameObject& settingsPanel);

// The end-game video of the one-player scene, over the result card each time it opens (when the promotion asks).
void AddEndGamePromotion(engine::GameObject& root, IngameUI& ui);

}  // namespace app
