#pragma once
// The back key (Escape, a phone's back button): each press does the first thing of the scene's list that
// applies, so it closes the panel on top before anything else. A gameplay scene lists, after its panels,
// "pause" and, once paused, "ask before leaving"; the menu ends its list with the quit path.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class BackKey : public engine::Component {
 public:
  struct Step {
    std::string name;             // for the log and tests
    std::function<bool()> applies;
    std::function<void()> run;
  };
  std::vector<Step> steps;  // in order of precedence

  void Update() override;
  // Runs the first step that applies; its name, or "" when none did.
  std::string Press();
};
