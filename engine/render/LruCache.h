#pragma once
// A map bounded to a number of entries that forgets the least recently used one when full. Used for fonts and
// text textures, whose keys (sizes, strings) can churn every frame while the camera zooms.
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // The value for key, marked as most recently used; nullptr when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
  }

  // Stores (or replaces) the value as most recently used, evicting the oldest entry when over capacity.
  Value& Insert(const Key& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(key, entries_.begin());
    while (entries_.size() > capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    return entries_.front().second;
  }

  // The least recently used entry's value, left where it is; nullptr when empty.
  const Value* PeekOldest() const { return entries_.empty() ? nullptr : &entries_.back().second; }

  // Forgets the least recently used entry, handing its value back (nothing when empty).
  std::optional<Value> TakeOldest() {
    if (entries_.empty()) return std::nullopt;
    std::optional<Value> value(std::move(entries_.back().second));
    index_.erase(entries_.back().first);
    entries_.pop_back();
    return value;
  }

  void Clear() {
    index_.clear();
    entries_.clear();
  }
  std::size_t GetSize() const { return entries_.size(); }
  std::size_t GetCapacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::list<std::pair<Key, Value>> entries_;  // most recent first
  std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash> index_;
};

}  // namespace engine
