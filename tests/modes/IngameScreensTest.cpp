// The in-game screens as the player meets them in the "Splorna" scene, played with a finger through the UI
// canvas: the verdict banner after a jump, the run strip, and the end of a failed run with its replay.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "lang/MultiLanguage.h"
#include "modes/IngameUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "support/GameFixture.h"
#include "support/SceneRunner.h"
#include "support/StartedGameFixture.h"

namespace {

// Timings that succeed, and one that never tucks, on the first stage of map 0 (see the end-to-end test).
constexpr ScenePlayer::Timing kSuccess{0.3, 0.8, 0.2, 0.8};
constexpr ScenePlayer::Timing kNeverTucks{0.3, 0.8};

bool Same(engine::UiColor a, engine::UiColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

engine::GameObject* Child(engine::GameObject* parent, int index) {
  return parent && index < parent->GetTransform().GetChildCount()
             ? &parent->GetTransform().GetChild(index)->GetGameObject()
             : nullptr;
}

class IngameScreensTest : public StartedGameFixture {
 protected:
  IngameScreensTest() {
    round = GameplayController::instance;
    ui = game->GetEngine().GetScene().FindObjectOfType<IngameUI>();
  }

  engine::GameObject* Banner() const { return ui->TextDoneJump.Get(); }
  engine::Label* Title() const { return Child(Banner(), 1)->GetComponent<engine::Label>(); }
  engine::GameObject* SecondLine() const { return Child(Child(Banner(), 1), 0); }
  engine::Sprite* Icon() const { return Child(Banner(), 0)->GetComponent<engine::Sprite>(); }
  bool Shown(engine::GameObject* object) const { return object && object->IsActiveInHierarchy(); }

  // A tap (down and up) in the middle of a widget, through the screen as a finger would.
  void Tap(const engine::Widget& widget) {
    auto* canvas = game->GetEngine().GetService<engine::UiCanvas>();
    ASSERT_NE(canvas, nullptr);
    const glm::vec2 at = canvas->CanvasToScreen(widget.GetBounds().GetCenter());
    const double now = player->Now();
    player->GetScript().TouchDown(now + 0.05, at);
    player->GetScript().TouchUp(now + 0.15, at);
    player->Seconds(0.3);
  }

  GameplayController* round = nullptr;
  IngameUI* ui = nullptr;
};

TEST_F(IngameScreensTest, ASuccessShowsTheVerdictPoppingInAndHidesItForTheNextJump) {
  ASSERT_NE(ui, nullptr);
  Stickman* diver = player->WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  EXPECT_FALSE(Shown(Banner()));
  EXPECT_TRUE(Shown(&ui->PanelPrepare->GetGameObject()));
  ASSERT_GE(player->PlayJump(*diver, kSuccess), 0);
  ASSERT_TRUE(Shown(Banner()));
  // The judgement's own words, in the winner's colour, with the tick and no second line.
  EXPECT_EQ(Title()->GetText(), MultiLanguage::ResultTitle(diver->resultCode, 0));
  EXPECT_EQ(Title()->GetText(), ui->lastTitle);
  EXPECT_TRUE(Same(Title()->GetColor(), IngameUI::kWinColor));
  EXPECT_EQ(Icon()->GetSpriteName(), "v");
  EXPECT_FALSE(Shown(SecondLine()));
  // It pops in: still small just after the verdict, full size and opaque a moment later.
  EXPECT_LT(Banner()->GetTransform().GetLocalScale().x, 1.f);
  player->Seconds(0.5);
  EXPECT_FLOAT_EQ(Banner()->GetTransform().GetLocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(Banner()->GetComponent<engine::Panel>()->GetAlpha(), 1.f);
  // The strip counts the stage passed.
  EXPECT_TRUE(Same(ui->stagePips[0]->GetColor(), ui->pipPassed));
  EXPECT_TRUE(Same(ui->stagePips[1]->GetColor(), ui->pipCurrent));
  EXPECT_EQ(ui->LabelRunCoins->GetText(), std::to_string(round->CoinsCollected));

  Stickman* next = player->WaitForStandingDiver(diver);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(Shown(Banner()));
  EXPECT_TRUE(Shown(&ui->PanelPrepare->GetGameObject()));
  EXPECT_EQ(ui->PanelPrepare->LabelJumpCount->GetText(), "1");
}

// The verdict's tick sits above its title at the top of the screen, where the pause button is pinned too:
// at full size it must stand clear of the button, not be half hidden under it.
TEST_F(IngameScreensTest, TheVerdictIconStandsClearOfThePauseButton) {
  ASSERT_NE(ui, nullptr);
  Stickman* diver = player->WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  ASSERT_GE(player->PlayJump(*diver, kSuccess), 0);
  player->Seconds(0.5);  // the pop-in has settled
  ASSERT_TRUE(Shown(Banner()));
  engine::GameObject* pause = game->GetEngine().GetScene().Find("Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(Shown(pause));
  const engine::UiBounds button = pause->GetComponent<engine::Widget>()->GetBounds();
  const engine::UiBounds icon = Icon()->GetBounds();
  EXPECT_FALSE(icon.IsEmpty());
  EXPECT_FALSE(icon.Overlaps(button)) << "icon top " << icon.max.y << ", button bottom " << button.min.y;
  // And the title stays below the icon.
  EXPECT_FALSE(Title()->GetBounds().Overlaps(button));
}

TEST_F(IngameScreensTest, AFailedRunEndsOnTheResultCardAndItsButtonStartsANewRun) {
  ASSERT_NE(ui, nullptr);
  Stickman* diver = player->WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  const engine::Ref<Stickman> failed(diver);  // the replay destroys it
  ASSERT_EQ(player->PlayJump(*diver, kNeverTucks), -3);
  ASSERT_TRUE(Shown(Banner()));
  EXPECT_EQ(Title()->GetText(), MultiLanguage::ResultTitle(-3, 0));
  EXPECT_TRUE(Same(Title()->GetColor(), IngameUI::kFailColor));
  ASSERT_TRUE(Shown(SecondLine()));
  EXPECT_EQ(SecondLine()->GetComponent<engine::Label>()->GetText(), MultiLanguage::ResultSecondLine(-3, 0));
  EXPECT_EQ(Icon()->GetSpriteName(), "x");
  EXPECT_FLOAT_EQ(Icon()->GetTransform().GetLocalScale().x, IngameUI::kFailIconScale);
  UIDoneJump& result = *ui->PanelDoneJump;
  EXPECT_FALSE(result.IsShown());

  player->Seconds(2.1);
  ASSERT_TRUE(result.IsShown());
  EXPECT_FALSE(Shown(Banner()));
  EXPECT_EQ(result.LabelNumJump->GetText(), "0");
  EXPECT_EQ(result.LabelCoinsCollected->GetText(), "+ 0");
  // A tap beside the card does not replay.
  player->GetScript().TouchDown(player->Now() + 0.05, {30.f, 700.f});
  player->GetScript().TouchUp(player->Now() + 0.15, {30.f, 700.f});
  player->Seconds(0.3);
  EXPECT_TRUE(result.IsShown());
  EXPECT_EQ(round->GetControlStickman(), diver);

  engine::GameObject* button = game->GetEngine().GetScene().Find("ButtonReplay");
  ASSERT_NE(button, nullptr);
  Tap(*button->GetComponent<engine::Widget>());
  EXPECT_FALSE(result.IsShown());
  // Mashing the button: the taps that follow while the camera glides back to the stage start no jump.
  for (double at : {0.1, 0.3, 0.6}) {
    player->GetScript().TouchDown(player->Now() + at, ScenePlayer::kFinger);
    player->GetScript().TouchUp(player->Now() + at + 0.08, ScenePlayer::kFinger);
  }
  player->Seconds(0.8);
  ASSERT_NE(round->GetControlStickman(), nullptr);
  EXPECT_EQ(round->GetControlStickman()->stickState, FREE);
  Stickman* next = player->WaitForStandingDiver(failed, 1.5);
  ASSERT_NE(next, nullptr);  // a new run at its first stage, diver standing
  EXPECT_EQ(round->CurrentStage, 0);
  EXPECT_TRUE(Shown(&ui->PanelPrepare->GetGameObject()));
  EXPECT_EQ(ui->PanelPrepare->LabelMapRound->GetText(), "ROUND 1");
  // And the new diver takes the finger again: the jump is judged.
  const int code = player->PlayJump(*next, kSuccess);
  EXPECT_GE(code, -6);
  EXPECT_LE(code, 7);
}

}  // namespace
