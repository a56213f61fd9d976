/*
 * Copies a finished contest into the labels of both seats and passes the exits on to the in-game
 * screens. Labels that were not assigned are skipped. Show fills the labels before it activates
 * the object and raises onShown, so a listener finds the screen complete.
 */
#include "modes/UIDoneJump2P.h"

#include "modes/IngameUI.h"
#include "modes/UIPlaying2P.h"

namespace {
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

std::string UIDoneJump2P::WinnerText(const ContestResult& result) {
  const int winner = result.Winner();
  // A negative winner means a draw and must be caught before the value is used as an index into
  // seats.
  if (winner < 0) return kDrawText;
  return result.seats[winner].name + " WINS!";
}

void UIDoneJump2P::Show(const ContestResult& result) {
  shown_ = result;
  for (int i = 0; i < 2; ++i) {
    const ContestSeat& seat = result.seats[i];
    SetText(lbName[i], seat.name);
    SetText(lbFlips[i], UIPlaying2P::OneDecimal(seat.flips));
    SetText(lbEntry[i], UIPlaying2P::OneDecimal(seat.entry));
    SetText(lbTotal[i], "+" + UIPlaying2P::OneDecimal(seat.points));
  }
  SetText(lbCollected, "+" + std::to_string(result.collected));
  SetText(lbWinner, WinnerText(result));
  GetGameObject().SetActive(true);
  onShown.Invoke();
}

void UIDoneJump2P::Hide() { GetGameObject().SetActive(false); }

bool UIDoneJump2P::IsShown() const { return GetGameObject().IsActiveInHierarchy(); }

void UIDoneJump2P::Play1PMode() {
  if (ingameUI) ingameUI->ShowConfirmExit(1);
}

void UIDoneJump2P::ShowMap2P() {
  if (ingameUI) ingameUI->ShowConfirmExit(2);
}
