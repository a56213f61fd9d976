// The entry explained: for every result code, the tilt, the leading part and the grade table's line with what
// the next better grade asked for; the grade table is the judgement's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "common/ResultCode.h"
#include "diving/EntryGrades.h"
#include "modes/EntryExplanation.h"

namespace {

// Indexes of body parts as Explain takes them. The left and right foot (11 and 8) both read "feet
// first", and both thighs (9 and 6) read "thigh first".
constexpr int kTorso = 0, kHead = 1, kArmUpper = 2, kHand = 3, kThighR = 6, kShin = 7, kFootR = 8, kThighL = 9,
              kFootL = 11, kNone = -1;

struct Row {
  int code;
  // The sine of the tilt from vertical, with a sign. Its size gives the degrees: 0.5 is 30°. Past
  // 0.9 the sign picks the flop, positive for BACKFLOP and negative for BELLYFLOP.
  float rightY;
  int part;
  const char* sentence;
};

// Worked through for PERFECT: asin(0.2419) is 14.0°, and the limit of the grade above is 0.15,
// whose arcsine is 8.6°. Changing a limit in the grade table therefore changes the sentences here
// too.
const Row kRows[] = {
    {ResultCode::UNBELIEVABLE, 0.1f, kHead,
     "6\u00b0 from vertical, head first: UNBELIEVABLE!; the best grade there is"},
    {ResultCode::PERFECT, 0.2419f, kHead,
     "14\u00b0 from vertical, head first: PERFECT!; under 8.6\u00b0 would be UNBELIEVABLE!"},
    {ResultCode::AMAZING, 0.3f, kFootR,
     "17\u00b0 from vertical, feet first: AMAZING!; under 14.5\u00b0 would be PERFECT!"},
    {ResultCode::AWESOME, -0.4f, kHand,
     "24\u00b0 from vertical, hand first: AWESOME!; under 20.5\u00b0 would be AMAZING!"},
    {ResultCode::COOL, 0.5f, kShin, "30\u00b0 from vertical, shin first: COOL!; under 26.7\u00b0 would be AWESOME!"},
    {ResultCode::GOOD, 0.6f, kHead, "37\u00b0 from vertical, head first: GOOD!; under 33.4\u00b0 would be COOL!"},
    {ResultCode::RIGHT_ON, 0.8f, kFootL,
     "53\u00b0 from vertical, feet first: RIGHT ON!; under 40.5\u00b0 would be GOOD!"},
    {ResultCode::OK, 0.2f, kTorso,
     "12\u00b0 from vertical, torso first: OK!; a head, hand or foot first is graded by the tilt"},
    {ResultCode::BELLYFLOP, -0.95f, kHead,
     "72\u00b0 from vertical, head first: BELLYFLOP!; under 64.2\u00b0 would be RIGHT ON!"},
    {ResultCode::BELLYFLOP, -0.8f, kThighR,
     "53\u00b0 from vertical, thigh first: BELLYFLOP!; a head, hand or foot first is graded by the tilt"},
    {ResultCode::BACKFLOP, 0.95f, kFootR,
     "72\u00b0 from vertical, feet first: BACKFLOP!; under 64.2\u00b0 would be RIGHT ON!"},
    {ResultCode::BACKFLOP, 0.75f, kArmUpper,
     "49\u00b0 from vertical, upper arm first: BACKFLOP!; a head, hand or foot first is graded by the tilt"},
    {ResultCode::NOT_TUCKED, 0.1f, kHead,
     "6\u00b0 from vertical, head first: YOU DID NOT TUCK!; Touch and release at once!"},
    {ResultCode::STILL_TUCKING, 0.3f, kThighL,
     "17\u00b0 from vertical, thigh first: STILL TUCKING!; Release your finger!"},
    {ResultCode::GOT_HIT, 0.f, kNone, "0\u00b0 from vertical, nothing in the water: GOT HIT!; You got hit!"},
    {ResultCode::MISSED_LANDING, 0.2419f, kHead,
     "14\u00b0 from vertical, head first: MISSED LANDING!; Out of landing zone!"},
};

}  // namespace

TEST(EntryExplanationTest, EveryResultCodeNamesItsLineOfTheGradeTable) {
  // Collects the codes that had a row, so that a code added to ResultCode::ALL without a sentence
  // here fails the loop at the end.
  std::set<int> covered;
  for (const Row& row : kRows) {
    const EntryExplanation e = EntryExplanation::Explain(row.code, row.rightY, row.part, 0);
    EXPECT_EQ(e.Sentence(), row.sentence) << "code " << row.code;
    covered.insert(row.code);
  }
  for (int code : ResultCode::ALL) EXPECT_TRUE(covered.count(code)) << "no row for code " << code;
}

TEST(EntryExplanationTest, TheTiltGradedRowsAreWhatTheJudgementGives) {
  for (const Row& row : kRows) {
    // && binds tighter than ||, so the part is looked at only for the two flops. A flop with the
    // thigh or upper arm first comes from the part, not the tilt: -0.8 alone would give RIGHT ON,
    // so that row is left out.
    const bool byTilt =
        row.code > ResultCode::OK || (row.part == kHead || row.part == kFootR) &&
                                         (row.code == ResultCode::BELLYFLOP || row.code == ResultCode::BACKFLOP);
    if (byTilt) EXPECT_EQ(EntryGrades::ByTilt(row.rightY), row.code) << "r " << row.rightY;
  }
}

// The codes are not in order of quality: 7 (RIGHT ON) is a worse entry than 1 (GOOD). The sign of
// r matters only beyond 0.9, where 0.9001 gives -4 and -0.9001 gives -5, while -0.2 is graded 5
// just as 0.2 would be.
TEST(EntryExplanationTest, TheGradeTableKeepsItsBoundaries) {
  // |r| exactly on a line stays in the more upright grade; just over it falls into the next.
  const std::pair<float, int> cases[] = {{0.f, 6},     {0.15f, 6},     {0.1501f, 5}, {0.25f, 5},   {0.2501f, 4},
                                         {0.35f, 4},   {0.3501f, 3},   {0.45f, 3},   {0.4501f, 2}, {0.55f, 2},
                                         {0.5501f, 1}, {0.65f, 1},     {0.6501f, 7}, {0.9f, 7},    {0.9001f, -4},
                                         {-0.9f, 7},   {-0.9001f, -5}, {-0.2f, 5}};
  for (const auto& [r, code] : cases) EXPECT_EQ(EntryGrades::ByTilt(r), code) << "r " << r;
  // Every grade's reach names the grade the table gives just under it.
  for (int code : ResultCode::ALL) {
    // Empty when no better grade can be named, as for the best one, so there is no limit to check.
    const auto better = EntryGrades::NextBetter(code);
    if (!better) continue;
    // The factor steps just inside the limit: 0.15 becomes 0.14985, which must grade as 6.
    EXPECT_EQ(EntryGrades::ByTilt(better->under * 0.999f), better->code) << "code " << code;
  }
}

TEST(EntryExplanationTest, BadInputGivesPlainWordsNotACrash) {
  // NaN compares false with everything, so an ordinary range check can let it through; the tilt
  // must still come out as a printable number, 0°.
  const EntryExplanation nan =
      EntryExplanation::Explain(ResultCode::PERFECT, std::numeric_limits<float>::quiet_NaN(), 1, 0);
  EXPECT_EQ(nan.tilt, "0\u00b0 from vertical");
  // A sine over 1 has no arcsine, so the value is held at the limit and reads as lying flat.
  EXPECT_EQ(EntryExplanation::Explain(5, 2.f, 1, 0).tilt, "90\u00b0 from vertical");
  // A part index outside the table reads the same as -1, no part at all.
  EXPECT_EQ(EntryExplanation::Explain(5, 0.2f, 99, 0).firstPart, "nothing in the water");
  const EntryExplanation noCode = EntryExplanation::Explain(42, 0.2f, 1, 0);
  EXPECT_EQ(noCode.gradeLine, "");
  // An unfilled or damaged language slot blanks the words, as every table does.
  for (int slot : {1, 2, -1, 7}) {
    // The words stay empty here and do not fall back to those of slot 0.
    const EntryExplanation e = EntryExplanation::Explain(5, 0.2f, 1, slot);
    EXPECT_EQ(e.firstPart, "") << slot;
  }
}
