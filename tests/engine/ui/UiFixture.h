#pragma once
// A headless engine with a UI canvas at 1280 x 720 and frames of exactly 0.01 s, plus helpers that build
// widgets and feed touches at canvas positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { engine.GetTime().SetTargetFrameRate(100); }

  engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  }
  // A widget of the given size centred on a canvas point (in its parent's units).
  template <class W = engine::Widget>
  W& MakeWidget(const std::string& name, glm::vec2 centre, glm::vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = Make(name, parent);
    go.GetTransform().SetLocalPosition({centre, 0.f});
    W& w = go.AddComponent<W>();
    w.SetSize(size);
    return w;
  }
  // A touch area whose press, release and click events are written to the journal as "name.press" etc.
  engine::TouchArea& MakeArea(const std::string& name, glm::vec2 centre, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::Widget& w = MakeWidget(name, centre, size, parent);
    return Record(w.GetGameObject().AddComponent<engine::TouchArea>(), name);
  }
  engine::TouchArea& Record(engine::TouchArea& area, const std::string& name) {
    area.OnPress().Add([this, name](const engine::UiTouch&) { journal.push_back(name + ".press"); });
    area.OnRelease().Add([this, name](const engine::UiTouch&) { journal.push_back(name + ".release"); });
    area.OnClick().Add([this, name](const engine::UiTouch&) { journal.push_back(name + ".click"); });
    return area;
  }

  void Push(engine::InputEvent::Type type, glm::vec2 canvasPoint, int id = 0) {
    engine::InputEvent e;
    e.type = type;
    e.id = id;
    e.position = canvas.CanvasToScreen(canvasPoint);
    engine.GetInput().Push(e);
  }
  void Down(glm::vec2 p, int finger = 0) { Push(engine::InputEvent::Type::TouchDown, p, finger), Frame(); }
  void Move(glm::vec2 p, int finger = 0) { Push(engine::InputEvent::Type::TouchMove, p, finger), Frame(); }
  void Up(glm::vec2 p, int finger = 0) { Push(engine::InputEvent::Type::TouchUp, p, finger), Frame(); }
  void Tap(glm::vec2 p, int finger = 0) { Down(p, finger), Up(p, finger); }
  void Frame(int n = 1) { engine.RunFrames(n); }

  engine::Engine engine;
  engine::UiCanvas canvas{engine};
  std::vector<std::string> journal;
};
