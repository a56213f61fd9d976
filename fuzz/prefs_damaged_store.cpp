// A save file as a damaged disk or an edit may leave it: the store opens it (moving it aside and recovering the
// rows it can read when SQLite finds it damaged), and the values are read and written like any other.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return fs::path(pattern);
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
  const fs::path file = Folder() / "prefs.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PreferenceStore store(file);
  (void)store.GetFloat("Coin");
  (void)store.GetString("UnlockedMap");
  store.SetInt("Coin", 5);
  if (store.GetInt("Coin") != 5) __builtin_trap();  // whatever the file was, the run plays on
  return 0;
}
