#pragma once
// A list of listeners raised with the same arguments, as screens bind buttons and tweens to handlers.
// Listeners may add or remove listeners (their own included) while the event is being raised: a listener
// removed during the call is not called afterwards, one added during the call waits for the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  // Returns an id for Remove().
  Id Add(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), false, false});
    entries_.push_back(entry);
    return entry->id;
  }
  // Called once, on the next raise, then removed.
  Id AddOnce(Handler handler) {
    Id id = Add(std::move(handler));
    entries_.back()->once = true;
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }

  void Invoke(Args... args) {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (e->once) Remove(e->id);
      if (e->handler) e->handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool once;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id lastId_ = 0;
};

}  // namespace engine
