/*
 * Makes a uniquely named folder on construction and deletes it on destruction; a failure leaves
 * the path empty.
 */
#include "app/TemporaryFolder.h"

#include <cstdlib>

namespace app {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (root / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's in place.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
