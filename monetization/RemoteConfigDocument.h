#pragma once
// Reading the remote configuration document: one JSON object of key to value, at most kMaxBytes long.
// A pure function of the text, so it can be fed anything (fuzzing, tests).
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct RemoteConfigDocument {
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;

  std::map<std::string, nlohmann::json> values;

  // Empty with the reason in error when the text is too long, not JSON, too deeply nested or not an object.
  static std::optional<RemoteConfigDocument> Parse(std::string_view text, std::string& error);
  std::string Dump() const;
};
