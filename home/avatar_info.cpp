/*
 * Makes a clicked item the picker's current choice and leaves the selection ring on that item
 * alone.
 */
#include "home/avatar_info.h"

#include "home/avatar_change.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void AvatarInfo::ChosingAvatar() {
  AvatarChange* picker = AvatarChange::instance.Get();
  if (picker == nullptr) return;
  picker->CHOSENID = chooseID;
  // Clearing all the rings first means the previously chosen item need not be remembered; this
  // item's ring is lit last.
  for (const Handle<AvatarInfo>& item : picker->ListInfo) {
    if (AvatarInfo* info = item.Get(); info != nullptr && info->ShowCircle) info->ShowCircle->Object().SetActive(false);
  }
  if (ShowCircle) ShowCircle->Object().SetActive(true);
}

const MethodTable* AvatarInfo::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("ChosingAvatar", &AvatarInfo::ChosingAvatar);
  return &table;
}

}  // namespace velmora
