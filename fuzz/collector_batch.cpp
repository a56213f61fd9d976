// splorna-services' analytics collector reading a POSTed batch (the body comes from any client on the network):
// whatever arrives, the answer is JSON with 200, 400 or 503; a batch taken is acknowledged up to its highest
// seq, its events read back as JSON, and the same batch sent again stores nothing more.
#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "tools/splorna-services/Collector.h"
#include "tools/splorna-services/SqliteEventStore.h"

namespace {

std::uint64_t HighestSeq(const nlohmann::json& events) {
  std::uint64_t highest = 0;
  for (const auto& e : events) highest = std::max(highest, e["seq"].get<std::uint64_t>());
  return highest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  // A fresh database per input: what one input stored must not change what the next one sees.
  Collector collector(std::make_unique<SqliteEventStore>(":memory:"));
  if (!collector.IsOpen()) __builtin_trap();
  const std::string body(fuzz::Text(data, size));
  const Collector::Answer first = collector.Receive(body);
  const auto answer = nlohmann::json::parse(first.body, nullptr, false);
  if (!answer.is_object()) __builtin_trap();
  if (first.status == 400 || first.status == 503) {
    if (!answer.contains("error") || collector.GetStats("").events != 0) __builtin_trap();
    return 0;
  }
  if (first.status != 200) __builtin_trap();

  // Taken: the body was a batch with an install id and 1 to 1000 events, each with a positive seq.
  const auto batch = nlohmann::json::parse(body, nullptr, false);
  if (!batch.is_object() || !batch.contains("events") || !batch["events"].is_array()) __builtin_trap();
  const auto& events = batch["events"];
  if (answer.value("acknowledged", std::uint64_t{0}) != HighestSeq(events)) __builtin_trap();
  const Collector::Stats stored = collector.GetStats("");
  if (stored.events < 1 || stored.events > static_cast<std::int64_t>(events.size())) __builtin_trap();
  const auto lines = nlohmann::json::parse(collector.GetEvents(batch["install"].get<std::string>(), 2000), nullptr,
                                           false);
  if (!lines.is_array() || static_cast<std::int64_t>(lines.size()) != stored.events) __builtin_trap();
  for (const auto& line : lines)
    if (!line.is_object()) __builtin_trap();

  const Collector::Answer again = collector.Receive(body);
  if (again.status != 200 || again.body != first.body) __builtin_trap();
  const Collector::Stats after = collector.GetStats("");
  if (after.events != stored.events ||
      after.duplicates != stored.duplicates + static_cast<std::int64_t>(events.size()))
    __builtin_trap();
  return 0;
}
