#pragma once
// The consent panel: a card over a dimmed backdrop with the two choices (personalised ads, usage data upload)
// as switches and a confirm button. It answers through onAnswered and hides itself.
#include "engine/core/Core.h"
#include "monetization/ConsentAnswer.h"

namespace engine {
class Label;
}

class ConsentPanel : public engine::Component {
 public:
  static constexpr int kDepth = 900;  // over every screen: nothing else may take a touch while it asks

  engine::Event<const ConsentAnswer&> onAnswered;

  // Builds the widgets under this object (once) and shows the panel with the given choices preset.
  void Open(const ConsentAnswer& preset);
  bool IsOpen() const;

  // What the switches and the button do (tests press them through these too).
  void ToggleAds();
  void ToggleAnalytics();
  void Confirm();
  const ConsentAnswer& GetChoice() const { return choice_; }

 private:
  void Build();
  void Refresh();

  ConsentAnswer choice_;
  engine::Ref<engine::Label> adsLabel_;
  engine::Ref<engine::Label> analyticsLabel_;
  engine::GameObject* root_ = nullptr;
};
