#include "app/headless_front_end.h"

#include "platform/runtime/log.h"

namespace velmora {

HeadlessFrontEnd::HeadlessFrontEnd(Runtime& runtime) : runtime_(runtime) {
  // The scene load runs at the end of a frame; the next frame's early hook sees it.
  hook_ = runtime_.AddFrameHook(FramePhase::Early, [this] {
    if (runtime_.CurrentSceneName() == shown_scene_) return;
    shown_scene_ = runtime_.CurrentSceneName();
    Log::Info("front-end: showing scene " + shown_scene_);
  });
}

HeadlessFrontEnd::~HeadlessFrontEnd() { runtime_.RemoveFrameHook(hook_); }

}  // namespace velmora
