// A cross-promotion channel list as a remote configuration may serve it: any bytes. Whatever was read, every app
// kept has a plain, unique application id and between one and the limit of http or https addresses, and there
// are never more apps than the limit.
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "monetization/CrossPromotionList.h"
#include "monetization/UrlOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  std::string problem;
  const CrossPromotionList list =
      CrossPromotionList::Parse(fuzz::Text(data, size), size % 2 ? "http://127.0.0.1:8765" : "", problem);
  if (list.Apps().size() > CrossPromotionList::kMaxApps) __builtin_trap();
  if (problem.size() > 1000) __builtin_trap();
  std::set<std::string> ids;
  for (const auto& app : list.Apps()) {
    if (!CrossPromotionList::IsApplicationId(app.id) || !ids.insert(app.id).second) __builtin_trap();
    if (app.contents.empty() || app.contents.size() > CrossPromotionList::kMaxContents) __builtin_trap();
    for (const auto& address : app.contents)
      if (!IsWebAddress(address)) __builtin_trap();
    if (list.IndexOf(app.id) < 0) __builtin_trap();
  }
  return 0;
}
