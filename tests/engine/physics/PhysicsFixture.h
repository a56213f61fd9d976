#pragma once
// A headless engine with a physics world attached, stepping exactly one physics step per frame, and a
// component that writes down the contact and trigger notifications it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

// Records "Event:otherName:otherTag" for every notification its object gets.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& lines) : lines_(lines) {}
  void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(const engine::Collision& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(const engine::Collision& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(const engine::Collision& c) override { Note("TriggerExit", c); }
  std::vector<engine::Collision> collisions;

 private:
  void Note(const char* what, const engine::Collision& c) {
    collisions.push_back(c);
    lines_.push_back(std::string(GetGameObject().GetName()) + "." + what + ":" + c.other->GetName() + ":" +
                     c.other->GetTag());
  }
  std::vector<std::string>& lines_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.GetTime().SetTargetFrameRate(50);  // one 0.02 s frame = one physics step
    physics.Attach(engine);
  }
  ~PhysicsTest() override { physics.Detach(); }

  engine::GameObject& Make(const std::string& name, glm::vec3 position = glm::vec3(0.f),
                           engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine.GetScene().CreateObject(name, parent);
    go.GetTransform().SetPosition(position);
    return go;
  }
  // A dynamic sphere body.
  engine::Rigidbody& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, float mass = 1.f) {
    engine::GameObject& go = Make(name, position);
    go.AddComponent<engine::SphereCollider>().SetRadius(radius);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    return body;
  }
  // A static box.
  engine::BoxCollider& Block(const std::string& name, glm::vec3 position, glm::vec3 size, const std::string& tag = "Untagged") {
    engine::GameObject& go = Make(name, position);
    go.SetTag(tag);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  void Step(int frames = 1) { engine.RunFrames(frames); }

  // The world is declared first so it outlives the scene's components.
  engine::PhysicsWorld physics;
  engine::Engine engine;
};
