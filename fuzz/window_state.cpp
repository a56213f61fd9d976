// The remembered window size as a damaged store (or a player's hand) may leave it, and the --window text: either
// reads as nothing or as a size each side of which is in the range the window accepts.
#include <string>

#include "app/CommandLine.h"
#include "app/WindowState.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool IsSane(const std::optional<glm::ivec2>& size) {
  return !size || (size->x >= 320 && size->x <= 16384 && size->y >= 320 && size->y <= 16384);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  static engine::PreferenceStore store(":memory:");
  const std::string text(fuzz::Text(data, size));
  if (!IsSane(app::ParseWindowSize(text))) __builtin_trap();
  store.SetString(app::WindowStateStore::kSizeKey, text);
  store.SetInt(app::WindowStateStore::kFullscreenKey, size > 0 ? data[0] : 0);
  const app::WindowState state = app::WindowStateStore::Load(store);
  if (!IsSane(state.size)) __builtin_trap();
  return 0;
}
