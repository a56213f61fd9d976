#pragma once
// Downloaded ad creatives (pictures, short videos) kept in a folder of the data folder. A file's name is made
// from its address (a hash, then a known extension), never taken from it, so no address can name a path; only
// http and https addresses are kept; the folder has a size cap, and the oldest files go first to make room.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CreativeCache {
 public:
  struct Options {
    std::filesystem::path folder;
    std::uintmax_t capBytes = 32u << 20;
  };
  static constexpr std::size_t kMaxAddress = 2048;

  explicit CreativeCache(Options options);

  // The cached file's name for an address: 32 hex digits of its SHA-256 and the extension its path ends in
  // (png, jpg, jpeg, mp4, webm, json); nullopt for an address that is not http or https, or has another ending.
  static std::optional<std::string> FileNameFor(std::string_view address);

  // The cached file of that address, if there is one.
  std::optional<std::filesystem::path> Find(std::string_view address) const;
  // Keeps the bytes under the address's name, making room by removing the oldest files; nullopt (one log line)
  // when the address is refused, the bytes alone pass the cap, or the folder cannot be written.
  std::optional<std::filesystem::path> Store(std::string_view address, std::string_view bytes);
  std::uintmax_t TotalBytes() const;

 private:
  Options options_;
};
