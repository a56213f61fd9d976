#pragma once
// The kit's text cipher: AES-256-CBC with PKCS#7 padding through OpenSSL's EVP interface, a fixed 16-byte
// initialisation vector, the key derived from a pass phrase (below), the ciphertext carried as Base64 with
// nothing else around it. Files written with one pass phrase and vector are readable only with the same pair.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mossgate {

using CipherKey = std::array<std::uint8_t, 32>;
using CipherIv = std::array<std::uint8_t, 16>;

// A decryption's answer: the text, or why there is none.
struct CipherText {
  std::optional<std::string> text;
  std::string error;  // empty when text holds the answer
};

// The key from a pass phrase, no salt, SHA-1 throughout: h1 = SHA-1(phrase), h(i+1) = SHA-1(h(i)) up to h99;
// the key is the first 32 bytes of SHA-1(h99) (that is PBKDF1 with 100 iterations) followed by
// SHA-1("1" + h99), the counter block that stretches PBKDF1 past its 20 bytes.
CipherKey DeriveCipherKey(std::string_view passPhrase);
// The vector from its 16-character text setting (its ASCII codes); nullopt unless exactly 16 bytes.
std::optional<CipherIv> CipherIvFromText(std::string_view text);

std::string EncryptText(std::string_view plainText, const CipherKey& key, const CipherIv& iv);
// Refuses text that is not strict Base64, is no whole number of blocks, has bad padding (another key, a
// damaged file) or is not UTF-8, with an error saying which.
CipherText DecryptText(std::string_view cipherText, const CipherKey& key, const CipherIv& iv);

}  // namespace Mossgate
