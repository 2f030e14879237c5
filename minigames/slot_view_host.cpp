/*
 * Hands out the raw host pointer only while the owner's handle still resolves, which is why
 * SetCurrent sets the two together.
 */
#include "minigames/slot_view_host.h"

namespace velmora::RV {

SlotViewHost* SlotViewHost::Current() { return owner_ ? host_ : nullptr; }

void SlotViewHost::SetCurrent(Component& owner, SlotViewHost& host) {
  owner_ = Handle<Component>(&owner);
  host_ = &host;
}

void SlotViewHost::ClearCurrent() {
  owner_.Reset();
  host_ = nullptr;
}

void ClickSound() {
  if (SlotViewHost* host = SlotViewHost::Current()) host->SoundPlay(0);
}

}  // namespace velmora::RV
