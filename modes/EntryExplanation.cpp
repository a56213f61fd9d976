#include "modes/EntryExplanation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/ResultCode.h"
#include "diving/EntryGrades.h"
#include "lang/MultiLanguage.h"

namespace {

constexpr float kDegrees = 57.29577951308232f;

// |r| is the sine of the tilt; a damaged value reads as upright rather than as no number.
float TiltDegrees(float rightY) {
  if (!std::isfinite(rightY)) return 0.f;
  return std::asin(std::clamp(std::fabs(rightY), 0.f, 1.f)) * kDegrees;
}

// The parts in Stickman::GetParts' order: torso, head, arm R upper, arm R lower, arm L upper, arm L lower,
// leg R upper, leg R lower, foot R, leg L upper, leg L lower, foot L.
const MultiLanguage::Table& PartWords(int part) {
  switch (part) {
    case 0: return MultiLanguage::ENTRY_TORSO;
    case 1: return MultiLanguage::ENTRY_HEAD;
    case 2:
    case 4: return MultiLanguage::ENTRY_UPPER_ARM;
    case 3:
    case 5: return MultiLanguage::ENTRY_HAND;
    case 6:
    case 9: return MultiLanguage::ENTRY_THIGH;
    case 7:
    case 10: return MultiLanguage::ENTRY_SHIN;
    case 8:
    case 11: return MultiLanguage::ENTRY_FOOT;
    default: return MultiLanguage::ENTRY_NOTHING;
  }
}

// The head, a forearm, a shin or a foot: the parts whose lead the tilt grades.
bool IsGradedByTilt(int part) {
  return part == 1 || part == 3 || part == 5 || part == 7 || part == 8 || part == 10 || part == 11;
}

std::string GradeReach(int code, int part, int language) {
  const auto text = [language](const MultiLanguage::Table& t) { return MultiLanguage::Text(t, language); };
  const std::string& second = MultiLanguage::ResultSecondLine(code, language);
  if (!ResultCode::IsValid(code)) return {};
  if (code == ResultCode::STILL_TUCKING || code == ResultCode::NOT_TUCKED || code == ResultCode::GOT_HIT ||
      code == ResultCode::MISSED_LANDING)
    return second;
  if (code == EntryGrades::UPRIGHT) return text(MultiLanguage::ENTRY_BEST);
  // An OK, or a flop led by the torso, an upper arm or a thigh: no tilt would have helped.
  const bool isFlop = code == ResultCode::BELLYFLOP || code == ResultCode::BACKFLOP;
  const bool tiltGraded = code > ResultCode::OK || (isFlop && IsGradedByTilt(part));
  const auto better = EntryGrades::NextBetter(code);
  if (!tiltGraded || !better) return text(MultiLanguage::ENTRY_BY_TILT);
  const std::string degrees = fmt::format("{:.1f}", std::asin(better->under) * kDegrees);
  return MultiLanguage::Format(text(MultiLanguage::ENTRY_UNDER), degrees) + " " +
         MultiLanguage::ResultTitle(better->code, language);
}

}  // namespace

EntryExplanation EntryExplanation::Explain(int code, float rightY, int firstPart, int language) {
  EntryExplanation e;
  e.tiltDegrees = TiltDegrees(rightY);
  e.tilt = MultiLanguage::Format(MultiLanguage::Text(MultiLanguage::ENTRY_TILT, language),
                                 fmt::format("{:.0f}", e.tiltDegrees));
  e.firstPart = MultiLanguage::Text(PartWords(firstPart), language);
  const std::string& title = MultiLanguage::ResultTitle(code, language);
  const std::string reach = GradeReach(code, firstPart, language);
  e.gradeLine = reach.empty() ? title : title + "; " + reach;
  return e;
}

std::string EntryExplanation::Sentence() const { return tilt + ", " + firstPart + ": " + gradeLine; }
