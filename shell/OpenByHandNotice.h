#pragma once
// The line that gives the player an outside page's address when no browser could be started for it ("No browser
// could be started. Open this address yourself: https://..."), across the foot of the screen over every screen
// of its scene, for kShowSeconds of real time; every scene has one (app objects). It watches the community
// links' count of pages that did not open, so a press that opened nothing always shows where to go.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class OpenByHandNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 12.f;
  static constexpr int kDepth = 940;  // over the screens, under the save notice

  bool IsShowing() const;
  const std::string& GetShownText() const { return shownText_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int UnopenedCount() const;

  engine::Ref<engine::GameObject> view_;
  engine::Ref<engine::Label> label_;
  std::string shownText_;
  int seen_ = 0;
  float shownFor_ = 0.f;
};
