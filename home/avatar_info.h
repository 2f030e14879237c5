#pragma once
// AvatarInfo: one picture of the avatar picker; its button calls "ChosingAvatar" by name.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/sprite.h"

namespace velmora {

class AvatarInfo : public Component {
 public:
  int chooseID = 0;  // index into the picker's NameList
  Handle<Sprite> ShowCircle;  // the selection ring
  Handle<Sprite> AvatarSprite;

  // Makes this item the picker's choice and moves the ring to it.
  void ChosingAvatar();

  const MethodTable* Methods() const override;
};

}  // namespace velmora
