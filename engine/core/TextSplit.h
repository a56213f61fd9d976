#pragma once
// Splits a text at every separator, keeping empty pieces: "a::b" gives "a", "", "b" and "" gives one empty
// piece. The pieces view the text, so they live as long as it does.
#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace engine
