#pragma once
// One channel of the cross promotion as the remote configuration serves it: a JSON object whose member names are
// the promoted apps' ids in promotion order and whose values are arrays of content addresses (pictures or
// videos). The member order is the order the apps follow each other, so it is kept as written.
//
// Whatever the text holds, what is kept is sound: plain application ids (letters, digits, dots, underscores),
// http or https addresses only (an address starting with "/" is taken below the services' base address), apps
// without a usable address dropped, and bounded counts and lengths. What was dropped is said in one problem text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CrossPromotionList {
 public:
  struct App {
    std::string id;
    std::vector<std::string> contents;
  };
  static constexpr std::size_t kMaxApps = 64;
  static constexpr std::size_t kMaxContents = 64;
  static constexpr std::size_t kMaxId = 200;
  static constexpr std::size_t kMaxText = 256u << 10;

  // base: where relative addresses are joined ("http://127.0.0.1:8765"); empty refuses them. problem: empty
  // when everything was kept, else what was wrong (for one log line).
  static CrossPromotionList Parse(std::string_view text, const std::string& base, std::string& problem);

  const std::vector<App>& Apps() const { return apps_; }
  bool IsEmpty() const { return apps_.empty(); }
  int Count() const { return static_cast<int>(apps_.size()); }
  // The app's position in promotion order, or -1.
  int IndexOf(const std::string& id) const;

  static bool IsApplicationId(std::string_view id);

 private:
  std::vector<App> apps_;
};
