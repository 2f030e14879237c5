#pragma once
// Invitations at a table. Two views exist:
//   InvitePlayerController with a row ItemInvitePlayer per free player: the host's invite
//     panel, opened from the in-table menu (OutGamePlayManager), which also receives the
//     server's list and hands it over;
//   InviteJoinRoomControl: the invite box of the Tiến lên and Xì Dách tables, which lists
//     free players by itself (without an invite action) and carries the player-info box, a
//     sound toggle and the friend buttons.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Grid;
class Label;
class SceneObject;
class ScaleTrack;
class TextureView;
class UserData;
namespace canvas {
class Image;
class Toggle;
}

class ItemInvitePlayer : public Component {
 public:
  Handle<TextureView> imgAvatar;
  Handle<Label> txtName;
  Handle<Label> txtMoney;
  Handle<SceneObject> objIsInvite;
  std::string idUser;

  bool IsInvite() const { return isInvite; }
  void SetIsInvite(bool value);  // also shows the marker exactly when true

  void SetDataItem(const std::string& id);
  // "InviteUserJoinRoom" for this row's player; pressing again invites again.
  void OnClickInviteUSer();

  const MethodTable* Methods() const override;

 private:
  void OnUserInfo(const UserData& user);
  bool isInvite = false;
};

class InvitePlayerController : public Component {
 public:
  std::shared_ptr<const TemplateAsset> itemTemplate;  // a row with an ItemInvitePlayer
  Handle<SceneObject> parentListUserInvite;            // holds the rows
  Handle<Grid> Griditem;                               // repositioned after loading
  std::vector<Handle<ItemInvitePlayer>> listItem;

  void OpenPanel();
  // Rebuilds the rows from "ListIdUsers", in order.
  void LoadData(const KeyValueObject& data);
  void InviteAll();
  void ClosePanel();
  void ClearData();

  const MethodTable* Methods() const override;
};

class InviteJoinRoomControl : public Component {
 public:
  static constexpr double kMenuSlideSeconds = 0.3;

  Handle<SceneObject> objBoxInvite;        // carries a ScaleTrack
  Handle<SceneObject> objFieldUserCreate;  // holds the rows
  std::shared_ptr<const TemplateAsset> rowTemplate;  // second child: name text, third: money
  Handle<SceneObject> boxPlayerInfoInGame;  // children "Avatar" (Image), "Name", "Money", "Info" (Text)
  Handle<canvas::Toggle> toggleSoundSetting;
  Handle<canvas::Image> toggleSoundImage;
  std::optional<SpriteAsset> soundOnSprite;   // the toggle's highlighted state
  std::optional<SpriteAsset> soundOffSprite;  // its pressed state
  std::optional<ClipAsset> audioClick;
  bool isActive = false;  // the box is wanted open
  std::weak_ptr<GameClient> gsConnectObj;

  void OnClickGetUsersToInviteJoinRoom();
  void OnClickGetUserFree();
  void GetListUserOnline();
  void ClearOldListuser();
  void ScaleBoxInvite();
  void OnFinishScale();
  void GetInfoPlayerInGame(const std::string& userID);
  void OnCloseBoxInfoInGame();
  void OnClickCloseInfo(SceneObject* object);
  // Slides a menu box that carries a PositionTrack.
  void ScaleBoxMenu(SceneObject* box);
  void OnClickSound();
  void OnClickAddFriend(const std::string& userID);
  void DeleteFriend(const std::string& userID);

  void OnExtensionResponse(const KeyValueObject& event);

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  void Click();
  void ShowSoundState(bool on);
};

}  // namespace velmora
