/*
 * Holds a string that typing and Backspace change at its end, and mirrors it into a label. Each
 * change of the value passes through SetValue, which cleans, compares and stores it, refreshes the
 * label and then raises the change event. Selection goes through the canvas when there is one;
 * SetSelectedFlag makes the switch and remembers the value for Cancel.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/internal/TextLayout.h"

namespace engine {

Label* InputField::GetLabel() const {
  if (Label* l = label_.Get()) return l;
  return GetGameObject().GetComponent<Label>();
}

void InputField::SetLabel(Label* label) {
  label_ = label;
  RefreshLabel();
}

std::string InputField::Clean(const std::string& text) const {
  std::string out;
  for (unsigned char c : text)
    if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);  // no line breaks, tabs or other controls
  // Cutting after the filter means that dropped control characters do not use up the limit.
  if (maxLength_ > 0) out = std::string(TextLayout::TakeCodePoints(out, maxLength_));
  return out;
}

void InputField::SetValue(std::string value) {
  value = Clean(value);
  // Compared after cleaning, so typing into a full field, where the added text is cut off again,
  // raises no event.
  if (value == value_) return;
  value_ = std::move(value);
  RefreshLabel();
  onChange_.Invoke(value_);
}

void InputField::SetMaxLength(int codePoints) {
  maxLength_ = codePoints < 0 ? 0 : codePoints;
  // Runs the present text through the new limit; listeners hear of it only if it got shorter.
  SetValue(value_);
}

bool InputField::IsSelected() const { return selected_ && IsActiveAndEnabled(); }

void InputField::Select() {
  if (!IsActiveAndEnabled()) return;
  if (UiCanvas* canvas = GetEngine().GetService<UiCanvas>()) canvas->SetSelectedInput(this);
  else SetSelectedFlag(true);
}

void InputField::Deselect(bool submit) {
  if (!selected_) return;
  if (UiCanvas* canvas = GetEngine().GetService<UiCanvas>(); canvas && canvas->GetSelectedInput() == this)
    canvas->SetSelectedInput(nullptr);
  else SetSelectedFlag(false);
  if (submit) onSubmit_.Invoke(value_);
}

void InputField::SetSelectedFlag(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  if (selected) valueAtSelect_ = value_;
  RefreshLabel();
}

void InputField::TypeText(const std::string& utf8) {
  if (!IsSelected()) return;
  SetValue(value_ + utf8);
}

void InputField::Backspace() {
  if (!IsSelected() || value_.empty()) return;
  // Steps back over UTF-8 continuation bytes so that a whole code point goes: for the bytes 61 C3
  // A9 the cut moves from 2 to 1 and leaves 61.
  size_t cut = value_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(value_[cut]) & 0xC0) == 0x80) --cut;
  SetValue(value_.substr(0, cut));
}

void InputField::Submit() {
  if (IsSelected()) Deselect(true);
}

void InputField::Cancel() {
  if (!IsSelected()) return;
  const std::string before = valueAtSelect_;
  Deselect(false);
  // Listeners get a change event if the text had been edited, but no submit.
  SetValue(before);
}

void InputField::OnDisable() {
  if (selected_) Deselect(false);
}

void InputField::RefreshLabel() {
  Label* label = GetLabel();
  if (!label) return;
  if (selected_) label->SetText(value_ + kCaret);
  else label->SetText(value_.empty() ? defaultText_ : value_);
}

}  // namespace engine
