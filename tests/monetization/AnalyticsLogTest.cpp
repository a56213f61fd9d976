/*
 * Checks the event log kept on disk, each time in a temporary folder of its own. Records are
 * appended under rising sequence numbers, offered as pending until acknowledged, and stored in
 * segment files that go away once acknowledged or when the size cap is passed. Several tests open
 * a second log on the same folder, as a later start would, to see what survives a restart, a torn
 * line or lost files. The last part feeds whole and damaged texts to the readers of the upload
 * state and the install id.
 */
#include "monetization/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsLogTest : public ::testing::Test {
 protected:
  // Both sizes are in bytes. The defaults are far larger than what the short tests write, so only
  // tests that pass small values see segments rotate or the cap take effect.
  AnalyticsLog::Options Options(std::size_t segment = 64 * 1024, std::size_t cap = 1024 * 1024) const {
    return {dir.Path() / "analytics", segment, cap};
  }
  // A directory is listed in no fixed order, so the paths are sorted; the zero-padded numbers in
  // the names make that the order of age, with the newest at back(). The folder must exist
  // already, or the iterator throws.
  std::vector<fs::path> Segments() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.Path() / "analytics"))
      if (e.path().extension() == ".jsonl") out.push_back(e.path());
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
  // Properties draw from the same sequence as events, so this one gets 2.
  EXPECT_EQ(log.AppendProperty("level_reach", "1_3"), 2u);
  const auto pending = log.Pending(10, 1 << 20);
  ASSERT_EQ(pending.size(), 2u);
  // The ordered variant keeps the keys as written; the plain json type would sort them and hide a
  // wrong parameter order.
  const auto event = nlohmann::ordered_json::parse(pending[0]->line);
  EXPECT_EQ(event["seq"], 1);
  EXPECT_EQ(event["kind"], "event");
  EXPECT_EQ(event["name"], "start_level");
  // The quotes are escaped, 2^40 stays an exact integer, and a bool is written as the string
  // "True".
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
    // An acknowledgement covers every number up to the one given: of 1 to 5, 4 and 5 stay pending,
    // and the next event gets 6.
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
    // Written straight into the newest segment with no line end, so a later append to this file
    // would run into the broken text.
    std::ofstream out(Segments().back(), std::ios::app | std::ios::binary);
    out << R"({"seq":3,"time":"2026-12-24T21:00:00Z","kind":"event","na)";  // killed mid-write
  }
  AnalyticsLog log(Options());
  EXPECT_EQ(log.GetSkippedLines(), 1);
  EXPECT_EQ(log.GetPendingCount(), 2u);
  EXPECT_EQ(log.AppendEvent("next", {}), 3u);  // the torn line never reached anyone: its number is free
  AnalyticsLog again(Options());              // the torn file stays readable beside the new segment
  // Two kept events plus the new one; the new one would be unreadable had it been joined to the
  // torn line.
  EXPECT_EQ(again.GetPendingCount(), 3u);
}

TEST_F(AnalyticsLogTest, DamagedLinesInTheMiddleAreSkipped) {
  fs::create_directories(dir.Path() / "analytics");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // log opens it. The three lines to be skipped are the plain text, the negative number and the
  // array.
  std::ofstream(dir.Path() / "analytics" / "events-00000001.jsonl")
      << "{\"seq\":1,\"kind\":\"event\",\"name\":\"a\"}\nnot json\n{\"seq\":-4}\n[1,2]\n"
         "{\"seq\":2,\"kind\":\"event\",\"name\":\"b\"}\n";
  AnalyticsLog log(Options());
  EXPECT_EQ(log.GetSkippedLines(), 3);
  EXPECT_EQ(log.GetPendingCount(), 2u);
}

TEST_F(AnalyticsLogTest, TheCapRemovesTheOldestSegmentsAndCountsTheirEventsAsDropped) {
  AnalyticsLog log(Options(1000, 4000));
  for (int i = 0; i < 200; ++i) log.AppendEvent("padding_event_name", {{"i", std::int32_t{i}}});
  // Four segments of about 1000 bytes fill the cap; the extra 200 bytes leave room for a line that
  // goes past it.
  EXPECT_LE(log.GetTotalBytes(), 4000u + 200u);
  EXPECT_GT(log.GetDropped(), 0u);
  EXPECT_TRUE(log.TakeDroppedChanged());
  // Every event is either still pending or counted as dropped; none disappears without a trace.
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
    AnalyticsLog log(Options(300, 1 << 20));
    for (int i = 0; i < 20; ++i) log.AppendEvent("e", {});
    EXPECT_GT(Segments().size(), 2u);
    log.Acknowledge(20);
    EXPECT_EQ(log.GetPendingCount(), 0u);
    EXPECT_LE(Segments().size(), 1u);
  }
  // With no lines left to count from, the next number can only come from the kept upload state.
  // Starting again at 1 would put new events at or below the acknowledged 20.
  for (const auto& f : Segments()) fs::remove(f);  // even with every segment gone
  AnalyticsLog log(Options(300, 1 << 20));
  EXPECT_EQ(log.AppendEvent("e", {}), 21u);
}

// The two small kept files as damage leaves them: read only when whole and in range, else the log starts from
// its own lines (upload state) or makes a new id, with one warning; never read past 1 MiB.
TEST(AnalyticsKeptFiles, TheUploadStateIsReadOnlyWhenWholeAndInRange) {
  // An empty acknowledged means that the whole text is refused.
  struct Case {
    std::string text;
    std::optional<std::uint64_t> acknowledged;
    std::uint64_t dropped;
  };
  // The highest accepted count is 2^53 - 1 = 9007199254740991, and one more is refused. A bad
  // dropped count is milder: it is read as 0 and the acknowledged count is kept. The last text is
  // valid JSON, refused for its length alone.
  const Case cases[] = {
      {R"({"acknowledged": 12, "dropped": 3})", 12, 3},
      {R"({"acknowledged": 12})", 12, 0},
      {R"({"acknowledged": 12, "dropped": -3})", 12, 0},
      {R"({"acknowledged": 9007199254740991, "dropped": 18446744073709551615})", 9007199254740991, 0},
      {R"({"acknowledged": 9007199254740992})", std::nullopt, 0},
      {R"({"acknowledged": 18446744073709551615})", std::nullopt, 0},
      {R"({"acknowledged": -1})", std::nullopt, 0},
      {R"({"acknowledged": 1.5})", std::nullopt, 0},
      {R"({"acknowledged": "12"})", std::nullopt, 0},
      {R"([12])", std::nullopt, 0},
      {R"({"acknowledged": 1)", std::nullopt, 0},
      {std::string(200, '[') + std::string(200, ']'), std::nullopt, 0},
      {R"({"acknowledged": 12, "pad": ")" + std::string(AnalyticsLog::kMaxStateBytes, 'x') + "\"}", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto state = AnalyticsLog::ReadUploadState(c.text, &why);
    ASSERT_EQ(state.has_value(), c.acknowledged.has_value()) << c.text.substr(0, 80);
    if (!state) {
      EXPECT_FALSE(why.empty()) << c.text.substr(0, 80);
      continue;
    }
    EXPECT_EQ(state->acknowledged, *c.acknowledged);
    EXPECT_EQ(state->dropped, c.dropped);
    // What the log writes must pass its own reader with both counts unchanged.
    const auto again = AnalyticsLog::ReadUploadState(AnalyticsLog::UploadStateText(*state));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->acknowledged, state->acknowledged);
    EXPECT_EQ(again->dropped, state->dropped);
  }
}

TEST(AnalyticsKeptFiles, TheInstallIdIsThirtyTwoLowerCaseHexDigits) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(AnalyticsLog::ReadInstallId(id), id);
  EXPECT_EQ(AnalyticsLog::ReadInstallId(id + "\n"), id);
  EXPECT_EQ(AnalyticsLog::ReadInstallId(id + "\r\n"), id);
  // One line end, LF or CRLF, is allowed after the digits and nothing else. The text with a
  // leading space is 32 characters long, so a check of the length alone would let it through.
  for (const std::string bad :
       {std::string(""), id.substr(1), id + "0", std::string("0123456789ABCDEF0123456789abcdef"), " " + id.substr(1),
        id.substr(0, 31) + "g", id + "\n" + id, std::string(32, '\0')})
    EXPECT_FALSE(AnalyticsLog::ReadInstallId(bad)) << bad;
}

TEST_F(AnalyticsLogTest, AnOutOfRangeUploadStateOrADeviceInPlaceOfTheKeptFilesStartsAfresh) {
  fs::create_directories(dir.Path() / "analytics");
  std::ofstream(dir.Path() / "analytics" / "upload-state.json") << R"({"acknowledged": 18446744073709551615})";
  // /dev/zero never ends, so reading the id without a limit would not return.
  fs::create_symlink("/dev/zero", dir.Path() / "analytics" / "install-id");
  engine::LogCapture capture;
  {
    AnalyticsLog log(Options());
    EXPECT_EQ(log.GetAcknowledged(), 0u);
    EXPECT_EQ(log.AppendEvent("app_open", {}), 1u);  // numbered and offered as on a first start
    EXPECT_EQ(log.Pending(10, 1 << 20).size(), 1u);
    EXPECT_EQ(log.GetInstallId().size(), 32u);
    log.Acknowledge(std::uint64_t{1} << 60);  // a collector's answer out of range changes nothing
    EXPECT_EQ(log.GetAcknowledged(), 0u);
  }
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "upload state unreadable (acknowledged count out of range)"));
}

}  // namespace
