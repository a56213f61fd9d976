#pragma once
// Several values to store together: PreferenceStore::Commit writes all of them in one transaction, so a
// process killed at any moment leaves either every one of them on disk or none (a purchase takes the coins
// and records the unlock in one step, never only one of the two).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PreferenceBatch {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  PreferenceBatch& SetInt(std::string_view key, std::int32_t value) { return Add(key, value); }
  PreferenceBatch& SetFloat(std::string_view key, float value) { return Add(key, value); }
  PreferenceBatch& SetString(std::string_view key, std::string_view value) { return Add(key, std::string(value)); }
  // A value of any of the three types, as another batch holds it.
  PreferenceBatch& Set(std::string_view key, Value value) { return Add(key, std::move(value)); }

  // In the order they were set; a key set twice is written twice, the later value winning.
  const std::vector<std::pair<std::string, Value>>& GetWrites() const { return writes_; }
  bool IsEmpty() const { return writes_.empty(); }

 private:
  PreferenceBatch& Add(std::string_view key, Value value) {
    writes_.emplace_back(std::string(key), std::move(value));
    return *this;
  }
  std::vector<std::pair<std::string, Value>> writes_;
};

}  // namespace engine
