/*
 * Calls the community links, through the bridge and on the component itself, and checks which
 * addresses reach an opener that only records them. The fixture puts the component on the bridge's
 * object, gives it the opener and hangs it on the bridge, so a call on bridge->links ends as an
 * entry in the opener's list. The tests of the component run a frame first, except the one that
 * shows a review request before it opens nothing. Later tests swap in an opener that fails, or
 * none, and look at what the component remembers.
 */
#include "monetization/CommunityController.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "BridgeFixture.h"
#include "engine/core/Log.h"
#include "monetization/ReviewFlow.h"
#include "monetization/UrlOpener.h"

namespace {

// Reports success for every address and keeps them in call order, so a test can check both the
// address and how often it was opened.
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
  // Read at each request, so a test can change the answer between two calls on the same object.
  bool ok = true;
  int launched = 0;
  // Both callbacks run before the call returns, so no frame is needed between RateGame and the
  // checks.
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
  // The launch count stays at 1 from the first call, and the single address in the opener comes
  // from this second one.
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
  // The & would add a second parameter to the store address, so this id opens nothing: the count
  // stays at 3, two links and one install.
  community->promotedAppId = [] { return std::string("x&evil=1"); };
  bridge->links.InstallGame();
  EXPECT_EQ(opener.opened.size(), 3u);
}

// A desktop without a browser: xdg-open missing, or a handler that would not start.
class BrokenOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    tried.push_back(url);
    return false;
  }
  std::vector<std::string> tried;
};

TEST_F(CommunityControllerTest, EachLinkOpensItsOwnAddress) {
  Frames(1);
  // Without a promoted id InstallGame opens nothing, and its row below would fail.
  community->promotedAppId = [] { return std::string("com.mossgate.reefrunner"); };
  CommunityController& c = *community;
  const std::vector<std::pair<std::function<bool()>, std::string>> links = {
      {[&] { return c.RateGame(); }, "https://play.google.com/store/apps/details?id=com.mossgate.splorna"},
      {[&] { return c.InstallGame(); }, "https://play.google.com/store/apps/details?id=com.mossgate.reefrunner"},
      {[&] { return c.MoreGame(); }, "https://play.google.com/store/apps/dev?id=mossgate"},
      {[&] { return c.OpenYoutube(); }, "https://www.youtube.com/@mossgategames?sub_confirmation=1"},
      {[&] { return c.OpenFacebook(); }, "https://www.facebook.com/mossgategames"},
      {[&] { return c.OpenInstagram(); }, "https://www.instagram.com/mossgategames"},
  };
  for (const auto& [open, address] : links) {
    // Cleared for each row, so the comparison catches a second opening as well as a wrong address.
    opener.opened.clear();
    EXPECT_TRUE(open());
    EXPECT_EQ(opener.opened, std::vector<std::string>{address});
  }
  EXPECT_EQ(community->GetUnopenedCount(), 0);
}

TEST_F(CommunityControllerTest, WithoutABrowserTheLogSaysSoTheAddressWaitsAndNoSuccessIsTold) {
  Frames(1);
  BrokenOpener broken;
  community->opener = &broken;
  engine::LogCapture log;
  bridge->links.Moregames();
  bridge->links.ShowYoutube();
  EXPECT_EQ(broken.tried.size(), 2u);
  EXPECT_EQ(community->GetUnopenedCount(), 2);
  // Two addresses failed, but only the later one is kept for the player; the count tells that
  // there were two.
  EXPECT_EQ(community->GetUnopenedAddress(), community->urlYoutube);
  int byHand = 0;
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("success"), std::string::npos) << line.text;
    if (line.text.find("open " + community->urlMoregames + " by hand") != std::string::npos) ++byHand;
  }
  EXPECT_EQ(byHand, 1);
  // No opener at all (a headless run): the same.
  community->opener = nullptr;
  EXPECT_FALSE(community->OpenFacebook());
  EXPECT_EQ(community->GetUnopenedAddress(), community->urlFacebook);
}

TEST(UrlOpenerTest, OnlyWebAddressesCount) {
  EXPECT_TRUE(IsWebAddress("https://example.org/x?y=1"));
  EXPECT_TRUE(IsWebAddress("HTTP://example.org"));
  // The refused ones have another scheme or none, no host after the slashes, or a space or line
  // break inside.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "http://a b",
                          "-h", "", "https://a\nb"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

}  // namespace
