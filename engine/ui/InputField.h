#pragma once
// An editable single-line text, such as a player's name: a touch on it selects it, then typed text (the
// platform's text input events) is appended up to maxLength code points, Backspace removes the last code
// point, Return submits and deselects, Escape restores the text from before the selection and deselects.
// A press anywhere else deselects and submits. While selected the label shows a caret; when empty and not
// selected it shows the default text.
//
// Needs a Label (its own object's, unless SetLabel) and a TouchArea on its object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/TouchListener.h"

namespace engine {

class Label;

class InputField : public Component, public TouchListener {
 public:
  static constexpr const char* kCaret = "|";

  const std::string& GetValue() const { return value_; }
  // Sets the text (cut to maxLength); raises the change event when it differs.
  void SetValue(std::string value);
  int GetMaxLength() const { return maxLength_; }  // 0: no limit
  void SetMaxLength(int codePoints);
  const std::string& GetDefaultText() const { return defaultText_; }
  void SetDefaultText(std::string text) { defaultText_ = std::move(text); }
  Label* GetLabel() const;
  void SetLabel(Label* label);

  Event<const std::string&>& OnChange() { return onChange_; }
  Event<const std::string&>& OnSubmit() { return onSubmit_; }

  bool IsSelected() const;
  void Select();
  // Deselects; submits unless cancelled (Escape).
  void Deselect(bool submit = true);

  // Keyboard, from the canvas while selected.
  void TypeText(const std::string& utf8);
  void Backspace();
  void Submit();
  void Cancel();

  void Start() override { RefreshLabel(); }
  void OnDisable() override;
  void OnTouchPress(const UiTouch& touch) override { Select(); }

 private:
  friend class UiCanvas;
  void SetSelectedFlag(bool selected);
  void RefreshLabel();
  std::string Clean(const std::string& text) const;

  std::string value_;
  std::string valueAtSelect_;
  std::string defaultText_;
  int maxLength_ = 16;
  bool selected_ = false;
  Ref<Label> label_;
  Event<const std::string&> onChange_, onSubmit_;
};

}  // namespace engine
