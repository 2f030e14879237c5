#pragma once
// Saves the preferences when they change, at the end of the frame that changed them, so a
// run cut short (a crash, a kill) keeps what the player chose; several writes in one frame
// make one save. A save that fails is logged and tried again a second later.

#include "platform/runtime/runtime.h"

namespace velmora {

class PreferenceSaver {
 public:
  explicit PreferenceSaver(Runtime& runtime);
  ~PreferenceSaver();
  PreferenceSaver(const PreferenceSaver&) = delete;
  PreferenceSaver& operator=(const PreferenceSaver&) = delete;

 private:
  void SaveIfChanged();

  Runtime& runtime_;
  FrameHookId hook_;
  double retry_at_ = 0;  // real time before which a failed save is not tried again
};

}  // namespace velmora
