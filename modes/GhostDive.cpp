/*
 * Samples a recorded jump into frames, packs those frames into a checksummed byte block and back,
 * and reads out a part's placement between frames. FromRecord keeps one step in two, and PartAt
 * blends the two frames around a step. Encode and Decode must agree on the order and width of
 * every field, because Writer and Reader put no tags between them: a 20-byte little-endian header,
 * then 76 bytes a frame. Decode settles the header, the length and the checksum before it reads a
 * frame, so its loop can count on the bytes being there.
 */
#include "modes/GhostDive.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/ResultCode.h"
#include "diving/JumpRecord.h"
#include "engine/render/Render.h"

namespace {

constexpr char kMagic[4] = {'S', 'P', 'G', 'H'};
constexpr float kUnitsPerStep = 256.f;          // a part's offset from the torso, in 1/256 units
constexpr float kAngleSteps = 32768.f / 360.f;  // 15 bits a turn
constexpr std::uint16_t kMirrorBit = 0x8000;

// FNV-1a: catches a flipped or cut byte; it guards against damage, not against someone forging a ghost.
std::uint32_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Past the end this gives zeros without moving on, so running out is silent; the caller has to
  // check the size beforehand.
  std::uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t U16() {
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (U8() << 8));
  }
  std::uint32_t U32() {
    // The low half is read in its own statement because C++ leaves the order of the operands of |
    // open, and each read moves at_.
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
  }
  float F32() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Clamping comes before the scaling so that the result fits 16 signed bits: 127 * 256 = 32512,
// under 32767. An offset of 1.5 becomes 384.
std::int16_t Offset(float units) {
  const float clamped = std::clamp(units, -GhostDive::PART_REACH, GhostDive::PART_REACH);
  return static_cast<std::int16_t>(std::lround(clamped * kUnitsPerStep));
}

// Brings the angle into one positive turn, rounds it to 15 bits and puts the mirror flag in the
// top bit: -90 becomes 270, packed as 24576, or 57344 when mirrored. A non-finite angle counts as
// 0.
std::uint16_t PackAngle(float degrees, bool isMirrored) {
  float turn = std::fmod(std::isfinite(degrees) ? degrees : 0.f, 360.f);
  if (turn < 0.f) turn += 360.f;
  // The mask wraps an angle that rounds up to a full turn: 359.999 gives 32768, which must become
  // 0 and not spill into the mirror bit.
  const auto steps = static_cast<std::uint16_t>(std::lround(turn * kAngleSteps) & 0x7fff);
  return static_cast<std::uint16_t>(steps | (isMirrored ? kMirrorBit : 0));
}

std::nullopt_t Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// Turns the shorter way round: from 350 to 10 the difference of -340 becomes 20, so halfway is
// 360. The result is not wrapped back into one turn.
float LerpAngle(float a, float b, float t) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return a + d * t;
}

}  // namespace

GhostDive GhostDive::FromRecord(const JumpRecord& record, int stickman, int map, int stage, int code) {
  GhostDive ghost;
  ghost.stickman = stickman;
  ghost.map = map;
  ghost.stage = stage;
  ghost.code = code;
  // A record of 5 steps gives 3 frames, from steps 0, 2 and 4; an empty record leaves the ghost
  // without frames.
  for (std::size_t s = 0; s < record.GetStepCount() && ghost.frames.size() < MAX_FRAMES; s += STEPS_PER_FRAME) {
    Frame frame;
    const JumpRecord::StepPoses& poses = record.GetStep(s);
    for (std::size_t p = 0; p < PART_COUNT; ++p) {
      const engine::Placement2D placed =
          engine::Placement2D::From(poses[p].position, poses[p].rotation, glm::vec3(1.f));
      frame[p] = {placed.position, placed.rotation, placed.scale.x < 0.f};
    }
    ghost.frames.push_back(frame);
  }
  return ghost;
}

// Step 5 falls at frame 2.5, halfway between frames 2 and 3. A time outside the ghost is held at
// its first or last frame, and a non-finite one reads as the first.
GhostDive::Part GhostDive::PartAt(double steps, std::size_t part) const {
  if (frames.empty() || part >= PART_COUNT) return {};
  const double at =
      std::clamp(std::isfinite(steps) ? steps / STEPS_PER_FRAME : 0.0, 0.0, static_cast<double>(frames.size() - 1));
  const auto i = static_cast<std::size_t>(at);
  const Part& a = frames[i][part];
  if (i + 1 >= frames.size()) return a;
  const Part& b = frames[i + 1][part];
  const float t = static_cast<float>(at - static_cast<double>(i));
  // A switch between mirrored and not is a jump in the picture anyway: no in-between of the two.
  if (a.isMirrored != b.isMirrored) return t < 0.5f ? a : b;
  return {glm::mix(a.position, b.position, t), LerpAngle(a.angle, b.angle, t), a.isMirrored};
}

std::vector<std::uint8_t> GhostDive::Encode() const {
  std::vector<std::uint8_t> out;
  const std::size_t count = std::min(frames.size(), MAX_FRAMES);
  out.reserve(HEADER_BYTES + count * FRAME_BYTES);
  Writer w(out);
  for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
  w.U8(FORMAT);
  w.U8(PART_COUNT);
  w.U8(STEPS_PER_FRAME);
  w.U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(code)));
  // These three fields keep 16 unsigned bits, so only values from 0 to 65535 come back from Decode
  // unchanged.
  w.U16(static_cast<std::uint16_t>(stickman));
  w.U16(static_cast<std::uint16_t>(map));
  w.U16(static_cast<std::uint16_t>(stage));
  w.U16(static_cast<std::uint16_t>(count));
  w.U32(0);  // the checksum, filled in below
  for (std::size_t f = 0; f < count; ++f) {
    const Frame& frame = frames[f];
    const glm::vec2 torso = frame[0].position;
    // Decode refuses the whole ghost for a single torso that is non-finite or out of reach, so
    // such values are replaced or pulled in here.
    const auto place = [](float v) { return std::isfinite(v) ? std::clamp(v, -WORLD_REACH, WORLD_REACH) : 0.f; };
    w.F32(place(torso.x));
    w.F32(place(torso.y));
    for (std::size_t p = 1; p < PART_COUNT; ++p) {
      // Measured from the torso as recorded, not as clamped above, so the figure keeps its shape
      // when its torso is pulled in.
      const glm::vec2 d = frame[p].position - torso;
      w.U16(static_cast<std::uint16_t>(Offset(std::isfinite(d.x) ? d.x : 0.f)));
      w.U16(static_cast<std::uint16_t>(Offset(std::isfinite(d.y) ? d.y : 0.f)));
    }
    for (const Part& part : frame) w.U16(PackAngle(part.angle, part.isMirrored));
  }
  // Bytes 16 to 19 hold the sum itself, so the header before them and the frames after them are
  // hashed apart and joined by XOR.
  const std::uint32_t sum = Checksum(out.data() + HEADER_BYTES, out.size() - HEADER_BYTES) ^ Checksum(out.data(), 16);
  for (int i = 0; i < 4; ++i) out[16 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return out;
}

std::optional<GhostDive> GhostDive::Decode(const std::uint8_t* data, std::size_t size, std::string* why) {
  if (!data || size < HEADER_BYTES) return Fail(why, fmt::format("{} bytes, shorter than a header", size));
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return Fail(why, "not a ghost");
  Reader r(data + 4, size - 4);
  const std::uint8_t format = r.U8();
  if (format != FORMAT) return Fail(why, fmt::format("format {}, this game reads {}", format, FORMAT));
  const std::uint8_t parts = r.U8();
  const std::uint8_t stepsPerFrame = r.U8();
  if (parts != PART_COUNT || stepsPerFrame != STEPS_PER_FRAME)
    return Fail(why, fmt::format("{} parts every {} steps", parts, stepsPerFrame));
  GhostDive ghost;
  ghost.code = static_cast<std::int8_t>(r.U8());
  ghost.stickman = r.U16();
  ghost.map = r.U16();
  ghost.stage = r.U16();
  const std::size_t count = r.U16();
  const std::uint32_t sum = r.U32();
  if (!ResultCode::IsValid(ghost.code) || !ResultCode::IsSuccess(ghost.code))
    return Fail(why, fmt::format("grade {} is no successful jump", ghost.code));
  if (count == 0 || count > MAX_FRAMES) return Fail(why, fmt::format("{} frames", count));
  // The length must match exactly, so cut and overlong data both end here: 10 frames take 20 + 10
  // * 76 = 780 bytes.
  if (size != HEADER_BYTES + count * FRAME_BYTES) return Fail(why, fmt::format("{} bytes for {} frames", size, count));
  if (sum != (Checksum(data + HEADER_BYTES, size - HEADER_BYTES) ^ Checksum(data, 16)))
    return Fail(why, "checksum does not match");
  Reader frames(data + HEADER_BYTES, size - HEADER_BYTES);
  ghost.frames.resize(count);
  for (Frame& frame : ghost.frames) {
    // Braces evaluate their items from left to right, so x is read before y; parentheses would not
    // promise that order.
    const glm::vec2 torso{frames.F32(), frames.F32()};
    if (!std::isfinite(torso.x) || !std::isfinite(torso.y) || std::fabs(torso.x) > WORLD_REACH ||
        std::fabs(torso.y) > WORLD_REACH)
      return Fail(why, "a torso off the world");
    frame[0].position = torso;
    for (std::size_t p = 1; p < PART_COUNT; ++p) {
      // The cast brings back the sign: 0xff00 is read as -256, one unit to the negative side of
      // the torso.
      const auto dx = static_cast<std::int16_t>(frames.U16());
      const auto dy = static_cast<std::int16_t>(frames.U16());
      frame[p].position = torso + glm::vec2(dx, dy) / kUnitsPerStep;
    }
    for (Part& part : frame) {
      const std::uint16_t packed = frames.U16();
      part.isMirrored = (packed & kMirrorBit) != 0;
      part.angle = static_cast<float>(packed & 0x7fff) / kAngleSteps;
    }
  }
  return ghost;
}
