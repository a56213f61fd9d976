/*
 * Converts between WindowState and two preference keys, and settles which state a start uses.
 * RunWindowed passes Load's result through ChooseStart before it opens the window, and calls Save
 * after its loop ends.
 */
#include "app/WindowState.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

namespace app {

WindowState WindowStateStore::Load(const engine::PreferenceStore& store) {
  WindowState state;
  if (store.HasKey(kSizeKey)) {
    const std::string text = store.GetString(kSizeKey);
    state.size = ParseWindowSize(text);
    if (!state.size) engine::Log::Info("window: the remembered size \"" + text + "\" is not a size; fitting anew");
  }
  // Any stored number other than 1 reads as windowed.
  state.fullscreen = store.GetInt(kFullscreenKey, 0) == 1;
  return state;
}

void WindowStateStore::Save(engine::PreferenceStore& store, const WindowState& state) {
  // Without a size the key is left alone, so an earlier remembered size survives.
  if (state.size) store.SetString(kSizeKey, std::to_string(state.size->x) + "x" + std::to_string(state.size->y));
  store.SetInt(kFullscreenKey, state.fullscreen ? 1 : 0);
}

WindowState WindowStateStore::ChooseStart(const CommandLine& options, const WindowState& remembered) {
  WindowState start = remembered;
  start.fitToDisplay = remembered.size.has_value();
  if (options.windowSize) {
    // A size asked for opens a window of that size, not a full screen, unless both are asked for.
    start.size = options.windowSize;
    start.fullscreen = false;
    start.fitToDisplay = false;
  }
  // Tested after the size, which has just cleared the flag, so asking for both gives full screen.
  if (options.fullscreen) start.fullscreen = true;
  // RunWindowed dereferences the size unchecked, so it must be set here.
  if (!start.size) start.size = glm::ivec2(0);
  return start;
}

}  // namespace app
