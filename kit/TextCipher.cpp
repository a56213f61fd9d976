/*
 * Turns text into Base64 ciphertext and back with OpenSSL. A pass phrase becomes a key by repeated
 * hashing, and one routine runs the cipher in both directions. Decryption checks its input in
 * stages, from Base64 to block size to padding to UTF-8, and stops at the first failure with its
 * reason. The functions keep no state between calls, so equal text, key and vector give equal
 * output.
 */
#include "kit/TextCipher.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <vector>

#include "kit/Base64.h"

namespace Mossgate {
namespace {

using Digest = std::array<std::uint8_t, SHA_DIGEST_LENGTH>;

Digest Sha1(const std::uint8_t* data, size_t size) {
  Digest out{};
  unsigned int length = 0;
  EVP_Digest(data, size, out.data(), &length, EVP_sha1(), nullptr);
  return out;
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Runs the whole input through AES-256-CBC; nullopt when OpenSSL refuses (for decryption: bad padding).
std::optional<std::vector<std::uint8_t>> RunCipher(bool encrypt, const std::uint8_t* input, size_t size,
                                                   const CipherKey& key, const CipherIv& iv) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, so one extra block is enough room. Encrypting 20 bytes gives 32:
  // the update writes 16, the final call 16 more after them, and the resize trims the spare.
  std::vector<std::uint8_t> out(size + 16);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(size)) != 1) return std::nullopt;
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

// Accepts well-formed UTF-8, empty input included. Each round reads one lead byte, then the
// continuation bytes it announces.
bool IsUtf8(const std::vector<std::uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const std::uint8_t lead = bytes[i];
    size_t extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) extra = 0, code = lead;
    else if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07;
    else return false;
    if (i + extra >= bytes.size()) return false;  // a sequence cut short
    for (size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The table holds the smallest code each length may carry, so overlong forms fail: C0 80
    // decodes to 0, below 0x80. Surrogates and codes past 0x10FFFF fail too.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

CipherKey DeriveCipherKey(std::string_view passPhrase) {
  Digest h = Sha1(reinterpret_cast<const std::uint8_t*>(passPhrase.data()), passPhrase.size());
  // One hash is already done, so 98 more reach h99. Changing this count changes the key and makes
  // existing files unreadable.
  for (int i = 0; i < 98; ++i) h = Sha1(h.data(), h.size());
  const Digest first = Sha1(h.data(), h.size());
  std::array<std::uint8_t, 1 + SHA_DIGEST_LENGTH> counted{};
  counted[0] = '1';
  std::copy(h.begin(), h.end(), counted.begin() + 1);
  const Digest second = Sha1(counted.data(), counted.size());
  CipherKey key{};
  std::copy(first.begin(), first.end(), key.begin());
  // The first digest fills 20 of the 32 key bytes; the remaining 12 come from the start of the
  // second.
  std::copy(second.begin(), second.begin() + (key.size() - first.size()), key.begin() + first.size());
  return key;
}

std::optional<CipherIv> CipherIvFromText(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  CipherIv iv{};
  std::copy(text.begin(), text.end(), iv.begin());
  return iv;
}

std::string EncryptText(std::string_view plainText, const CipherKey& key, const CipherIv& iv) {
  const auto bytes = RunCipher(true, reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size(), key, iv);
  // An empty result means the cipher failed, since even empty plain text yields one padded block.
  return bytes ? Base64Encode(*bytes) : std::string();
}

CipherText DecryptText(std::string_view cipherText, const CipherKey& key, const CipherIv& iv) {
  const auto bytes = Base64Decode(cipherText);
  if (!bytes) return {std::nullopt, "not valid Base64"};
  // For the same reason, zero bytes cannot be a valid ciphertext.
  if (bytes->empty() || bytes->size() % 16 != 0) return {std::nullopt, "not a whole number of cipher blocks"};
  const auto plain = RunCipher(false, bytes->data(), bytes->size(), key, iv);
  if (!plain) return {std::nullopt, "bad padding (another key or a damaged file)"};
  // A wrong key can leave valid padding by chance; this test catches most such garbage.
  if (!IsUtf8(*plain)) return {std::nullopt, "the text is not UTF-8"};
  return {std::string(plain->begin(), plain->end()), {}};
}

}  // namespace Mossgate
