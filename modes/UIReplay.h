#pragma once
// The instant replay of the last jump, played from its record (never simulated again): at 1/8, 1/4, 1/2 or
// full speed, paused, scrubbed along its timeline, and held at the first contact with the entry explained. It
// shows the recorded poses on the diver's own parts (DrawnPose) and changes nothing of the round: the round
// holds its next jump while the replay is open (onOpened, onClosed, connected by RoundWiring).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "modes/EntryExplanation.h"
#include "modes/JumpVerdict.h"
#include "modes/ReplayPlayer.h"

class Stickman;
class DrawnPose;
namespace engine {
class Label;
class Widget;
}  // namespace engine

class UIReplay : public engine::Component {
 public:
  engine::Event<> onOpened;
  engine::Event<> onClosed;

  // Set by the scene: the screen's panel, the speed button's caption, the timeline (a bar the finger drags
  // along) with its knob, and the three lines of the frozen entry.
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Label> LabelSpeed;
  engine::Ref<engine::Widget> Timeline;
  engine::Ref<engine::GameObject> Knob;
  engine::Ref<engine::GameObject> Explanation;
  engine::Ref<engine::Label> LabelTilt, LabelPart, LabelGrade;

  // The banner's offer: a verdict with a record offered for replay shows the replay button (and takes the key
  // R) until the next jump is set up (Withdraw).
  engine::Ref<engine::GameObject> ButtonOffer;
  engine::Ref<engine::GameObject> Banner;  // the verdict banner, hidden while the replay plays
  void Offer(const JumpVerdict& verdict);
  void Withdraw();
  bool IsOffered() const { return offered_.record && offered_.diver; }
  // Opens the offered replay; the key R does the same, and closes an open one.
  void OpenOffered();

  // Plays the record on the diver that jumped it (still in the scene); nothing without a record or diver.
  void Open(std::shared_ptr<const JumpRecord> record, Stickman& diver, int language);
  void Close();
  bool IsOpen() const { return player_.has_value(); }

  // The controls of the screen: the speed button, the pause button, the timeline (0 to 1 along it).
  void CycleSpeed();
  void TogglePause();
  void Scrub(double fraction);
  // A finger on the timeline at this canvas point: the place under it.
  void ScrubAt(glm::vec2 canvasPoint);
  const ReplayPlayer* GetPlayer() const { return player_ ? &*player_ : nullptr; }
  // "1/4x" and the like.
  std::string SpeedText() const;
  // While the replay holds at the first contact: why the entry got its grade.
  std::optional<EntryExplanation> GetExplanation() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void PoseDiver();
  void ShowControls();
  std::optional<ReplayPlayer> player_;
  engine::Ref<Stickman> diver_;
  std::array<engine::Ref<DrawnPose>, JumpRecord::PART_COUNT> drawn_{};
  std::optional<EntryExplanation> explanation_;
  JumpVerdict offered_;
};
