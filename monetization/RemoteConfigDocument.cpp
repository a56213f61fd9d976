/*
 * Checks the size before parsing, the depth during it and the object shape after it, so each
 * refusal carries its own reason.
 */
#include "monetization/RemoteConfigDocument.h"

std::optional<RemoteConfigDocument> RemoteConfigDocument::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
            std::to_string(kMaxBytes);
    return std::nullopt;
  }
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t depthGuard = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                   nlohmann::json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // With exceptions off, bad syntax gives a discarded value. The depth flag is tested first,
  // because a refused parse can leave the same result.
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), depthGuard, false);
  if (tooDeep) {
    error = "document nested deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  if (document.is_discarded()) {
    error = "document is not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "document is not a JSON object";
    return std::nullopt;
  }
  RemoteConfigDocument result;
  for (auto& [key, value] : document.items()) result.values.emplace(key, std::move(value));
  return result;
}

std::string RemoteConfigDocument::Dump() const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = value;
  // Compact output; invalid UTF-8 is replaced, where the default handler would throw.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
