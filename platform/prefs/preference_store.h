#pragma once
// The preference store: small typed values (int, float, text) under text keys that
// outlive the process, for settings the player changes (sound, last login, tutorial seen).
//
// A value keeps the type it was written with. Reading it as another type gives the
// fallback, as the phones' own stores do: an int 5 read as text is the fallback, not "5".
// Writing a value of another type under a key replaces the old value and its type.
//
// Writes change memory only; Save() makes them durable. Main thread only.
//
// FilePreferenceStore (file_preference_store.h) keeps the values in a file; the
// MemoryPreferenceStore below keeps them nowhere, for tests.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace velmora {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  virtual ~PreferenceStore() = default;

  int ReadInt(std::string_view key, int fallback = 0) const;
  float ReadFloat(std::string_view key, float fallback = 0.0f) const;
  std::string ReadText(std::string_view key, std::string_view fallback = {}) const;

  void WriteInt(std::string_view key, int value);
  // NaN and infinities are refused with a warning: the file could not hold them.
  void WriteFloat(std::string_view key, float value);
  void WriteText(std::string_view key, std::string_view value);

  // Whether a value of any type is stored under `key`.
  bool Contains(std::string_view key) const;
  void Remove(std::string_view key);
  void RemoveAll();

  // Makes every change durable; true when it is (also when there was nothing to save).
  // On failure the changes stay in memory and unsaved, so a later Save can retry.
  bool Save();
  bool HasUnsavedChanges() const { return unsaved_; }

 protected:
  explicit PreferenceStore(Entries entries = {}) : entries_(std::move(entries)) {}

  // Writes all entries to the backing storage; false (after logging why) when it failed.
  virtual bool Persist(const Entries& entries) = 0;

 private:
  void Put(std::string_view key, Value value);

  Entries entries_;
  bool unsaved_ = false;
};

// Keeps values in memory only; counts saves so a test can check that code saves.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;

  // How many Save() calls had changes to persist.
  int SaveCount() const { return save_count_; }

 private:
  bool Persist(const Entries&) override {
    ++save_count_;
    return true;
  }

  int save_count_ = 0;
};

// The store the system reads and writes ("Language", "EnableSound", …): the app installs a
// file-backed one at start-up; until then (and in tests that install nothing) it is an
// in-memory store.
PreferenceStore& Preferences();
void SetPreferences(std::shared_ptr<PreferenceStore> store);

}  // namespace velmora
