#include "Collector.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace {

// Members keep the order they were sent in: an event's parameters are stored as the game wrote them.
using Json = nlohmann::ordered_json;

// Only lower-case digits pass: the same id in capitals is refused, not folded.
bool IsInstallId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Print(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Collector::Answer Refuse(const std::string& why) {
  // The reason may quote the body, which need not be UTF-8.
  return {400, Print(Json{{"error", why}})};
}

// A NUL inside a kind or name would be cut short by a database that keeps text as C strings.
bool IsText(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().find('\0') == std::string::npos;
}

bool IsGoodEvent(const Json& e) {
  return e.is_object() && e.contains("seq") && e["seq"].is_number_unsigned() && e["seq"].get<std::uint64_t>() > 0 &&
         e["seq"].get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX) && e.contains("kind") &&
         IsText(e["kind"]) && e.contains("name") && IsText(e["name"]);
}

// Nesting is limited before anything is parsed: each event is printed again to be stored, and printing walks
// the document recursively (a 2 MB batch of nested brackets would overflow the stack).
std::optional<Json> ParseBatch(const std::string& body, std::string& error) {
  if (engine::JsonNestingDepth(body, engine::kMaxJsonDepth) > engine::kMaxJsonDepth) {
    error = "not JSON: nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(body);
  } catch (const Json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
}

// The reason a batch is refused, or empty when it has the protocol's shape.
std::string CheckShape(const Json& batch) {
  if (!batch.is_object()) return "not a JSON object";
  if (!batch.contains("install") || !batch["install"].is_string() || !IsInstallId(batch["install"]))
    return "install must be 32 hex digits";
  if (!batch.contains("events") || !batch["events"].is_array()) return "events must be an array";
  const auto& events = batch["events"];
  if (events.empty() || events.size() > Collector::kMaxEventsPerBatch) return "1 to 1000 events per batch";
  if (!std::all_of(events.begin(), events.end(), IsGoodEvent))
    return "every event needs a positive seq, a kind and a name";
  return {};
}

std::vector<StoredEvent> ToStored(const Json& events) {
  std::vector<StoredEvent> stored;
  stored.reserve(events.size());
  for (const auto& e : events)
    stored.push_back(
        {e["seq"].get<std::uint64_t>(), e["kind"].get<std::string>(), e["name"].get<std::string>(), Print(e)});
  return stored;
}

}  // namespace

Collector::Collector(std::unique_ptr<EventStore> store) : store_(std::move(store)) {}

Collector::Answer Collector::Receive(const std::string& body) {
  std::string error;
  const auto batch = ParseBatch(body, error);
  if (!batch) return Refuse(error);
  if (const std::string why = CheckShape(*batch); !why.empty()) return Refuse(why);
  if (!IsOpen()) return {503, Print(Json{{"error", "no database"}})};

  std::vector<StoredEvent> events = ToStored((*batch)["events"]);
  std::uint64_t last = 0;
  for (const auto& e : events) last = std::max(last, e.seq);
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const auto outcome = store_->Store((*batch)["install"].get<std::string>(), std::move(events), now);
  if (!outcome.isStored) return {503, Print(Json{{"error", "cannot store the batch: " + outcome.error}})};
  // Only now, with the batch in the database, does the game hear that it may forget it.
  return {200, Print(Json{{"acknowledged", last}})};
}

Collector::Stats Collector::GetStats(const std::string& install) {
  return IsOpen() ? store_->GetCounts(install) : Stats{};
}

std::string Collector::GetEvents(const std::string& install, int limit) {
  std::string out = "[";
  if (IsOpen())
    for (const auto& line : store_->GetLines(install, limit)) {
      if (out.size() > 1) out += ',';
      out += line;
    }
  return out + "]";
}
