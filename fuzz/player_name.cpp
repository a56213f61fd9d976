// A player's name as typed on the two-player selection screen, whatever the keyboard or a paste sent: what the
// screen keeps is never empty, never longer than the limit, made of whole letters the font draws, and stays as
// it is when cleaned again.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "modes/MenuSelect2PUI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  const std::string typed(fuzz::Text(data, size));
  const std::string kept = MenuSelect2PUI::CleanName(typed, MenuSelect2PUI::DefaultName(0));
  if (kept.empty()) __builtin_trap();
  int codePoints = 0;
  for (unsigned char c : kept) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();  // no control characters
    if ((c & 0xC0) != 0x80) ++codePoints;
  }
  if (codePoints > MenuSelect2PUI::kMaxNameLength) __builtin_trap();
  if (MenuSelect2PUI::CleanName(kept, "x") != kept) __builtin_trap();  // cleaning twice changes nothing
  return 0;
}
