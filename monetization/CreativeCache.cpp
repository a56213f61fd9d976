/*
 * Stores downloaded bytes under a name computed from their address and finds them again by
 * computing the same name. There is no index: each call works from the folder's current contents,
 * and a file's write time is its place in the queue for removal. Find leaves that time alone, so
 * files go by the age of their storing, not by their last use. Both Find and Store go through
 * FileNameFor, so an address it refuses can be neither stored nor found.
 */
#include "monetization/CreativeCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <vector>

#include "engine/core/Core.h"

namespace fs = std::filesystem;

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char above 0x7f may hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string HashHex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  // Half of the 32-byte digest is used: 16 bytes give 32 digits, high half first, so a byte 0xaf
  // becomes "af".
  for (unsigned int i = 0; i < 16 && i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

struct Entry {
  fs::path path;
  fs::file_time_type time;
  std::uintmax_t bytes;
};

// Lists the cached files oldest first, the order in which Store removes them. A folder that cannot
// be opened gives an empty list, because the error goes to ec instead of being thrown.
std::vector<Entry> Entries(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    std::error_code e;
    if (!item.is_regular_file(e) || item.is_symlink(e)) continue;
    // The prefix turns a file name into an address that FileNameFor can judge, so the ending
    // decides: "a.png" is listed, "a.png.part" is not.
    if (!CreativeCache::FileNameFor("http://x/" + item.path().filename().string()))  // only names it made
      continue;
    entries.push_back({item.path(), item.last_write_time(e), item.file_size(e)});
  }
  // Equal times fall back to the path, so the order does not depend on how the folder is read.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  return entries;
}

}  // namespace

CreativeCache::CreativeCache(Options options) : options_(std::move(options)) {}

std::optional<std::string> CreativeCache::FileNameFor(std::string_view address) {
  if (address.size() > kMaxAddress) return std::nullopt;
  const std::string lower = Lower(address);
  // The number is the length of the scheme to cut off, 8 or 7; 0 stands for any other scheme.
  const std::size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0) return std::nullopt;
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
    return std::nullopt;
  // The path's ending, without a query or fragment.
  std::string path = lower.substr(scheme);
  path = path.substr(0, path.find_first_of("?#"));
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string last = path.substr(path.rfind('/') + 1);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = last.substr(dot + 1);
  static const char* const kKnown[] = {"png", "jpg", "jpeg", "mp4", "webm", "json"};
  if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return extension == k; }))
    return std::nullopt;
  // The address is hashed as given, with its case and query, so "?v=1" and "?v=2" of one picture
  // are two files.
  return HashHex(address) + "." + extension;
}

std::optional<fs::path> CreativeCache::Find(std::string_view address) const {
  const auto name = FileNameFor(address);
  if (!name) return std::nullopt;
  const fs::path file = options_.folder / *name;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::is_symlink(file, ec)) return std::nullopt;
  return file;
}

std::uintmax_t CreativeCache::TotalBytes() const {
  std::uintmax_t total = 0;
  for (const Entry& e : Entries(options_.folder)) total += e.bytes;
  return total;
}

std::optional<fs::path> CreativeCache::Store(std::string_view address, std::string_view bytes) {
  const auto name = FileNameFor(address);
  if (!name) {
    engine::Log::Warning("creative cache: refused an address that is not http(s) with a known file ending");
    return std::nullopt;
  }
  // Checked before making room, or a creative that can never fit would first empty the cache.
  if (bytes.size() > options_.capBytes) {
    engine::Log::Warning("creative cache: a creative of " + std::to_string(bytes.size()) + " bytes passes the cap");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(options_.folder, ec);
  const fs::path file = options_.folder / *name;
  // Room first: the oldest files go until the new one fits (a file of the same name is replaced).
  std::vector<Entry> entries = Entries(options_.folder);
  // The file about to be replaced must not count towards the total, nor be removed to make room
  // for itself.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == file; }),
                entries.end());
  std::uintmax_t total = 0;
  for (const Entry& e : entries) total += e.bytes;
  fs::file_time_type newest = fs::file_time_type::min();
  for (const Entry& e : entries) newest = std::max(newest, e.time);
  for (const Entry& e : entries) {
    // With a cap of 100 and files of 40 and 50, a new one of 30 removes the 40, since 90 + 30 is
    // too much, and then stops at 50 + 30.
    if (total + bytes.size() <= options_.capBytes) break;
    fs::remove(e.path, ec);
    total -= e.bytes;
  }
  // Written under another name and renamed when complete, so Find cannot meet a half-written file.
  const fs::path partial = file.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      fs::remove(partial, ec);
      engine::Log::Warning("creative cache: cannot write " + partial.string());
      return std::nullopt;
    }
  }
  fs::rename(partial, file, ec);
  if (ec) {
    fs::remove(partial, ec);
    engine::Log::Warning("creative cache: cannot keep " + file.string());
    return std::nullopt;
  }
  // Each new file counts as newer than every other, whatever the clock's resolution.
  const auto now = fs::file_time_type::clock::now();
  // When the clock has not passed the newest file, one second is added to that file's time;
  // otherwise two files stored within one clock tick would be ordered by path.
  fs::last_write_time(file, entries.empty() || now > newest ? now : newest + std::chrono::seconds(1), ec);
  return file;
}
