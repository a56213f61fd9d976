// The goal banner in the one-player scene: reward, text with its progress, the tick once reached, sliding in
// when shown and out by its close button.
#include "engine/core/Engine.h"
#include "modes/GoalUI.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

TEST(GoalBannerTest, ShowsTheGoalItsProgressAndTheTickAndSlidesInAndOut) {
  TempDir data;
  TestClock clock;
  ShellGame game(data.Path(), clock, "Splorna");
  game.Frames(3);
  auto* banner = game.Engine().GetScene().FindObjectOfType<GoalUI>(true);
  ASSERT_NE(banner, nullptr);
  GameData& store = *GameData::instance;
  ASSERT_TRUE(store.CurrentPlayerGoal);
  const Goal& goal = *store.CurrentPlayerGoal;  // the first start's: five successful jumps
  struct Case {
    int progress;
    const char* amount;
    bool tick;
  };
  for (const Case& c : {Case{0, "(0/5)", false}, Case{4, "(4/5)", false}, Case{5, "(5/5)", true}, Case{9, "(9/5)", true}}) {
    store.SetPlayerGoalProgress(c.progress);
    banner->ShowGoal();
    EXPECT_EQ(banner->goalReward->GetText(), std::to_string(goal.Reward)) << c.progress;
    EXPECT_EQ(banner->goalDesc->GetText(), goal.Description + "\n" + c.amount) << c.progress;
    EXPECT_EQ(banner->tickIcon->IsActiveSelf(), c.tick) << c.progress;
  }
  EXPECT_EQ(goal.Description.rfind("Make 5 successful jumps", 0), 0u);
  // Between jumps the banner shows with the prepare panel and follows the progress without sliding again.
  store.SetPlayerGoalProgress(2);
  banner->GetGameObject().SetActive(false);
  banner->GetGameObject().SetActive(true);
  EXPECT_EQ(banner->goalDesc->GetText(), goal.Description + "\n(2/5)");
  EXPECT_FALSE(banner->tickIcon->IsActiveSelf());
  game.Seconds(4.0);  // the diver stands with the prepare panel, and the banner in it
  const glm::vec3 shown = banner->goaltweener->GetTransform().GetLocalPosition();
  EXPECT_EQ(shown, glm::vec3(0.f));
  banner->TweenBackGoal();
  game.Seconds(1.0);
  EXPECT_TRUE(banner->IsOut());
  banner->TweenBackGoal();  // already out: nothing
  EXPECT_EQ(banner->goaltweener->GetDirection(), engine::UiTween::Direction::Reverse);
  banner->ShowGoal();  // the next showing brings it back
  game.Seconds(1.0);
  EXPECT_FALSE(banner->IsOut());
  EXPECT_EQ(banner->goaltweener->GetTransform().GetLocalPosition(), glm::vec3(0.f));
}

}  // namespace
