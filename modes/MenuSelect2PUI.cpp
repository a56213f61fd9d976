/*
 * Holds one working ContestSetup for both seats and keeps the widgets in step with it. Show loads
 * a setup and repairs its duration and names, then the change handlers edit that copy and redraw
 * from it, so the labels never serve as the source. Typed text goes through a UTF-8 decoder and a
 * letter filter before it reaches the setup. Play and leaving both wait behind an interstitial
 * when a bridge exists, and run at once when there is none.
 */
#include "modes/MenuSelect2PUI.h"

#include <array>

#include <fmt/format.h>

#include "modes/IngameUI.h"
#include "monetization/BridgeController.h"
#include "progress/GameData.h"

namespace {

// The code point at `at` of UTF-8 text and its length; a broken sequence reads as one byte of U+FFFD.
std::pair<char32_t, size_t> Decode(const std::string& text, size_t at) {
  // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below,
  // hence the cast.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  // Length 0 marks a continuation byte (0x80 to 0xBF) standing where a lead should be. The size
  // check below keeps a sequence cut off at the end from being read past the text.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
  // The mask keeps the lead's payload bits. For C3 A9 it is 0x1F: C3 gives 3, then (3 << 6) | 0x29
  // is 0xE9, "é".
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    // Only the lead is given up, so the byte that broke the sequence is decoded afresh: C3 41
    // still yields the "A".
    if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // An overlong form ("C1 A1" for "a") would pass a letter through in bytes no font reads as one.
  constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF) return {0xFFFD, 1};
  return {code, length};
}

// Letters the game's font draws: printable ASCII, Latin-1 and the Latin extensions (with Vietnamese). Control
// characters, emoji and other symbols the font lacks are left out.
bool IsShownLetter(char32_t code) {
  // U+FFFD lies outside these ranges, so broken bytes drop out of a name with no check of their
  // own.
  return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0x24F) || (code >= 0x1E00 && code <= 0x1EFF);
}

}  // namespace

GameData* MenuSelect2PUI::Data() {
  // Can still be null when no instance exists yet, so callers test the result; the lookup is tried
  // again on the next call.
  if (!gData && GameData::instance) gData = GameData::instance;
  return gData.Get();
}

int MenuSelect2PUI::NextIdInList(const std::vector<int>& list, int current) {
  // With {0, 3, 5}, 3 gives 5, 5 wraps to 0 and 4 gives -1. A match proves the list is not empty,
  // so front() is valid.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == current) return i + 1 < list.size() ? list[i + 1] : list.front();
  return -1;
}

std::string MenuSelect2PUI::TimeText(int seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

std::string MenuSelect2PUI::DefaultName(int player) { return fmt::format("PLAYER {}", player + 1); }

std::string MenuSelect2PUI::CleanName(const std::string& typed, const std::string& fallback) {
  std::string kept;
  int count = 0;
  // The limit counts kept code points, not bytes: twelve three-byte letters make a 36-byte name,
  // and dropped characters use up none of it.
  for (size_t at = 0; at < typed.size() && count < kMaxNameLength;) {
    const auto [code, length] = Decode(typed, at);
    // Inner spaces stay and count towards the limit; trailing ones go after the cut, so a result
    // can be shorter than the limit.
    if (IsShownLetter(code) && !(code == ' ' && kept.empty())) {  // no leading spaces
      kept.append(typed, at, length);
      ++count;
    }
    // Decode returns a length of at least 1 even for broken bytes, which is what ends this loop.
    at += length;
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept.empty() ? fallback : kept;
}

const char* MenuSelect2PUI::IconOf(int stickId) {
  static constexpr std::array<const char*, 12> kIcons = {"simple",      "fat",          "zombie", "female",
                                                         "bodybuilder", "bussinessman", "worker", "firefighter",
                                                         "mummy",       "santa",        "farmer", "student"};
  // An unknown id gives an empty string, never null, because ShowSeat dereferences the result to
  // test it.
  return stickId >= 0 && stickId < static_cast<int>(kIcons.size()) ? kIcons[stickId] : "";
}

void MenuSelect2PUI::Show(const ContestSetup& setup) {
  setup_ = setup;
  // A negative answer marks a duration NextDuration cannot step from, so the screen opens on the
  // first one instead.
  if (ContestSetup::NextDuration(setup_.duration) < 0) setup_.duration = ContestSetup::kDurations[0];
  for (int player = 0; player < 2; ++player) {
    setup_.names[player] = CleanName(setup_.names[player], DefaultName(player));
    if (nameFields[player]) {
      nameFields[player]->SetMaxLength(kMaxNameLength);
      nameFields[player]->SetDefaultText(DefaultName(player));
      nameFields[player]->SetValue(setup_.names[player]);
    }
    ShowSeat(player);
  }
  if (lbTime) lbTime->SetText(TimeText(setup_.duration));
  GetGameObject().SetActive(true);
}

void MenuSelect2PUI::Hide() { GetGameObject().SetActive(false); }

bool MenuSelect2PUI::IsShown() const { return GetGameObject().IsActiveInHierarchy(); }

void MenuSelect2PUI::ShowSeat(int player) {
  GameData* data = Data();
  if (stickNames[player] && data) stickNames[player]->SetText(data->GetStickmanName(setup_.stickIds[player]));
  if (tuckNames[player] && data) tuckNames[player]->SetText(data->GetTuckName(setup_.tuckIds[player]));
  const char* icon = IconOf(setup_.stickIds[player]);
  if (icons[player] && *icon) {
    icons[player]->SetSpriteName(icon);
    icons[player]->SetNativeSize();
    // The scale is set outright rather than multiplied, so stepping through many icons does not
    // make them grow.
    icons[player]->GetTransform().SetLocalScale(glm::vec3(kIconScale, kIconScale, 1.f));
  }
}

void MenuSelect2PUI::ChangeStickman(int player) {
  GameData* data = Data();
  // The range test must come before setup_ is indexed, as the arrays hold two seats.
  if (player < 0 || player > 1 || !data) return;
  const std::vector<int> unlocked = data->GetUnlockedStickmanID();
  const int next = NextIdInList(unlocked, setup_.stickIds[player]);
  // A chosen stickman that is not in the list starts the list over rather than leaving the seat at -1.
  if (next >= 0) setup_.stickIds[player] = next;
  else if (!unlocked.empty()) setup_.stickIds[player] = unlocked.front();
  ShowSeat(player);
}

void MenuSelect2PUI::ChangeTuck(int player) {
  GameData* data = Data();
  if (player < 0 || player > 1 || !data) return;
  const std::vector<int> unlocked = data->GetUnlockedTuckID();
  const int next = NextIdInList(unlocked, setup_.tuckIds[player]);
  // As for stickmen, a trick missing from the list restarts it, and an empty list leaves the
  // choice as it was.
  if (next >= 0) setup_.tuckIds[player] = next;
  else if (!unlocked.empty()) setup_.tuckIds[player] = unlocked.front();
  ShowSeat(player);
}

void MenuSelect2PUI::ChangeDuration() {
  const int next = ContestSetup::NextDuration(setup_.duration);
  setup_.duration = next < 0 ? ContestSetup::kDurations[0] : next;
  if (lbTime) lbTime->SetText(TimeText(setup_.duration));
}

void MenuSelect2PUI::OnChangeName(int player, const std::string& text) {
  if (player < 0 || player > 1) return;
  // Only the setup gets the cleaned name; the field keeps what was typed, so the text is not
  // rewritten under the player's cursor.
  setup_.names[player] = CleanName(text, DefaultName(player));
}

void MenuSelect2PUI::Play2P() {
  // The interstitial may finish after this screen is gone, so the callback holds a Ref and tests
  // it. It reads setup_ when it runs, not when play was pressed.
  const engine::Ref<MenuSelect2PUI> screen(this);
  auto start = [screen] {
    if (!screen) return;
    screen->Hide();
    screen->onPlayChosen.Invoke(screen->setup_);
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", start, false);
  else start();
}

void MenuSelect2PUI::ShowMap2P() {
  // The Ref is copied out of the component, so the callback does not need this screen to exist any
  // more.
  const engine::Ref<IngameUI> ui = ingameUI;
  auto leave = [ui] {
    if (ui) ui->ShowConfirmExit(2);
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", leave, false);
  else leave();
}
