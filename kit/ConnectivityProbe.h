#pragma once
// The connectivity probe: one plain HTTP GET of a small public page; the device counts as online when it ends
// without an error. Shared by the connectivity checker and the player data's video-button check.
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Engine;
}

namespace Mossgate {

// The page the probe asks for (a setting: any small public page answered over plain HTTP).
inline constexpr const char* kConnectivityProbeUrl = "http://www.example.com/";

// Calls action(true) when the GET ended without an error, action(false) when it failed, when there is no web
// client, or when no answer came within timeout wall seconds (0: wait as long as the web client does).
engine::Routine ProbeConnection(engine::Engine& engine, std::string url, std::function<void(bool)> action,
                                double timeout = 0.0);

}  // namespace Mossgate
