/*
 * Checks the file-backed preference store through real files in temporary directories, mostly by
 * writing with one store and reading with a second one opened on the same directory. Other cases
 * plant damaged files, leftovers or obstacles first and then look at three things together: what
 * the store returns, what lies on disk and what was logged. Scopes matter throughout, because
 * closing a store with unsaved changes writes them, and a LogCapture is placed to cover just the
 * steps whose log lines are counted. The last test covers the choice of the data directory.
 */
#include "platform/prefs/file_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include <stdlib.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

using velmora::testing::LogCapture;
using velmora::testing::TempDir;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// The marker text keeps a file that cannot be opened distinct from an empty one.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<unreadable>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // The temporary stream closes at the end of this statement, so the bytes can be read back as
  // soon as the function returns. Writing by length keeps zero bytes.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Names(const fs::path& directory) {
  std::vector<std::string> names;
  // Directory order is unspecified, so a result with several names has to be compared without
  // regard to order.
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  return names;
}

fs::path StoreFile(const TempDir& dir) { return dir.Path() / FilePreferenceStore::kFileName; }

fs::path CorruptFile(const TempDir& dir) {
  fs::path path = StoreFile(dir);
  // Appends to the file name itself; the / operator would make a child path instead.
  path += FilePreferenceStore::kCorruptSuffix;
  return path;
}

TEST(FilePreferences, EveryTypeSurvivesAReopenExactly) {
  // The two limits sit exactly on the bounds that loading accepts.
  const int ints[] = {0, -1, INT_MIN, INT_MAX};
  // Values that a careless text form would lose: a fraction with no exact binary form, negative
  // zero, both extremes and the smallest normal and subnormal numbers.
  const float floats[] = {0.1f,
                          -0.0f,
                          1e-7f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  // The text with a zero byte needs its length, 10, spelled out. The last one looks like an entry
  // of the file and must come back as plain text.
  const std::string texts[] = {"",
                               "Phỏm ♠ Tài Xỉu 🂡",
                               "quote \" backslash \\ newline \n tab \t",
                               std::string("nul\0inside", 10),
                               R"({"type": "int", "value": 1})"};
  TempDir dir;
  {
    FilePreferenceStore store(dir.Path());
    for (size_t i = 0; i < std::size(ints); ++i) store.WriteInt("int." + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store.WriteFloat("float." + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) store.WriteText("text." + std::to_string(i), texts[i]);
    store.WriteText("", "the empty key");
    store.WriteInt("removed", 1);
    // Saved once with the key present, so the second save proves that a removal reaches a file
    // that already held it.
    ASSERT_TRUE(store.Save());
    store.Remove("removed");
    ASSERT_TRUE(store.Save());
  }
  // Starts after the first store has closed, so the check for an empty log covers the reopening
  // and the reads.
  LogCapture log;
  FilePreferenceStore reopened(dir.Path());
  for (size_t i = 0; i < std::size(ints); ++i) {
    // The fallback 42 is not among the stored values, so a lost entry cannot pass for a correct
    // one.
    EXPECT_EQ(reopened.ReadInt("int." + std::to_string(i), 42), ints[i]);
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Compared bit by bit because -0.0f == 0.0f is true, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.ReadFloat("float." + std::to_string(i), 42.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(reopened.ReadText("text." + std::to_string(i), "fallback"), texts[i]);
  }
  EXPECT_EQ(reopened.ReadText(""), "the empty key");
  EXPECT_FALSE(reopened.Contains("removed"));
  // The types came back too.
  EXPECT_EQ(reopened.ReadText("int.0", "fallback"), "fallback");
  // A read of another type gives the fallback and does not convert: the entry holds 0.1f, yet the
  // answer is 42.
  EXPECT_EQ(reopened.ReadInt("float.0", 42), 42);
  EXPECT_EQ(reopened.ReadFloat("text.0", 42.0f), 42.0f);
  // Loaded entries do not count as changes, so closing this store writes nothing.
  EXPECT_FALSE(reopened.HasUnsavedChanges());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(FilePreferences, OnlySaveAndTheDestructorWriteTheFile) {
  TempDir dir;
  const fs::path file = StoreFile(dir);
  { FilePreferenceStore untouched(dir.Path()); }
  EXPECT_FALSE(fs::exists(file)) << "a store without changes writes nothing";
  {
    FilePreferenceStore store(dir.Path());
    store.WriteInt("a", 1);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadBytes(file);
    // Stays in memory while the file keeps its earlier bytes; only the end of this block, through
    // the destructor, writes it.
    store.WriteInt("b", 2);
    EXPECT_EQ(ReadBytes(file), saved);
  }
  FilePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.ReadInt("a"), 1);
  EXPECT_EQ(reopened.ReadInt("b"), 2);
  // Preferences may hold a remembered login: the file is private to its owner.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FilePreferences, TemporariesLeftByAnInterruptedSaveAreNeverRead) {
  TempDir dir;
  {
    FilePreferenceStore store(dir.Path());
    store.WriteText("name", "old");
    ASSERT_TRUE(store.Save());
  }
  const std::string old = ReadBytes(StoreFile(dir));
  // What a crash mid-save leaves: a torn temporary, and a whole one that was never renamed.
  WriteBytes(dir.Path() / "preferences.json.tmp-a1B2c3", R"({"name": {"type": "text", "val)");
  // Complete and newer than the real file, so reading it by mistake would show up as "new" below.
  WriteBytes(dir.Path() / "preferences.json.tmp-Z9y8X7", R"({"name": {"type": "text", "value": "new"}})");
  // This name and the next come close to a leftover's without being one: a different base name
  // here, a suffix unlike the six letters and digits above there. Both must survive the cleanup.
  WriteBytes(dir.Path() / "other.json.tmp-a1B2c3", "not ours");
  WriteBytes(dir.Path() / "preferences.json.tmp-by-hand", "not a temporary of ours either");
  LogCapture log;
  {
    FilePreferenceStore store(dir.Path());
    EXPECT_EQ(store.ReadText("name"), "old");
  }
  EXPECT_TRUE(log.Lines().empty());
  // The store was closed without changes, so the file must still have the same bytes.
  EXPECT_EQ(ReadBytes(StoreFile(dir)), old);
  EXPECT_THAT(Names(dir.Path()), UnorderedElementsAre("preferences.json", "other.json.tmp-a1B2c3",
                                                     "preferences.json.tmp-by-hand"));
}

TEST(FilePreferences, AFailedSaveKeepsTheOldFileReportsAndCanBeRetried) {
  const std::pair<WriteStep, const char*> steps[] = {
      {WriteStep::CreateTemporary, "create temporary"},
      {WriteStep::Write, "write"},
      {WriteStep::Sync, "sync"},
      {WriteStep::Rename, "rename"},
  };
  for (const auto& [step, name] : steps) {
    SCOPED_TRACE(name);
    TempDir dir;
    // Empty means no fault, since an empty optional equals no step. The callback refers to this
    // variable, so the test can switch the failure on and off between saves, and it is declared
    // before the store in order to outlive it.
    std::optional<WriteStep> failing;
    FilePreferenceStore store(dir.Path(), [&failing](WriteStep s) { return failing == s; });
    store.WriteInt("level", 1);
    ASSERT_TRUE(store.Save());
    const std::string old = ReadBytes(StoreFile(dir));

    store.WriteInt("level", 2);
    failing = step;
    {
      LogCapture log;
      EXPECT_FALSE(store.Save());
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
      EXPECT_THAT(log.Lines()[0].text, HasSubstr("not saved"));
    }
    EXPECT_EQ(ReadBytes(StoreFile(dir)), old);
    // Checked before another store is opened on the directory, because opening one removes
    // leftovers and would hide a temporary that the failed save forgot.
    EXPECT_THAT(Names(dir.Path()), ElementsAre("preferences.json")) << "no temporary is left";
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A second store sees what is on disk, still 1, while the first holds 2 in memory. It has no
    // changes, so its destructor leaves the file alone.
    EXPECT_EQ(FilePreferenceStore(dir.Path()).ReadInt("level"), 1);

    failing.reset();
    // Nothing is written to the store in between: the failed save left the change marked as
    // unsaved, so this call alone is enough.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(dir.Path()).ReadInt("level"), 2);
  }
}

TEST(FilePreferences, AMissingDirectoryIsCreatedByTheFirstSave) {
  TempDir dir;
  const fs::path nested = dir.Path() / "a" / "b" / "velmora";
  LogCapture log;
  {
    // Opening on a path that does not exist is silent and counts as an empty store.
    FilePreferenceStore store(nested);
    EXPECT_FALSE(store.Contains("x"));
    store.WriteText("x", "y");
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(FilePreferenceStore(nested).ReadText("x"), "y");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(FilePreferences, WhereNoDirectoryCanBeMadeSavingFailsCleanly) {
  TempDir dir;
  // A plain file in the middle of the path makes opening fail with ENOTDIR, which counts as no
  // file, and makes creating the directory fail when saving.
  WriteBytes(dir.Path() / "plain-file", "x");
  LogCapture log;
  {
    FilePreferenceStore store(dir.Path() / "plain-file" / "velmora");
    EXPECT_TRUE(log.Lines().empty()) << "nothing there is simply an empty store";
    store.WriteInt("a", 1);
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  }  // the destructor tries once more, logs, and does not throw
  // One line comes from the explicit Save, the other from the destructor's attempt.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(ReadBytes(dir.Path() / "plain-file"), "x");
}

TEST(FilePreferences, AnUnloadableFileIsReportedOnceKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case breaks one rule of the format. The int cases sit one step outside the 32-bit range,
  // and 1e39 is above the largest float. The oversized file is valid JSON, an empty object padded
  // with spaces to two bytes over the limit, so only the size check can refuse it. Several cases
  // carry a made-up secret to show that it stays out of the log.
  const Case cases[] = {
      {"garbage bytes", std::string("\x00\xff\xfe garbage \x01\x7f", 14)},
      {"truncated", R"({"password": {"type": "text", "value": "hunter2-secret)"},
      {"empty file", ""},
      {"trailing garbage", R"({"a": {"type": "int", "value": 1}} hunter2-secret)"},
      {"top-level array", R"([{"type": "int", "value": 1}])"},
      {"entry not an object", R"({"a": 5})"},
      {"missing value", R"({"a": {"type": "int"}})"},
      {"extra member", R"({"a": {"type": "int", "value": 1, "note": 2}})"},
      {"type not a string", R"({"a": {"type": 1, "value": 1}})"},
      {"unknown type", R"({"a": {"type": "long", "value": 1}})"},
      {"int given as text", R"({"a": {"type": "int", "value": "hunter2-secret"}})"},
      {"int with a fraction", R"({"a": {"type": "int", "value": 1.5}})"},
      {"int above range", R"({"a": {"type": "int", "value": 2147483648}})"},
      {"int below range", R"({"a": {"type": "int", "value": -2147483649}})"},
      {"float out of range", R"({"a": {"type": "float", "value": 1e39}})"},
      {"float given as text", R"({"a": {"type": "float", "value": "1.5"}})"},
      {"text given as number", R"({"a": {"type": "text", "value": 1}})"},
      {"one good entry, one bad", R"({"a": {"type": "int", "value": 1}, "b": {"type": "int"}})"},
      {"too large", "{}" + std::string(FilePreferenceStore::kMaxFileBytes, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(StoreFile(dir), c.bytes);
    LogCapture log;
    {
      FilePreferenceStore store(dir.Path());
      // Also true for the case whose first entry is good: nothing is salvaged from a file with one
      // bad entry.
      EXPECT_FALSE(store.Contains("a"));
      EXPECT_FALSE(store.Contains("password"));
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
      EXPECT_THAT(log.Lines()[0].text, HasSubstr(CorruptFile(dir).string()));
      EXPECT_THAT(log.Lines()[0].text, Not(HasSubstr("hunter2"))) << "values never reach the log";
      EXPECT_FALSE(fs::exists(StoreFile(dir)));
      // The old file has left its name by now, so this save creates a new one beside the kept
      // copy.
      store.WriteInt("fresh", 1);
      EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(FilePreferenceStore(dir.Path()).ReadInt("fresh"), 1);
    EXPECT_EQ(ReadBytes(CorruptFile(dir)), c.bytes) << "the old file is kept as it was";
    // Still one after the reopening above, so the replacement file loads without complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST(FilePreferences, AnUnreadableOrImmovableFileIsStillReportedOnce) {
  {
    SCOPED_TRACE("a directory where the file should be");
    TempDir dir;
    // A directory can be opened for reading, so it is the check for a regular file that catches
    // it. The child shows below that the whole directory was moved, contents included.
    fs::create_directories(StoreFile(dir) / "inside");
    LogCapture log;
    FilePreferenceStore store(dir.Path());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("not a regular file"));
    EXPECT_TRUE(fs::is_directory(CorruptFile(dir) / "inside"));
    store.WriteInt("fresh", 1);
    EXPECT_TRUE(store.Save());
  }
  {
    SCOPED_TRACE("the corrupt name is taken by a directory");
    TempDir dir;
    WriteBytes(StoreFile(dir), "garbage");
    // Renaming a plain file onto a directory fails, which leads to the error branch where the bad
    // file stays in place.
    fs::create_directories(CorruptFile(dir) / "inside");
    LogCapture log;
    FilePreferenceStore store(dir.Path());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("next save replaces it"));
    EXPECT_FALSE(store.Contains("a"));
  }
}

TEST(FilePreferences, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  TempDir dir;
  {
    FilePreferenceStore store(dir.Path());
    // The byte 0xFF does not occur in UTF-8. It is saved as U+FFFD, whose encoding is EF BF BD,
    // and the key in the next line gets the same treatment.
    store.WriteText("name", "ok\xff");
    store.WriteInt("key\xfe", 1);
    EXPECT_TRUE(store.Save());
  }
  FilePreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.ReadText("name"), "ok\xEF\xBF\xBD");
  EXPECT_EQ(reopened.ReadInt("key\xEF\xBF\xBD"), 1);
}

TEST(DataDirectory, FollowsXdgDataHomeThenHomeAndCreatesTheDirectory) {
  TempDir dir;
  const fs::path xdg = dir.Path() / "xdg";
  const fs::path home = dir.Path() / "home";
  WriteBytes(dir.Path() / "plain-file", "x");
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<fs::path> expected;
  };
  // In the last case the variable is an absolute path and is accepted, but it names a plain file,
  // so the failure comes from creating the directory. Three cases share one target below home, so
  // the later ones also show that an existing directory is fine.
  const Case cases[] = {
      {"xdg", {{"XDG_DATA_HOME", xdg.string()}, {"HOME", home.string()}}, xdg / "velmora"},
      {"relative xdg is ignored", {{"XDG_DATA_HOME", "rel"}, {"HOME", home.string()}},
       home / ".local/share/velmora"},
      {"empty xdg is ignored", {{"XDG_DATA_HOME", ""}, {"HOME", home.string()}}, home / ".local/share/velmora"},
      {"home", {{"HOME", home.string()}}, home / ".local/share/velmora"},
      {"neither", {}, std::nullopt},
      {"cannot be created", {{"XDG_DATA_HOME", (dir.Path() / "plain-file").string()}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto environment = c.environment;
    // An unset variable gives nullopt and an empty one gives an empty string, so the lookup can
    // report both; the expected result is the same fallback to HOME.
    std::optional<fs::path> got = DefaultDataDirectory([&](std::string_view name) -> std::optional<std::string> {
      auto it = environment.find(std::string(name));
      return it == environment.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_EQ(got, c.expected);
    if (got) {
      EXPECT_TRUE(fs::is_directory(*got));
      EXPECT_TRUE(log.Lines().empty());
    } else {
      // Both refusals, no usable base and a directory that cannot be made, log exactly one line.
      EXPECT_EQ(log.Lines().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace velmora
