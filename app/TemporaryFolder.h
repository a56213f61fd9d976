#pragma once
// A folder of one run's own under the system's temporary folder, made by mkdtemp (a fresh name no other run
// shares) and removed with everything in it when this goes. The tools keep their scratch data there (a fresh
// data folder, a script of touches), so runs side by side never meet.
#include <filesystem>
#include <string>

namespace app {

class TemporaryFolder {
 public:
  // prefix names the folder ("splorna-stage-shot" gives /tmp/splorna-stage-shot-Ab3xYz).
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // False when no folder could be made (no temporary folder, no space): Path() is then empty.
  bool IsMade() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
