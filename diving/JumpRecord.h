#pragma once
// What one jump looked like, step by step: the twelve part poses of every physics step from the crouch to a
// second after the judgement, and the moments that mattered (take-off, tuck on and off, the first contact, the
// judgement, coins, crates, the splash). Written by JumpRecorder, read by the replay and the ghost.
//
// The storage is fixed when the record is made (MAX_STEPS steps, MAX_EVENTS events), so recording never
// allocates once a record exists; a longer jump keeps its latest MAX_STEPS steps, because the entry and what
// follows it are what a replay is for.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/Physics.h"

class JumpRecord {
 public:
  static constexpr std::size_t PART_COUNT = 12;  // Stickman::GetParts' order: torso first
  static constexpr std::size_t MAX_STEPS = 540;  // 10.8 s at the physics' 50 steps a second
  static constexpr std::size_t MAX_EVENTS = 64;

  enum class EventKind : std::uint8_t { TAKE_OFF, TUCK_ON, TUCK_OFF, FIRST_CONTACT, JUDGED, COIN, CRATE, SPLASH };
  struct Event {
    std::uint32_t step = 0;  // the step it happened in, counted from the record's start
    EventKind kind = EventKind::TAKE_OFF;
    std::int32_t value = 0;  // JUDGED: the code; FIRST_CONTACT: the part's index (-1 none); COIN: coins
    float amount = 0.f;      // JUDGED: the Y of the torso's right axis at the entry
    glm::vec3 where{0.f};    // where it happened (the torso for the diver's own events)
  };
  using StepPoses = std::array<engine::Pose, PART_COUNT>;

  // Empty again, its storage kept.
  void Clear();
  void AddStep(const StepPoses& poses);
  // Dropped (false) once the event list is full.
  bool AddEvent(Event event);

  // Steps kept; step 0 is the oldest kept.
  std::size_t GetStepCount() const { return count_; }
  // Steps recorded in all, kept or not: the step numbers of events count from the first recorded.
  std::uint32_t GetRecordedSteps() const { return recorded_; }
  const StepPoses& GetStep(std::size_t index) const;
  std::size_t GetEventCount() const { return eventCount_; }
  // The events whose step is still kept, renumbered to the kept steps; nullopt past the end.
  std::optional<Event> GetEvent(std::size_t index) const;
  // The first event of a kind among the kept ones.
  std::optional<Event> FindEvent(EventKind kind) const;

  // The bytes a record holds, whatever it records.
  static constexpr std::size_t BYTES = sizeof(StepPoses) * MAX_STEPS + sizeof(Event) * MAX_EVENTS;

 private:
  std::array<StepPoses, MAX_STEPS> steps_{};
  std::array<Event, MAX_EVENTS> events_{};
  std::size_t first_ = 0;  // ring start
  std::size_t count_ = 0;
  std::uint32_t recorded_ = 0;
  std::size_t eventCount_ = 0;
};
