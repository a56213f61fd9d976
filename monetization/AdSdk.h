#pragma once
// What an ad controller asks of the network that serves its ads (on a phone, the vendor's SDK): load an ad of
// a format for an ad unit and hear how the request was answered (filled, no fill, failed), ask whether one is
// loaded, show it and hear what happened on screen. The controllers keep all the rules (tiers, retries,
// revenue, the app-open gates); a network only serves.
//
// Every answer and handler runs on the main thread, possibly inside the call that caused it. A network may be
// faulty (a handler twice, a reward after the close, an answer that never comes): the controllers guard.
#include <functional>
#include <optional>
#include <string>

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };

struct AdLoadAnswer {
  enum class Result { Filled, NoFill, Failed };
  Result result = Result::NoFill;
  std::string error;  // the network's code or message; "no_fill" for an unfilled request

  bool IsFilled() const { return result == Result::Filled; }
  static AdLoadAnswer Filled() { return {Result::Filled, {}}; }
  static AdLoadAnswer NoFill() { return {Result::NoFill, "no_fill"}; }
  static AdLoadAnswer Failed(std::string error) { return {Result::Failed, std::move(error)}; }
};

// One impression as the network reports it (revenue in USD when known).
struct AdImpression {
  std::string adNetwork;
  std::string adUnit;
  std::optional<double> revenue;
};

// What a shown ad reports. Unset handlers are skipped.
struct AdShowHandlers {
  std::function<void()> opened;
  std::function<void()> clicked;
  std::function<void()> rewardEarned;  // rewarded only: watched to the end
  std::function<void()> closed;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void(double value, const std::string& currency)> paid;
  std::function<void(const AdImpression&)> impression;
};

class AdSdk {
 public:
  using Answer = std::function<void(const AdLoadAnswer&)>;

  virtual ~AdSdk() = default;

  virtual void Load(AdFormat format, const std::string& unitId, Answer answer) = 0;
  virtual bool IsReady(AdFormat format) = 0;
  // Shows the loaded ad of that format; without one it reports failedToShow.
  virtual void Show(AdFormat format, const std::string& placement, AdShowHandlers handlers) = 0;
  // Forgets a loaded ad of that format.
  virtual void Discard(AdFormat format) {}
  // The loaded banner along the bottom edge, shown or hidden.
  virtual void SetBannerVisible(bool visible) {}
};
