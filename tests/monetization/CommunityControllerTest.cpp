#include "monetization/CommunityController.h"

#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/core/Log.h"
#include "monetization/ReviewFlow.h"
#include "monetization/UrlOpener.h"

namespace {

class FakeOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class FakeReview : public ReviewFlow {
 public:
  bool ok = true;
  int launched = 0;
  void RequestReviewFlow(std::function<void(bool)> onAnswer) override { onAnswer(ok); }
  void LaunchReviewFlow(std::function<void()> onDone) override {
    ++launched;
    onDone();
  }
};

class CommunityControllerTest : public BridgeFixture {
 protected:
  CommunityControllerTest() {
    community = &bridge->GetGameObject().AddComponent<CommunityController>();
    community->opener = &opener;
    bridge->Communnity = community;
  }
  FakeOpener opener;
  CommunityController* community = nullptr;
};

TEST_F(CommunityControllerTest, OnADesktopTheReviewOpensTheStorePage) {
  Frames(1);
  engine::LogCapture log;
  int rewarded = 0;
  bridge->links.RateGame([&] { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(log.Contains("=====Rate Success====="));
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], "https://play.google.com/store/apps/details?id=com.mossgate.splorna");
}

TEST_F(CommunityControllerTest, AReviewFlowThatAnswersIsLaunchedAndOneThatFailsFallsBackToTheStorePage) {
  Frames(1);
  FakeReview review;
  bridge->reviewFlow = &review;
  bridge->links.RateGame();
  EXPECT_EQ(review.launched, 1);
  EXPECT_TRUE(opener.opened.empty());
  review.ok = false;
  bridge->links.RateGame();
  EXPECT_EQ(review.launched, 1);
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(CommunityControllerTest, RateBeforeTheFirstFrameWarnsAndOpensNothing) {
  engine::LogCapture log;
  community->RateGame();
  EXPECT_TRUE(log.Contains("Unable to open URL, invalid OS"));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(CommunityControllerTest, LinksOpenTheirAddressesAndThePromotedAppOnlyWithAPlainId) {
  Frames(1);
  bridge->links.Moregames();
  bridge->links.ShowYoutube();
  EXPECT_EQ(opener.opened, (std::vector<std::string>{community->urlMoregames, community->urlYoutube}));
  bridge->links.InstallGame();  // no promoted app known: nothing
  EXPECT_EQ(opener.opened.size(), 2u);
  community->promotedAppId = [] { return std::string("com.mossgate.cliffhopper"); };
  bridge->links.InstallGame();
  EXPECT_EQ(community->urls, "https://play.google.com/store/apps/details?id=com.mossgate.cliffhopper");
  community->promotedAppId = [] { return std::string("x&evil=1"); };
  bridge->links.InstallGame();
  EXPECT_EQ(opener.opened.size(), 3u);
}

TEST(UrlOpenerTest, OnlyWebAddressesCount) {
  EXPECT_TRUE(IsWebAddress("https://example.org/x?y=1"));
  EXPECT_TRUE(IsWebAddress("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "http://a b",
                          "-h", "", "https://a\nb"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

}  // namespace
