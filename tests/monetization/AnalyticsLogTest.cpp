/*
 * Checks a log that keeps analytics events on disk as one JSON line each, numbered from 1 and
 * split over segment files. Events are appended, offered as pending and then acknowledged up to a
 * number, after which they are no longer offered. Most tests open a second log on the same folder,
 * as a restart would, to see that numbers, install id and drop count carry over. Others damage or
 * delete the files in between, or use small sizes to force new segments and removals.
 */
#include "monetization/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsLogTest : public ::testing::Test {
 protected:
  // The default sizes are far above what the short tests write, so only tests that pass smaller
  // ones reach a new segment or the cap.
  AnalyticsLog::Options Options(std::size_t segment = 64 * 1024, std::size_t cap = 1024 * 1024) const {
    return {dir.Path() / "analytics", segment, cap};
  }
  std::vector<fs::path> Segments() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.Path() / "analytics"))
      if (e.path().extension() == ".jsonl") out.push_back(e.path());
    // Directory order is unspecified. The numbers in the names are padded with zeros, so sorting
    // by name puts the newest segment last, which the torn-line test needs for back().
    std::sort(out.begin(), out.end());
    return out;
  }
  TempDir dir;
};

TEST_F(AnalyticsLogTest, LinesAreJsonWithSeqKindNameAndParametersInOrder) {
  AnalyticsLog log(Options());
  EXPECT_EQ(log.AppendEvent("start_level", {{"level", std::int32_t{7}}, {"map", std::string("POOL \"SEA\"")},
                                            {"ratio", 0.5}, {"big", std::int64_t{1} << 40}, {"on", true}}),
            1u);
  EXPECT_EQ(log.AppendProperty("level_reach", "1_3"), 2u);
  const auto pending = log.Pending(10, 1 << 20);
  ASSERT_EQ(pending.size(), 2u);
  // The ordered variant keeps keys as they stand in the text. Plain json would sort them, and the
  // check of the parameters' order below would fail.
  const auto event = nlohmann::ordered_json::parse(pending[0]->line);
  EXPECT_EQ(event["seq"], 1);
  EXPECT_EQ(event["kind"], "event");
  EXPECT_EQ(event["name"], "start_level");
  EXPECT_EQ(event["params"].dump(), R"({"level":7,"map":"POOL \"SEA\"","ratio":0.5,"big":1099511627776,"on":"True"})");
  EXPECT_TRUE(event["time"].get<std::string>().ends_with("Z"));
  const auto property = nlohmann::json::parse(pending[1]->line);
  EXPECT_EQ(property["kind"], "property");
  EXPECT_EQ(property["value"], "1_3");
  EXPECT_EQ(log.GetInstallId().size(), 32u);
}

TEST_F(AnalyticsLogTest, ALaterStartOffersWhatWasNotAcknowledgedAndGoesOnCounting) {
  std::string id;
  {
    AnalyticsLog log(Options());
    for (int i = 0; i < 5; ++i) log.AppendEvent("e", {});
    // An acknowledgement covers every number up to the one given, so 1 to 3 are settled and 4 and
    // 5 stay pending.
    log.Acknowledge(3);
    id = log.GetInstallId();
  }
  AnalyticsLog log(Options());
  const auto pending = log.Pending(10, 1 << 20);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]->seq, 4u);
  EXPECT_EQ(log.AppendEvent("e", {}), 6u);
  EXPECT_EQ(log.GetInstallId(), id);
}

TEST_F(AnalyticsLogTest, ATornLastLineIsSkippedAndItsNumberNeverOffered) {
  {
    AnalyticsLog log(Options());
    log.AppendEvent("kept", {});
    log.AppendEvent("kept", {});
  }
  {
    // The first log is closed by now, and the text has no line end, so it looks like a write cut
    // off halfway.
    std::ofstream out(Segments().back(), std::ios::app | std::ios::binary);
    out << R"({"seq":3,"time":"2026-12-24T21:00:00Z","kind":"event","na)";  // killed mid-write
  }
  AnalyticsLog log(Options());
  EXPECT_EQ(log.GetSkippedLines(), 1);
  EXPECT_EQ(log.GetPendingCount(), 2u);
  EXPECT_EQ(log.AppendEvent("next", {}), 3u);  // the torn line never reached anyone: its number is free
  // The log above is still open, so its new line must already be in the file for this one to count
  // it: two kept and one next make three.
  AnalyticsLog again(Options());              // the torn file stays readable beside the new segment
  EXPECT_EQ(again.GetPendingCount(), 3u);
}

TEST_F(AnalyticsLogTest, DamagedLinesInTheMiddleAreSkipped) {
  // No log has run yet to create the folder, and the stream below would not create it.
  fs::create_directories(dir.Path() / "analytics");
  // Three lines must be skipped: one that is no JSON, one with a negative number and one that is
  // an array. The good line after them shows that reading goes on past damage.
  std::ofstream(dir.Path() / "analytics" / "events-00000001.jsonl")
      << "{\"seq\":1,\"kind\":\"event\",\"name\":\"a\"}\nnot json\n{\"seq\":-4}\n[1,2]\n"
         "{\"seq\":2,\"kind\":\"event\",\"name\":\"b\"}\n";
  AnalyticsLog log(Options());
  EXPECT_EQ(log.GetSkippedLines(), 3);
  EXPECT_EQ(log.GetPendingCount(), 2u);
}

TEST_F(AnalyticsLogTest, TheCapRemovesTheOldestSegmentsAndCountsTheirEventsAsDropped) {
  AnalyticsLog log(Options(1000, 4000));
  // At roughly 100 bytes a line this writes about 20000 bytes, several times the cap, so old
  // segments have to go while events are still being added.
  for (int i = 0; i < 200; ++i) log.AppendEvent("padding_event_name", {{"i", std::int32_t{i}}});
  EXPECT_LE(log.GetTotalBytes(), 4000u + 200u);
  EXPECT_GT(log.GetDropped(), 0u);
  EXPECT_TRUE(log.TakeDroppedChanged());
  // An event is either dropped or pending, never both or neither. As the oldest go first, 160
  // dropped would leave 161 as the first one offered.
  EXPECT_EQ(log.GetDropped() + log.GetPendingCount(), 200u);
  const auto oldest = log.Pending(1, 1 << 20);
  EXPECT_EQ(oldest[0]->seq, log.GetDropped() + 1);  // the oldest went first
  const auto dropped = log.GetDropped();
  AnalyticsLog reopened(Options(1000, 4000));
  EXPECT_EQ(reopened.GetDropped(), dropped);
  std::size_t onDisk = 0;
  for (const auto& f : Segments()) onDisk += fs::file_size(f);
  EXPECT_LE(onDisk, 4000u + 200u);
}

TEST_F(AnalyticsLogTest, AcknowledgedSegmentsAreRemovedAndTheNumbersGoOnAfterThem) {
  {
    // A 300 byte segment holds only a few lines, so 20 events spread over several files.
    AnalyticsLog log(Options(300, 1 << 20));
    for (int i = 0; i < 20; ++i) log.AppendEvent("e", {});
    EXPECT_GT(Segments().size(), 2u);
    log.Acknowledge(20);
    EXPECT_EQ(log.GetPendingCount(), 0u);
    EXPECT_LE(Segments().size(), 1u);
  }
  // With no lines left to count from, the next number has to come from something kept outside the
  // segments. Starting again at 1 would reuse numbers that were already acknowledged.
  for (const auto& f : Segments()) fs::remove(f);  // even with every segment gone
  AnalyticsLog log(Options(300, 1 << 20));
  EXPECT_EQ(log.AppendEvent("e", {}), 21u);
}

}  // namespace
