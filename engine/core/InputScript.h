#pragma once
// Timed input for headless runs, demos and end-to-end tests: touches, mouse buttons and keys at given seconds
// of real time since start. Text form, one event per line ('#' starts a comment):
//   0.50 down 640 360        finger 0 down at (640, 360)
//   1.20 up 640 360 1        finger 1 up
//   2.00 mousedown 100 200   / mouseup / mousemove
//   3.00 key space down      / up  (keys: space a escape f11 return backspace left right up down tab delete)
// A script is small (a demo holds tens of lines): a file over kMaxBytes or a text of more than kMaxLines lines
// is refused whole, so a wrong path (a device, a disk image) cannot eat the memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class InputScript {
 public:
  struct Item {
    double time;
    InputEvent event;
  };

  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB: about 200,000 lines of touches
  static constexpr int kMaxLines = 100000;

  // Nullopt and a message naming the line when the text is malformed or longer than kMaxLines lines.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
  // Reads and parses a file, reading no more than kMaxBytes of it (a device that never ends is refused too);
  // nullopt and a message (without the file's name) when it cannot be read, is too large or is malformed.
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error = nullptr);
  static Key KeyFromName(std::string_view name);

  void Add(double time, InputEvent event);
  void TouchDown(double time, glm::vec2 position, int finger = 0);
  void TouchUp(double time, glm::vec2 position, int finger = 0);
  void KeyDown(double time, Key key);
  void KeyUp(double time, Key key);

  // Queues every event due at or before realTime that was not fed yet, stamped with its own moment.
  void Feed(Input& input, double realTime);
  bool IsFinished() const { return next_ >= items_.size(); }
  const std::vector<Item>& GetItems() const { return items_; }

 private:
  std::vector<Item> items_;  // kept sorted by time, stable for equal times
  size_t next_ = 0;
};

}  // namespace engine
