#pragma once
// Standard Base64 ("=" padding, no line breaks) through OpenSSL. Decoding is strict: a text with characters
// outside the alphabet, white space, a length that is not a multiple of 4 or padding in the wrong place or
// non-zero unused bits is refused, so a damaged file never decodes to bytes that merely look right.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mossgate {

std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Mossgate
