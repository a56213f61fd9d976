#pragma once
// A diver of a chosen stickman standing on the simulator's test stage (a "Ground" platform 20 above the water,
// the "Water" volume, a cone at X 40), in a headless engine at 90 frames a second. Records every force and
// torque the diver applies and every judgement it makes.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "app/StickmanFactory.h"
#include "app/sim/JumpSim.h"
#include "diving/DiverControl.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/StickmanTuckData.h"
#include "support/RoundFixture.h"

class DiverFixture : public RoundFixture {
 protected:
  static constexpr int kFrontflip = 0;
  static constexpr int kBackflip = 2;  // a backward trick
  static constexpr int kGainer = 14;

  ~DiverFixture() override {
    if (engine) Scene().UnloadAll(false);
  }

  // Loads the trick catalog once per fixture.
  std::optional<StickmanTuckData> Trick(int id) {
    if (tricks_.empty()) {
      auto catalog = resources->LoadJson("TuckData");
      if (catalog && catalog->is_array())
        for (const auto& row : *catalog)
          if (auto trick = StickmanTuckData::FromCatalogRow(row)) tricks_.emplace(trick->id, *trick);
    }
    auto it = tricks_.find(id);
    EXPECT_NE(it, tricks_.end()) << "trick " << id;
    if (it == tricks_.end()) return std::nullopt;
    return it->second;
  }

  // Builds the stage and a diver standing on it with the trick (what a round controller does).
  Stickman& Stand(int trick = kFrontflip, bool platformBody = false, int stickman = 0) {
    app::sim::StageOptions options;
    options.platformBody = platformBody;
    stage = app::sim::BuildTestStage(Scene(), options);
    auto prefab = app::StickmanFactory::Load(*resources, stickman);
    EXPECT_TRUE(prefab.has_value());
    diver = app::StickmanFactory::Spawn(Scene(), *prefab, stage.spawn);
    EXPECT_NE(diver, nullptr);
    diver->conePlace = stage.cone;
    diver->forceListener = [this](const Stickman::AppliedForce& f) { forces.push_back(f); };
    diver->onJudged.Add([this](int code, const std::string&, glm::vec3) { judgements.push_back(code); });
    diver->currentTuck = Trick(trick);
    diver->ChangeState(FREE, 1.f);
    engine->RunFrames(2);
    return *diver;
  }

  // Crouches, holds, releases: the diver is in the air (or, for a gainer, kicking its legs).
  void TakeOff(double hold = 0.3) {
    DiverControl::Press(*diver);
    RunSeconds(hold);
    forces.clear();
    DiverControl::Release(*diver);
  }

  std::vector<Stickman::AppliedForce> Impulses() const {
    std::vector<Stickman::AppliedForce> out;
    for (const auto& f : forces)
      if (!f.isTorque) out.push_back(f);
    return out;
  }

  // The world's "Water" and "Ground" objects, as a part's contact notification names them.
  engine::Collision Touch(engine::GameObject& other) {
    engine::Collision c;
    c.other = &other;
    return c;
  }

  app::sim::TestStage stage;
  Stickman* diver = nullptr;
  std::vector<Stickman::AppliedForce> forces;
  std::vector<int> judgements;

 private:
  std::map<int, StickmanTuckData> tricks_;
};
