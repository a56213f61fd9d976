// The analytics log's two kept files as a later start reads them back: the upload state (acknowledged seq,
// dropped count) and the install id. A state that is read stays below the count cap (one more never wraps)
// and reads back the same once written; an id that is read is 32 lower-case hex digits.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "monetization/AnalyticsLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const std::string_view text = fuzz::Text(data, size);
  std::string why;
  if (const auto state = AnalyticsLog::ReadUploadState(text, &why)) {
    if (state->acknowledged >= AnalyticsLog::kMaxCount || state->dropped >= AnalyticsLog::kMaxCount) __builtin_trap();
    const auto again = AnalyticsLog::ReadUploadState(AnalyticsLog::UploadStateText(*state));
    if (!again || again->acknowledged != state->acknowledged || again->dropped != state->dropped) __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  if (const auto id = AnalyticsLog::ReadInstallId(text)) {
    if (id->size() != 32) __builtin_trap();
    for (char c : *id)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) __builtin_trap();
  }
  return 0;
}
