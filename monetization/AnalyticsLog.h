#pragma once
// The analytics event log in the data folder: JSON lines in numbered segment files (events-00000001.jsonl,
// ...), each line appended with one write so a crash or kill loses at most the line being written. A new
// segment starts at every open and whenever the current one reaches segmentBytes; when the segments together
// pass capBytes the oldest goes, and its events not yet acknowledged are counted as dropped.
//
// Upload bookkeeping: the highest acknowledged seq is kept in upload-state.json (replaced atomically) before
// any segment is removed, so an acknowledged event is never offered again, also after a kill. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/AnalyticsRecord.h"

class AnalyticsLog {
 public:
  struct Options {
    std::filesystem::path folder;
    std::size_t segmentBytes = 64 * 1024;
    std::size_t capBytes = 1024 * 1024;
  };

  // What upload-state.json holds.
  struct UploadState {
    std::uint64_t acknowledged = 0;
    std::uint64_t dropped = 0;
  };
  // Sequence numbers and counts stay below this (2^53, exact as a JSON number everywhere): a larger stored one
  // is damage, and one more would wrap.
  static constexpr std::uint64_t kMaxCount = std::uint64_t{1} << 53;
  // The kept files are a line each: past 1 MiB it is damage (or a device in their place) and is not read further.
  static constexpr std::size_t kMaxStateBytes = std::size_t{1} << 20;

  // The upload state in its file's text; nullopt (and why) when it cannot be used.
  static std::optional<UploadState> ReadUploadState(std::string_view text, std::string* why = nullptr);
  static std::string UploadStateText(const UploadState& state);
  // The install id in its file's text (32 lower-case hex digits, then a line end or not); nullopt otherwise.
  static std::optional<std::string> ReadInstallId(std::string_view text);

  explicit AnalyticsLog(Options options);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // False when the folder cannot be written: events then only reach the debug log (one error line).
  bool IsOpen() const { return fd_ >= 0; }

  std::uint64_t AppendEvent(std::string_view name, const AnalyticsParameters& parameters);
  std::uint64_t AppendProperty(std::string_view name, std::string_view value);

  // The oldest records not yet acknowledged, at most maxRecords and about maxBytes of text.
  std::vector<const AnalyticsRecord*> Pending(std::size_t maxRecords, std::size_t maxBytes) const;
  std::size_t GetPendingCount() const { return pending_.size(); }
  // The server has every record up to seq: forget them and remove the segments that hold nothing else.
  void Acknowledge(std::uint64_t seq);
  // Forgets every record not yet acknowledged as if the server had them, so they are never offered (consent
  // was withdrawn); the number forgotten.
  std::size_t DropPending();
  std::uint64_t GetAcknowledged() const { return acknowledged_; }
  // Events removed by the cap before they were acknowledged, over every run.
  std::uint64_t GetDropped() const { return dropped_; }
  // Dropped events since the last call (the caller reports the new total).
  bool TakeDroppedChanged();
  // A random id of this install (32 hex digits), made once; it names the log to the collector.
  const std::string& GetInstallId() const { return installId_; }
  std::size_t GetTotalBytes() const;
  int GetSkippedLines() const { return skippedLines_; }

 private:
  struct Segment {
    std::uint64_t index = 0;
    std::size_t bytes = 0;
    std::uint64_t lastSeq = 0;
  };
  struct PendingRecord {
    AnalyticsRecord record;
    std::uint64_t segment;
  };

  std::uint64_t Append(std::string line, std::uint64_t seq);
  std::filesystem::path SegmentFile(std::uint64_t index) const;
  void LoadState();
  void SaveState(bool durable = true) const;
  void LoadSegments();
  void OpenNewSegment();
  void CloseSegment();
  void EnforceCap();
  void RemoveSegment(std::size_t position);
  void RemoveAcknowledgedSegments();
  void LoadInstallId();

  Options options_;
  std::deque<Segment> segments_;  // oldest first; the last one is being written
  std::deque<PendingRecord> pending_;   // oldest first
  std::uint64_t nextSeq_ = 1;
  std::uint64_t acknowledged_ = 0;
  std::uint64_t dropped_ = 0;
  bool droppedChanged_ = false;
  int skippedLines_ = 0;
  int fd_ = -1;
  std::string installId_;
};
