// The game draws every text with one face, found by name: this checks that the face is the one asked for and
// that it has a glyph for every character the text tables hold (read from the sources, the tables' and those
// of the screens that write words of their own, so a new text is checked as soon as it is written).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontMatch.h"

namespace {

// The characters of every string literal in the sources of the texts and screens, decoded from UTF-8.
std::set<char32_t> TableCharacters() {
  std::set<char32_t> characters;
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  for (const char* folder : {"lang", "shell", "progress", "modes", "monetization"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        const std::string body = (*it)[1];
        for (std::size_t i = 0; i < body.size();) {
          const auto byte = static_cast<unsigned char>(body[i]);
          if (byte == '\\') {  // escapes: only \n and quoted characters appear; a line break needs no glyph
            if (i + 1 < body.size() && body[i + 1] != 'n') characters.insert(static_cast<unsigned char>(body[i + 1]));
            i += 2;
            continue;
          }
          const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
          char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
          for (int k = 1; k < length && i + k < body.size(); ++k) code = (code << 6) | (body[i + k] & 0x3F);
          characters.insert(code);
          i += length;
        }
      }
    }
  for (char c : std::string("0123456789%+-.,:!?x/ ")) characters.insert(static_cast<unsigned char>(c));
  return characters;
}

TEST(FontCoverageTest, TheTablesTextsAreAllInTheGamesFace) {
  const std::set<char32_t> characters = TableCharacters();
  ASSERT_GT(characters.size(), 60u) << "the text tables' sources were not found (working folder?)";
  ASSERT_EQ(TTF_Init(), 0);
  const auto [regular, bold] = engine::FontLibrary::FindInstalledFaces();
  for (const std::string& path : {regular, bold}) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    ASSERT_NE(font, nullptr) << path;
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), engine::FontLibrary::Family) << path;
    std::string missing;
    for (char32_t c : characters)
      if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing += " U+" + std::to_string(c);
    EXPECT_EQ(missing, "") << path;
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

TEST(FontCoverageTest, NoOtherFamilyStandsInForTheOneAskedFor) {
  engine::LogCapture log;
  EXPECT_EQ(engine::FontMatch::FindFile({"Splash Nonexistent Sans", "Book"}), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Splash Nonexistent Sans Book\" is not installed"));
  const auto bold = engine::FontMatch::FindFile({"DejaVu Sans", "Bold"});
  ASSERT_TRUE(bold);
  EXPECT_NE(bold->find("DejaVuSans-Bold"), std::string::npos) << *bold;
}

}  // namespace
