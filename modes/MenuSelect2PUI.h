#pragma once
// The two-player selection screen: each player types a name and steps through the stickmen and tricks the
// owner of the device has unlocked (in their stored order), the round length steps through 30, 45, 60 and 90
// seconds, and play starts the contest after an interstitial. It raises what was chosen (onPlayChosen) and never
// reaches the round. Names are cleaned for the screen: printable letters only, trimmed, at most kMaxNameLength,
// and the seat's default name when nothing is left.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/ContestSetup.h"

class GameData;
class IngameUI;

class MenuSelect2PUI : public engine::Component {
 public:
  static constexpr int kMaxNameLength = 12;  // code points
  static constexpr float kIconScale = 1.28f;

  engine::Ref<GameData> gData;  // GameData.instance if unset
  engine::Ref<::IngameUI> ingameUI;
  std::array<engine::Ref<engine::InputField>, 2> nameFields;  // lbP1Name, lbP2Name
  std::array<engine::Ref<engine::Label>, 2> stickNames, tuckNames;
  engine::Ref<engine::Label> lbTime;
  std::array<engine::Ref<engine::Sprite>, 2> icons;  // sprIconP1, sprIconP2

  engine::Event<const ContestSetup&> onPlayChosen;

  void Show(const ContestSetup& setup);
  void Hide();
  bool IsShown() const;
  const ContestSetup& GetSetup() const { return setup_; }

  void ChangeStickman(int player);
  void ChangeTuck(int player);
  void ChangeP1Stickman() { ChangeStickman(0); }
  void ChangeP2Stickman() { ChangeStickman(1); }
  void ChangeP1Tuck() { ChangeTuck(0); }
  void ChangeP2Tuck() { ChangeTuck(1); }
  void ChangeDuration();
  // A name field's text as typed (on every change and on submit).
  void OnChangeName(int player, const std::string& text);
  void Play2P();
  void ShowMap2P();

  // The element after `current` in `list` (the first after the last); -1 when `current` is not in it.
  static int NextIdInList(const std::vector<int>& list, int current);
  // "mm:ss" of a round length.
  static std::string TimeText(int seconds);
  static std::string CleanName(const std::string& typed, const std::string& fallback);
  static std::string DefaultName(int player);
  // The stickman's icon sprite by id; empty for an id without one.
  static const char* IconOf(int stickId);

 private:
  GameData* Data();
  void ShowSeat(int player);
  ContestSetup setup_;
};
