// JSON the bridge reads from outside (its upload state and event log on disk, the attribution settings
// resource, the collector's answers) damaged or nested a hundred thousand levels deep: one log line saying
// why, the default in its place, and nothing the player or the analytics log had is lost.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsUploader.h"
#include "monetization/DorvelAdjustSettings.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The brackets balance, as Nested(2) gives "[[]]", so the text is well-formed JSON and only its
// depth gives a reader grounds to refuse it.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

struct Damage {
  const char* what;
  std::string text;
  const char* reason;  // what the log line says about it
};

// The second and third texts start with a readable count of 3 before the damage. A reader that
// kept what it had parsed so far would give itself away with that 3.
const Damage kDamage[] = {
    {"100000 levels", Nested(100000), "nested deeper than 64"},
    {"100000 levels under a key", R"({"acknowledged": 3, "x": )" + Nested(100000) + "}", "nested deeper than 64"},
    {"cut short", R"({"acknowledged": 3, "dropped)", "parse error"},
};

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the caller opens a reader on it. Truncation leaves no tail of a longer earlier file.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(DamagedJson, TheUploadStateFallsBackToTheLogItselfAndKeepsEveryEvent) {
  for (const Damage& d : kDamage) {
    TempDir dir;
    const AnalyticsLog::Options options{dir.Path() / "analytics", 64 * 1024, 1024 * 1024};
    {
      // This scope ends before the state file is overwritten, so whatever the first log writes
      // while it lives or closes cannot replace the damaged text.
      AnalyticsLog log(options);
      for (int i = 0; i < 5; ++i) log.AppendEvent("e", {});
      log.Acknowledge(2);
    }
    Write(options.folder / "upload-state.json", d.text);
    // The capture has to exist before the log, because the state is read and the warning given
    // during construction.
    engine::LogCapture capture;
    AnalyticsLog log(options);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "AnalyticsLog: upload state unreadable")) << d.what;
    EXPECT_TRUE(capture.Contains(d.reason)) << d.what;
    // Acknowledged events may go again (the collector drops repeats); none of the others is lost.
    EXPECT_EQ(log.GetPendingCount(), 5u) << d.what;
    // The five events hold numbers 1 to 5, so 6 shows that numbering goes on from the log's own
    // lines and not from the lost state.
    EXPECT_EQ(log.AppendEvent("next", {}), 6u) << d.what;
  }
}

// Only the middle line is damaged, so the test also shows that reading goes on after it: events 1
// and 3 are both still pending.
TEST(DamagedJson, ALogLineNestedTooDeepIsSkippedLikeATornOne) {
  TempDir dir;
  const AnalyticsLog::Options options{dir.Path() / "analytics", 64 * 1024, 1024 * 1024};
  Write(options.folder / "events-00000001.jsonl",
        "{\"seq\":1,\"kind\":\"event\",\"name\":\"a\"}\n"
        "{\"seq\":2,\"kind\":\"event\",\"name\":\"b\",\"params\":" + Nested(100000) + "}\n"
        "{\"seq\":3,\"kind\":\"event\",\"name\":\"c\"}\n");
  engine::LogCapture capture;
  AnalyticsLog log(options);
  EXPECT_EQ(log.GetSkippedLines(), 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "skipped 1 unreadable line(s)"));
  const auto pending = log.Pending(10, 1 << 20);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]->seq, 1u);
  EXPECT_EQ(pending[1]->seq, 3u);
  // The next number follows the highest one read, 3, and the gap left by the skipped 2 is not
  // filled.
  EXPECT_EQ(log.AppendEvent("d", {}), 4u);
}

TEST(DamagedJson, DamagedAttributionSettingsLeaveAttributionOff) {
  for (const Damage& d : kDamage) {
    TempDir dir;
    Write(dir.Path() / "DorvelAdjustSettings.json", d.text);
    const engine::Resources resources(dir.Path());
    engine::LogCapture capture;
    const DorvelAdjustSettings settings = DorvelAdjustSettings::Load(&resources);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "attribution stays off")) << d.what;
    EXPECT_TRUE(capture.Contains(d.reason)) << d.what;
    EXPECT_EQ(settings.AppToken, "") << d.what;
    // Compared with a freshly constructed object, so the check still holds if the default source
    // is changed.
    EXPECT_EQ(settings.installSource, DorvelAdjustSettings{}.installSource) << d.what;
  }
}

TEST(DamagedJson, ACollectorAnswerThatCannotBeReadAcknowledgesNothingAndSaysWhy) {
  for (const Damage& d : kDamage) {
    std::string why;
    // Zero means nothing is acknowledged. Two of the texts carry a 3 ahead of the damage, and
    // taking it would confirm events on the strength of a broken answer.
    EXPECT_EQ(AnalyticsUploader::ReadAcknowledgement(d.text, &why), 0u) << d.what;
    EXPECT_NE(why.find(d.reason), std::string::npos) << d.what << ": " << why;
  }
  std::string why;
  // This answer parses well, but its count is text. It is refused with a reason of its own and not
  // converted to 7.
  EXPECT_EQ(AnalyticsUploader::ReadAcknowledgement(R"({"acknowledged": "7"})", &why), 0u);
  EXPECT_EQ(why, "the answer has no acknowledged count");
  EXPECT_EQ(AnalyticsUploader::ReadAcknowledgement(R"({"acknowledged": 7})"), 7u);
}

}  // namespace
