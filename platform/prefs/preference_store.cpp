/*
 * Implements typed reads and writes over one in-memory map, plus the process-wide store that
 * callers reach. Accepted writes go through Put, which raises the unsaved flag when the map really
 * changes; the removal methods raise it themselves. Save hands the whole map to the subclass's
 * Persist and lowers the flag on success. Preferences and SetPreferences work on the one static
 * pointer held by CurrentStore.
 */
#include "platform/prefs/preference_store.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

// A missing key and a value of another type both come back as null, so the readers need one test
// for either. The map's transparent std::less<> lets a string_view be looked up without building a
// string.
template <typename T, typename Entries>
const T* Find(const Entries& entries, std::string_view key) {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

// Floats compare by their bits, so that -0.0 over 0.0 counts as a change.
template <typename Value>
bool SameValue(const Value& a, const Value& b) {
  // Past this check both hold the same type, so std::get<float>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

int PreferenceStore::ReadInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(entries_, key);
  return value ? *value : fallback;
}

float PreferenceStore::ReadFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(entries_, key);
  return value ? *value : fallback;
}

std::string PreferenceStore::ReadText(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(entries_, key);
  return value ? *value : std::string(fallback);
}

void PreferenceStore::WriteInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::WriteFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning(fmt::format("prefs: '{}' not stored: {} is not a finite number", key, value));
    return;
  }
  Put(key, value);
}

void PreferenceStore::WriteText(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool PreferenceStore::Contains(std::string_view key) const {
  return entries_.find(key) != entries_.end();
}

void PreferenceStore::Remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  unsaved_ = true;
}

void PreferenceStore::RemoveAll() {
  if (entries_.empty()) return;
  entries_.clear();
  unsaved_ = true;
}

bool PreferenceStore::Save() {
  if (!unsaved_) return true;
  if (!Persist(entries_)) return false;
  unsaved_ = false;
  return true;
}

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  unsaved_ = true;
}

}  // namespace velmora

namespace velmora {
namespace {

std::shared_ptr<PreferenceStore>& CurrentStore() {
  static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  return store;
}

}  // namespace

PreferenceStore& Preferences() { return *CurrentStore(); }

// Null installs a fresh, empty memory store, so Preferences has something to dereference. A
// reference taken earlier from Preferences does not keep the old store alive, and its unsaved
// changes are not saved here.
void SetPreferences(std::shared_ptr<PreferenceStore> store) {
  CurrentStore() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

}  // namespace velmora
