/*
 * Checks the store's rules through MemoryPreferenceStore: reads by type, which operations count as
 * changes, and the refusal of non-finite floats. The tests loop over tables of values or cases,
 * with SCOPED_TRACE naming the one that failed. LogCapture collects log lines for the test that
 * expects a warning.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

// Redirects the log into a vector for its lifetime, then puts the previous sink back. The sink
// holds this object's address, so the object must stay where it was built.
class LogCapture {
 public:
  LogCapture()
      : previous_(Log::SetSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); })) {}
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Declared before previous_, whose initializer installs the sink, so the vector exists before a
  // line can be appended to it.
  std::vector<std::string> lines_;
  LogSink previous_;
};

TEST(PreferenceValues, AValueReadsBackOnlyAsTheTypeItWasWrittenWith) {
  MemoryPreferenceStore store;
  store.WriteInt("int", 5);
  store.WriteFloat("float", 5.0f);
  store.WriteText("text", "5");
  struct Case {
    const char* key;
    int as_int;
    float as_float;
    std::string as_text;
  };
  // Fallbacks: -1, -1.5, "fallback".
  const Case cases[] = {
      {"int", 5, -1.5f, "fallback"},
      {"float", -1, 5.0f, "fallback"},
      {"text", -1, -1.5f, "5"},
      {"absent", -1, -1.5f, "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.ReadInt(c.key, -1), c.as_int);
    EXPECT_EQ(store.ReadFloat(c.key, -1.5f), c.as_float);
    EXPECT_EQ(store.ReadText(c.key, "fallback"), c.as_text);
    // Contains ignores the type, so only "absent" is expected to give false. The string_view makes
    // this a comparison of characters, not of pointers.
    EXPECT_EQ(store.Contains(c.key), std::string_view(c.key) != "absent");
  }

  // Writing another type replaces the value and its type.
  store.WriteText("int", "now text");
  EXPECT_EQ(store.ReadInt("int", -1), -1);
  EXPECT_EQ(store.ReadText("int"), "now text");

  store.Remove("int");
  EXPECT_FALSE(store.Contains("int"));
  EXPECT_TRUE(store.Contains("float"));
  store.RemoveAll();
  EXPECT_FALSE(store.Contains("float"));
  EXPECT_FALSE(store.Contains("text"));
}

TEST(PreferenceValues, OnlyRealChangesNeedSaving) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> change;
    bool unsaved;
  };
  // The cases start from count = 1, name = "x" and zero = 0.0f, already saved. Writing 1.0f over
  // the int 1 is a change because the type differs, and an empty text under a new key is one
  // because the key appears.
  const Case cases[] = {
      {"same int", [](PreferenceStore& s) { s.WriteInt("count", 1); }, false},
      {"same text", [](PreferenceStore& s) { s.WriteText("name", "x"); }, false},
      {"same float", [](PreferenceStore& s) { s.WriteFloat("zero", 0.0f); }, false},
      {"other int", [](PreferenceStore& s) { s.WriteInt("count", 2); }, true},
      {"same number, other type", [](PreferenceStore& s) { s.WriteFloat("count", 1.0f); }, true},
      {"negative zero", [](PreferenceStore& s) { s.WriteFloat("zero", -0.0f); }, true},
      {"new key", [](PreferenceStore& s) { s.WriteText("new", ""); }, true},
      {"remove absent", [](PreferenceStore& s) { s.Remove("absent"); }, false},
      {"remove present", [](PreferenceStore& s) { s.Remove("name"); }, true},
      {"remove all", [](PreferenceStore& s) { s.RemoveAll(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case keeps one case's changes and save count out of the next.
    MemoryPreferenceStore store;
    store.WriteInt("count", 1);
    store.WriteText("name", "x");
    store.WriteFloat("zero", 0.0f);
    ASSERT_TRUE(store.Save());
    c.change(store);
    EXPECT_EQ(store.HasUnsavedChanges(), c.unsaved);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    // A save with nothing to save does not touch the storage.
    EXPECT_EQ(store.SaveCount(), c.unsaved ? 2 : 1);
  }

  // Clearing a store that holds nothing is not a change, unlike the "remove all" case above.
  MemoryPreferenceStore empty;
  empty.RemoveAll();
  EXPECT_FALSE(empty.HasUnsavedChanges());
}

TEST(PreferenceValues, NonFiniteFloatsAreRefusedWithAWarning) {
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : values) {
    SCOPED_TRACE(value);
    MemoryPreferenceStore store;
    store.WriteFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());
    // Capturing starts after the valid write and the save, so the single line expected below can
    // come only from the refused write.
    LogCapture log;
    store.WriteFloat("volume", value);
    EXPECT_EQ(store.ReadFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasUnsavedChanges());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("volume"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora
