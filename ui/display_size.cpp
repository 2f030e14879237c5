/*
 * Keeps the size as a service of the current runtime, so each runtime has its own. Current only
 * looks the service up, while Set creates it on first use and does nothing without a runtime.
 */
#include "ui/display_size.h"

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

struct DisplaySizeState {
  ScreenSize size;
};

}  // namespace

ScreenSize DisplaySize::Current() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt == nullptr) return ScreenSize{};
  const DisplaySizeState* state = rt->FindService<DisplaySizeState>();
  return state != nullptr ? state->size : ScreenSize{};
}

void DisplaySize::Set(ScreenSize size) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt == nullptr) return;
  rt->Service<DisplaySizeState>([] { return new DisplaySizeState(); }).size = size;
}

Vec3 DisplaySize::Centre() {
  const ScreenSize size = Current();
  // Converting before halving keeps the half of an odd size: 641 gives 320.5.
  return {static_cast<float>(size.width) / 2, static_cast<float>(size.height) / 2, 0};
}

}  // namespace velmora
