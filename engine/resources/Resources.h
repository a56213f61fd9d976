#pragma once
// The game's read-only resources (catalog texts, templates, sounds), found by relative name under one root
// folder: "TuckData", "stickmen/0", "sounds/splash.wav". A name may leave out a ".json" or ".txt" extension.
// Names that are absolute, climb with "..", or lead outside the root (also through a symbolic link) are refused
// with one warning line, so a name that comes from data can never read other files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppNames.h"
#include "engine/resources/JsonText.h"

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // The folder the variable names.resourcesVariable holds when set; else the folder "resources" beside the
  // running executable, or names.installedResources from the executable's folder (the same two beside argv0
  // when /proc/self/exe cannot be read); else ./resources.
  static std::filesystem::path DefaultRoot(const char* argv0, const AppNames& names = {});

  const std::filesystem::path& Root() const { return root_; }

  // The file a name stands for: the name as given, then with ".json", then with ".txt". Absent when no regular
  // file matches or the name is refused.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // The content of the file Find gives. A missing resource is simply absent (callers decide whether that is an
  // error); a file that exists but cannot be read logs one error line.
  std::optional<std::string> LoadText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;
  // LoadText parsed as JSON. Logs one error line naming the resource when it is missing or malformed.
  std::optional<nlohmann::json> LoadJson(std::string_view name) const;

 private:
  std::optional<std::string> ReadFile(const std::filesystem::path& file) const;

  std::filesystem::path root_;
};

}  // namespace engine
