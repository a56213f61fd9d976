/*
 * Joins a request path to the root, follows its links and compares the result with the root. A
 * folder is checked a second time through its index.html, since that file may itself be a link
 * leading elsewhere.
 */
#include "ServedPath.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

// Compares whole path parts, not characters: with the root /srv/world, the path /srv/world2/a
// differs at "world2" and is outside, though it starts with the same text.
bool IsInside(const fs::path& canonicalRoot, const fs::path& resolved) {
  const auto ends = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), resolved.begin(), resolved.end());
  return ends.first == canonicalRoot.end();
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow the last link, so a dangling link counts as existing and is
  // refused when canonical fails on it, instead of passing as a missing name.
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

bool IsServedPath(const fs::path& canonicalRoot, const std::string& requestPath) {
  if (requestPath.find('\0') != std::string::npos) return false;
  std::error_code error;
  // relative_path drops the leading slash; with it, the / operator would throw the root away and
  // keep the absolute request path.
  const fs::path target = canonicalRoot / fs::path(requestPath).relative_path();
  if (!Exists(target)) return true;
  fs::path resolved = fs::canonical(target, error);
  if (error || !IsInside(canonicalRoot, resolved)) return false;  // outside, a dangling link or a loop
  if (!fs::is_directory(resolved, error)) return true;
  const fs::path index = resolved / "index.html";  // what the library serves for a folder
  if (!Exists(index)) return true;
  resolved = fs::canonical(index, error);
  return !error && IsInside(canonicalRoot, resolved);
}
