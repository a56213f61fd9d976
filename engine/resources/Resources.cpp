/*
 * Turns resource names into files below one root folder and reads them as text, bytes or JSON. The
 * loaders build on each other: JSON and bytes go through LoadText, which lets Find check and
 * resolve the name before ReadFile opens the result. Failure comes back as an empty optional
 * instead of an exception from the file checks. Find stays silent about a name that merely matches
 * no file, so callers that need one must report it themselves, as LoadJson does.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view LogPrefix = "Resources: ";
constexpr const char* FolderName = "resources";
// Tried in this order, so an exact name wins: "level" looks for level, then level.json, then
// level.txt.
constexpr std::string_view Extensions[] = {"", ".json", ".txt"};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Why a name is refused, or empty when it is an acceptable relative name.
std::string RefusalReason(std::string_view name) {
  if (name.empty()) return "empty name";
  // System calls end a path at the first NUL, so the file opened would not be the one named here.
  if (name.find('\0') != std::string_view::npos) return "NUL byte in the name";
  const fs::path path(name);
  if (path.is_absolute() || path.has_root_path()) return "absolute path";
  // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
  if (std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; })) return "\"..\" in the name";
  return {};
}

// Whether `inner` lies in `outer`; both canonical.
bool IsInside(const fs::path& inner, const fs::path& outer) {
  // Paths are compared part by part, not as characters, so /data/res does not hold
  // /data/resources. Using up all of `outer` means that `inner` lies below it or equals it.
  const auto [outerEnd, innerPos] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

bool IsRegularFile(const fs::path& path) {
  // The overload with an error code makes a missing or unreachable path a plain false instead of
  // an exception.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A development build keeps "resources" beside the executable; an installed one keeps them at the path the
// application names from the executable's folder.
std::optional<fs::path> ResourcesNextTo(const fs::path& executable, const AppNames& names) {
  if (executable.empty()) return std::nullopt;
  const fs::path beside = executable.parent_path() / FolderName;
  if (IsDirectory(beside)) return beside;
  if (names.installedResources.empty()) return std::nullopt;
  // Normalising folds ".." away in the text alone: /usr/bin with ../share/game becomes
  // /usr/share/game.
  const fs::path installed = (executable.parent_path() / names.installedResources).lexically_normal();
  if (IsDirectory(installed)) return installed;
  return std::nullopt;
}

fs::path RunningExecutable() {
  std::error_code ec;
  // This link exists on Linux; where it cannot be read, the empty path makes ResourcesNextTo give
  // up and the next source is tried.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::DefaultRoot(const char* argv0, const AppNames& names) {
  const char* fromEnvironment =
      names.resourcesVariable.empty() ? nullptr : std::getenv(names.resourcesVariable.c_str());
  // A variable that is set and not empty wins outright, without a look at whether the folder
  // exists.
  if (fromEnvironment && *fromEnvironment != '\0') return fromEnvironment;
  if (auto folder = ResourcesNextTo(RunningExecutable(), names)) return *folder;
  if (argv0 != nullptr && *argv0 != '\0') {
    std::error_code ec;
    if (auto folder = ResourcesNextTo(fs::absolute(argv0, ec), names)) return *folder;
  }
  // The last resort depends on the working directory.
  return fs::path(".") / FolderName;
}

std::optional<fs::path> Resources::Find(std::string_view name) const {
  if (const std::string reason = RefusalReason(name); !reason.empty()) {
    Log::Warning(std::string(LogPrefix) + "refused resource name " + Quote(name) + " (" + reason + ")");
    return std::nullopt;
  }
  for (std::string_view extension : Extensions) {
    // The extension is appended, never swapped: "a.b" becomes "a.b.json".
    const fs::path candidate = root_ / (std::string(name) + std::string(extension));
    if (!IsRegularFile(candidate)) continue;
    std::error_code fileError;
    std::error_code rootError;
    // Resolving symbolic links shows where the file really lies. The root is resolved too, or a
    // root that is itself a link would hold none of its files.
    const fs::path real = fs::canonical(candidate, fileError);
    const fs::path realRoot = fs::canonical(root_, rootError);
    if (fileError || rootError || !IsInside(real, realRoot)) {
      Log::Warning(std::string(LogPrefix) + "refused resource name " + Quote(name) + " (it leads outside " +
                   Quote(root_.string()) + ")");
      // A refusal ends the search; the remaining extensions are not tried.
      return std::nullopt;
    }
    return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) const {
  std::ifstream in(file, std::ios::binary);
  // An empty file yields an empty string, which is distinct from the empty optional of a failed
  // read.
  std::string content;
  if (in.is_open()) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Log::Error(std::string(LogPrefix) + "cannot read " + Quote(file.string()));
    return std::nullopt;
  }
  return content;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  const auto file = Find(name);
  return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) const {
  const auto text = LoadText(name);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) const {
  const auto text = LoadText(name);
  if (!text) {
    // Also reached when the name was refused or the file could not be read, after the more exact
    // message already logged.
    Log::Error(std::string(LogPrefix) + "JSON resource " + Quote(name) + " not found in " + Quote(root_.string()));
    return std::nullopt;
  }
  std::string error;
  auto json = ParseJsonText(*text, &error);
  if (!json) Log::Error(std::string(LogPrefix) + "JSON resource " + Quote(name) + " is malformed: " + error);
  return json;
}

}  // namespace engine
