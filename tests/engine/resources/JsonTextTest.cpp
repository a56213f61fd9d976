/*
 * Covers JSON text parsing: how deep a document may nest before it is refused, and whether a
 * refusal comes with a reason. A table of texts runs through ParseJsonText, and JsonNestingDepth
 * is checked once on its own.
 */
#include "engine/resources/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using engine::JsonNestingDepth;
using engine::ParseJsonText;

// Builds the opening run and then the closing run, so Nested(3) is "[[[]]]". The depth must not be
// negative, because the cast to size_t would turn it into a huge length.
std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

// 100,000 levels would overflow the stack when the document is later copied or printed: refused at once.
TEST(JsonText, DocumentsNestedDeeperThanTheLimitAreRefused) {
  const struct {
    const char* what;
    std::string text;
    bool isAccepted;
  } cases[] = {
      {"flat", R"({"id": 1, "name": "x"})", true},
      {"at the limit", Nested(engine::kMaxJsonDepth), true},
      {"one deeper", Nested(engine::kMaxJsonDepth + 1), false},
      {"100000 arrays", Nested(100000), false},
      {"100000 objects", std::string(100000, '[') + "{\"a\":" + std::string(99999, '{'), false},
      {"brackets in a text do not count", "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]",
       true},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto json = ParseJsonText(c.text, &error);
    EXPECT_EQ(json.has_value(), c.isAccepted) << c.what << ": " << error;
    if (!c.isAccepted) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  std::string error;
  ParseJsonText(Nested(100000), &error);
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST(JsonText, MalformedTextSaysWhy) {
  std::string error;
  EXPECT_FALSE(ParseJsonText("[1, 2", &error));
  EXPECT_FALSE(error.empty());
  // The deepest path is outer array, object, inner array, which makes 3; the sibling [1] only
  // reaches 2.
  EXPECT_EQ(JsonNestingDepth("[[1], {\"a\": [2]}]", 10), 3);
}

}  // namespace
