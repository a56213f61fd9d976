// The addresses the time service and the connectivity check may ask: the game's own services when set (the
// time from their Date header), nothing at all when outside contact is off, else the given or built-in ones.
#include <gtest/gtest.h>

#include "app/OutsideContact.h"
#include "kit/ConnectivityProbe.h"
#include "kit/MyTime.h"
#include "monetization/ServicesSettings.h"

namespace {

TEST(OutsideContactTest, EachSettingDecidesWhatIsAsked) {
  ServicesSettings none;
  ServicesSettings services;
  services.baseUrl = "http://127.0.0.1:8765/";
  ServicesSettings off = services;
  off.isOutsideContactOff = true;
  ServicesSettings own;
  own.timeUrls = {"https://time.example.org", "http://10.0.0.2:8080"};
  own.probeUrl = "http://probe.example.org/";
  const struct {
    const char* what;
    const ServicesSettings* settings;
    bool isRealWeb;
    bool isTimeOnline;
    std::string firstTime, secondTime, probe;
  } cases[] = {
      {"the window, nothing set", &none, true, true, Mossgate::MyTime::kDefaultUrls[0],
       Mossgate::MyTime::kDefaultUrls[1], Mossgate::kConnectivityProbeUrl},
      {"headless, nothing set", &none, false, false, Mossgate::MyTime::kDefaultUrls[0],
       Mossgate::MyTime::kDefaultUrls[1], Mossgate::kConnectivityProbeUrl},
      {"the services set", &services, true, true, "http://127.0.0.1:8765/remote-config.json",
       "http://127.0.0.1:8765/remote-config.json", "http://127.0.0.1:8765/remote-config.json"},
      {"outside contact off, services set", &off, true, false, "", "", ""},
      {"own hosts", &own, true, true, "https://time.example.org", "http://10.0.0.2:8080", "http://probe.example.org/"},
  };
  for (const auto& c : cases) {
    const auto contact = app::ChooseOutsideContact(c.settings, c.isRealWeb);
    EXPECT_EQ(contact.isTimeOnline, c.isTimeOnline) << c.what;
    EXPECT_EQ(contact.timeUrls[0], c.firstTime) << c.what;
    EXPECT_EQ(contact.timeUrls[1], c.secondTime) << c.what;
    EXPECT_EQ(contact.probeUrl, c.probe) << c.what;
  }
  // Fewer hosts than the service's five are asked in turn.
  EXPECT_EQ(app::ChooseOutsideContact(&own, true).timeUrls[2], "https://time.example.org");
}

TEST(OutsideContactTest, StoredHostListsSplitOnCommas) {
  EXPECT_EQ(app::SplitAddresses(""), std::vector<std::string>{});
  EXPECT_EQ(app::SplitAddresses(" https://a , ,http://b,"), (std::vector<std::string>{"https://a", "http://b"}));
}

}  // namespace
