/*
 * Passes integer reads and writes to the preference store a callback supplies, holding the store's
 * pointer only for that one call.
 */
#include "common/StoreInts.h"

#include <utility>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

StoreInts::StoreInts(std::string owner, StoreSource store) : owner_(std::move(owner)), store_(std::move(store)) {}

int StoreInts::ReadInt(const char* key, int fallback) const {
  // Calling an empty std::function throws, so store_ is tested first; an empty source then counts
  // as no store, like a null result.
  const engine::PreferenceStore* store = store_ ? store_() : nullptr;
  return store ? store->GetInt(key, fallback) : fallback;
}

void StoreInts::WriteInt(const char* key, int value) const {
  // A value lost here is not kept for a later try, and the caller learns of it only through the
  // log.
  if (engine::PreferenceStore* store = store_ ? store_() : nullptr) store->SetInt(key, value);
  else engine::Log::Error(owner_ + ": no preference store, lost " + key);
}
