// The analytics event log as a later start reads it back (a torn last line after a kill, damage, anything):
// every line kept must be a JSON object with a positive seq; and the remote configuration's values, read every
// way the bridge reads them.
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "monetization/AnalyticsRecord.h"
#include "monetization/RemoteConfigDocument.h"
#include "monetization/RemoteConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const std::string text(fuzz::Text(data, size));
  int skipped = 0;
  for (const AnalyticsRecord& record : ReadAnalyticsLines(text, &skipped)) {
    if (record.seq == 0) __builtin_trap();
    const auto again = ReadAnalyticsLines(record.line + "\n");
    if (again.size() != 1 || again[0].seq != record.seq) __builtin_trap();  // a kept line reads back alone
  }
  std::string error;
  if (const auto document = RemoteConfigDocument::Parse(text, error)) {
    for (const auto& [key, value] : document->values) {
      const RemoteConfigValue reading(value);
      (void)reading.BooleanValue();
      (void)reading.WholeValue();
      (void)reading.TruncatedValue();
      (void)reading.DoubleValue();
      (void)reading.StringValue();
      (void)reading.Describe();
    }
  }
  return 0;
}
