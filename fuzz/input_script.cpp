// The --script file of timed touches and keys.
#include "engine/core/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  std::string error;
  (void)engine::InputScript::Parse(fuzz::Text(data, size), &error);
  return 0;
}
