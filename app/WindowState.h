#pragma once
// The window as the player left it: its size out of full screen and whether it was in full screen, kept in the
// preference store and used at the next start unless the command line says otherwise.
#include <optional>

#include <glm/glm.hpp>

#include "app/CommandLine.h"

namespace engine {
class PreferenceStore;
}

namespace app {

struct WindowState {
  std::optional<glm::ivec2> size;  // nullopt: never left yet (the first size is fitted to the display)
  bool fullscreen = false;
  bool fitToDisplay = false;  // a remembered size, shrunk if the display is smaller now; --window is taken as asked
};

class WindowStateStore {
 public:
  static constexpr const char* kSizeKey = "WindowSize";              // "1600x900"
  static constexpr const char* kFullscreenKey = "WindowFullscreen";  // 0 or 1

  // The remembered state; a damaged value is logged and read as never remembered.
  static WindowState Load(const engine::PreferenceStore& store);
  static void Save(engine::PreferenceStore& store, const WindowState& state);
  // What to open with: --window and --fullscreen over the remembered state. A size of 0 x 0 asks the window
  // to fit its first size to the display.
  static WindowState ChooseStart(const CommandLine& options, const WindowState& remembered);
};

}  // namespace app
