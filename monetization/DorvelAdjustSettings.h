#pragma once
// The attribution settings, read from the resource "DorvelAdjustSettings.json": the version label, the app
// token (no token: attribution stays off), log level (1 verbose .. 7 suppress), environment (0 sandbox,
// 1 production) and the install source a build reports when no launch option names one.
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

struct DorvelAdjustSettings {
  std::string version = "4.36.0";
  std::string AppToken;
  int logLevel = 3;
  int environment = 0;
  std::string installSource = "organic";

  // Defaults when the resource is missing or damaged (one log line).
  static DorvelAdjustSettings Load(const engine::Resources* resources);
  // The settings in a text (`source` names it in the log line); a field of the wrong kind or out of its range
  // keeps its default.
  static DorvelAdjustSettings FromText(std::string_view text, const std::string& source);
};
