/*
 * Turns lines of timed text into input events and queues them on Input as their moments come. Load
 * reads a file within the size cap and passes the text to Parse, which builds a script line by
 * line through Add; code can also call Add or its shorthands directly. Add keeps the waiting items
 * in time order, and Feed walks them with next_, so whatever lies before next_ has already been
 * queued and is not fed again.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

// The match is exact and case-sensitive: "Space" gives Unknown, which Parse reports as an error.
Key InputScript::KeyFromName(std::string_view n) {
  static const std::pair<std::string_view, Key> kKeys[] = {
      {"space", Key::Space}, {"a", Key::A},       {"escape", Key::Escape}, {"f11", Key::F11},
      {"return", Key::Return}, {"backspace", Key::Backspace}, {"left", Key::Left}, {"right", Key::Right},
      {"up", Key::Up},       {"down", Key::Down}, {"tab", Key::Tab},       {"delete", Key::Delete},
      {"r", Key::R}, {"lshift", Key::LeftShift}, {"rshift", Key::RightShift}, {"z", Key::Z}, {"m", Key::M}};
  for (auto& [name, key] : kKeys)
    if (name == n) return key;
  return Key::Unknown;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // Captures number by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& why) {
    if (error) *error = "input script line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    // Blank and comment lines count too; line kMaxLines is still read, and the one after it
    // refuses the whole script.
    if (++number > kMaxLines) {
      if (error) *error = "input script has more than " + std::to_string(kMaxLines) + " lines; refused";
      return std::nullopt;
    }
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    double t;
    std::string verb;
    if (!(in >> t)) {
      // A line of blanks, or one emptied by the comment cut above, is skipped. The \r is what a
      // CRLF file leaves at the end of each line.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("expected a time");
    }
    if (!(in >> verb)) return fail("expected an event");
    InputEvent e;
    if (verb == "key") {
      std::string name, dir;
      if (!(in >> name >> dir)) return fail("expected 'key NAME down|up'");
      e.key = KeyFromName(name);
      if (e.key == Key::Unknown) return fail("unknown key " + name);
      if (dir != "down" && dir != "up") return fail("expected down or up");
      e.type = dir == "down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    } else {
      using T = InputEvent::Type;
      static const std::pair<std::string_view, T> kVerbs[] = {
          {"down", T::TouchDown},     {"up", T::TouchUp},       {"move", T::TouchMove},
          {"mousedown", T::MouseDown}, {"mouseup", T::MouseUp}, {"mousemove", T::MouseMove}};
      auto it = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](auto& p) { return p.first == verb; });
      if (it == std::end(kVerbs)) return fail("unknown event " + verb);
      e.type = it->second;
      if (!(in >> e.position.x >> e.position.y)) return fail("expected a position");
      in >> e.id;  // optional finger or button
    }
    script.Add(t, e);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // Checked first because on some platforms a folder opens without error and only fails when read.
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = "it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open it";
    return std::nullopt;
  }
  // One byte beyond the cap tells a file at the cap from a longer one.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eofbit and failbit but not badbit, so it passes here and
  // gcount tells how much arrived.
  if (in.bad()) {
    if (error) *error = "cannot read it";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    if (error) *error = "larger than " + std::to_string(kMaxBytes) + " bytes; refused";
    return std::nullopt;
  }
  return Parse(text, error);
}

void InputScript::Add(double time, InputEvent event) {
  // Searching from next_ keeps an event added late, with a time already passed, among those still
  // to be fed. upper_bound puts equal times behind the ones present: with 1.0 and 2.0 waiting,
  // another 1.0 lands between them.
  auto pos = std::upper_bound(items_.begin() + static_cast<long>(next_), items_.end(), time,
                              [](double t, const Item& i) { return t < i.time; });
  items_.insert(pos, Item{time, std::move(event)});
}

void InputScript::TouchDown(double time, glm::vec2 p, int finger) {
  Add(time, {InputEvent::Type::TouchDown, finger, p, Key::Unknown, {}});
}
void InputScript::TouchUp(double time, glm::vec2 p, int finger) {
  Add(time, {InputEvent::Type::TouchUp, finger, p, Key::Unknown, {}});
}
void InputScript::KeyDown(double time, Key key) { Add(time, {InputEvent::Type::KeyDown, 0, {}, key, {}}); }
void InputScript::KeyUp(double time, Key key) { Add(time, {InputEvent::Type::KeyUp, 0, {}, key, {}}); }

void InputScript::Feed(Input& input, double realTime) {
  // Eight steps of 0.1 add up to 0.7999999999999999, and the margin still lets an event at 0.8 out
  // then.
  constexpr double kEpsilon = 1e-9;
  while (next_ < items_.size() && items_[next_].time <= realTime + kEpsilon) {
    // A copy, so GetItems still shows the whole script after it has been fed.
    InputEvent event = items_[next_].event;
    event.realTime = items_[next_++].time;  // the moment the script gives, not the frame that reports it
    input.Push(std::move(event));
  }
}

}  // namespace engine
