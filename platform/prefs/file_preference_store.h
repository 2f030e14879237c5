#pragma once
// The preference store kept in a file in the user's data directory.
//
// The file, "preferences.json", is one JSON object with an entry per key that names the
// value's type:
//   {"music_volume": {"type": "float", "value": 0.5},
//    "player_name":  {"type": "text",  "value": "Lan"},
//    "wins":         {"type": "int",   "value": 12}}
// int is 32-bit, float is IEEE single (written with enough digits to read back exactly),
// text is UTF-8; bytes that are not UTF-8 are written as U+FFFD.
//
// Opening reads the file once. No file is an empty store. A file that cannot be loaded in
// full (unreadable, larger than kMaxFileBytes, not JSON, or any entry not of the shape
// above) is reported once in the log and renamed to "preferences.json.corrupt" so that the
// next save does not overwrite it, and the store starts empty.
//
// Save() replaces the file atomically (platform/runtime/small_file.h) and creates the directory if needed.
// The destructor saves unsaved changes, so a store that goes out of scope loses nothing
// unless that save fails (which is logged).

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/runtime/small_file.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/settings.h"

namespace velmora {

class FilePreferenceStore final : public PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr std::string_view kCorruptSuffix = ".corrupt";
  static constexpr size_t kMaxFileBytes = 8 << 20;

  // `fault` lets a test make a step of saving fail.
  explicit FilePreferenceStore(const std::filesystem::path& directory, WriteFault fault = {});
  ~FilePreferenceStore() override;

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  bool Persist(const Entries& entries) override;

  std::filesystem::path directory_;
  std::filesystem::path file_;
  WriteFault fault_;
};

// $XDG_DATA_HOME/velmora, else ~/.local/share/velmora, created if missing; nullopt (after
// logging why) when there is no usable base directory or it cannot be created.
std::optional<std::filesystem::path> DefaultDataDirectory(
    const EnvironmentLookup& environment = ProcessEnvironment());

}  // namespace velmora
