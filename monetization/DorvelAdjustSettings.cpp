#include "monetization/DorvelAdjustSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/resources/Resources.h"

DorvelAdjustSettings DorvelAdjustSettings::Load(const engine::Resources* resources) {
  DorvelAdjustSettings settings;
  const auto file = resources ? resources->Find("DorvelAdjustSettings.json") : std::nullopt;
  if (!file) {
    engine::Log::Warning("DorvelAdjustSettings: no settings resource, attribution stays off");
    return settings;
  }
  const auto text = resources->LoadText("DorvelAdjustSettings.json");
  if (!text) {
    engine::Log::Warning("DorvelAdjustSettings: " + file->string() + " cannot be read, attribution stays off");
    return settings;
  }
  return FromText(*text, file->string());
}

DorvelAdjustSettings DorvelAdjustSettings::FromText(std::string_view text, const std::string& source) {
  DorvelAdjustSettings settings;
  std::string error;
  const auto parsed = engine::ParseJsonText(text, &error);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning("DorvelAdjustSettings: " + source + " is not a JSON object (" +
                         (parsed ? std::string("another JSON value") : error) + "), attribution stays off");
    return settings;
  }
  const nlohmann::json& json = *parsed;
  const auto text_of = [&](const char* key, std::string& field) {
    if (json.contains(key) && json[key].is_string()) field = json[key].get<std::string>();
  };
  const auto int_of = [&](const char* key, int& field, int low, int high) {
    if (json.contains(key) && json[key].is_number_integer()) {
      const int v = json[key].get<int>();
      if (v >= low && v <= high) field = v;
    }
  };
  text_of("version", settings.version);
  text_of("AppToken", settings.AppToken);
  text_of("installSource", settings.installSource);
  int_of("logLevel", settings.logLevel, 1, 7);
  int_of("environment", settings.environment, 0, 1);
  return settings;
}
