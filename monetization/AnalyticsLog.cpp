/*
 * Keeps analytics records on disk until they are acknowledged, with the unacknowledged ones
 * mirrored in memory. Construction restores the install id, the upload state and the records of
 * earlier runs, then opens a fresh segment for this run. Appending gives a record the next seq,
 * writes it to the open segment and queues it in pending_. Pending hands out the oldest of that
 * queue; Acknowledge and the size cap take records off it and remove the segments that are done
 * with. The parts agree through seq: it only rises, and a record at or below acknowledged_ counts
 * as delivered.
 */
#include "monetization/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStateFile = "upload-state.json";
constexpr const char* kInstallIdFile = "install-id";

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// At most maxBytes of a file (one more tells a longer one): a small kept file grown huge, or a device in its
// place, costs no more than that.
std::string ReadAtMost(const fs::path& file, std::size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  std::string text(maxBytes + 1, '\0');
  // A file that cannot be opened gives a count of 0 and so an empty text, which the readers reject
  // like any damaged one.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return text;
}

// Replaces file with text so that a crash or kill leaves the old content or the new one; durable also flushes
// it to the disk first (a power cut), which costs milliseconds.
bool ReplaceFile(const fs::path& file, const std::string& text, bool durable = true) {
  // The temporary file sits beside the target, so the rename stays within one file system and
  // swaps the content in one step.
  const fs::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool synced = !durable || ::fsync(fd) == 0;
  ::close(fd);
  // A short write counts as a failure too. The old file is then untouched, and the leftover
  // temporary is truncated by the next attempt.
  if (!written || !synced) return false;
  return ::rename(temporary.c_str(), file.c_str()) == 0;
}

bool IsInstallId(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::optional<std::uint64_t> SegmentIndex(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with("events-") || !name.ends_with(".jsonl")) return std::nullopt;
  // Cuts the 7 characters of "events-" and the 6 of ".jsonl": "events-00000001.jsonl" has 21,
  // which leaves 8 digits and gives 1. The limit of 12 digits below keeps stoull from overflowing
  // and throwing.
  const std::string digits = name.substr(7, name.size() - 7 - 6);
  if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
    return std::nullopt;
  return std::stoull(digits);
}

}  // namespace

// The order matters: LoadSegments needs acknowledged_ from LoadState to tell which records are
// still pending, and OpenNewSegment continues from the highest index LoadSegments found. A folder
// that cannot be made shows up as a failed open.
AnalyticsLog::AnalyticsLog(Options options) : options_(std::move(options)) {
  std::error_code ec;
  fs::create_directories(options_.folder, ec);
  LoadInstallId();
  LoadState();
  LoadSegments();
  OpenNewSegment();
  EnforceCap();
}

AnalyticsLog::~AnalyticsLog() { CloseSegment(); }

fs::path AnalyticsLog::SegmentFile(std::uint64_t index) const {
  return options_.folder / fmt::format("events-{:08}.jsonl", index);
}

std::optional<std::string> AnalyticsLog::ReadInstallId(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!IsInstallId(text)) return std::nullopt;
  return std::string(text);
}

std::optional<AnalyticsLog::UploadState> AnalyticsLog::ReadUploadState(std::string_view text, std::string* why) {
  std::string error = "no acknowledged count";
  // ReadAtMost returns at most one byte more than this limit, and that extra byte is what makes an
  // oversized file fail here.
  if (text.size() > kMaxStateBytes) {
    if (why) *why = "longer than " + std::to_string(kMaxStateBytes) + " bytes";
    return std::nullopt;
  }
  const auto parsed = engine::ParseJsonText(text, &error);
  const nlohmann::json state = parsed ? *parsed : nlohmann::json();
  // Accepts only whole, non-negative numbers below kMaxCount: -1, 2.5 and 2^53 all give nullopt.
  const auto count = [&state](const char* key) -> std::optional<std::uint64_t> {
    if (!state.contains(key) || !state[key].is_number_unsigned()) return std::nullopt;
    const auto n = state[key].get<std::uint64_t>();
    return n < kMaxCount ? std::optional(n) : std::nullopt;
  };
  if (!state.is_object() || !count("acknowledged")) {
    if (why) *why = state.is_object() && state.contains("acknowledged") ? "acknowledged count out of range" : error;
    return std::nullopt;
  }
  // A damaged dropped count falls back to 0, as it is only a report; without a valid acknowledged
  // count the whole state is refused above.
  return UploadState{*count("acknowledged"), count("dropped").value_or(0)};
}

std::string AnalyticsLog::UploadStateText(const UploadState& state) {
  const nlohmann::json json = {{"acknowledged", state.acknowledged}, {"dropped", state.dropped}};
  return json.dump() + "\n";
}

void AnalyticsLog::LoadInstallId() {
  const fs::path file = options_.folder / kInstallIdFile;
  if (auto id = ReadInstallId(ReadAtMost(file, kMaxStateBytes))) {
    installId_ = std::move(*id);
    return;
  }
  std::random_device device;
  std::string made;
  // Four 32-bit values, each padded to 8 digits, give the 32 that IsInstallId demands; unpadded,
  // 0x1a would add 2 digits and the id would be refused at the next start.
  for (int i = 0; i < 4; ++i) made += fmt::format("{:08x}", device());
  installId_ = made;
  // If saving fails the id still serves this run, but the next start makes another.
  if (!ReplaceFile(file, made + "\n"))
    engine::Log::Warning("AnalyticsLog: cannot keep the install id in " + file.string());
}

void AnalyticsLog::LoadState() {
  const fs::path file = options_.folder / kStateFile;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string why;
  const auto state = ReadUploadState(ReadAtMost(file, kMaxStateBytes), &why);
  if (!state) {
    // Without it, already acknowledged events could go again; the collector drops such repeats by their seq.
    engine::Log::Warning("AnalyticsLog: upload state unreadable (" + why + "), starting from the log itself");
    return;
  }
  acknowledged_ = state->acknowledged;
  dropped_ = state->dropped;
  // Keeps numbering above the acknowledged seq even when every segment is gone: with 40
  // acknowledged the next record is 41. Starting from 1 again would make a later load take new
  // records for delivered ones.
  nextSeq_ = std::max(nextSeq_, acknowledged_ + 1);
}

void AnalyticsLog::SaveState(bool durable) const {
  if (!ReplaceFile(options_.folder / kStateFile, UploadStateText({acknowledged_, dropped_}), durable))
    engine::Log::Warning("AnalyticsLog: cannot write the upload state in " + options_.folder.string());
}

void AnalyticsLog::LoadSegments() {
  std::vector<std::pair<std::uint64_t, fs::path>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(options_.folder, ec))
    if (auto index = SegmentIndex(entry.path())) files.emplace_back(*index, entry.path());
  // Directory order is unspecified; sorting by index puts the oldest segment first, where
  // EnforceCap removes, and the newest last, where OpenNewSegment reads the index to continue
  // from.
  std::sort(files.begin(), files.end());
  for (const auto& [index, file] : files) {
    const std::string text = ReadWhole(file);
    int skipped = 0;
    Segment segment{index, text.size(), 0};
    for (auto& record : ReadAnalyticsLines(text, &skipped)) {
      segment.lastSeq = std::max(segment.lastSeq, record.seq);
      // Acknowledged records count here as well, so a seq found in a file is not given out again.
      nextSeq_ = std::max(nextSeq_, record.seq + 1);
      if (record.seq > acknowledged_) pending_.push_back({std::move(record), index});
    }
    skippedLines_ += skipped;
    segments_.push_back(segment);
  }
  if (skippedLines_ > 0)
    engine::Log::Warning(fmt::format("AnalyticsLog: skipped {} unreadable line(s) in {}", skippedLines_,
                                     options_.folder.string()));
  // Records of different runs interleave only if a clock of seq went wrong; keep the upload in seq order.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const PendingRecord& a, const PendingRecord& b) { return a.record.seq < b.record.seq; });
  // No segment is open yet (fd_ is -1), so even the last file can go if nothing in it is pending.
  RemoveAcknowledgedSegments();
}

// Closes the current segment and starts the next index. If the open fails, fd_ stays -1 and
// segments_ is unchanged, so Append refuses records from then on.
void AnalyticsLog::OpenNewSegment() {
  CloseSegment();
  const std::uint64_t index = segments_.empty() ? 1 : segments_.back().index + 1;
  const fs::path file = SegmentFile(index);
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::Log::Error("AnalyticsLog: cannot write " + file.string() + "; events stay in the debug log only");
    return;
  }
  segments_.push_back({index, 0, 0});
}

void AnalyticsLog::CloseSegment() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::uint64_t AnalyticsLog::AppendEvent(std::string_view name, const AnalyticsParameters& parameters) {
  // Read before Append raises nextSeq_, because the line text must carry the same seq that Append
  // records. With no open segment the number is not used up.
  const std::uint64_t seq = nextSeq_;
  return Append(AnalyticsEventLine(seq, UnixNow(), name, parameters), seq);
}

std::uint64_t AnalyticsLog::AppendProperty(std::string_view name, std::string_view value) {
  const std::uint64_t seq = nextSeq_;
  return Append(AnalyticsPropertyLine(seq, UnixNow(), name, value), seq);
}

// Returns the record's seq, or 0 when it was not kept; numbering starts at 1, so 0 is never a real
// seq.
std::uint64_t AnalyticsLog::Append(std::string line, std::uint64_t seq) {
  if (fd_ < 0) return 0;
  ++nextSeq_;
  line += '\n';
  // One write per line: the kernel has the whole line once it returns, so killing the game cannot tear it.
  if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    // The failed write may have left part of a line; a new segment keeps the next record from
    // being glued to it. The seq stays used, which leaves a gap.
    engine::Log::Error("AnalyticsLog: a write failed; starting a new segment");
    OpenNewSegment();
    return 0;
  }
  Segment& current = segments_.back();
  current.bytes += line.size();
  current.lastSeq = seq;
  // The byte count includes the line end, but the queued record goes without it.
  line.pop_back();
  pending_.push_back({{seq, std::move(line)}, current.index});
  // Checked after the write, so a segment can pass the limit by part of a line: at 65,500 bytes, a
  // 100-byte line brings it to 65,600 and only then does the next one start.
  if (current.bytes >= options_.segmentBytes) OpenNewSegment();
  EnforceCap();
  return seq;
}

std::size_t AnalyticsLog::GetTotalBytes() const {
  std::size_t total = 0;
  for (const auto& segment : segments_) total += segment.bytes;
  return total;
}

void AnalyticsLog::EnforceCap() {
  while (segments_.size() > 1 && GetTotalBytes() > options_.capBytes) RemoveSegment(0);
}

void AnalyticsLog::RemoveSegment(std::size_t position) {
  const std::uint64_t index = segments_[position].index;
  std::uint64_t lost = 0;
  std::erase_if(pending_, [&](const PendingRecord& p) {
    const bool here = p.segment == index;
    lost += here ? 1 : 0;
    return here;
  });
  if (lost > 0) {
    // Stops one below kMaxCount, since ReadUploadState would turn a stored 2^53 into 0.
    dropped_ = std::min(dropped_ + lost, kMaxCount - 1);
    droppedChanged_ = true;
    // Before the file goes, so the count survives a kill right after; the count is a report, not a promise,
    // so it is not flushed to the disk on the frame.
    SaveState(false);
  }
  std::error_code ec;
  fs::remove(SegmentFile(index), ec);
  segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(position));
}

bool AnalyticsLog::TakeDroppedChanged() { return std::exchange(droppedChanged_, false); }

// The pointers lead into pending_, so use them before anything removes records: Acknowledge,
// DropPending or an append that reaches the cap.
std::vector<const AnalyticsRecord*> AnalyticsLog::Pending(std::size_t maxRecords, std::size_t maxBytes) const {
  std::vector<const AnalyticsRecord*> out;
  std::size_t bytes = 0;
  for (const auto& p : pending_) {
    // The first record is taken whatever its size, so one longer than maxBytes cannot block the
    // queue. With maxBytes 100 and lines of 60, 30 and 20, the total runs 61, then 92, and the
    // third is left for later.
    if (out.size() >= maxRecords || (!out.empty() && bytes + p.record.line.size() > maxBytes)) break;
    bytes += p.record.line.size() + 1;
    out.push_back(&p.record);
  }
  return out;
}

void AnalyticsLog::Acknowledge(std::uint64_t seq) {
  // Repeated or late answers change nothing, and a number ReadUploadState would refuse is not
  // stored.
  if (seq <= acknowledged_ || seq >= kMaxCount) return;
  acknowledged_ = seq;
  SaveState();  // first: once it is on disk these records are never offered again
  while (!pending_.empty() && pending_.front().record.seq <= seq) pending_.pop_front();
  RemoveAcknowledgedSegments();
}

std::size_t AnalyticsLog::DropPending() {
  const std::size_t count = pending_.size();
  // pending_ is in seq order, so acknowledging its last record covers them all. These do not count
  // as dropped, and lines left in the open segment are skipped at the next load.
  if (count > 0) Acknowledge(pending_.back().record.seq);
  return count;
}

void AnalyticsLog::RemoveAcknowledgedSegments() {
  // Closed segments whose every record is acknowledged; the open one is kept for the lines still to come.
  for (std::size_t i = 0; i + 1 < segments_.size() || (fd_ < 0 && i < segments_.size());) {
    // A segment with no readable records also counts as done.
    const bool done = std::none_of(pending_.begin(), pending_.end(),
                                   [&](const PendingRecord& p) { return p.segment == segments_[i].index; });
    if (done) {
      std::error_code ec;
      fs::remove(SegmentFile(segments_[i].index), ec);
      // i stays put, because the erase moves the next segment into this position.
      segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}
