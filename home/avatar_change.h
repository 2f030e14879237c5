#pragma once
// AvatarChange: the avatar picker. It offers one item per sprite of the avatar atlas (the
// sprite names are the avatar ids); OK stores the choice in the preference "Avatar", in the
// player record and on the web service, and the profile shows its preset picture. A change
// the service refuses leaves the record and the preference as they were.

#include <optional>
#include <string>
#include <vector>

#include "home/avatar_info.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

class AvatarChange : public Component {
 public:
  static inline const std::string kAvatarPreference = "Avatar";

  std::string AvatarAtlas;  // the resource folder whose sprites are the avatars
  Handle<SceneObject> AvatarButton;
  Handle<SceneObject> AvatarChangePanel;
  std::string itemTemplate;  // the template path of one item
  Handle<SceneObject> grid;  // receives the items
  // Not used by the picker's logic; it updates the profile's pictures of these names.
  std::optional<SpriteAsset> Avatar;
  Handle<Sprite> Ava;
  Handle<SceneObject> _defaultAvatar;
  Handle<SceneObject> AvatarDFinPanel;
  std::vector<std::string> ListSpriteName;
  std::vector<std::string> NameList;
  std::vector<Handle<AvatarInfo>> ListInfo;
  int CHOSENID = 0;

  static inline Handle<AvatarChange> instance;

  void OpenPanel();
  void onClosePanel();
  void onOKButton();
  void CreateItems();

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void Effect(bool open);
};

}  // namespace velmora
