/*
 * Counts saves on an in-memory store while frames are stepped by hand, to show that saving follows
 * changed frames, not single writes or idle frames.
 */
#include "app/preference_saver.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/preference_store.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// A run killed after a frame that changed a preference keeps the change.
TEST(PreferenceSaver, SavesOnceAtTheEndOfEachFrameThatChangedSomething) {
  auto store = std::make_shared<MemoryPreferenceStore>();
  // Set before the first step, because the saver asks for the current store in each frame.
  SetPreferences(store);
  testing::TestRuntime t;
  PreferenceSaver saver(t.rt());
  t.Step();
  EXPECT_EQ(store->SaveCount(), 0);

  Preferences().WriteText("VELMORA_USERNAME", "Lan");
  Preferences().WriteText("Language", "English");
  t.Step();
  EXPECT_EQ(store->SaveCount(), 1) << "two writes in one frame, one save";
  EXPECT_FALSE(store->HasUnsavedChanges());
  // Idle frames must leave the count alone.
  t.Step(3);
  EXPECT_EQ(store->SaveCount(), 1);
  Preferences().WriteInt("EnableSound", 1);
  t.Step();
  EXPECT_EQ(store->SaveCount(), 2);
}

}  // namespace
}  // namespace velmora
