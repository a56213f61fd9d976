/*
 * Turns the remote JSON text into a bounded list of apps with their content addresses. Parse drops
 * a bad entry and goes on with the next, gathering the reasons in one text; only an overlong text
 * or one that is no JSON object gives an empty list at once. Code using the result may rely on
 * each app having at least one address.
 */
#include "monetization/CrossPromotionList.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "monetization/CreativeCache.h"
#include "monetization/UrlOpener.h"

namespace {

std::string Resolve(const std::string& address, const std::string& base) {
  if (address.starts_with("/") && !address.starts_with("//") && !base.empty()) {
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    return joined + address;
  }
  return address;
}

void Note(std::string& problem, const std::string& what) {
  if (problem.size() > 300) return;  // one log line, not a page
  problem += problem.empty() ? what : "; " + what;
}

}  // namespace

bool CrossPromotionList::IsApplicationId(std::string_view id) {
  if (id.empty() || id.size() > kMaxId) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
  return true;
}

CrossPromotionList CrossPromotionList::Parse(std::string_view text, const std::string& base, std::string& problem) {
  problem.clear();
  CrossPromotionList list;
  if (text.size() > kMaxText) {
    problem = "list too long (" + std::to_string(text.size()) + " bytes)";
    return list;
  }
  // ordered_json keeps the members in the order written: the order the apps are promoted in.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  // Parsing without exceptions gives a discarded value for malformed text, which is no object
  // either, so both cases end here.
  if (!document.is_object()) {
    problem = "not an object of app ids to address lists";
    return list;
  }
  for (const auto& [id, addresses] : document.items()) {
    if (list.apps_.size() >= kMaxApps) {
      Note(problem, "more than " + std::to_string(kMaxApps) + " apps, the rest ignored");
      break;
    }
    if (!IsApplicationId(id)) {
      Note(problem, "not an application id, ignored");
      continue;
    }
    if (list.IndexOf(id) >= 0) continue;  // the parser keeps one member per name already; belt and braces
    if (!addresses.is_array()) {
      Note(problem, id + ": not a list of addresses");
      continue;
    }
    App app{id, {}};
    for (const auto& entry : addresses) {
      if (app.contents.size() >= kMaxContents) break;
      const std::string address = entry.is_string() ? Resolve(entry.get<std::string>(), base) : std::string();
      // The cache's length limit applies here too, because a longer address could get no file name
      // there.
      if (!entry.is_string() || address.size() > CreativeCache::kMaxAddress || !IsWebAddress(address)) {
        Note(problem, id + ": not an http or https address, ignored");
        continue;
      }
      app.contents.push_back(address);
    }
    // Keeps contents non-empty, which CrossPromotionManager relies on when it takes an app's first
    // address.
    if (app.contents.empty()) {
      Note(problem, id + ": no address, app ignored");
      continue;
    }
    list.apps_.push_back(std::move(app));
  }
  return list;
}

int CrossPromotionList::IndexOf(const std::string& id) const {
  for (std::size_t i = 0; i < apps_.size(); ++i)
    if (apps_[i].id == id) return static_cast<int>(i);
  return -1;
}
