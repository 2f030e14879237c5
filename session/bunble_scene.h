#pragma once
// BunbleScene: a component of the boot scene whose one operation does nothing.

#include "platform/runtime/component.h"

namespace velmora {

class BunbleScene : public Component {
 public:
  void ExportResource() {}
};

}  // namespace velmora
