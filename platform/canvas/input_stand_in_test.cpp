// A stand-in for the parts of the shared input path these tests link against, until the
// widgets' implementation is in this branch; delete this file when it is.

#include "platform/widgets/ui_input.h"

namespace velmora {

UiInput& UiInput::Current() {
  static UiInput input;
  return input;
}

void UiInput::Register(Component* component, PointerTarget* target) {
  Unregister(target);
  targets_.push_back({component, target});
}

void UiInput::Unregister(PointerTarget* target) {
  std::erase_if(targets_, [target](const Entry& e) { return e.target == target || !e.component; });
}

PointerTarget* UiInput::TargetAt(Vec2 screen) const {
  PointerTarget* best = nullptr;
  for (const Entry& e : targets_) {
    if (!e.component || !e.target->AcceptsPointer() || !e.target->HitTest(screen)) continue;
    if (best == nullptr || e.target->HitDepth() >= best->HitDepth()) best = e.target;
  }
  return best;
}

}  // namespace velmora
