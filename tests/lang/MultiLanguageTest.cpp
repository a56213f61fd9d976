/*
 * Pins the game's texts and the functions that pick or assemble them. Lookups take an id or code
 * and a language slot; only slot 0 holds text, and anything outside a catalog gives an empty
 * string instead of failing. The composing functions join such texts with numbers and fixed
 * pieces, so an empty lookup still leaves the fixed pieces standing. The tests go from single
 * lookups through empty slots to composed sentences and the placeholder replacement.
 */
#include "lang/MultiLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An id with the text expected for it; an empty text means that the lookup has nothing to show.
struct IdCase {
  int id;
  std::string text;
};

TEST(MultiLanguageTest, TrickNamesAndDescriptionsByIdWithEmptyTextOutsideTheCatalog) {
  // Ids run from 0 to 21, so 21 and 22 check the upper edge and -1 the lower one. The spellings
  // are compared as the catalog has them.
  const std::vector<IdCase> names = {
      {0, "Frontflip"},
      {2, "Reserve Frontflip"},
      {4, "Backflip"},
      {9, "Backflip XOut"},
      {11, "Candle"},
      {13, "Bomb"},
      {17, "Reserve Gainer Pike"},
      {21, "Reserve Russian Pike"},
      {22, ""},
      {-1, ""},
      {1000, ""},
  };
  for (const auto& c : names) {
    EXPECT_EQ(MultiLanguage::TuckName(c.id, 0), c.text) << "id " << c.id;
  }
  const std::vector<IdCase> descs = {
      {0, "Dive and flip head first and press to Tuck for faster flipping."},
      {10, "Dive and flip backwards and grab your feet behind the back."},
      {21, "Dive and flip head first with Russian takeoff. Facing left with Pike Tuck."},
      {22, ""},
      {-1, ""},
  };
  for (const auto& c : descs) {
    EXPECT_EQ(MultiLanguage::TuckDesc(c.id, 0), c.text) << "id " << c.id;
  }
}

// An id can be valid and still have no description: 3 and 11 name a stickman, yet their
// description is empty. Code that shows one must cope with that.
TEST(MultiLanguageTest, StickmanNamesForAllTwelveButDescriptionsOnlyForTheFirstThree) {
  const std::vector<IdCase> names = {
      {0, "Simple Stickman"},
      {1, "Fat Stickman"},
      {5, "Bussiness Stickman"},
      {7, "Fire Fighter Stickman"},
      {11, "Student Stickman"},
      {12, ""},
      {-1, ""},
  };
  for (const auto& c : names) {
    EXPECT_EQ(MultiLanguage::StickmanName(c.id, 0), c.text) << "id " << c.id;
  }
  const std::vector<IdCase> descs = {
      {0, "Simple boy. Easy to handle."},
      {1, "Fat dude. Jump and boom!"},
      {2, "No brain zombie. Jump!"},
      {3, ""},
      {11, ""},
      {-1, ""},
  };
  for (const auto& c : descs) {
    EXPECT_EQ(MultiLanguage::StickmanDesc(c.id, 0), c.text) << "id " << c.id;
  }
}

// Ten maps, ids 0 to 9; 10 and -1 are the nearest ids outside.
TEST(MultiLanguageTest, MapNamesByIdWithEmptyTextOutsideTheCatalog) {
  const std::vector<IdCase> cases = {
      {0, "POOL SEA"}, {2, "HOT AIR BALLOON"}, {8, "THE CASTLE 2"}, {9, "THE LAKESHORE"}, {10, ""}, {-1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiLanguage::MapName(c.id, 0), c.text) << "id " << c.id;
  }
}

// Codes run from -6 to 7, with the failed jumps below zero. Only -6, -3, -2 and -1 have a second
// line, so an empty one does not mean that the code is unknown; the title tells that.
TEST(MultiLanguageTest, ResultTitleAndSecondLineForEveryCode) {
  struct ResultCase {
    int code;
    std::string title;
    std::string secondLine;
  };
  const std::vector<ResultCase> cases = {
      {-6, "STILL TUCKING!", "Release your finger!"},
      {-5, "BELLYFLOP!", ""},
      {-4, "BACKFLOP!", ""},
      {-3, "YOU DID NOT TUCK!", "Touch and release at once!"},
      {-2, "GOT HIT!", "You got hit!"},
      {-1, "MISSED LANDING!", "Out of landing zone!"},
      {0, "OK!", ""},
      {1, "GOOD!", ""},
      {2, "COOL!", ""},
      {3, "AWESOME!", ""},
      {4, "AMAZING!", ""},
      {5, "PERFECT!", ""},
      {6, "UNBELIEVABLE!", ""},
      {7, "RIGHT ON!", ""},
      {8, "", ""},
      {-7, "", ""},
      {99, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiLanguage::ResultTitle(c.code, 0), c.title) << "code " << c.code;
    EXPECT_EQ(MultiLanguage::ResultSecondLine(c.code, 0), c.secondLine) << "code " << c.code;
  }
}

// Guards the exact wording, odd spellings included, against well-meant edits.
TEST(MultiLanguageTest, KeepsTheEnglishTextsAsWritten) {
  EXPECT_EQ(MultiLanguage::MENU_1PLAYER[0], "1 PLAYER");
  EXPECT_EQ(MultiLanguage::MENU_1PLAY[0], "1 PLAYERS");
  EXPECT_EQ(MultiLanguage::MENU_2PLAYERS[0], "2 PLAYERS");
  EXPECT_EQ(MultiLanguage::MENU_2PLAY[0], "2 PLAYERS");
  EXPECT_EQ(MultiLanguage::INGAME_NEWRECORD[0], "New\nRecord!");
  // The line break is one real newline character at index 3, right after "New", not a backslash
  // followed by n.
  EXPECT_EQ(MultiLanguage::INGAME_NEWRECORD[0].find('\n'), 3u);
  EXPECT_EQ(MultiLanguage::JUMP_UNSTABLE[0], "Unstatble");
  // The trailing space matters: the day number is appended directly, so "Day " and 6 make "Day 6".
  EXPECT_EQ(MultiLanguage::MENU_DAY[0], "Day ");
  EXPECT_EQ(MultiLanguage::INGAME_CONTENT_EXIT[0], "Are you sure want to exit game?");
  EXPECT_EQ(MultiLanguage::UI2P_TOUCH[0], "Touch on this side of the screen");
}

TEST(MultiLanguageTest, LanguageSlotsOtherThanZeroAreEmptyEverywhere) {
  // -1 is included because the lookups must also survive a negative slot.
  for (int language : {1, 2, 3, -1}) {
    for (int id = 0; id < 22; ++id) {
      EXPECT_EQ(MultiLanguage::TuckName(id, language), "") << "trick " << id << " slot " << language;
      EXPECT_EQ(MultiLanguage::TuckDesc(id, language), "") << "trick " << id << " slot " << language;
    }
    for (int id = 0; id < 12; ++id) {
      EXPECT_EQ(MultiLanguage::StickmanName(id, language), "") << "stickman " << id;
      EXPECT_EQ(MultiLanguage::StickmanDesc(id, language), "") << "stickman " << id;
    }
    for (int id = 0; id < 10; ++id) {
      EXPECT_EQ(MultiLanguage::MapName(id, language), "") << "map " << id;
    }
    for (int code = -6; code <= 7; ++code) {
      EXPECT_EQ(MultiLanguage::ResultTitle(code, language), "") << "code " << code;
      EXPECT_EQ(MultiLanguage::ResultSecondLine(code, language), "") << "code " << code;
    }
    // A sample of the plain tables, read through Text, which answers an empty string for a slot
    // outside the table.
    for (const auto* table :
         {&MultiLanguage::MENU_1PLAYER, &MultiLanguage::INGAME_NEWRECORD, &MultiLanguage::UI2P_TIMELEFT,
          &MultiLanguage::GOAL_INONEJUMP, &MultiLanguage::FLIP_COIN_BONUS, &MultiLanguage::DIFFICULTY_HARD}) {
      EXPECT_EQ(MultiLanguage::Text(*table, language), "") << "slot " << language;
    }
  }
  // Here the table is indexed directly. -1 would turn into a huge index in the cast, so only 1 and
  // 2 are tried.
  for (int language : {1, 2}) {
    EXPECT_EQ(MultiLanguage::MENU_RESUME[static_cast<std::size_t>(language)], "");
  }
}

// Shows which characters come from code and which from the tables. The line break, colon and
// percent sign of the trick card are fixed, and so is the space before the round number, while the
// space before a day number belongs to the text and is gone.
TEST(MultiLanguageTest, ComposedTextsInOtherSlotsKeepOnlyTheirFixedPieces) {
  for (int language : {1, 2}) {
    EXPECT_EQ(MultiLanguage::TrickCardDescription(0, 1.25f, language), "\n: 25%");
    EXPECT_EQ(MultiLanguage::MapBanner(3, language), " 3");
    EXPECT_EQ(MultiLanguage::CardCaption(MultiLanguage::INGAME_ROTATE, language), ":");
    EXPECT_EQ(MultiLanguage::DailyBonusDay(4, language), "4");
    // The amount goes into a placeholder of the text, so with an empty text it disappears too.
    EXPECT_EQ(MultiLanguage::CrateText(50, language), "");
    // The three spaces are those that join the stickman, trick and one-jump phrases to what
    // precedes them.
    EXPECT_EQ(MultiLanguage::GoalDescription(true, 10, 1, 4, true, language), "   ");
  }
}

TEST(MultiLanguageTest, TrickCardShowsTheBonusPercentComputedInSinglePrecision) {
  struct BonusCase {
    float bonus;
    int percent;
  };
  // 1.1f - 1 is 0.100000024, times 100 is 10.0000019: 10. 1.3f - 1 is 0.29999995, times 100 is 29.9999962:
  // the card shows 29, and 1.05f shows 4 the same way.
  const std::vector<BonusCase> cases = {
      {1.25f, 25}, {1.0f, 0}, {1.1f, 10}, {1.5f, 50}, {1.3f, 29}, {1.05f, 4}, {0.9f, -10}, {2.0f, 100},
  };
  // The fraction is cut toward zero, not rounded down: 0.9f gives about -10.000002, which shows as
  // -10 and not -11.
  for (const auto& c : cases) {
    EXPECT_EQ(MultiLanguage::CoinBonusPercent(c.bonus), c.percent) << "bonus " << c.bonus;
  }
  EXPECT_EQ(MultiLanguage::TrickCardDescription(1, 1.25f, 0),
            "Dive and flip Frontflip with Pike Tuck.\nFlip coin bonus: 25%");
  EXPECT_EQ(MultiLanguage::TrickCardDescription(0, 1.0f, 0),
            "Dive and flip head first and press to Tuck for faster flipping.\nFlip coin bonus: 0%");
  // An unknown trick leaves the description empty, but the line break and the bonus line remain.
  EXPECT_EQ(MultiLanguage::TrickCardDescription(22, 1.1f, 0), "\nFlip coin bonus: 10%");
}

TEST(MultiLanguageTest, BannerDayCrateAndCardCaptions) {
  EXPECT_EQ(MultiLanguage::MapBanner(1, 0), "ROUND 1");
  EXPECT_EQ(MultiLanguage::MapBanner(12, 0), "ROUND 12");
  EXPECT_EQ(MultiLanguage::DailyBonusDay(6, 0), "Day 6");
  EXPECT_EQ(MultiLanguage::CrateText(50, 0), "You have received 50 coins!");
  // This amount does not fit in 32 bits, so it checks that the coin count stays 64 bits wide all
  // the way into the text.
  EXPECT_EQ(MultiLanguage::CrateText(5000000000LL, 0), "You have received 5000000000 coins!");
  EXPECT_EQ(MultiLanguage::CardCaption(MultiLanguage::INGAME_DIFFICULTY, 0), "Difficulty:");
  EXPECT_EQ(MultiLanguage::CardCaption(MultiLanguage::INGAME_JUMPTYPE, 0), "Jump:");
  EXPECT_EQ(MultiLanguage::CardCaption(MultiLanguage::INGAME_ROTATE, 0), "Rotate:");
}

// The sentence grows from left to right: amount and kind, stickman, trick, then "in one jump". The
// trick is joined with "and" after a stickman but with "with" when it stands alone.
TEST(MultiLanguageTest, GoalDescriptionFollowsTheFourSteps) {
  struct GoalCase {
    bool isFlip;
    int amount;
    // -1 leaves the phrase out. 0 is a real id, so the check cannot be for a value above zero.
    int stickmanId;
    int trickId;
    bool isOneJump;
    std::string text;
  };
  const std::vector<GoalCase> cases = {
      {true, 10, 1, 4, true, "Make 10 flips with Fat Stickman and Backflip in one jump"},
      {false, 6, -1, 11, false, "Make 6 successful jumps with Candle"},
      {false, 3, -1, -1, false, "Make 3 successful jumps"},
      {true, 25, -1, -1, true, "Make 25 flips in one jump"},
      {false, 4, 0, -1, false, "Make 4 successful jumps with Simple Stickman"},
      {true, 8, -1, 13, true, "Make 8 flips with Bomb in one jump"},
      // An id without a name still adds its phrase, with an empty name.
      {true, 5, 12, 22, false, "Make 5 flips with  and "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiLanguage::GoalDescription(c.isFlip, c.amount, c.stickmanId, c.trickId, c.isOneJump, 0), c.text);
  }
}

TEST(MultiLanguageTest, FormatReplacesEveryPlaceholderOnce) {
  EXPECT_EQ(MultiLanguage::Format("with {0}", "Candle"), "with Candle");
  EXPECT_EQ(MultiLanguage::Format("{0} and {0}", "x"), "x and x");
  EXPECT_EQ(MultiLanguage::Format("no placeholder", "x"), "no placeholder");
  // Inserted text is not searched again. If it were, replacing "{0}" with "{0}" would never end.
  EXPECT_EQ(MultiLanguage::Format("{0}", "{0}"), "{0}");
  EXPECT_EQ(MultiLanguage::Format("", "x"), "");
}

}  // namespace
