#pragma once
// The consent step: on its first frame it asks the player once, in the game's own consent panel, whether ads
// may be personalised and usage data uploaded, stores the answer and raises consentCallback. A stored answer
// skips the panel (the callback is raised at once). The settings panel can open the panel again later.
#include <functional>

#include "engine/core/Core.h"
#include "monetization/ConsentAnswer.h"

class ConsentPanel;

class CMP : public engine::Component {
 public:
  // Raised exactly once per start when the consent step is over, whatever its outcome.
  engine::Event<> consentCallback;
  // Raised with every answer given in the panel (also a later change from the settings).
  engine::Event<const ConsentAnswer&> consentChanged;
  // False for a CMP that only lets the settings change the answer: it asks nothing on its first frame.
  bool runConsentStep = true;

  void Start() override;

  // Opens the panel again to change the answer; consentCallback is not raised a second time.
  void ShowConsentPanel();
  bool IsAsking() const;
  ConsentPanel* GetPanel() const { return panel_.Get(); }
  bool IsDone() const { return done_; }

 private:
  void OnAnswered(const ConsentAnswer& answer);
  void Finish();

  engine::Ref<ConsentPanel> panel_;
  bool done_ = false;
};
