// The three catalogs ("TuckData", "MapData", "StickmanData") as the player data reads them, and every trick row
// as the round and the sprite painter turn it into a trick, and the prices the pacing tool reads from them. The
// first byte picks the catalog.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/sim/PacingRun.h"
#include "diving/StickmanTuckData.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "progress/GameData.h"

namespace {
const char* const kCatalogs[] = {"TuckData", "MapData", "StickmanData"};

struct CatalogFolder {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("splorna-fuzz-" + std::to_string(getpid()));
  engine::Resources resources{root};
  CatalogFolder() { std::filesystem::create_directories(root); }
  ~CatalogFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static fuzz::Headless headless;
  static CatalogFolder folder;
  fuzz::QuietLog quiet;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  const char* catalog = kCatalogs[data[0] % 3];
  for (const char* name : kCatalogs) {
    std::ofstream out(folder.root / (std::string(name) + ".json"), std::ios::binary | std::ios::trunc);
    if (name == catalog) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    else out << "[]";
  }
  if (const auto rows = engine::ParseJsonText(text); rows && rows->is_array())
    for (const auto& row : *rows) (void)StickmanTuckData::FromCatalogRow(row);
  (void)app::sim::CheapestPurchases(folder.resources, 3);
  headless.prefs.DeleteAll();  // every input starts from a new player
  headless.engine.SetService<engine::Resources>(&folder.resources);
  headless.BuildAndClear([&](engine::GameObject& root) {
    auto& game = root.AddComponent<GameData>();
    for (int id = -1; id <= 25; ++id) {
      (void)game.LoadPlayerTuck(id);
      (void)game.GetTuckPrice(id);
      (void)game.GetStickmanPrice(id);
      (void)game.GetMapPrice(id);
      (void)game.GetMapIs2P(id);
    }
    game.PlayerUnlockAllLoad();
  });
  return 0;
}
