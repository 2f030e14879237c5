#pragma once
// The front-end of a machine without a screen: it draws nothing, and logs instead what a
// player would see, so a run of the client can be followed in its log: each scene change,
// the texts of every popup (the home screen's no-connection popup among them), dialog,
// alert, result and toast, and the boot's loading text, when it comes up (and again when
// its text changes while it stays up), and each seat's share of a hand's result in words
// ("front-end: result: Minh won 9.700").

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace velmora {

class HeadlessFrontEnd {
 public:
  explicit HeadlessFrontEnd(Runtime& runtime);
  ~HeadlessFrontEnd();
  HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
  HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

 private:
  void ShowScene();
  void ShowSurfaces();

  Runtime& runtime_;
  FrameHookId scene_hook_;
  FrameHookId surface_hook_;
  std::string shown_scene_;
  // What each surface showed at the last frame; empty while it was hidden.
  std::vector<std::string> shown_texts_;
};

}  // namespace velmora
