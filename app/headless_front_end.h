#pragma once
// The front-end of a machine without a screen: it draws nothing and logs each scene
// change, so a run of the client can be followed in its log.

#include <string>

#include "platform/runtime/runtime.h"

namespace velmora {

class HeadlessFrontEnd {
 public:
  explicit HeadlessFrontEnd(Runtime& runtime);
  ~HeadlessFrontEnd();

 private:
  Runtime& runtime_;
  FrameHookId hook_;
  std::string shown_scene_;
};

}  // namespace velmora
