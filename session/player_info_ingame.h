#pragma once
// PlayerInfoIngame: the player-info panel a host opens by pressing a seat: the seated
// player's name, id, coins and avatar, and the host's kick button. The panel keeps the id it
// was opened for: the kick goes to that player, and a lookup answer for anyone else (an
// earlier press) is ignored.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Label;
class SceneObject;
class Sprite;
class UserData;

class PlayerInfoIngame : public Component {
 public:
  Handle<Label> lb_Name;
  Handle<Label> lb_Id;
  Handle<Label> lb_Coins;
  Handle<Sprite> mAvatar;
  Handle<SceneObject> BtnKick;
  int Order = 0;  // the server order of the seat shown

  // The kick is offered only to the host, for an occupied seat other than the own.
  void GetInfoAndShow(int order, const std::string& id, bool isHost);
  void onClickKick();
  void onClickClose();

  const std::string& ShownId() const { return shownId_; }

  const MethodTable* Methods() const override;

 private:
  bool MayKick() const;
  void OnUserInfo(const UserData& user);

  std::string shownId_;
};

}  // namespace velmora
