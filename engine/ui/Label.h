#pragma once
// A text on the UI canvas. Screens set its text; the UI toolkit lays it out and draws it.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Label : public Component {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
