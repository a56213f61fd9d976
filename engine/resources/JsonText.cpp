/*
 * Scans the text once for bracket depth and runs the JSON parser only when that depth is within
 * the limit; a parser exception becomes an empty result plus a message.
 */
#include "engine/resources/JsonText.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool isInString = false;
  bool isEscaped = false;
  for (const char c : text) {
    if (isInString) {
      if (isEscaped) isEscaped = false;
      else if (c == '\\') isEscaped = true;
      else if (c == '"') isInString = false;
      continue;
    }
    if (c == '"') {
      isInString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Leaves at the first bracket past the limit: with limit 64 the 65th level returns 65.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers are not counted below zero, so a leading "]]]" cannot offset later nesting.
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error, int maxDepth) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
