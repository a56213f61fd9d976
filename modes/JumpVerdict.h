#pragma once
// What the round says of one judged jump, as the verdict banner shows it: the result code, the banner's two
// lines in the player's language, and for a failure whether the run's one second chance is offered before the
// run ends. The round decides all of it; the banner only shows it.
#include <memory>
#include <string>

#include "engine/core/Core.h"

class JumpRecord;
class Stickman;

struct JumpVerdict {
  int code = 0;
  bool isWin = false;
  std::string title;
  std::string subtitle;          // empty for a success
  bool isSaveMeOffered = false;  // a failure after a passed round, once a run
  // The jump as recorded, to replay it (it fills on for a second after the verdict); offered by the settings.
  std::shared_ptr<const JumpRecord> record;
  engine::Ref<Stickman> diver;  // who jumped it: the replay shows the record with its looks
  bool isReplayOffered = false;
};
