#pragma once
// Finds an installed font file by its family and style name through fontconfig, the system's own font list, so
// the game draws with the face it asks for wherever the package put its files. Another face that fontconfig
// would offer in its place (it always offers something) is refused: the text would not look like the game,
// and might lack its letters.
#include <optional>
#include <string>

namespace engine {

struct FontName {
  std::string family;  // "DejaVu Sans"
  std::string style;   // "Book", "Bold"
};

class FontMatch {
 public:
  // The file of that face; nullopt (logged once per name) when fontconfig has no face of that family.
  static std::optional<std::string> FindFile(const FontName& name);
};

}  // namespace engine
