#pragma once
// Start-up hooks of the measurement partners: each registered action runs once per Run, in the order added.
#include <cstdint>
#include <functional>
#include <vector>

class DorvelMmpMananger {
 public:
  using Id = std::uint64_t;
  Id Add(std::function<void()> action);
  void Remove(Id id);
  void Run();
  bool IsEmpty() const { return actions_.empty(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> actions_;
  Id lastId_ = 0;
};
