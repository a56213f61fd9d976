// The cost of analytics on the frame: logging one event (debug line, JSON line written to the event log,
// upload bookkeeping), and a whole headless frame of the analytics writer while the collector hangs (the upload
// waits on the web client's worker thread, never on the frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include <httplib.h>

#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/web/CurlWebClient.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/AnalyticsUploader.h"
#include "monetization/ConsentAnswer.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
  std::random_device rd;
  auto dir = fs::temp_directory_path() / ("splorna-bench-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

struct AnalyticsRig {
  fs::path folder = FreshFolder();
  engine::PreferenceStore prefs{folder / "prefs.db"};
  engine::CurlWebClient web;
  engine::Engine engine;
  AnalyticsManager* analytics = nullptr;
  AnalyticsRig() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine.SetService<engine::PreferenceStore>(&prefs);
    engine.SetService<engine::WebClient>(&web);
    analytics = &engine.GetScene().CreateObject("Analytics").AddComponent<AnalyticsManager>();
    engine.RunFrames(1);
  }
  ~AnalyticsRig() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Includes, every few hundred events, the cap's removal of the oldest segment (the collector is never reached).
void BM_LogOneEvent(benchmark::State& state) {
  AnalyticsRig rig;
  int level = 0;
  for (auto _ : state) {
    rig.analytics->LogEvent("earn_virtual_currency", AnalyticsParameters{{"virtual_currency_name", std::string("coin")},
                                                                         {"value", std::int32_t{++level}},
                                                                         {"source", std::string("dailybonus")}});
  }
}
BENCHMARK(BM_LogOneEvent)->Unit(benchmark::kMicrosecond);

// A frame of the analytics writer while the collector accepts and never answers: one event logged a frame.
void BM_FrameWhileTheCollectorHangs(benchmark::State& state) {
  std::atomic<bool> stop{false};
  std::atomic<int> posts{0};
  httplib::Server server;
  server.Post("/analytics/batch", [&](const httplib::Request&, httplib::Response& res) {
    ++posts;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.status = 503;
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  {
    AnalyticsRig rig;
    ConsentAnswer{false, true}.Store(rig.prefs);
    rig.analytics->uploadUrl = "http://127.0.0.1:" + std::to_string(port) + "/analytics/batch";
    for (auto _ : state) {
      rig.analytics->LogEvent("frame_event");
      rig.engine.RunFrames(1);
    }
    state.counters["hung_posts"] = posts.load();
    stop = true;
  }
  server.stop();
  serving.join();
}
BENCHMARK(BM_FrameWhileTheCollectorHangs)->Unit(benchmark::kMicrosecond);

}  // namespace
