#pragma once
// The widgets of the one-player in-game screens, laid out as a scene editor would and bound to the screen
// controller and the label binder: the run strip (round, stage pips, coins), the prepare panel with the
// beginner's jump hint, the tuck hint, the verdict banner and the small result screen with its replay button.
namespace engine { class GameObject; }
class IngameUI;
class IngameUILang;

namespace app {

void AddIngameScreens(engine::GameObject& root, IngameUI& ui, IngameUILang& lang);

}  // namespace app
