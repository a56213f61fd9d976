#pragma once
// The line that tells the player their progress is not being saved, and why ("Progress is not being saved: the
// disk is full."), across the top of the screen. It asks the preference store when its scene starts and once a
// second after that, shows each new problem once for kShowSeconds of real time (one warning in the log too) and
// never stops the game: the store keeps the values in memory for this run.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class SaveProblemNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 10.f;
  static constexpr float kCheckSeconds = 1.f;
  static constexpr int kDepth = 900;  // over every screen of the scene

  // "Progress is not being saved: <problem>."
  static std::string Format(const std::string& problem);

  bool IsShowing() const;
  const std::string& GetShownProblem() const { return shownProblem_; }
  engine::Label* GetLabel() const { return label_.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Check();
  void Show(const std::string& problem);

  engine::Ref<engine::GameObject> view_;
  engine::Ref<engine::Label> label_;
  std::string shownProblem_;
  float shownFor_ = 0.f;    // real seconds
  float sinceCheck_ = 0.f;  // real seconds
};
