#pragma once
// Which outside addresses the kit's time service and connectivity checker may ask, decided once at start from
// the launch's settings. With the game's own services set, both ask them (the time from the "Date" header of
// their remote configuration), so a run pointed at a local server never leaves the machine. With outside
// contact off, neither asks anything. Otherwise the time hosts and the probe are the stored or given ones, or
// the built-in lists.
#include <array>
#include <string>
#include <vector>

struct ServicesSettings;

namespace app {

struct OutsideContact {
  bool isTimeOnline = false;
  std::array<std::string, 5> timeUrls;
  std::string probeUrl;
};

// isRealWeb: the run has a web client that reaches the network (not the headless offline one).
OutsideContact ChooseOutsideContact(const ServicesSettings* settings, bool isRealWeb);

// "a,b,c" as its non-empty parts (the stored time hosts).
std::vector<std::string> SplitAddresses(const std::string& list);

}  // namespace app
