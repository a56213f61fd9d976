#pragma once
// The two-player result screen: both players' names, flips and entry values with one decimal and their points
// ("+" and one decimal), the coins picked up, the winner, and the ways out (the one-player or the two-player map
// list). It shows the result the round made and paid (ContestResult); it never reaches the round.
#include <array>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/ContestResult.h"

class IngameUI;

class UIDoneJump2P : public engine::Component {
 public:
  using LabelRef = engine::Ref<engine::Label>;
  static constexpr const char* kDrawText = "DRAW!";

  engine::Ref<::IngameUI> ingameUI;
  std::array<LabelRef, 2> lbName, lbFlips, lbEntry, lbTotal;
  LabelRef lbCollected, lbWinner;

  engine::Event<> onShown;  // the rate-us panel decides there whether to offer itself

  void Show(const ContestResult& result);
  void Hide();
  bool IsShown() const;
  const ContestResult& GetShown() const { return shown_; }
  // "<name> WINS!", or the draw.
  static std::string WinnerText(const ContestResult& result);
  void Play1PMode();
  void ShowMap2P();

 private:
  ContestResult shown_;
};
