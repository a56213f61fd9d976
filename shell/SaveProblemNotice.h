#pragma once
// The line that tells the player their progress is not being saved, and why ("Progress is not being saved: the
// disk is full."), across the top of the screen, over every screen of its scene (the consent panel included);
// every scene has one (app objects). It asks the preference store when its scene starts and once a second after
// that, shows each new problem for kShowSeconds of real time (one warning in the log too), hides it as soon as the
// problem is over (a lock that lifted), and never stops the game: the store keeps the values in memory for this
// run. Once per run it also tells that a damaged save file was replaced, how many values came back and where the
// damaged file is kept.
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"

class SaveProblemNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 10.f;
  static constexpr float kCheckSeconds = 1.f;
  static constexpr int kDepth = 950;  // over every screen of the scene, the consent panel (900) included

  // "Progress is not being saved: <problem>." in the language slot.
  static std::string Format(engine::SaveProblem problem, int language = 0);
  // "Your save file was damaged: N values were recovered. A copy of the damaged file is kept at <path>"
  static std::string FormatRecovery(const engine::StoreRecovery& recovery, int language = 0);

  bool IsShowing() const;
  const std::string& GetShownText() const { return shownText_; }
  engine::Label* GetLabel() const { return label_.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Check();
  void Show(const std::string& line);
  int Language() const;

  engine::Ref<engine::GameObject> view_;
  engine::Ref<engine::Label> label_;
  engine::SaveProblem shownProblem_ = engine::SaveProblem::None;
  std::string shownText_;
  bool isShowingRecovery_ = false;
  float shownFor_ = 0.f;    // real seconds
  float sinceCheck_ = 0.f;  // real seconds
};
