/*
 * Sends each log line either to the live captures or to stderr. Captures register themselves on
 * construction and leave on destruction, and Write copies the line into every registered one.
 * While at least one exists, nothing is printed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// The log is process-wide by nature (stderr is); captures stack so nested test fixtures work.
struct LogState {
  std::mutex mutex;  // a few background workers (the preference store's delayed writes) log too
  std::vector<LogCapture*> captures;
  LogLevel printLevel = LogLevel::Info;
};
LogState& State() {
  // Built on first use, so logging works even during static initialization.
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  // Copied before taking the lock, which keeps this allocation out of the locked section; captures
  // need their own text because the view may not outlive the call.
  LogLine line{level, std::string(text)};
  std::lock_guard lock(state.mutex);
  for (auto* capture : state.captures) capture->lines_.push_back(line);
  // The level filters printing only: at Warning, an Info line is dropped here but would still
  // reach a capture. The explicit length is needed because a string_view may lack a terminating
  // null.
  if (level >= state.printLevel && state.captures.empty())
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
LogLevel Log::GetPrintLevel() { return State().printLevel; }

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& caps = State().captures;
  // Removed by address, so captures may end in any order.
  caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}
// Counts exactly this level, so errors are not included when counting warnings.
int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
