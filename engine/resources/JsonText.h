#pragma once
// JSON text that comes from outside the program (resources, stored documents, answers of services), parsed
// with a limit on nesting: the parser itself copes with any depth, but copying or printing a document walks it
// recursively, and 100,000 levels overflow the stack. No data of the game comes near the limit.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// The parsed document, or nothing with *error saying why (malformed, or nested deeper than maxDepth).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error = nullptr,
                                            int maxDepth = kMaxJsonDepth);

// How deeply arrays and objects nest in the text (strings skipped); stops counting past limit.
int JsonNestingDepth(std::string_view text, int limit);

}  // namespace engine
