#pragma once
// An ad network under the test's control: each format fills, answers "no fill", fails or holds its answer
// until the test gives it; a shown ad stays on screen until the test opens, pays, rewards, closes or fails
// it, as often as it likes (a faulty network fires a handler twice, a reward after the close...).
#include <map>
#include <string>
#include <vector>

#include "monetization/AdSdk.h"

class ScriptedAdSdk : public AdSdk {
 public:
  enum class Mode { Fill, NoFill, Fail, Hold };

  struct Request {
    AdFormat format;
    std::string unit;
    double at;  // the test's clock when it was made
  };
  struct Shown {
    AdFormat format;
    std::string placement;
    AdShowHandlers handlers;
  };

  std::map<AdFormat, Mode> modes;  // Fill when not set
  std::string failCode = "3";
  bool answerTwice = false;  // every answer given twice
  std::function<double()> clock = [] { return 0.0; };
  std::vector<Request> requests;
  std::vector<Shown> shows;
  std::map<AdFormat, bool> loaded;
  bool bannerVisible = false;

  void Load(AdFormat format, const std::string& unit, Answer answer) override {
    requests.push_back({format, unit, clock()});
    const Mode mode = modes.count(format) ? modes[format] : Mode::Fill;
    if (mode == Mode::Hold) {
      held_.push_back({format, std::move(answer)});
      return;
    }
    Give(format, answer, AnswerFor(mode));
  }
  bool IsReady(AdFormat format) override { return loaded[format]; }
  void Show(AdFormat format, const std::string& placement, AdShowHandlers handlers) override {
    if (!loaded[format]) {
      if (handlers.failedToShow) handlers.failedToShow("not_ready");
      return;
    }
    loaded[format] = false;
    shows.push_back({format, placement, std::move(handlers)});
  }
  void Discard(AdFormat format) override { loaded[format] = false; }
  void SetBannerVisible(bool visible) override { bannerVisible = visible; }

  // Answers the held requests (oldest first) with what the mode would have answered.
  void Release(Mode mode) {
    auto held = std::move(held_);
    held_.clear();
    for (auto& h : held) Give(h.format, h.answer, AnswerFor(mode));
  }
  std::size_t HeldCount() const { return held_.size(); }
  // Makes an ad of that format ready without a request, as a network that loads by itself.
  void Ready(AdFormat format) { loaded[format] = true; }

  int RequestsOf(AdFormat format) const {
    int n = 0;
    for (const auto& r : requests) n += r.format == format;
    return n;
  }
  std::vector<Request> RequestsFor(AdFormat format) const {
    std::vector<Request> out;
    for (const auto& r : requests)
      if (r.format == format) out.push_back(r);
    return out;
  }
  AdShowHandlers& Last() { return shows.back().handlers; }

  // What a viewer does with the ad on screen.
  void Open() { Call(Last().opened); }
  void Close() { Call(Last().closed); }
  void Reward() { Call(Last().rewardEarned); }
  void Click() { Call(Last().clicked); }
  void FailShow(const std::string& code) {
    if (Last().failedToShow) Last().failedToShow(code);
  }
  void Paid(double value) {
    if (Last().paid) Last().paid(value, "USD");
  }
  void Impression(const AdImpression& impression) {
    if (Last().impression) Last().impression(impression);
  }
  void WatchToTheEnd() {
    Open();
    Reward();
    Close();
  }

 private:
  struct Held {
    AdFormat format;
    Answer answer;
  };
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
  AdLoadAnswer AnswerFor(Mode mode) const {
    switch (mode) {
      case Mode::Fill: return AdLoadAnswer::Filled();
      case Mode::Fail: return AdLoadAnswer::Failed(failCode);
      default: return AdLoadAnswer::NoFill();
    }
  }
  void Give(AdFormat format, const Answer& answer, const AdLoadAnswer& result) {
    if (result.IsFilled()) loaded[format] = true;
    if (!answer) return;
    answer(result);
    if (answerTwice) answer(result);
  }
  std::vector<Held> held_;
};
