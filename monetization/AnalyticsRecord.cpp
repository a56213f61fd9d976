#include "monetization/AnalyticsRecord.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace {

// JSON text of a string, invalid UTF-8 replaced rather than thrown about.
void AppendQuoted(std::string& out, std::string_view text) {
  // The -1 asks for compact output without line breaks, and false leaves valid non-ASCII
  // characters unescaped.
  out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendTime(std::string& out, std::int64_t unixTime) {
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 11 are written as 2024-12.
  fmt::format_to(std::back_inserter(out), "\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z\"", utc.tm_year + 1900,
                 utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
  struct Writer {
    std::string& out;
    void operator()(const std::string& v) const { AppendQuoted(out, v); }
    void operator()(std::int32_t v) const { fmt::format_to(std::back_inserter(out), "{}", v); }
    void operator()(std::int64_t v) const { fmt::format_to(std::back_inserter(out), "{}", v); }
    // Widening to double is exact but shows more digits: 0.1f is written as 0.10000000149011612.
    void operator()(float v) const { Floating(v); }
    void operator()(double v) const { Floating(v); }
    // A bool is written as a quoted string, not as a JSON true or false.
    void operator()(bool v) const { AppendQuoted(out, AnalyticsValueText(v)); }
    // JSON has no NaN or infinity.
    void Floating(double v) const {
      if (std::isfinite(v)) fmt::format_to(std::back_inserter(out), "{}", v);
      else out += "null";
    }
  };
  std::visit(Writer{out}, value);
}

// Leaves the object open for the caller to finish. The kind is inserted without escaping, so it
// must be a plain literal such as "event". Doubled braces in a format string print one.
void AppendHead(std::string& out, std::uint64_t seq, std::int64_t unixTime, const char* kind, std::string_view name) {
  fmt::format_to(std::back_inserter(out), "{{\"seq\":{},\"time\":", seq);
  AppendTime(out, unixTime);
  fmt::format_to(std::back_inserter(out), ",\"kind\":\"{}\",\"name\":", kind);
  AppendQuoted(out, name);
}

}  // namespace

std::string AnalyticsEventLine(std::uint64_t seq, std::int64_t unixTime, std::string_view name,
                               const AnalyticsParameters& parameters) {
  std::string out;
  out.reserve(96 + parameters.size() * 32);
  AppendHead(out, seq, unixTime, "event", name);
  out += ",\"params\":{";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) out += ',';
    AppendQuoted(out, parameters[i].first);
    out += ':';
    AppendValue(out, parameters[i].second);
  }
  // This is plain text, not a format string: the first brace closes params, the second the record.
  out += "}}";
  return out;
}

std::string AnalyticsPropertyLine(std::uint64_t seq, std::int64_t unixTime, std::string_view name,
                                  std::string_view value) {
  std::string out;
  AppendHead(out, seq, unixTime, "property", name);
  out += ",\"value\":";
  AppendQuoted(out, value);
  out += '}';
  return out;
}

std::vector<AnalyticsRecord> ReadAnalyticsLines(std::string_view text, int* skipped) {
  std::vector<AnalyticsRecord> records;
  int bad = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // A last line without its line break was being written when the game stopped: it may be cut anywhere.
    if (end == std::string_view::npos) {
      ++bad;
      break;
    }
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // A line goes to the collector as it stands, so one nested past the limit is as unreadable as a torn one.
    const auto parsed = engine::ParseJsonText(line);
    // A seq of 2^53 or more is damage (the log counts up from 1); one more than it would wrap.
    const bool good = parsed && parsed->is_object() && parsed->contains("seq") &&
                      (*parsed)["seq"].is_number_unsigned() && (*parsed)["seq"].get<std::uint64_t>() > 0 &&
                      (*parsed)["seq"].get<std::uint64_t>() < (std::uint64_t{1} << 53);
    if (!good) {
      ++bad;
      continue;
    }
    records.push_back({(*parsed)["seq"].get<std::uint64_t>(), std::string(line)});
  }
  if (skipped) *skipped = bad;
  return records;
}
