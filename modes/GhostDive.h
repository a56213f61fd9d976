#pragma once
// The ghost of a dive: a jump's twelve part placements as the view draws them (position in the picture plane,
// turn, mirrored or not), every other physics step from the crouch, compact enough to keep one per stage and
// stickman in the preference store. Made from a JumpRecord; written and read as bytes with a header (format
// version, stickman, map, stage, grade) and a checksum, so a damaged, cut, older or foreign ghost is refused
// rather than drawn wrong.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class JumpRecord;

struct GhostDive {
  static constexpr std::uint8_t FORMAT = 1;
  static constexpr std::size_t PART_COUNT = 12;
  static constexpr std::size_t STEPS_PER_FRAME = 2;  // every other physics step: 25 frames a second
  static constexpr std::size_t MAX_FRAMES = 270;     // the longest record (540 steps) halved
  static constexpr std::size_t HEADER_BYTES = 20;
  static constexpr std::size_t FRAME_BYTES = 8 + 11 * 4 + 12 * 2;
  static constexpr std::size_t MAX_BYTES = HEADER_BYTES + MAX_FRAMES * FRAME_BYTES;
  // Parts lie within this of the torso on either axis; farther ones are drawn at the edge.
  static constexpr float PART_REACH = 127.f;
  // The torso stays within this of the world's origin: far enough for every site, near enough that a part's
  // offset in 1/256 units survives the float it is added to.
  static constexpr float WORLD_REACH = 10000.f;

  struct Part {
    glm::vec2 position{0.f};
    float angle = 0.f;  // degrees
    bool isMirrored = false;
  };
  using Frame = std::array<Part, PART_COUNT>;

  int stickman = 0;
  int map = 0;
  int stage = 0;
  int code = 0;  // the jump's grade
  std::vector<Frame> frames;

  // From the crouch on (the record's first kept step), at most MAX_FRAMES frames.
  static GhostDive FromRecord(const JumpRecord& record, int stickman, int map, int stage, int code);
  // The placement of a part after this many physics steps since the crouch, between the two frames around it;
  // the last frame once the ghost is over.
  Part PartAt(double steps, std::size_t part) const;
  double GetStepCount() const {
    return frames.empty() ? 0.0 : static_cast<double>((frames.size() - 1) * STEPS_PER_FRAME);
  }

  std::vector<std::uint8_t> Encode() const;
  // Nullopt with the reason when the bytes are no ghost of this format.
  static std::optional<GhostDive> Decode(const std::uint8_t* data, std::size_t size, std::string* why = nullptr);
};
