#pragma once
// Why an entry got its grade, in three lines of the player's language, as the replay shows them frozen at the
// first contact: the torso's tilt from the vertical, the part that touched first, and the line of the grade
// table the entry fell in with what the next better grade asked for ("14° from vertical", "head first",
// "PERFECT!; under 8.6° would be UNBELIEVABLE!").
#include <string>

struct EntryExplanation {
  std::string tilt;
  std::string firstPart;
  std::string gradeLine;
  float tiltDegrees = 0.f;  // of the torso from the vertical, 0 to 90

  // code: the judgement's; rightY: the Y of the torso's right axis at the entry; firstPart: the index of the part
  // that touched first in Stickman::GetParts' order (torso first), -1 for none.
  static EntryExplanation Explain(int code, float rightY, int firstPart, int language);
  // The three lines as one: "14° from vertical, head first: PERFECT!; under 8.6° would be UNBELIEVABLE!".
  std::string Sentence() const;
};
