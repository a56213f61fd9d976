/*
 * Chooses which app and which of its contents each of three channels (icons, videos, banners)
 * promotes, and downloads those contents. SetUp reads the flags and lists from the remote values,
 * then SetUpChannel restores the stored choice or makes a first one; a new day or a click moves it
 * on, and each move is stored again. Downloads share one queue: StartDownload adds an entry,
 * Update takes out those that are ready, and Finish calls back. Callbacks therefore come from
 * Update, not from within the call that asked.
 */
#include "monetization/CrossPromotionManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/web/Web.h"
#include "kit/MyTime.h"
#include "monetization/RemoteConfig.h"
#include "monetization/UrlOpener.h"

namespace Mossgate::CrossPromotion {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

// Absent texts are written as null, which FromJson reads back as absent.
std::string CrossPromotionManager::CrossInfo::ToJson() const {
  nlohmann::ordered_json out;
  out["crossApp"] = crossApp ? nlohmann::ordered_json(*crossApp) : nlohmann::ordered_json(nullptr);
  out["indexContent"] = indexContent;
  out["indexCross"] = indexCross;
  out["contentUrl"] = contentUrl ? nlohmann::ordered_json(*contentUrl) : nlohmann::ordered_json(nullptr);
  out["countCross"] = countCross;
  out["countContent"] = countContent;
  return out.dump();
}

// Reads a stored choice completely or not at all. The two texts may be missing or null, but one of
// another type refuses the whole; the four numbers must all be there.
std::optional<CrossPromotionManager::CrossInfo> CrossPromotionManager::CrossInfo::FromJson(const std::string& text) {
  const auto in = nlohmann::json::parse(text, nullptr, false);
  if (!in.is_object()) return std::nullopt;
  CrossInfo info;
  const auto text_of = [&](const char* name, std::optional<std::string>& field) {
    const auto it = in.find(name);
    if (it == in.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
  };
  const auto whole = [&](const char* name, int& field) {
    const auto it = in.find(name);
    if (it == in.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    // Refusing negative values here is what lets a stored index be used on a list after checking
    // only its upper end.
    if (value < 0 || value > 1'000'000) return false;
    field = static_cast<int>(value);
    return true;
  };
  if (!text_of("crossApp", info.crossApp) || !text_of("contentUrl", info.contentUrl) ||
      !whole("indexContent", info.indexContent) || !whole("indexCross", info.indexCross) ||
      !whole("countCross", info.countCross) || !whole("countContent", info.countContent))
    return std::nullopt;
  return info;
}

void CrossPromotionManager::Awake() {
  if (!ClaimInstance()) return;
}

void CrossPromotionManager::OnDestroy() { ReleaseInstance(); }

RemoteConfigValue CrossPromotionManager::Remote(const std::string& key) const {
  if (remoteValue) return remoteValue(key);
  return RemoteConfig::instance ? RemoteConfig::instance->GetValue(key) : RemoteConfigValue();
}

void CrossPromotionManager::SetUp(const std::string& platform) {
  // Whether this is a new day is known once the time service has started; the remote values may come first.
  if (!isFirstLoginNewDay && Mossgate::MyTime::instance && !Mossgate::MyTime::instance->isDoneStart) {
    // Only one platform is remembered, so another call made while waiting replaces it.
    pendingSetUp_ = platform;
    return;
  }
  pendingSetUp_.reset();
  const bool newDay = isFirstLoginNewDay
                          ? isFirstLoginNewDay()
                          : (Mossgate::MyTime::instance && Mossgate::MyTime::instance->isFirstLoginNewDay);
  // A value with no boolean reading counts as off, so a feature stays off until the remote values
  // turn it on.
  const auto flag = [&](const char* key) { return Remote(platform + key).BooleanValue().value_or(false); };
  EnableCrossPromotion = flag("enableCrossPromotion");
  EnableIconOnMenu = flag("menuShowIcon");
  EnableIconOnEndgame = flag("endgameShowIcon");
  EnableVideoOnStart = flag("startShowVideo");
  EnableVideoOnEndgame = flag("endgameShowVideo");
  EnableBannerOnSetting = flag("settingShowBanner");
  EnableBannerOnEndGame = flag("endgameShowBanner");

  SetUpChannel(CrossIcons, CurrentCrossIconInfo, kIconKey, "iconUrls", platform, newDay);
  FetchIconPicture();
  SetUpChannel(CrossVideos, CurrentCrossVideoInfo, kVideoKey, "videoUrls", platform, newDay);
  SetUpChannel(CrossBanners, CurrentCrossBannerInfo, kBannerKey, "bannerUrls", platform, newDay);
  FetchBannerPicture();
  // Counts the runs that got through; a call that was put off returned earlier and is not counted.
  ++setUpRuns_;
}

void CrossPromotionManager::FetchIconPicture() {
  // Detaches the earlier request first, so an old picture that arrives late cannot replace the
  // newer one. The picture and its counter change only when a decoded picture comes in.
  StopDownload(iconDownload_);
  iconDownload_ = GetImage(GetIconURL(), [this](Mossgate::Picture picture) {
    appIcon = std::move(picture);
    ++iconArrivals_;
  });
}

void CrossPromotionManager::FetchBannerPicture() {
  StopDownload(bannerDownload_);
  bannerDownload_ = GetImage(GetBannerURL(), [this](Mossgate::Picture picture) {
    appBanner = std::move(picture);
    ++bannerArrivals_;
  });
}

// Fills one channel's list and settles its current choice. A stored choice wins if it still fits
// the list; without one, the first app's first content is taken and stored.
void CrossPromotionManager::SetUpChannel(CrossPromotionList& list, CrossInfo& info, const char* key,
                                         const std::string& remoteKey, const std::string& platform, bool newDay) {
  const RemoteConfigValue value = Remote(platform + remoteKey);
  std::string problem;
  if (const auto text = value.StringValue()) list = CrossPromotionList::Parse(*text, baseUrl, problem);
  else {
    // A missing value empties the list without a log line; one that is present but no text is
    // reported.
    list = {};
    if (value.IsPresent()) problem = "not a text";
  }
  if (!problem.empty()) engine::Log::Warning("CrossPromotion: " + remoteKey + ": " + problem);

  if (const auto stored = Load(key)) {
    info = *stored;
    // A stored choice the lists no longer hold starts over at the first app; one that still fits is used as it is.
    const int at = info.crossApp ? list.IndexOf(*info.crossApp) : -1;
    // An index of 2 no longer fits an app that now has two contents. The test of at comes first
    // because -1 must not index the list.
    if (!list.IsEmpty() && (at < 0 || info.indexContent >= static_cast<int>(list.Apps()[at].contents.size()))) {
      engine::Log::Info(std::string("CrossPromotion: the stored ") + key + " is not in the list, starting over");
      info = {};
      // MakeCurrent leaves countCross alone, so it is set here, after the reset.
      info.countCross = list.Count();
      MakeCurrent(info, list, 0);
      Store(info, key);
    } else if (newDay) {
      // Only a choice that was kept moves on; one that has just started over stays at the first
      // app for this day.
      NextByDay(info, list, key);
    }
    return;
  }
  info = {};
  // Nothing is stored for an empty list, so the first list that does arrive begins at its first
  // app.
  if (list.IsEmpty()) return;
  info.countCross = list.Count();
  MakeCurrent(info, list, 0);
  Store(info, key);
}

// Points the choice at an app's first content, or clears it when the index is outside the list. It
// neither sets countCross nor stores anything; both are left to the caller.
void CrossPromotionManager::MakeCurrent(CrossInfo& info, const CrossPromotionList& list, int indexCross) {
  info.indexContent = 0;
  info.indexCross = indexCross;
  if (indexCross < 0 || indexCross >= list.Count()) {
    info.crossApp.reset();
    info.contentUrl.reset();
    info.countContent = 0;
    return;
  }
  const auto& app = list.Apps()[indexCross];
  info.crossApp = app.id;
  // front() needs at least one address, which Parse ensures by dropping apps without any.
  info.contentUrl = app.contents.front();
  info.countContent = static_cast<int>(app.contents.size());
}

// Goes through the current app's contents before changing the app: with three contents the days
// show 0, 1 and 2, then the next app's first one.
void CrossPromotionManager::NextByDay(CrossInfo& info, const CrossPromotionList& list, const char* key) {
  if (info.indexContent + 1 < info.countContent) {
    const int at = info.crossApp ? list.IndexOf(*info.crossApp) : -1;
    // The stored count may be older than the list, so the step must also fit the contents the app
    // has now.
    if (at >= 0 && info.indexContent + 1 < static_cast<int>(list.Apps()[at].contents.size())) {
      ++info.indexContent;
      info.contentUrl = list.Apps()[at].contents[info.indexContent];
      Store(info, key);
      return;
    }
  }
  NextByClick(info, list, key);
}

void CrossPromotionManager::NextByClick(CrossInfo& info, const CrossPromotionList& list, const char* key) {
  if (list.IsEmpty()) return;
  // countCross is kept from the first choice; the list may have shrunk since, so the step also stays inside it.
  int next = info.indexCross + 1;
  // Wraps to the first app: from index 2 with a stored count of 5 and a list cut to 3, the next
  // would be 3, so it becomes 0.
  if (next >= info.countCross || next >= list.Count()) next = 0;
  MakeCurrent(info, list, next);
  Store(info, key);
}

void CrossPromotionManager::Store(const CrossInfo& info, const char* key) {
  // Without a preference store the choice still holds for this run, as the caller's info is
  // already changed.
  if (auto* store = GetEngine().GetService<engine::PreferenceStore>()) store->SetString(key, info.ToJson());
}

// No preference store, no such key and a damaged text all give nullopt, so SetUpChannel treats
// each as a first choice.
std::optional<CrossPromotionManager::CrossInfo> CrossPromotionManager::Load(const char* key) const {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store || !store->HasKey(key)) return std::nullopt;
  auto info = CrossInfo::FromJson(store->GetString(key));
  if (!info) engine::Log::Warning(std::string("CrossPromotion: the stored ") + key + " is damaged, chosen afresh");
  return info;
}

std::string CrossPromotionManager::GetCurrentUrlStoreCrossAppByVideo() const {
  const std::string id = GetCurrentCrossAppByVideo();
  // Also refuses the empty id, so the caller gets an empty text instead of a store page for no
  // app.
  if (!CrossPromotionList::IsApplicationId(id)) return {};
  return storeDetailsPage + "?id=" + id;
}

std::optional<std::string> CrossPromotionManager::GetKey(const CrossPromotionList& keys, int index) {
  if (index < 0 || index >= keys.Count()) return std::nullopt;
  return keys.Apps()[index].id;
}

bool CrossPromotionManager::CheckAppInstallation(const std::string& bundleId) const {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store) return false;
  std::stringstream names(store->GetString(kInstalledAppsKey));
  // The names are separated by commas and may have spaces around them: "a.b, c.d" matches "c.d". A
  // piece of spaces only becomes empty and is passed over.
  for (std::string name; std::getline(names, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty() && name == bundleId) return true;
  }
  return false;
}

// Makes the first video app that is not installed the current one and returns false. True means
// that there was none to choose, which includes an empty list.
bool CrossPromotionManager::CheckAppDontInstall() {
  for (int i = 0; i < CrossVideos.Count(); ++i) {
    if (CheckAppInstallation(CrossVideos.Apps()[i].id)) continue;
    MakeCurrent(CurrentCrossVideoInfo, CrossVideos, i);
    Store(CurrentCrossVideoInfo, kVideoKey);
    return false;
  }
  return true;
}

// Made on first use, with the folder and cap as they are then; changing those settings later has
// no effect on it.
CreativeCache& CrossPromotionManager::Cache() {
  if (!cache_) {
    std::filesystem::path folder = cacheFolder;
    if (folder.empty()) {
      auto* store = GetEngine().GetService<engine::PreferenceStore>();
      // Next to the preference file when that is kept on disk, else in the system's temporary
      // folder; both end in "promotion".
      folder = (store && store->IsPersistent() ? store->GetFile().parent_path()
                                               : std::filesystem::temp_directory_path() / "splorna") /
               "promotion";
    }
    cache_ = std::make_unique<CreativeCache>(CreativeCache::Options{folder, cacheCapBytes});
  }
  return *cache_;
}

CrossPromotionManager::Handle CrossPromotionManager::GetImage(const std::string& url,
                                                              std::function<void(Mossgate::Picture)> callback) {
  // Having no picture to show is normal, so it returns here without the warning StartDownload
  // would log.
  if (url.empty()) return 0;
  return StartDownload(url, true, [url, callback = std::move(callback)](std::optional<std::string> bytes) {
    // A failed download was logged in Finish; the caller's callback runs only with a decoded
    // picture.
    if (!bytes) return;
    auto picture = Mossgate::Picture::Decode(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    if (!picture) {
      engine::Log::Warning("CrossPromotion: not a picture: " + url);
      return;
    }
    if (callback) callback(std::move(*picture));
  });
}

// The text is not kept on disk, so its address needs no known file ending.
CrossPromotionManager::Handle CrossPromotionManager::GetText(const std::string& url,
                                                             std::function<void(std::string)> callback) {
  return StartDownload(url, false, [callback = std::move(callback)](std::optional<std::string> bytes) {
    if (bytes && callback) callback(std::move(*bytes));
  });
}

CrossPromotionManager::Handle CrossPromotionManager::GetVideo(const std::string& url,
                                                              std::function<void(std::filesystem::path)> callback) {
  // The cached file's name is made from the address (CreativeCache), never taken from it.
  return StartDownload(url, true, [this, url, callback = std::move(callback)](std::optional<std::string> bytes) {
    if (!bytes) return;
    // The bytes only tell that the download worked; the callback gets the path of the cached file.
    if (auto file = Cache().Find(url); file && callback) callback(*file);
  });
}

// Queues a download and returns its handle, or 0 when it is refused or there is no web client;
// after a 0, done is not called.
CrossPromotionManager::Handle CrossPromotionManager::StartDownload(
    const std::string& url, bool keep, std::function<void(std::optional<std::string>)> done) {
  const Handle handle = nextHandle_++;
  Download download{handle, url, nullptr, 0.0, keep, std::move(done)};
  auto* web = GetEngine().GetService<engine::WebClient>();
  // A download to be kept needs a cache name, so an address without one is refused before any
  // request is made.
  if (!IsWebAddress(url) || (keep && !CreativeCache::FileNameFor(url))) {
    engine::Log::Warning("CrossPromotion: refused to download " + url.substr(0, 200));
    return 0;
  }
  // Kept files answer at once (on the next Update, as a download would); a request for an address already
  // being fetched waits for that one instead of asking again.
  const bool cached = keep && Cache().Find(url).has_value();
  const bool inFlight =
      std::any_of(downloads_.begin(), downloads_.end(), [&](const Download& d) { return d.url == url && d.request; });
  // An entry that is cached or waits for another request goes into the queue with a null request.
  // Update and Finish tell it from a real request by that.
  if (!cached && !inFlight) {
    if (!web) {
      engine::Log::Warning("CrossPromotion: no web client for " + url);
      return 0;
    }
    download.request = web->Get(url);
    download.deadline = GetEngine().GetTime().GetWallClockSeconds() + kDownloadTimeoutSeconds;
    ++requestsMade_;
  }
  downloads_.push_back(std::move(download));
  return handle;
}

void CrossPromotionManager::StopDownload(Handle handle) {
  if (handle == 0) return;
  // The entry stays in the queue and only loses its callback, so the transfer runs on.
  for (auto& d : downloads_)
    if (d.handle == handle) d.done = nullptr;  // its answer is still kept, for the next asker
}

void CrossPromotionManager::Update() {
  if (pendingSetUp_ && (!Mossgate::MyTime::instance || Mossgate::MyTime::instance->isDoneStart)) SetUp(*pendingSetUp_);
  const double now = GetEngine().GetTime().GetWallClockSeconds();
  // Requests first, so a waiter on the same address finds the file kept in this same pass.
  std::vector<Download> ready;
  for (auto it = downloads_.begin(); it != downloads_.end();) {
    // A request stays until it is done or its deadline passes; an overdue one leaves the queue
    // unfinished, and Finish reports it.
    if (it->request && !it->request->IsDone() && now < it->deadline) {
      ++it;
      continue;
    }
    const bool waitsForAnother =
        !it->request && std::any_of(downloads_.begin(), downloads_.end(),
                                    [&](const Download& d) { return d.url == it->url && d.request; });
    if (waitsForAnother) {
      ++it;
      continue;
    }
    // Taken out before any callback runs, because a callback may start a download, and adding to
    // the vector would invalidate this loop's iterator.
    ready.push_back(std::move(*it));
    it = downloads_.erase(it);
  }
  // The order within each group is kept: cached A, request B, waiter B becomes request B, cached
  // A, waiter B.
  std::stable_partition(ready.begin(), ready.end(), [](const Download& d) { return d.request != nullptr; });
  for (auto& d : ready) Finish(d);
}

// Collects the bytes, or nothing on failure, and calls back in both cases, so the wrappers above
// decide what a failure means to their callers.
void CrossPromotionManager::Finish(Download& d) {
  std::optional<std::string> bytes;
  if (d.request) {
    if (!d.request->IsDone()) engine::Log::Warning("CrossPromotion: no answer in time from " + d.url);
    else if (d.request->HasError())
      engine::Log::Warning("CrossPromotion: " + d.request->GetError() + " (" + d.url + ")");
    else if (d.request->GetResponseCode() != 200)
      engine::Log::Warning("CrossPromotion: answer " + std::to_string(d.request->GetResponseCode()) + " for " + d.url);
    else {
      const auto& body = d.request->GetBytes();
      bytes.emplace(body.begin(), body.end());
      // A kept download that could not be stored counts as failed, even though its bytes arrived,
      // because GetVideo hands out the file and not the bytes.
      if (d.keep && !Cache().Store(d.url, *bytes)) bytes.reset();  // the cache said why
    }
  } else {
    // Without a request of its own the entry depends on the cache; no file there means that the
    // download it waited for kept nothing, or that the file has gone since.
    const auto file = Cache().Find(d.url);
    if (file) bytes = ReadFile(*file);
    if (!bytes) engine::Log::Warning("CrossPromotion: the download of " + d.url + " failed");
  }
  // Empty after StopDownload; by now the file has been stored all the same.
  if (d.done) d.done(std::move(bytes));
}

}  // namespace Mossgate::CrossPromotion
