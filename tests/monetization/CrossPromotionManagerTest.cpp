// The cross-promotion service over a scripted web client: the channel lists in promotion order, the stored
// choice moving on once per new day and with taps, each address downloaded once and kept in the cache, and bad
// lists, addresses and files answered with one log line while the promotion goes on.
#include "monetization/CrossPromotionManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/web/Web.h"
#include "monetization/CrossPromotionList.h"
#include "support/GameFixture.h"

namespace {

using Mossgate::CrossPromotion::CrossPromotionManager;

// Answers every GET from a table at once (an address it does not know: 404), and counts the requests.
class TableWebClient : public engine::WebClient {
 public:
  // The request is already complete when it is returned. The count goes up before the lookup, so
  // an address answered with 404 counts as asked too.
  std::shared_ptr<engine::WebRequest> Get(const std::string& url, const Headers& = {}) override {
    ++asked[url];
    auto request = std::make_shared<engine::WebRequest>(url);
    const auto it = files.find(url);
    if (it == files.end()) request->Complete({"HTTP 404", 404, {}, {}});
    else request->Complete({"", 200, std::vector<std::uint8_t>(it->second.begin(), it->second.end()), {}});
    return request;
  }
  std::shared_ptr<engine::WebRequest> Post(const std::string& url, std::string, const std::string&,
                                           const Headers& = {}) override {
    return Get(url);
  }
  std::shared_ptr<engine::NameLookup> ResolveHost(const std::string& host) override {
    auto lookup = std::make_shared<engine::NameLookup>(host);
    lookup->Fail("none");
    return lookup;
  }
  std::map<std::string, std::string> files;
  std::map<std::string, int> asked;
};

// A real picture: the promotion icon the services serve.
std::string ServedIcon() {
  // If the file cannot be opened this gives an empty string, which the picture test checks for
  // before relying on it.
  std::ifstream in(std::string(SPLORNA_SERVICES_WORLD) + "/promotion/icon-cliffhopper.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CrossPromotionTest : public GameFixture {
 protected:
  CrossPromotionTest() { Build(); }

  // Run for the first start and again after each Restart, since the component and the service
  // registration belong to the engine of that start. The lambdas read remote and newDay through
  // this, so a test can change either later without setting them again. The fields are filled in
  // before the frame runs.
  void Build() {
    engine->SetService<engine::WebClient>(&web);
    auto& go = engine->GetScene().CreateObject("CrossPromotion");
    service = &go.AddComponent<CrossPromotionManager>();
    // The folder lies in the fixture's directory, so files kept by one start are there for the
    // next.
    service->cacheFolder = dir.Path() / "promotion";
    service->baseUrl = "http://services.test";
    service->remoteValue = [this](const std::string& key) {
      const auto it = remote.find(key);
      // An unknown key gives an empty value, which is how the service meets a switch or list that
      // was never configured.
      return it == remote.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
    };
    service->isFirstLoginNewDay = [this] { return newDay; };
    engine->RunFrames(1);
  }
  // The next start of the app, on a new day or the same one.
  void NextStart(bool isNewDay) {
    Restart();
    // Set before SetUp, which decides there whether the stored choice moves on.
    newDay = isNewDay;
    Build();
    service->SetUp("android_");
  }
  // Only fills the remote values; the service reads them at the next SetUp. The default {} is a
  // valid empty list and logs nothing.
  void Lists(const std::string& icons, const std::string& videos = "{}", const std::string& banners = "{}") {
    remote["android_enableCrossPromotion"] = true;
    remote["android_iconUrls"] = icons;
    remote["android_videoUrls"] = videos;
    remote["android_bannerUrls"] = banners;
  }

  TableWebClient web;
  std::map<std::string, nlohmann::json> remote;
  bool newDay = false;
  CrossPromotionManager* service = nullptr;
};

// One app has two addresses and the other one, so the steps within an app and between apps can be
// told apart.
const char* kTwoApps = R"({"com.b.zeta": ["http://x/a1.png", "http://x/a2.png"], "com.a.alpha": ["http://x/b1.png"]})";

TEST_F(CrossPromotionTest, TheFirstChoiceIsTheFirstAppWrittenAndEachNewDayMovesOnInPromotionOrder) {
  // Written out of alphabetical order, so a reader that sorts the members would start at the other app.
  Lists(kTwoApps);
  service->SetUp("android_");
  const auto& info = service->CurrentCrossIconInfo;
  // countCross is the number of apps and countContent the number of addresses of the chosen app,
  // both 2 here; the indexes count from 0.
  EXPECT_EQ(
      info.ToJson(),
      R"({"crossApp":"com.b.zeta","indexContent":0,"indexCross":0,"contentUrl":"http://x/a1.png","countCross":2,"countContent":2})");
  // The choice is stored during SetUp itself, so a start that ends right after it still leaves
  // something to move on from.
  EXPECT_EQ(prefs->GetString("CrossIconInfo"), info.ToJson());

  struct Day {
    const char* app;
    const char* url;
  };
  // A day goes to the next address of the same app, and after its last one to the next app: a1 is
  // stored, then a2, then b1 of the app with one address, then round to a1 and a2.
  const Day days[] = {{"com.b.zeta", "http://x/a2.png"},
                      {"com.a.alpha", "http://x/b1.png"},
                      {"com.b.zeta", "http://x/a1.png"},
                      {"com.b.zeta", "http://x/a2.png"}};
  for (const Day& day : days) {
    NextStart(true);
    EXPECT_EQ(service->GetCurrentCrossAppByIcon(), day.app);
    EXPECT_EQ(service->GetIconURL(), day.url);
  }
  // Another start on the same day keeps the stored choice.
  NextStart(false);
  EXPECT_EQ(service->GetIconURL(), "http://x/a2.png");
}

TEST_F(CrossPromotionTest, ATapMovesToTheNextAppsFirstContentAndIsKept) {
  Lists("{}", kTwoApps);
  service->SetUp("android_");
  // Leaves the content index at 1, so the taps below also show that it goes back to 0: the second
  // app has no address 1, and the return to the first app shows a1, not a2.
  service->NextCrossVideoByDay();  // zeta/a2
  ASSERT_EQ(service->GetVideoURL(), "http://x/a2.png");
  service->NextCrossVideoByClick();
  EXPECT_EQ(service->GetCurrentCrossAppByVideo(), "com.a.alpha");
  EXPECT_EQ(service->GetVideoURL(), "http://x/b1.png");
  service->NextCrossVideoByClick();  // wraps to the first app
  EXPECT_EQ(service->GetVideoURL(), "http://x/a1.png");
  NextStart(false);
  EXPECT_EQ(service->GetVideoURL(), "http://x/a1.png");
  EXPECT_EQ(service->GetCurrentUrlStoreCrossAppByVideo(), "https://play.google.com/store/apps/details?id=com.b.zeta");
}

TEST_F(CrossPromotionTest, TheVideoAppIsTheFirstNotInstalledAndAllInstalledChangesNothing) {
  Lists("{}", kTwoApps);
  service->SetUp("android_");
  prefs->SetString(CrossPromotionManager::kInstalledAppsKey, "com.b.zeta");
  // False means an app that is not installed was found and chosen. True means there is none, and
  // the choice stays where it was.
  EXPECT_FALSE(service->CheckAppDontInstall());
  EXPECT_EQ(service->GetCurrentCrossAppByVideo(), "com.a.alpha");
  // The names are separated by commas, and the space after one is no part of the name.
  prefs->SetString(CrossPromotionManager::kInstalledAppsKey, "com.b.zeta, com.a.alpha");
  EXPECT_TRUE(service->CheckAppDontInstall());
  EXPECT_EQ(service->GetCurrentCrossAppByVideo(), "com.a.alpha");
  EXPECT_FALSE(service->CheckAppInstallation("com.b.zet"));  // whole names only
}

TEST_F(CrossPromotionTest, AVideoIsDownloadedOncePerAddressAndKeptUnderANameNotTakenFromIt) {
  web.files["http://x/v/clip.mp4"] = "not really a video, but bytes";
  std::vector<std::filesystem::path> got;
  service->GetVideo("http://x/v/clip.mp4", [&](std::filesystem::path p) { got.push_back(p); });
  service->GetVideo("http://x/v/clip.mp4", [&](std::filesystem::path p) { got.push_back(p); });  // while in flight
  engine->RunFrames(2);
  service->GetVideo("http://x/v/clip.mp4", [&](std::filesystem::path p) { got.push_back(p); });  // kept
  engine->RunFrames(2);
  ASSERT_EQ(got.size(), 3u);
  // Three callers were answered from one request: the second joined the one in flight, and the
  // third got the file.
  EXPECT_EQ(web.asked["http://x/v/clip.mp4"], 1);
  EXPECT_EQ(got[0], got[2]);
  EXPECT_EQ(got[0].parent_path(), dir.Path() / "promotion");
  EXPECT_EQ(got[0].filename().string().find("clip"), std::string::npos);
  // A new start finds the kept file and asks nothing.
  NextStart(false);
  got.clear();
  service->GetVideo("http://x/v/clip.mp4", [&](std::filesystem::path p) { got.push_back(p); });
  engine->RunFrames(2);
  EXPECT_EQ(got.size(), 1u);
  // The web client outlives the restart, so this counts both starts together.
  EXPECT_EQ(web.asked["http://x/v/clip.mp4"], 1);
}

TEST_F(CrossPromotionTest, TheCacheRefusesWhatItCannotNameOrHoldAndNothingIsCalled) {
  service->cacheCapBytes = 16;
  web.files["http://x/big.mp4"] = std::string(64, 'v');
  web.files["http://x/page.html"] = "<html>";
  // They fail for different reasons: a scheme that is not http or https, an ending the cache does
  // not keep, 64 bytes against a cap of 16, and a 404.
  const char* refused[] = {"file:///etc/passwd.mp4", "ftp://x/a.mp4",        "http://x/page.html",
                           "http://x/big.mp4",       "http://x/missing.mp4", "javascript:alert(1).mp4"};
  int called = 0;
  for (const char* url : refused) {
    // A fresh capture for each address, so the one line expected is that address's own.
    engine::LogCapture log;
    service->GetVideo(url, [&](std::filesystem::path) { ++called; });
    engine->RunFrames(2);
    EXPECT_EQ(log.Lines().size(), 1u) << url;
  }
  EXPECT_EQ(called, 0);
  EXPECT_EQ(web.asked.count("file:///etc/passwd.mp4") + web.asked.count("http://x/page.html"), 0u);
  // is_empty throws on a path that does not exist, so exists is asked first; a folder never made
  // is as good as an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "promotion") &&
               !std::filesystem::is_empty(dir.Path() / "promotion"));
}

TEST_F(CrossPromotionTest, TheIconAndBannerPicturesArriveAndABrokenOneLeavesNoneWithOneLine) {
  web.files["http://services.test/promotion/icon.png"] = ServedIcon();
  ASSERT_FALSE(web.files["http://services.test/promotion/icon.png"].empty());
  // The download succeeds with status 200 and only the decoding fails, unlike a missing file.
  web.files["http://services.test/promotion/banner.png"] = "not a picture";
  // An address that starts with a slash is put after baseUrl, which gives the two table entries
  // above.
  Lists(R"({"com.a.one": ["/promotion/icon.png"]})", "{}", R"({"com.a.one": ["/promotion/banner.png"]})");
  engine::LogCapture log;
  service->SetUp("android_");
  engine->RunFrames(2);
  ASSERT_TRUE(service->appIcon.has_value());
  EXPECT_GT(service->appIcon->width, 0);
  EXPECT_FALSE(service->appBanner.has_value());
  EXPECT_EQ(log.Lines().size(), 1u);
}

struct BadList {
  const char* text;
  int apps;  // kept
};

class CrossPromotionBadLists : public CrossPromotionTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(CrossPromotionBadLists, AreOneLineAndWhatIsSoundIsKept) {
  engine::LogCapture log;
  Lists(GetParam().text);
  service->SetUp("android_");
  EXPECT_EQ(service->CrossIcons.Count(), GetParam().apps);
  int lines = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("iconUrls") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  if (GetParam().apps == 0) EXPECT_EQ(service->GetIconURL(), "");
  else EXPECT_TRUE(service->GetIconURL().starts_with("http"));
}

// A bad address is dropped alone, so the ftp row keeps its app; an app left with no address goes
// too, so the javascript row keeps only com.b. That row needs the j delimiter because its text
// contains a bracket followed by a quote, which would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Lists, CrossPromotionBadLists,
    ::testing::Values(BadList{R"([{"crossApp": "com.a", "url": "/x.png"}])", 0},  // the old array form
                      BadList{"{not json", 0}, BadList{R"("text")", 0}, BadList{R"({"com.a": "http://x/a.png"})", 0},
                      BadList{R"({"com.a": ["ftp://x/a.png", "http://x/a.png"]})", 1},
                      BadList{R"j({"com.a": ["javascript:alert(1)"], "com.b": ["https://x/b.png"]})j", 1},
                      BadList{R"({"com.a&x=1": ["http://x/a.png"], "com.b": [1, "http://x/b.png"]})", 1}));

TEST_F(CrossPromotionTest, AStoredChoiceTheListNoLongerHoldsStartsOverAndADamagedOneIsChosenAfresh) {
  // Both indexes lie beyond the new list of two apps, so using them unchecked would read past its
  // end. The choice returns to the first app and address, and countCross goes from 9 to 2.
  prefs->SetString(
      "CrossIconInfo",
      R"({"crossApp":"com.gone","indexContent":3,"indexCross":5,"contentUrl":"http://x/g.png","countCross":9,"countContent":4})");
  prefs->SetString("CrossBannerInfo", "{damaged");
  Lists(kTwoApps, "{}", kTwoApps);
  service->SetUp("android_");
  EXPECT_EQ(service->GetIconURL(), "http://x/a1.png");
  EXPECT_EQ(service->GetBannerURL(), "http://x/a1.png");
  EXPECT_EQ(service->CurrentCrossIconInfo.countCross, 2);
}

TEST_F(CrossPromotionTest, NothingIsPromotedBeforeSetUpAndSwitchesReadTheirPlatformKeys) {
  EXPECT_FALSE(service->EnableCrossPromotion);
  EXPECT_EQ(service->GetVideoURL(), "");
  EXPECT_EQ(service->GetCurrentUrlStoreCrossAppByVideo(), "");
  remote["android_startShowVideo"] = true;
  // The text "true" switches on just as the boolean does.
  remote["android_settingShowBanner"] = "true";
  remote["ios_endgameShowIcon"] = true;
  service->SetUp("android_");
  EXPECT_TRUE(service->EnableVideoOnStart);
  EXPECT_TRUE(service->EnableBannerOnSetting);
  // Its key was set for ios_ only, and SetUp was given android_.
  EXPECT_FALSE(service->EnableIconOnEndgame);
  EXPECT_FALSE(service->EnableCrossPromotion);
  // No list was configured, so even index 0 is out of range and gives no key.
  EXPECT_EQ(CrossPromotionManager::GetKey(service->CrossIcons, 0), std::nullopt);
}

}  // namespace
