#include "monetization/HouseAdInventory.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace {

constexpr int kMaxDepth = 8;

std::optional<AdFormat> FormatNamed(const std::string& name) {
  if (name == "app-open") return AdFormat::AppOpen;
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  if (name == "banner") return AdFormat::Banner;
  return std::nullopt;
}

bool TextField(const nlohmann::json& item, const char* key, std::string& out, bool required) {
  const auto it = item.find(key);
  if (it == item.end()) return !required;
  if (!it->is_string()) return false;
  const std::string& text = it->get_ref<const std::string&>();
  if (text.size() > HouseAdInventory::kMaxText || (required && text.empty())) return false;
  // Drawn by the game's own font: printable text only.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return false;
  out = text;
  return true;
}

std::optional<HouseAdCreative> ReadCreative(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  HouseAdCreative c;
  if (!TextField(item, "id", c.id, true) || !TextField(item, "title", c.title, true) ||
      !TextField(item, "line", c.line, false) || !TextField(item, "sprite", c.sprite, false) ||
      !TextField(item, "target", c.target, false) || !TextField(item, "mode", c.mode, false))
    return std::nullopt;
  if (!c.mode.empty() && c.mode != "1p" && c.mode != "2p") return std::nullopt;
  if (const auto it = item.find("site"); it != item.end()) {
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 99) return std::nullopt;
    c.site = static_cast<int>(it->get<std::int64_t>());
  }
  const auto formats = item.find("formats");
  if (formats == item.end() || !formats->is_array() || formats->empty()) return std::nullopt;
  for (const auto& f : *formats) {
    const auto format = f.is_string() ? FormatNamed(f.get<std::string>()) : std::nullopt;
    if (!format) return std::nullopt;
    c.formats |= 1u << static_cast<unsigned>(*format);
  }
  if (const auto it = item.find("seconds"); it != item.end()) {
    if (!it->is_number()) return std::nullopt;
    const double seconds = it->get<double>();
    if (!std::isfinite(seconds) || seconds < 1.0 || seconds > HouseAdInventory::kMaxSeconds) return std::nullopt;
    c.seconds = static_cast<float>(seconds);
  }
  if (const auto it = item.find("video"); it != item.end()) {
    if (!it->is_string() || !HouseAdInventory::IsVideoName(it->get_ref<const std::string&>())) return std::nullopt;
    c.video = it->get<std::string>();
  }
  if (const auto it = item.find("colour"); it != item.end()) {
    if (!it->is_array() || it->size() != 3) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
      const auto& v = (*it)[i];
      if (!v.is_number()) return std::nullopt;
      const double x = v.get<double>();
      if (!std::isfinite(x) || x < 0.0 || x > 1.0) return std::nullopt;
      c.hue[i] = static_cast<float>(x);
    }
  }
  return c;
}

}  // namespace

HouseAdInventory HouseAdInventory::Parse(std::string_view text, std::string* error) {
  HouseAdInventory inventory;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return HouseAdInventory{};
  };
  if (text.size() > kMaxBytes) return fail("inventory of " + std::to_string(text.size()) + " bytes is over the limit");
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t depthGuard = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                   nlohmann::json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), depthGuard, false);
  if (tooDeep) return fail("inventory nested too deep");
  if (document.is_discarded() || !document.is_array()) return fail("inventory is not a JSON list");
  for (const auto& item : document) {
    if (inventory.creatives_.size() >= kMaxCreatives) {
      ++inventory.skipped_;
      continue;
    }
    auto creative = ReadCreative(item);
    const bool duplicate = creative && std::any_of(inventory.creatives_.begin(), inventory.creatives_.end(),
                                                   [&](const HouseAdCreative& c) { return c.id == creative->id; });
    if (creative && !duplicate) inventory.creatives_.push_back(std::move(*creative));
    else ++inventory.skipped_;
  }
  if (inventory.skipped_ > 0)
    engine::Log::Warning("house ads: " + std::to_string(inventory.skipped_) + " creative(s) skipped as unreadable");
  return inventory;
}

bool HouseAdInventory::IsVideoName(std::string_view text) {
  auto endsWith = [&](std::string_view tail) {
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
  };
  if (text.starts_with("http://") || text.starts_with("https://"))
    return text.size() <= kMaxAddress && std::none_of(text.begin(), text.end(), [](char c) {
             return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f;
           });
  // A plain file name: no folder, no dot files, so it can only name a file in the bundled folder.
  if (text.size() > kMaxText || !(endsWith(".webm") || endsWith(".mp4"))) return false;
  if (!std::isalnum(static_cast<unsigned char>(text.front()))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  }) && text.find("..") == std::string_view::npos;
}

bool HouseAdInventory::Serves(AdFormat format) const {
  return std::any_of(creatives_.begin(), creatives_.end(), [&](const HouseAdCreative& c) { return c.Serves(format); });
}

const HouseAdCreative* HouseAdInventory::Pick(AdFormat format, int site, const std::string& mode,
                                              std::size_t turn) const {
  // Those that fit what is played (its site, else its mode) come first; any creative of the format otherwise.
  std::vector<const HouseAdCreative*> fitting, any;
  for (const auto& c : creatives_) {
    if (!c.Serves(format)) continue;
    any.push_back(&c);
    if ((site >= 0 && c.site == site) || (!mode.empty() && c.mode == mode)) fitting.push_back(&c);
  }
  const auto& from = fitting.empty() ? any : fitting;
  return from.empty() ? nullptr : from[turn % from.size()];
}
