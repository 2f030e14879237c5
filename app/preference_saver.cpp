/*
 * Checks the preference store in a late frame hook and saves when it has unsaved changes, holding
 * off for a while after a failure.
 */
#include "app/preference_saver.h"

#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"

namespace velmora {
namespace {

constexpr double kRetrySeconds = 1;

}  // namespace

PreferenceSaver::PreferenceSaver(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddFrameHook(FramePhase::Late, [this] { SaveIfChanged(); });
}

PreferenceSaver::~PreferenceSaver() { runtime_.RemoveFrameHook(hook_); }

void PreferenceSaver::SaveIfChanged() {
  PreferenceStore& store = Preferences();
  const double now = runtime_.Clock().real_time;
  // A save that fails at 5.0 s blocks further tries until 6.0 s; the changes stay pending
  // meanwhile.
  if (!store.HasUnsavedChanges() || now < retry_at_) return;
  if (!store.Save()) {
    Log::Error("preferences could not be saved; trying again in a second");
    retry_at_ = now + kRetrySeconds;
  }
}

}  // namespace velmora
