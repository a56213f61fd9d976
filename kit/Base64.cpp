/*
 * Converts between bytes and Base64 text, leaving the bit work to OpenSSL's block functions. Those
 * are looser than the format wanted here, so the decoder checks length and alphabet first, then
 * trims the padding bytes. For padded texts it finally runs the encoder on the result and
 * compares. Empty input gives empty output in both directions.
 */
#include "kit/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace Mossgate {
namespace {

bool IsAlphabet(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
  // Every started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(std::max(written, 0)));
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  // Only the one or two final "=" are exempt, so "A===" fails on its second character.
  if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsAlphabet)) return std::nullopt;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  if (text.empty()) return bytes;
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<size_t>(decoded) != bytes.size()) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3 bytes, and dropping 2 leaves the
  // single byte "M".
  bytes.resize(bytes.size() - padding);
  // Unused low bits of the last character must be zero: one text per byte string, as the encoder writes it.
  if (padding > 0 && Base64Encode(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace Mossgate
