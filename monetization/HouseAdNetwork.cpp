/*
 * Serves full-screen and banner ads out of an in-memory inventory, draws them with the engine's
 * own UI objects and tells an ad server what was seen. Load copies a creative into one slot per
 * format, and Show moves that slot into showing_, builds the screen and calls the handlers. From
 * then on Update drives everything: it sends queued reports, takes in a newly downloaded
 * inventory, advances the video, decides whether a reward is due and refreshes the captions.
 * Finish is the way out, and there the reward and closed handlers run. Since slots and showing_
 * hold copies, the inventory can be replaced at any moment without touching a loaded or visible
 * ad.
 */
#include "monetization/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "engine/web/Web.h"
#include "engine/prefs/Prefs.h"
#include "monetization/HouseAdDownloads.h"
#include "monetization/HouseAdVideo.h"

#include <nlohmann/json.hpp>

namespace {

using engine::GameObject;
using engine::UiAnchor;
using engine::UiColor;

constexpr UiColor kWhite{1.f, 1.f, 1.f, 1.f};
constexpr UiColor kInk{0.05f, 0.08f, 0.12f, 1.f};
constexpr UiColor kMark{1.f, 0.84f, 0.2f, 1.f};
constexpr UiColor kShade{0.08f, 0.11f, 0.16f, 1.f};  // opaque: a child takes its parent's alpha
constexpr UiColor kAction{0.30f, 0.72f, 0.35f, 1.f};

GameObject& Child(GameObject& parent, const std::string& name, glm::vec2 at) {
  GameObject& go = parent.GetScene().CreateObject(name, &parent.GetTransform());
  go.GetTransform().SetLocalPosition({at, 0.f});
  return go;
}

// Adds the rectangle as a new child object and returns the component, so callers can still anchor
// it or hang further children on its object. The position is relative to the parent.
engine::ColorRect& Rect(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, UiColor color,
                        float radius = 0.f) {
  auto& rect = Child(parent, name, at).AddComponent<engine::ColorRect>();
  rect.SetSize(size);
  rect.SetColor(color);
  rect.SetCornerRadius(radius);
  return rect;
}

engine::Label& Text(GameObject& parent, const std::string& name, glm::vec2 at, float size, UiColor color,
                    const std::string& text) {
  auto& label = Child(parent, name, at).AddComponent<engine::Label>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetText(text);
  // Large text gets the thicker outline: the 48 unit title takes 3, the 26 unit line below it 1.5.
  label.SetOutline(kInk, size > 30.f ? 3.f : 1.5f);
  return label;
}

engine::Button& Press(engine::ColorRect& face, std::function<void()> onClick) {
  face.GetGameObject().AddComponent<engine::TouchArea>();
  auto& button = face.GetGameObject().AddComponent<engine::Button>();
  button.SetHoverScale(1.04f);
  button.OnClick().Add(std::move(onClick));
  return button;
}

// The "Ad" mark every ad carries, at its top-left corner.
void AdMark(GameObject& parent, glm::vec2 at, float height) {
  // All measures follow from the height: 40 gives a mark 64 wide with a corner radius of 10 and
  // text of 24.8.
  auto& mark = Rect(parent, "AdMark", at, {height * 1.6f, height}, kMark, height * 0.25f);
  auto& words = Text(mark.GetGameObject(), "Caption", {0.f, 0.f}, height * 0.62f, kInk, "Ad");
  words.SetOutline(kMark, 0.f);
}

UiColor Hue(const HouseAdCreative& c, float scale = 1.f) {
  // The scale darkens the creative's hue for backgrounds, for example a blue of 0.8 at scale 0.55
  // becomes 0.44. Clamping keeps each channel in 0 to 1, and alpha stays 1 so the game does not
  // show through.
  return {std::clamp(c.hue[0] * scale, 0.f, 1.f), std::clamp(c.hue[1] * scale, 0.f, 1.f),
          std::clamp(c.hue[2] * scale, 0.f, 1.f), 1.f};
}

}  // namespace

void HouseAdNetwork::Awake() {
  // A second instance stops here and gets no run id; Start and Update test IsInstance for the same
  // reason.
  if (!ClaimInstance()) return;
  // This run's part of every showing's id (the seeded generator: the same run gives the same ids).
  static const char* kHex = "0123456789abcdef";
  // Sixteen hex digits; the index has to stay within 0 to 15. Show appends "-1", "-2" and so on,
  // which keeps the showings of one run apart.
  for (int i = 0; i < 16; ++i) runId_ += kHex[GetEngine().GetRandom().Range(0, 16)];
}

void HouseAdNetwork::Start() {
  // The address is read only here, so it has to be set before Start runs. Without it downloads_
  // stays null and the inventory is left as it is.
  if (!IsInstance() || inventoryUrl.empty()) return;
  const auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store || !store->IsPersistent()) {
    engine::Log::Warning("house ads: no data folder to keep creatives in, the bundled inventory stays");
    return;
  }
  // Creatives are kept in a folder beside the preference file, which is why a store that is not
  // persistent was turned away above.
  downloads_ = std::make_shared<HouseAdDownloads>(
      inventoryUrl, CreativeCache({store->GetFile().parent_path() / "creatives", CreativeCache::Options{}.capBytes}));
  // A kept inventory replaces the current one. LoadBundledInventory also assigns without asking,
  // so calling it after this point would put the bundled creatives back over the kept ones.
  if (auto kept = downloads_->CachedInventory()) inventory = std::move(*kept);
}

void HouseAdNetwork::OnDestroy() { ReleaseInstance(); }

// Real time, so countdowns and videos go on while the game's time scale is zero.
double HouseAdNetwork::Now() { return GetEngine().GetTime().GetRealtimeSinceStartup(); }

void HouseAdNetwork::LoadBundledInventory() {
  const auto* resources = GetEngine().GetService<engine::Resources>();
  const auto text = resources ? resources->LoadText("house-ads.json") : std::nullopt;
  if (!text) {
    engine::Log::Error("house ads: no bundled inventory (house-ads.json); every request answers no fill");
    return;
  }
  std::string error;
  inventory = HouseAdInventory::Parse(*text, &error);
  if (!error.empty()) engine::Log::Error("house ads: bundled inventory refused: " + error);
}

// ---- What the controllers ask -----------------------------------------------------------------------------

const HouseAdCreative* HouseAdNetwork::PickFor(AdFormat format) {
  // Without personalised-ads consent the choice goes by what is played now (site, mode) and nothing stored.
  const int site = currentSite ? currentSite() : -1;
  const std::string mode = currentMode ? currentMode() : std::string();
  // The turn is shared by all formats and moves on with each request, even one that finds nothing,
  // so repeated requests go round the suitable creatives.
  return inventory.Pick(format, site, mode, turn_++);
}

// Answers before returning, so the caller's handler runs inside this call. The slot is written
// first, which lets that handler call IsReady or Show at once. No fill also clears what an earlier
// Load left there.
void HouseAdNetwork::Load(AdFormat format, const std::string&, Answer answer) {
  const HouseAdCreative* creative = PickFor(format);
  if (creative) loaded_[format] = *creative;
  else loaded_[format].reset();
  if (!answer) return;
  answer(creative ? AdLoadAnswer::Filled() : AdLoadAnswer::NoFill());
}

// Not a plain query: for an empty rewarded slot it picks a creative, fills the slot and uses up a
// turn. A full-screen format is not ready while another ad is up, but a banner may be.
bool HouseAdNetwork::IsReady(AdFormat format) {
  if (format == AdFormat::Rewarded && !loaded_[format]) {
    // Rewarded videos keep themselves loaded, as a mediation network's do.
    if (const HouseAdCreative* creative = PickFor(format)) loaded_[format] = *creative;
  }
  return loaded_[format].has_value() && !(showing_ && format != AdFormat::Banner);
}

void HouseAdNetwork::Discard(AdFormat format) { loaded_[format].reset(); }

void HouseAdNetwork::Show(AdFormat format, const std::string&, AdShowHandlers handlers) {
  // A banner takes no part in showing_, and its handlers are not called.
  if (format == AdFormat::Banner) {
    SetBannerVisible(true);
    return;
  }
  if (showing_ || !loaded_[format]) {
    if (handlers.failedToShow) handlers.failedToShow(showing_ ? "another_ad_on_screen" : "not_loaded");
    return;
  }
  // The slot is emptied once its creative is on screen, so one load pays for one showing. The
  // start time and the showing's id must be set before Report, Build and Refresh, which read them.
  showing_ = Showing{format, *loaded_[format], std::move(handlers)};
  loaded_[format].reset();
  showing_->shownAt = Now();
  showingId_ = runId_ + "-" + std::to_string(++showings_);
  Report("impression", showing_->creative.id);
  Build(*showing_);
  // Fills in the captions now, so the first frame does not show them empty.
  Refresh();
  if (showing_->handlers.opened) showing_->handlers.opened();
  // The opened handler may have closed the ad, so showing_ is tested again before it is used.
  if (showing_ && showing_->handlers.impression)
    showing_->handlers.impression({"house", showing_->creative.id, std::nullopt});
}

// ---- On screen --------------------------------------------------------------------------------------------

std::optional<AdFormat> HouseAdNetwork::ShowingFormat() const {
  return showing_ ? std::optional<AdFormat>(showing_->format) : std::nullopt;
}
const HouseAdCreative* HouseAdNetwork::ShowingCreative() const { return showing_ ? &showing_->creative : nullptr; }

bool HouseAdNetwork::IsClosable() const {
  if (!showing_) return false;
  const double shown = const_cast<HouseAdNetwork*>(this)->Now() - showing_->shownAt;
  // A rewarded ad can be left after one second whatever its length, since leaving early pays
  // nothing; other formats wait for the creative's own seconds.
  if (showing_->format == AdFormat::Rewarded) return shown >= kRewardCloseAfter;
  return shown >= showing_->creative.seconds;
}

bool HouseAdNetwork::TakesBackKey() const {
  // The frame number covers a reader that runs later in the frame than the close: showing_ is
  // already empty then, but the key press still counts as the ad's.
  return showing_.has_value() || closedFrame_ == GetEngine().GetTime().GetFrameCount();
}

void HouseAdNetwork::Build(Showing& show) {
  const HouseAdCreative& c = show.creative;
  GameObject& root = Child(GetGameObject(), "HouseAd", {0.f, 0.f});
  root.AddComponent<engine::Panel>().SetDepth(kDepth);
  show.root = &root;
  // The backdrop takes every touch, so nothing under the ad reacts while it shows.
  auto& backdrop = Rect(root, "Backdrop", {0.f, 0.f}, {1280.f, 720.f}, Hue(c, 0.55f));
  backdrop.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  backdrop.GetGameObject().AddComponent<engine::TouchArea>();
  GameObject& card = Rect(root, "Card", {0.f, 0.f}, {900.f, 560.f}, Hue(c), 36.f).GetGameObject();
  Rect(card, "Sea", {0.f, -200.f}, {900.f, 160.f}, Hue(c, 0.7f), 36.f);
  Text(card, "Title", {0.f, 200.f}, 48.f, kWhite, c.title);
  Text(card, "Line", {0.f, 140.f}, 26.f, kWhite, c.line);
  // StartVideo comes first because it can fail; the picture is then drawn as if no video had been
  // named. With a video picture_ stays empty, so Refresh has nothing to turn.
  if (show.format == AdFormat::Rewarded && StartVideo(show, card)) {
    // The video takes the picture's place.
  } else if (!c.sprite.empty()) {
    auto& picture = Child(card, "Picture", {0.f, -10.f}).AddComponent<engine::Sprite>();
    picture.SetSpriteName(c.sprite);
    picture.SetSize({150.f, 190.f});
    picture_ = &picture.GetGameObject();
  }
  // The button callbacks hold a Ref instead of a bare pointer and do nothing once it is empty.
  engine::Ref<HouseAdNetwork> self(this);
  auto& action = Rect(card, "AdOpen", {0.f, -215.f}, {300.f, 76.f}, kAction, 38.f);
  Press(action, [self] {
    if (self) self->ClickByViewer();
  });
  Text(action.GetGameObject(), "Caption", {0.f, 0.f}, 32.f, kWhite, "PLAY NOW");
  AdMark(root, {0.f, 0.f}, 40.f);
  // AdMark returns nothing, so the mark is fetched as the root's newest child. Adding another
  // child to the root between these two statements would pin the wrong object.
  root.GetTransform().GetChildren().back()->GetGameObject().GetComponent<engine::ColorRect>()->SetAnchor(
      UiAnchor::Pin(UiAnchor::Target::Canvas, {0.f, 1.f}, {52.f, -36.f}));
  auto& close = Rect(root, "AdClose", {0.f, 0.f}, {260.f, 64.f}, kShade, 32.f);
  close.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {1.f, 1.f}, {-150.f, -48.f}));
  Press(close, [self] {
    if (self) self->CloseByViewer();
  });
  closeButton_ = &close.GetGameObject();
  closeCaption_ = &Text(close.GetGameObject(), "Caption", {0.f, 0.f}, 26.f, kWhite, "");
  // The card reaches 280 below its centre, so -310 puts the countdown 30 units under its lower
  // edge.
  countdown_ = &Text(card, "Countdown", {0.f, 250.f - 560.f}, 24.f, kWhite, "");
}

bool HouseAdNetwork::StartVideo(Showing& show, GameObject& card) {
  const std::string& name = show.creative.video;
  if (name.empty()) return false;
  // Downloaded from the ad server first; a plain file name may also be one of the bundled videos.
  std::optional<std::filesystem::path> path = downloads_ ? downloads_->VideoFile(name) : std::nullopt;
  const auto* resources = GetEngine().GetService<engine::Resources>();
  const bool plainName = !name.starts_with("http://") && !name.starts_with("https://");
  // Only a plain name is looked up in the resources. An http address that has not been downloaded
  // yet is not streamed; the card takes its place.
  if (!path && plainName && resources) path = resources->Find(std::string(kVideoFolder) + "/" + name);
  if (!path) {
    engine::Log::Warning("house ads: no video " + name + " for " + show.creative.id + ", its card is shown");
    return false;
  }
  const engine::SourceId sound = videoSound ? videoSound() : 0;
  auto video = std::make_shared<HouseAdVideo>(GetEngine().GetService<engine::PictureStreams>(),
                                              GetEngine().GetService<engine::AudioMixer>(), sound);
  if (!video->Start(path->string())) return false;  // the player said why; the card is shown for its seconds
  // Stored only after a successful start, because an empty video is what tells Update to count the
  // creative's seconds instead.
  show.video = std::move(video);
  // The video's clock starts now; left at 0, the first UpdateVideo would jump forward by the whole
  // time since the game started.
  show.videoAt = Now();
  auto& screen = Child(card, "Video", {0.f, -20.f}).AddComponent<engine::Sprite>();
  // The sprite shows whatever HouseAdVideo publishes under this stream name, so both sides must
  // use the same constant.
  screen.SetSpriteName(HouseAdVideo::kStreamName);
  screen.SetSize({480.f, 270.f});
  return true;
}

const HouseAdVideo* HouseAdNetwork::ShowingVideo() const {
  return showing_ && showing_->video ? showing_->video.get() : nullptr;
}

// Advances the rewarded ad's video by the real time passed: it plays at its own pace whatever the game's
// time scale (paused under the ad). A video that breaks off leaves the ad on its seconds, as a card.
void HouseAdNetwork::UpdateVideo() {
  auto& video = showing_->video;
  if (!video) return;
  const double now = Now();
  video->Update(now - showing_->videoAt);
  showing_->videoAt = now;
  // The reward is only marked here; Finish pays it. A failed video is dropped, and Update then
  // goes by the seconds since the ad opened, time spent on the video included.
  if (video->HasEnded()) showing_->rewarded = true;
  if (video->HasFailed()) video.reset();
}

void HouseAdNetwork::Refresh() {
  if (!showing_) return;
  const double shown = Now() - showing_->shownAt;
  double left = std::max(0.0, static_cast<double>(showing_->creative.seconds) - shown);
  // While a video plays its own length counts, not the creative's seconds.
  if (const HouseAdVideo* video = showing_->video.get()) left = std::max(0.0, video->GetDuration() - video->GetTime());
  // Rounded up so that 0 is not shown early: with 2.6 seconds left the caption says 3.
  const int whole = static_cast<int>(std::ceil(left));
  std::string close, count;
  if (showing_->format == AdFormat::Rewarded) {
    if (showing_->rewarded) {
      close = "CLOSE  X";
      count = "Reward earned";
    } else {
      // An empty caption hides the close button, so a rewarded ad has none during its first
      // second.
      close = IsClosable() ? "SKIP: NO REWARD" : "";
      count = "Reward in " + std::to_string(whole) + " s";
    }
  } else {
    // Other formats show the button from the start with the seconds on it; pressing it early does
    // nothing, as CloseByViewer asks IsClosable.
    close = IsClosable() ? "CLOSE  X" : std::to_string(whole);
  }
  if (auto* label = closeCaption_.Get()) label->SetText(close);
  if (auto* label = countdown_.Get()) label->SetText(count);
  if (auto* button = closeButton_.Get()) button->SetActive(!close.empty());
  // The "video": the diver turns while it plays, so a frame of the ad is never the same as the last.
  if (showing_->format == AdFormat::Rewarded && !showing_->rewarded)
    if (auto* picture = picture_.Get())
      picture->GetTransform().SetLocalRotation(glm::angleAxis(static_cast<float>(shown * 2.0), glm::vec3(0, 0, 1)));
}

void HouseAdNetwork::Update() {
  if (!IsInstance()) return;
  // Comes before the test for a visible ad, so reports still go out after the ad has closed.
  SendReports();
  if (downloads_)
    if (auto served = downloads_->Update(GetEngine().GetService<engine::WebClient>())) {
      inventory = std::move(*served);
      engine::Log::Info("house ads: " + std::to_string(inventory.Creatives().size()) +
                        " creatives from the ad server");
    }
  if (!showing_) return;
  // The back key closes an ad once it is closable (BackKey leaves this press to the ad).
  if (GetEngine().GetInput().GetKeyDown(engine::Key::Escape)) {
    CloseByViewer();
    if (!showing_) return;
  }
  UpdateVideo();
  // Runs after UpdateVideo, so a video that failed in this frame is already gone and the card's
  // rule applies at once.
  if (!showing_->video && showing_->format == AdFormat::Rewarded && !showing_->rewarded &&
      Now() - showing_->shownAt >= showing_->creative.seconds) {
    showing_->rewarded = true;  // paid as the viewer leaves it, so the reward is not seen under the ad
  }
  Refresh();
}

void HouseAdNetwork::CloseByViewer() {
  if (!IsClosable()) return;
  Finish();
}

void HouseAdNetwork::ClickByViewer() {
  if (!showing_) return;
  if (showing_->handlers.clicked) showing_->handlers.clicked();
  Report("click", showing_->creative.id);
  engine::Log::Info("house ads: clicked " + showing_->creative.id + " (" + showing_->creative.target + ")");
}

void HouseAdNetwork::Finish() {
  if (!showing_) return;
  // The showing is moved out and all state cleared before any handler runs, so a handler may show
  // the next ad straight away; clearing the Refs later would wipe the ones that ad has just set.
  Showing ended = std::move(*showing_);
  showing_.reset();
  closedFrame_ = GetEngine().GetTime().GetFrameCount();
  countdown_ = nullptr;
  closeCaption_ = nullptr;
  closeButton_ = nullptr;
  picture_ = nullptr;
  if (ended.root) ended.root->GetScene().Destroy(*ended.root);
  // Queued before the handlers, because a Show called from one of them would change showingId_ and
  // credit the view to the wrong showing.
  if (ended.rewarded) Report("complete", ended.creative.id);
  if (ended.rewarded && ended.handlers.rewardEarned) ended.handlers.rewardEarned();
  if (ended.handlers.closed) ended.handlers.closed();
}

// ---- Reports to the ad server ----------------------------------------------------------------------------

void HouseAdNetwork::Report(const std::string& kind, const std::string& creative) {
  if (reportUrl.empty()) return;
  constexpr std::size_t kMaxQueued = 64;  // a server that never answers does not grow the queue
  // A full queue drops its oldest report to make room for the new one.
  if (reports_.size() >= kMaxQueued) reports_.pop_front();
  // The body is fixed now, with the id of the current showing, and each retry sends the same text.
  std::string body = nlohmann::json{{"id", showingId_}, {"kind", kind}, {"creative", creative}}.dump();
  reports_.push_back({std::move(body), 0, nullptr});
}

void HouseAdNetwork::SendReports() {
  if (reports_.empty()) return;
  auto* web = GetEngine().GetService<engine::WebClient>();
  // Without a web client the reports wait and no try is used up.
  if (!web) return;
  PendingReport& next = reports_.front();
  if (next.request && !next.request->IsDone()) return;  // one at a time, in order
  if (next.request) {
    // Whole-number division gives the class of the answer: 200 and 204 both yield 2, and 404
    // yields 4.
    const bool counted = !next.request->HasError() && next.request->GetResponseCode() / 100 == 2;
    const bool refused = next.request->GetResponseCode() / 100 == 4;  // sending it again would not help
    // Other failures, such as a 503, fall through and are posted again in the same call, until the
    // third try has failed as well.
    if (counted || refused || next.tries >= kReportTries) {
      if (!counted) engine::Log::Warning("house ads: a report was not counted: " + next.body);
      reports_.pop_front();
      // The reference to the front entry is dead after the pop, so the next report waits for the
      // next Update.
      return;
    }
  }
  ++next.tries;
  next.request = web->Post(reportUrl, next.body, "application/json");
}

// ---- Banner -----------------------------------------------------------------------------------------------

void HouseAdNetwork::SetBannerVisible(bool visible) {
  bannerWanted_ = visible;
  // Built on first use and only from a loaded creative. Hiding merely deactivates it, so the strip
  // keeps its creative when it is shown again, even if another has been loaded since.
  if (visible && !banner_ && loaded_[AdFormat::Banner]) BuildBanner();
  if (auto* banner = banner_.Get()) banner->SetActive(visible);
}

bool HouseAdNetwork::IsBannerShown() const {
  const auto* banner = banner_.Get();
  return banner && banner->IsActiveInHierarchy();
}

void HouseAdNetwork::BuildBanner() {
  // Needs a filled banner slot; SetBannerVisible checks that before calling.
  const HouseAdCreative& c = *loaded_[AdFormat::Banner];
  GameObject& root = Child(GetGameObject(), "HouseBanner", {0.f, 0.f});
  // One below the full-screen ads, so an ad opened over a banner covers it.
  root.AddComponent<engine::Panel>().SetDepth(kDepth - 1);
  // A strip along the bottom edge, lower than any button of the menus.
  auto& strip = Rect(root, "Strip", {0.f, 0.f}, {1280.f, kBannerHeight}, Hue(c, 0.8f));
  strip.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 0.f}, {0.f, kBannerHeight * 0.5f}));
  // Centred and far wider than the 1280 unit layout, so the strip still reaches both edges on a
  // very wide canvas.
  strip.SetSize({4000.f, kBannerHeight});
  Text(strip.GetGameObject(), "Caption", {0.f, 0.f}, 20.f, kWhite, c.title + "  -  " + c.line);
  AdMark(root, {0.f, 0.f}, kBannerHeight - 8.f);
  root.GetTransform().GetChildren().back()->GetGameObject().GetComponent<engine::ColorRect>()->SetAnchor(
      UiAnchor::Pin(UiAnchor::Target::Canvas, {0.f, 0.f}, {30.f, kBannerHeight * 0.5f}));
  banner_ = &root;
}
