/*
 * Drives CheckInternet through a web client that keeps every request open, so a test decides when
 * and how the probe ends. The fixture registers that client, builds a store and gives a button a
 * sprite and a touch area. A test then calls CheckInternet, answers the held request and runs a
 * frame before it reads the touch state and the alpha. Other tests cover a tap sent through the
 * input queue, a button destroyed early, a null button and an engine with no web client.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Ui.h"
#include "engine/web/WebClient.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {

// Requests stay open until the test answers them.
class HeldWebClient : public engine::WebClient {
 public:
  // The request that is kept is the same object the caller gets, so completing it later in Answer
  // reaches whoever waits on it.
  std::shared_ptr<engine::WebRequest> Get(const std::string& url, const Headers&) override {
    requests.push_back(std::make_shared<engine::WebRequest>(url));
    return requests.back();
  }
  std::shared_ptr<engine::NameLookup> ResolveHost(const std::string&) override { return nullptr; }
  // Answers the newest request only, and needs at least one: back() on an empty vector is
  // undefined.
  void Answer(bool online) {
    engine::WebResponse r;
    if (online) r.responseCode = 200;
    else r.error = "no network";
    requests.back()->Complete(r);
  }
  std::vector<std::shared_ptr<engine::WebRequest>> requests;
};

// A video-reward button: its sprite face and touch area.
class GameDataConnectivityTest : public GameFixture {
 protected:
  void SetUp() override {
    engine->SetService<engine::WebClient>(&web);
    auto& store = engine->GetScene().CreateObject("store");
    store.AddComponent<GameConfig>();
    data = &store.AddComponent<GameData>();
    button = &engine->GetScene().CreateObject("ButtonVideo");
    face = &button->AddComponent<engine::Sprite>();
    face->SetSpriteName("video");
    // An alpha of 0.6 is neither the online value 1 nor the offline value 0.1, so a change in
    // either direction shows.
    face->SetAlpha(0.6f);
    touch = &button->AddComponent<engine::TouchArea>();
    engine->RunFrames(1);
  }
  // The client is a member of this fixture and is destroyed before the base class, so the engine
  // must drop its pointer first.
  void TearDown() override { engine->SetService<engine::WebClient>(nullptr); }

  HeldWebClient web;
  GameData* data = nullptr;
  engine::GameObject* button = nullptr;
  engine::Sprite* face = nullptr;
  engine::TouchArea* touch = nullptr;
};

struct Answer {
  bool online;
  bool touchEnabled;
  float alpha;
};

class GameDataConnectivity : public GameDataConnectivityTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(GameDataConnectivity, TheButtonFollowsTheProbesAnswer) {
  const Answer& a = GetParam();
  touch->SetEnabled(!a.touchEnabled);  // start from the other state
  data->CheckInternet(button);
  ASSERT_EQ(web.requests.size(), 1u);
  EXPECT_EQ(web.requests[0]->GetUrl(), data->connectivityProbeUrl);
  engine->RunFrames(5);
  EXPECT_EQ(touch->IsEnabled(), !a.touchEnabled);  // nothing changes while the probe is out
  EXPECT_FLOAT_EQ(face->GetAlpha(), 0.6f);
  web.Answer(a.online);
  engine->RunFrames(1);
  EXPECT_EQ(touch->IsEnabled(), a.touchEnabled);
  EXPECT_FLOAT_EQ(face->GetAlpha(), a.alpha);
}

INSTANTIATE_TEST_SUITE_P(Answers, GameDataConnectivity,
                         ::testing::Values(Answer{true, true, 1.f}, Answer{false, false, 0.1f}));

TEST_F(GameDataConnectivityTest, AnOfflineButtonTakesNoTouchUntilTheNextProbeFindsTheNetwork) {
  engine::UiCanvas canvas(*engine);
  int presses = 0;
  touch->OnPress().Add([&](const engine::UiTouch&) { ++presses; });
  auto tap = [&] {
    // Press and release are pushed in separate frames, so the touch area sees one after the other.
    for (auto type : {engine::InputEvent::Type::TouchDown, engine::InputEvent::Type::TouchUp}) {
      engine::InputEvent e;
      e.type = type;
      e.position = {640, 360};  // the button sits at the centre of the screen
      engine->GetInput().Push(e);
      engine->RunFrames(1);
    }
  };
  data->CheckInternet(button);
  web.Answer(false);
  engine->RunFrames(1);
  tap();
  EXPECT_EQ(presses, 0);
  // The second probe adds a new request, which is the one Answer now completes.
  data->CheckInternet(button);
  web.Answer(true);
  engine->RunFrames(1);
  tap();
  EXPECT_EQ(presses, 1);
}

TEST_F(GameDataConnectivityTest, AButtonGoneBeforeTheAnswerIsLeftAlone) {
  data->CheckInternet(button);
  // The frame after Destroy lets the removal finish before the answer arrives.
  engine->GetScene().Destroy(*button);
  engine->RunFrames(1);
  web.Answer(true);
  engine->RunFrames(2);  // must not touch the destroyed button
  SUCCEED();
}

TEST_F(GameDataConnectivityTest, NoButtonSendsNoProbe) {
  data->CheckInternet(nullptr);
  EXPECT_TRUE(web.requests.empty());
}

TEST_F(GameDataConnectivityTest, WithoutAWebClientTheButtonIsGreyedOut) {
  engine->SetService<engine::WebClient>(nullptr);
  data->CheckInternet(button);
  engine->RunFrames(1);
  EXPECT_FALSE(touch->IsEnabled());
  EXPECT_FLOAT_EQ(face->GetAlpha(), 0.1f);
}

}  // namespace
