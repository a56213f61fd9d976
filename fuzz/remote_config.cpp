// The services' answers: the remote configuration document and the analytics collector's acknowledgement.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "monetization/AnalyticsUploader.h"
#include "monetization/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const std::string text(fuzz::Text(data, size));
  std::string error;
  (void)RemoteConfigDocument::Parse(text, error);
  (void)AnalyticsUploader::ReadAcknowledgement(text);
  return 0;
}
