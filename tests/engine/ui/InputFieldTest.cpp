/*
 * Drives a text input field through simulated taps, text events and key presses, and checks its
 * value, the label that shows it and what it submits. The label, touch area and field sit on one
 * object: a tap selects the field, typing edits its value, and Return or a tap elsewhere ends the
 * edit and submits. Escape ends it by restoring the earlier value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    Label& label = MakeWidget<Label>("name", {0, 0}, {300, 60});
    label.GetGameObject().AddComponent<TouchArea>();
    field = &label.GetGameObject().AddComponent<InputField>();
    field->SetDefaultText("Player 1");
    field->SetMaxLength(8);
    field->OnSubmit().Add([this](const std::string& v) { submitted.push_back(v); });
    // The local reference has the same name as the member and hides it, hence this->.
    this->label = &label;
    Frame();
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    engine.GetInput().Push(e);
    Frame();
  }
  // The parameter type is written engine::Key because this method hides the plain name. In a call
  // such as Key(Key::Return) the part before :: is looked up among types and namespaces only, so
  // it still finds the enum.
  void Key(engine::Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    engine.GetInput().Push(e);
    Frame();
  }

  InputField* field = nullptr;
  Label* label = nullptr;
  std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, ShowsTheDefaultTextUntilTouchedThenTakesTypingAndSubmitsOnReturn) {
  EXPECT_EQ(label->GetText(), "Player 1");
  Type("ignored");  // not selected yet
  // The default text is only shown by the label; the value itself stays empty until something is
  // typed.
  EXPECT_EQ(field->GetValue(), "");
  Tap({0, 0});
  EXPECT_TRUE(field->IsSelected());
  Type("Ann");
  // The trailing bar is the cursor. It belongs to the label while the field is selected and is
  // never part of the value or the submitted text.
  EXPECT_EQ(label->GetText(), "Ann|");
  Key(Key::Return);
  EXPECT_FALSE(field->IsSelected());
  EXPECT_EQ(label->GetText(), "Ann");
  EXPECT_EQ(submitted, std::vector<std::string>{"Ann"});
}

TEST_F(InputFieldTest, LengthCountsCodePointsAndBackspaceRemovesAWholeOne) {
  Tap({0, 0});
  Type("J\xC3\xBCrgen-Bj\xC3\xB6rn");  // 12 code points, cut to 8
  // Eight code points take 9 bytes here, since the second character has two. A limit counted in
  // bytes would lose the B.
  EXPECT_EQ(field->GetValue(), "J\xC3\xBCrgen-B");
  Key(Key::Backspace);
  Key(Key::Backspace);
  EXPECT_EQ(field->GetValue(), "J\xC3\xBCrgen");
  field->SetValue("\xC3\xBC");
  Key(Key::Backspace);
  EXPECT_EQ(field->GetValue(), "");
  Key(Key::Backspace);  // nothing left: nothing happens
  EXPECT_EQ(field->GetValue(), "");
}

TEST_F(InputFieldTest, ControlCharactersNeverEnterAName) {
  Tap({0, 0});
  // 0x7F lies above the printable ASCII range, so a test for values below 0x20 alone would let it
  // through.
  Type("a\nb\tc\x7F");
  EXPECT_EQ(field->GetValue(), "abc");
}

TEST_F(InputFieldTest, EscapeRestoresTheNameFromBeforeWithoutSubmitting) {
  field->SetValue("Bo");
  // The value to return to is the one held when the field is selected, so "Bo" must be set before
  // this tap.
  Tap({0, 0});
  Type("bby");
  Key(Key::Escape);
  EXPECT_EQ(field->GetValue(), "Bo");
  EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, ATouchElsewhereDeselectsAndSubmits) {
  Tap({0, 0});
  Type("Cy");
  Tap({500, 300});
  EXPECT_FALSE(field->IsSelected());
  EXPECT_EQ(submitted, std::vector<std::string>{"Cy"});
}

TEST_F(InputFieldTest, OnlyOneFieldIsSelectedAtATime) {
  Label& other = MakeWidget<Label>("second", {0, -200}, {300, 60});
  other.GetGameObject().AddComponent<TouchArea>();
  InputField& second = other.GetGameObject().AddComponent<InputField>();
  Frame();
  Tap({0, 0});
  Tap({0, -200});
  EXPECT_FALSE(field->IsSelected());
  EXPECT_TRUE(second.IsSelected());
  Type("Di");
  // The typed text must reach the selected field only, although both fields listen to the same
  // input.
  EXPECT_EQ(field->GetValue(), "");
  EXPECT_EQ(second.GetValue(), "Di");
}

}  // namespace
