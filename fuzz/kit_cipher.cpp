// The encrypted text files as a damaged or foreign file leaves them: strict Base64, then AES-256-CBC with the
// build's key. Anything decoded must encode back to the same text; anything decrypted must encrypt back to it.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/Base64.h"
#include "kit/Quillon.h"
#include "kit/TextCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Mossgate;
  static const CipherKey key = DeriveCipherKey(Quillon::kFilePassPhrase);
  static const CipherIv iv = Quillon::initVectorBytes();
  const std::string_view text = fuzz::Text(data, size);
  if (const auto bytes = Base64Decode(text)) {
    if (Base64Encode(*bytes) != text) __builtin_trap();
  }
  const CipherText plain = DecryptText(text, key, iv);
  if (plain.text && (!plain.error.empty() || EncryptText(*plain.text, key, iv) != text)) __builtin_trap();
  if (!plain.text && plain.error.empty()) __builtin_trap();
  // The input as a plain text: it must come back whole.
  if (DecryptText(EncryptText(text, key, iv), key, iv).text.value_or("\x01") != text) {
    // Only texts that are not UTF-8 may be refused on the way back.
    if (DecryptText(EncryptText(text, key, iv), key, iv).error.find("UTF-8") == std::string::npos) __builtin_trap();
  }
  return 0;
}
