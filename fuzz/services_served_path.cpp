// splorna-services deciding whether a requested path may be served (the path comes from any client): in a
// folder with links inside and out, a dangling link and a loop, whatever path is asked, a path let through
// never resolves outside the served folder, and the check never throws.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tools/splorna-services/ServedPath.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path top;
  fs::path root;
  Folder() {
    top = fs::temp_directory_path() / ("splorna-fuzz-served-" + std::to_string(getpid()));
    fs::remove_all(top);
    root = top / "root";
    fs::create_directories(root / "promotion");
    std::ofstream(root / "promotion" / "icon.png") << "icon";
    std::ofstream(root / "index.html") << "index";
    std::ofstream(top / "secret.txt") << "secret";
    fs::create_symlink(top / "secret.txt", root / "secret.txt");
    fs::create_directory_symlink(top, root / "up");
    fs::create_symlink(root / "promotion" / "icon.png", root / "icon.png");
    fs::create_symlink(root / "missing", root / "dangling");
    fs::create_symlink(root / "loop", root / "loop");
    fs::create_directories(root / "trap");
    fs::create_symlink(top / "secret.txt", root / "trap" / "index.html");
    root = fs::canonical(root);
  }
  ~Folder() {
    std::error_code error;
    fs::remove_all(top, error);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  const std::string path(fuzz::Text(data, size));
  bool isServed = false;
  try {
    isServed = IsServedPath(folder.root, path);
  } catch (...) {
    __builtin_trap();
  }
  if (!isServed || path.find('\0') != std::string::npos) return 0;
  std::error_code error;
  const fs::path target = folder.root / fs::path(path).relative_path();
  if (!fs::exists(target, error)) return 0;
  const fs::path resolved = fs::canonical(target, error);
  if (error) return 0;
  const auto [rootEnd, unused] =
      std::mismatch(folder.root.begin(), folder.root.end(), resolved.begin(), resolved.end());
  if (rootEnd != folder.root.end()) __builtin_trap();
  if (fs::is_directory(resolved, error) && fs::exists(resolved / "index.html", error) &&
      fs::canonical(resolved / "index.html", error).string().find("secret") != std::string::npos)
    __builtin_trap();
  return 0;
}
