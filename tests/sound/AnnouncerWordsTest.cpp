// The announcer says what the banner shows: every verdict line of tools/make_sounds.sh speaks the English text
// of its result's title, in the same words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "lang/MultiLanguage.h"

namespace {

// The spoken line of each cue: say NAME "TEXT" ... in the generator.
std::map<std::string, std::string> SpokenLines() {
  std::ifstream script("tools/make_sounds.sh");  // tests run from the top of the source tree
  std::map<std::string, std::string> lines;
  const std::regex say(R"re(^say (c_[a-z]+)\s+"([^"]+)")re");
  for (std::string line; std::getline(script, line);) {
    std::smatch m;
    if (std::regex_search(line, m, say)) lines[m[1]] = m[2];
  }
  return lines;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

TEST(AnnouncerWordsTest, EveryVerdictSpeaksTheTitleOfItsResult) {
  const auto spoken = SpokenLines();
  ASSERT_FALSE(spoken.empty()) << "no say lines read from tools/make_sounds.sh";
  const std::pair<int, const char*> kCues[] = {
      {-6, "c_stilltuck"},     {-5, "c_bellyflop"}, {-4, "c_backflop"},    {-3, "c_nottuck"}, {-2, "c_gothit"},
      {-1, "c_missedlanding"}, {0, "c_ok"},         {1, "c_good"},         {2, "c_cool"},     {3, "c_awsome"},
      {4, "c_amazing"},        {5, "c_perfect"},    {6, "c_unbelievable"}, {7, "c_righton"}};
  for (const auto& [code, cue] : kCues) {
    ASSERT_TRUE(spoken.count(cue)) << cue << " is not spoken";
    EXPECT_EQ(Upper(spoken.at(cue)), MultiLanguage::ResultTitle(code, 0)) << cue;
  }
}

}  // namespace
