#pragma once
// The save-me offer after a failed jump: a bar counts down the seconds left to take a second chance through a
// rewarded video. It only shows what the in-game screens open it for and raises what follows: the run goes on
// after a finished video (onSaved), or ends when the bar runs out (onExpired). Each offer ends exactly once,
// one way or the other: a reward arriving twice, or for an offer already run out or closed, does nothing.
#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class SaveMeUI : public engine::Component {
 public:
  // The countdown's length in seconds of game time.
  float savemetime = 3.f;
  // The countdown bar: full when the offer opens, empty when it runs out.
  engine::Ref<engine::ColorRect> sprthanhchay;
  // What shows and hides; the component itself stays on an object that is always on. None: its own object.
  engine::Ref<engine::GameObject> panel;
  // True while the countdown must wait (the video the player asked for is on screen); given by the scene.
  // None: it never waits.
  std::function<bool()> isHeld;

  engine::Event<> onSaved;    // a finished video paid for the second chance: the run goes on
  engine::Event<> onExpired;  // the countdown ran out: the run ends

  // True when a video could pay for a second chance now (none: the offer is not made).
  static bool IsVideoAvailable();
  // Shows the offer and starts its countdown afresh.
  void ShowSaveMe();
  // The offer's button: a rewarded video, and the second chance only when it was watched to its end.
  void SaveMe();
  // The countdown ran out: hides the offer and ends the run.
  void HideSaveMe();
  // Hides the offer without ending the run (the run went on, or ended another way).
  void Close();

  bool IsShown() const { return open_; }
  float Remaining() const { return remaining_; }
  int offerCount = 0;  // offers opened in this scene

 private:
  engine::GameObject& Panel() const { return panel ? *panel : GetGameObject(); }
  engine::Routine Countdown();
  void StopCountdown();
  void ShowFill();
  engine::RoutineId countdown_ = 0;
  float remaining_ = 0.f;
  bool open_ = false;
  int showing_ = 0;  // which offer a video's reward belongs to
};
