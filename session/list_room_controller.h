#pragma once
// ListRoomController: the room list of scene "ConnectRoom". It lists the open rooms of the
// game kind PlayState::GAMEKIND one room type at a time, filters and sorts them, joins a room
// (asking for its password when it has one), creates a room or asks for a quick game, and
// loads the table once a create or join succeeds. While it is open no other lobby listener
// is registered, so it also answers invitations and server notices. A player reaches it
// from a table: after leaving some tables, after a kick, and on leaving the Tài Xỉu room.
//
// A room's password never reaches the client's memory beyond the list reply: a row keeps
// only whether the room has one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Grid;
class InputField;
class Label;
class SceneObject;
class Sprite;
class TextureView;
class UserData;

struct InforPlayer {
  std::string idPlayer;
  std::string namePlayer;
  int order = 0;
};

// One room of the last list reply.
struct RoomModel {
  bool isStart = false;     // "isStartGame"
  int roomType = 0;         // the tab it was listed under
  int roomID = 0;           // "IdRoom"
  int64_t roomBetValue = 0;  // "Money"
  int roomTime = 0;         // "Time"
  int roomMaxPlayer = 0;    // "MaxMember"
  int roomCurrentPlayer = 0;  // "NumberMember"
  bool roomHasPass = false;  // a non-empty "Password"
  bool isTournament = false;  // no reply sets it
  std::vector<InforPlayer> players;  // the list reply does not fill it
};

// One row of the list.
class ItemRoomController : public Component {
 public:
  Handle<Label> textIDRoom;
  Handle<Label> textBetValue;
  Handle<Label> textNumPlayer;
  Handle<SceneObject> objLock;
  int roomType = 0;
  int roomID = 0;
  int64_t roomBetValue = 0;
  int roomMaxPlayer = 0;
  int roomCurrentPlayer = 0;
  bool roomHasPass = false;

  void onShow();
  void OnClickSelectRoom();

  const MethodTable* Methods() const override;
};

class ListRoomController : public Component {
 public:
  enum class Filter { All = 0, Wait = 1, Start = 2, Tornament = 3 };

  static inline Handle<ListRoomController> instance;
  // The room whose password is being asked.
  static inline int CurrentRoomID = 0;
  static inline int CurrentRoomType = 0;

  std::vector<RoomModel> listRoomItem;    // by room id, in the order of the reply
  std::vector<RoomModel> listRoomFilter;  // what is shown, filtered and sorted
  std::string gameName;                   // the table scene of the game kind
  int currentRoomType = 0;
  int TypeLoadListRoom = 0;  // 0 shows every room, any other value hides started ones
  Filter filter = Filter::All;
  bool isAscending = true;  // shared by both sort keys
  bool isDisconnect = false;

  Handle<Label> textGameName;
  Handle<Label> textUserName;
  Handle<Label> textUserMoney;
  Handle<Label> textID;
  Handle<TextureView> imgUserAvatar;
  std::shared_ptr<const TemplateAsset> itemRoom;  // the row template
  Handle<SceneObject> gridRoom;                   // holds the rows
  Handle<Sprite> imgBackRoundScrollRoom;
  Handle<SceneObject> Music;
  Handle<SceneObject> PanelPassInput;
  Handle<Label> RoomInfo;
  Handle<InputField> CurrentPassword;

  void onBtn0() { SelectRoomType(0); }
  void onBtn1() { SelectRoomType(1); }
  void onBtn2() { SelectRoomType(2); }
  void onBtn3() { SelectRoomType(3); }
  void onTabWaiting();
  void OnClickRefreshListRoom();
  void OnClickFilter(int value);
  void SortListRoom(int type);
  void OnClickCreateGame();
  void OnClickQuickGame();
  void OnClickSelectRoom(const RoomModel& item);
  void onSubmitPass();
  void onClosePass();
  void onOpenPasswordPanel();
  void OnClickRoomChangeImage(const std::string& sprite);
  void onClickBack();
  void BackToLogin();

  void GetListRoomFormGS(int roomType);
  void SetMaxPlayerEachGame();
  void FilterListRoom();
  void CreateListRoom(const std::vector<RoomModel>& rooms, int typeLoad);
  void ClearListRoom();
  void CheckKickRoom();

  void OnExtensionResponse(const KeyValueObject& event);
  void OnConnectionLost(const KeyValueObject& event);

  // "PlayerJoinRoom" for a room of the list with the given password.
  static void SendJoin(int idRoom, int roomType, const std::string& password);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void SelectRoomType(int roomType);
  void CreateConnectObject();
  void ShowConnectionLost();
  void OnListReply(const KeyValueObject& reply);
  void EnterRoom(const KeyValueObject& reply, const std::string& scene, bool created);
  void OnUserInfo(const UserData& user);

  int back_listener_ = -1;
};

}  // namespace velmora
