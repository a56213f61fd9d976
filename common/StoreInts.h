#pragma once
// Whole numbers in the preference store for one of the game's stores (GameData, GameConfig, BridgeController),
// read and written straight through with no cache. Without a store (a test or tool that runs without one) a read
// answers its default and a write is lost with one error line naming the owner and the key.
#include <functional>
#include <string>

namespace engine {
class PreferenceStore;
}

class StoreInts {
 public:
  // Asked at every read and write, so the owner always reaches the store the engine holds now.
  using StoreSource = std::function<engine::PreferenceStore*()>;

  StoreInts(std::string owner, StoreSource store);

  // The stored number, or fallback when the key is missing, holds another kind of value, or there is no store.
  int ReadInt(const char* key, int fallback) const;
  // Durable when it returns (the store's write).
  void WriteInt(const char* key, int value) const;

 private:
  std::string owner_;  // the log lines' prefix
  StoreSource store_;
};
