/*
 * Drives the room list for the game kind in PlayState::GAMEKIND: it asks the server for rooms,
 * shows them as rows and enters a table. Requests return no result; answers arrive as events,
 * which OnFrame pumps out of the client and OnExtensionResponse dispatches by command. A list
 * reply fills listRoomItem, FilterListRoom copies the wanted rooms to listRoomFilter, and
 * CreateListRoom builds the rows from that copy. OnStart attaches the handlers before it asks for
 * anything, and EnterRoom stores the reply for the table before it loads the table's scene.
 */
#include "session/list_room_controller.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/ui_input.h"
#include "session/avatar_picture.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/gs_listener.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/play_state.h"
#include "session/room_requests.h"
#include "session/scenes.h"
#include "ui/hud_message.h"
#include "ui/utility.h"
#include "web/req_api.h"
#include "web/user_data.h"

namespace velmora {

namespace {

// A game kind with the title shown above the list and the scene loaded after creating a room.
// Joining a room takes its scene from Scenes::JoinSceneOf instead.
struct KindRow {
  int kind;
  const char* title;
  std::string_view scene;
};
// A kind without a row, such as 12, leaves the title and gameName unchanged, and a room created
// for it is not entered.
constexpr KindRow kKinds[] = {
    {1, "Cờ Tướng", Scenes::GAME_COTUONG}, {2, "Cờ Úp", Scenes::GAME_COUP},   {3, "Tiến lên", Scenes::GAME_TLMN},
    {4, "Phỏm", Scenes::GAME_PHOM},        {5, "Mậu Binh", Scenes::GAME_MAU_BINH}, {6, "Xì Tố", Scenes::GAME_XI_PE},
    {7, "Tài Xỉu", Scenes::GAME_TAI_XIU},  {8, "Catte", Scenes::GAME_CATTE},  {9, "Cào", Scenes::GAME_CAO},
    {10, "Xì Zách", Scenes::GAME_XIZACH},  {11, "Chắn", Scenes::GAME_CHAN},
};

// The overlay takes the player's presses while it is on. Code that turns it on before a request
// counts on the reply to turn it off, which OnExtensionResponse does for every command.
void Loading(bool on) { HudMessage::EnableLoadingIfAny(on); }

void SmallMessage(const std::string& title, const std::string& content) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE(title, content);
}

}  // namespace

// --- ItemRoomController ----------------------------------------------------------------

const MethodTable* ItemRoomController::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("OnClickSelectRoom", &ItemRoomController::OnClickSelectRoom);
  return &table;
}

void ItemRoomController::onShow() {
  // The label is one higher than the id, so room 0 reads "Bàn 1"; the join request sends the id
  // unchanged.
  if (Label* id = textIDRoom.Get()) id->SetText("Bàn " + std::to_string(roomID + 1));
  if (Label* bet = textBetValue.Get()) bet->SetText(Utility::ConvertMoneyFormat(roomBetValue));
  if (Label* seats = textNumPlayer.Get()) {
    seats->SetText(std::to_string(roomCurrentPlayer) + "/" + std::to_string(roomMaxPlayer));
  }
  if (SceneObject* lock = objLock.Get()) lock->SetActive(roomHasPass);
}

void ItemRoomController::OnClickSelectRoom() {
  if (!roomHasPass) {
    Loading(true);
    ListRoomController::SendJoin(roomID, roomType, "");
    return;
  }
  // The password panel is shared by all rows, so the chosen room is kept in these statics until
  // onSubmitPass reads them. They have to be set before the panel opens, because its title uses
  // the id.
  ListRoomController::CurrentRoomID = roomID;
  ListRoomController::CurrentRoomType = roomType;
  if (ListRoomController* screen = ListRoomController::instance.Get()) screen->onOpenPasswordPanel();
}

// --- ListRoomController -----------------------------------------------------------------

const MethodTable* ListRoomController::Methods() const {
  // Methods listed here can be called by name. "BackToLogin" has to match the text that
  // ShowConnectionLost gives to the popup, or the popup's button would lead nowhere.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onBtn0", &ListRoomController::onBtn0)
                                       .Add("onBtn1", &ListRoomController::onBtn1)
                                       .Add("onBtn2", &ListRoomController::onBtn2)
                                       .Add("onBtn3", &ListRoomController::onBtn3)
                                       .Add("onTabWaiting", &ListRoomController::onTabWaiting)
                                       .Add("OnClickRefreshListRoom", &ListRoomController::OnClickRefreshListRoom)
                                       .Add("OnClickFilter", &ListRoomController::OnClickFilter)
                                       .Add("SortListRoom", &ListRoomController::SortListRoom)
                                       .Add("OnClickCreateGame", &ListRoomController::OnClickCreateGame)
                                       .Add("OnClickQuickGame", &ListRoomController::OnClickQuickGame)
                                       .Add("onSubmitPass", &ListRoomController::onSubmitPass)
                                       .Add("onClosePass", &ListRoomController::onClosePass)
                                       .Add("onOpenPasswordPanel", &ListRoomController::onOpenPasswordPanel)
                                       .Add("OnClickRoomChangeImage", &ListRoomController::OnClickRoomChangeImage)
                                       .Add("onClickBack", &ListRoomController::onClickBack)
                                       .Add("BackToLogin", &ListRoomController::BackToLogin);
  return &table;
}

void ListRoomController::OnWake() {
  instance = this;
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CURRENTSCENE = HudMessage::LISTROOM;
  isDisconnect = false;
  isAscending = true;
  currentRoomType = 0;
  // Reads PlayState::GAMEKIND, which therefore has to be set before this scene loads.
  SetMaxPlayerEachGame();
  listRoomItem.clear();
}

void ListRoomController::OnStart() {
  if (SceneObject* music = Music.Get()) music->SetActive(HudMessage::isHasMusic);
  HudMessage* hub = HudMessage::instance.Get();
  if (hub != nullptr) hub->CLOSE_MUSIC();
  // Handlers go on before the requests that follow, so that their replies find
  // OnExtensionResponse.
  CreateConnectObject();
  if (hub != nullptr) hub->ENABLE_SPRITE(true);
  TypeLoadListRoom = 0;
  onBtn0();
  CheckKickRoom();
  // Both callbacks below can fire after this screen is gone, so they hold a handle instead of this
  // and do nothing when it gives null.
  Handle<ListRoomController> self(this);
  StartRoutine(ReqAPI::Instance().GetUserInfo(PlayerId(), [self](UserData user) {
    if (ListRoomController* screen = self.Get()) screen->OnUserInfo(user);
  }));
  back_listener_ = UiInput::Current().AddBackListener([self] {
    if (ListRoomController* screen = self.Get()) screen->onClickBack();
  });
}

void ListRoomController::OnUserInfo(const UserData& user) {
  // Stored for the other screens first, whether or not the labels below exist.
  AccountState::USER_INFO = user;
  if (Label* name = textUserName.Get()) name->SetText(user.userName);
  if (Label* money = textUserMoney.Get()) money->SetText(Utility::ConvertMoneyFormat(user.userCoins));
  if (Label* id = textID.Get()) id->SetText(user.userID);
  std::string picture = AvatarPicturePath(user.userAvatarId);
  // An empty path leaves the current picture in place.
  if (TextureView* avatar = imgUserAvatar.Get(); avatar != nullptr && !picture.empty()) {
    avatar->SetTexturePath(picture);
  }
}

void ListRoomController::OnFrame() {
  // The local shared_ptr keeps the client alive through the whole call, even if a handler clears
  // GameServerConnection::gameServer meanwhile.
  if (std::shared_ptr<GameClient> client = GameServerConnection::gameServer) {
    client->DeliverEvents();
  } else if (!isDisconnect) {
    // Makes a missing client log once instead of on every frame.
    isDisconnect = true;
    Log::Error("DISCONNECT ROAI");
  }
}

void ListRoomController::OnDestroyed() {
  if (back_listener_ >= 0) UiInput::Current().RemoveBackListener(back_listener_);
  // The client can outlive this scene, so its handlers must not keep pointing at a destroyed
  // screen. This call takes off all of the client's handlers, not just the two added by
  // CreateConnectObject.
  if (GameServerConnection::gameServer) GameServerConnection::gameServer->RemoveAllHandlers();
}

void ListRoomController::CreateConnectObject() {
  std::shared_ptr<GameClient> client = GameServerConnection::gameServer;
  // Both tests are needed, since the client object can still exist after its connection has
  // dropped. If either fails, no handler is attached and the popup leads back to the login.
  if (client && client->IsConnected()) {
    AddGSListener(*client, this, GameEvent::ExtensionResponse, "OnExtensionResponse",
                  &ListRoomController::OnExtensionResponse);
    AddGSListener(*client, this, GameEvent::ConnectionLost, "OnConnectionLost",
                  &ListRoomController::OnConnectionLost);
    return;
  }
  ShowConnectionLost();
}

void ListRoomController::ShowConnectionLost() {
  if (HudMessage* hub = HudMessage::instance.Get()) {
    hub->CALLBIGMESSAGE(false, "Lỗi kết nối !!", "Mất kết nối tới máy chủ ", &Object(), "BackToLogin");
  }
}

void ListRoomController::OnConnectionLost(const KeyValueObject&) {
  Log::Info("connect lost");
  // Done before the popup appears, so that a further event from the lost connection cannot open it
  // again.
  if (GameServerConnection::gameServer) GameServerConnection::gameServer->RemoveAllHandlers();
  ShowConnectionLost();
}

// Called by name from the popup of ShowConnectionLost, which is why it also closes that popup.
void ListRoomController::BackToLogin() {
  GameServerConnection::Logout();
  if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
  GetRuntime().LoadScene(HudMessage::LOGIN);
}

void ListRoomController::onClickBack() { GetRuntime().LoadScene(HudMessage::MAINMENU); }

// Sets no player limit, despite the name. It finds the row for PlayState::GAMEKIND, shows its
// title and keeps its scene in gameName for a later CREATE_ROOM reply. An unlisted kind changes
// neither.
void ListRoomController::SetMaxPlayerEachGame() {
  for (const KindRow& row : kKinds) {
    if (row.kind != PlayState::GAMEKIND) continue;
    if (Label* title = textGameName.Get()) title->SetText(row.title);
    gameName = row.scene;
    return;
  }
}

void ListRoomController::CheckKickRoom() {
  if (!GameConfig::isBeKick) return;
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Chủ phòng đã kick bạn ra khỏi phòng");
  // Cleared once handled, so that the notice does not return on the next visit to the list.
  GameConfig::isBeKick = false;
}

void ListRoomController::GetListRoomFormGS(int roomType) {
  KeyValueObject request;
  request.PutInt(KeyGSObject::GAME_KIND, PlayState::GAMEKIND);
  request.PutInt(KeyGSObject::ROOM_TYPE, roomType);
  GameServerConnection::SendReadyMsg(request, GSCommands::GET_LIST_ROOM);
}

void ListRoomController::SelectRoomType(int roomType) {
  Loading(true);
  // Has to be set before the reply arrives, because OnListReply gives this type to every room it
  // reads.
  currentRoomType = roomType;
  GetListRoomFormGS(roomType);
}

void ListRoomController::onTabWaiting() {
  // Any value but 0 makes CreateListRoom leave out rooms whose game has started. OnStart sets it
  // back to 0.
  TypeLoadListRoom = 1;
  GetListRoomFormGS(currentRoomType);
}

void ListRoomController::OnClickRefreshListRoom() { GetListRoomFormGS(currentRoomType); }

void ListRoomController::OnClickFilter(int value) {
  if (value == static_cast<int>(filter)) return;
  // A number outside the enum would match no case in FilterListRoom and so keep every room.
  filter = static_cast<Filter>(value);
  FilterListRoom();
  CreateListRoom(listRoomFilter, TypeLoadListRoom);
}

void ListRoomController::FilterListRoom() {
  // Starts again from the full list in the order of the last reply. An order made by SortListRoom
  // is therefore lost when the filter changes or a new list arrives.
  listRoomFilter = listRoomItem;
  // The predicate picks the rooms to remove, so each case is the reverse of its filter: Wait
  // removes the started rooms and Start removes those not yet started.
  std::erase_if(listRoomFilter, [this](const RoomModel& room) {
    switch (filter) {
      case Filter::Wait: return room.isStart;
      case Filter::Start: return !room.isStart;
      case Filter::Tornament: return !room.isTournament;
      case Filter::All: return false;
    }
    return false;
  });
}

void ListRoomController::SortListRoom(int type) {
  // 0 sorts by bet and 1 by number of players; any other value changes nothing but the overlay.
  if (type != 0 && type != 1) {
    Loading(false);
    return;
  }
  auto key = [type](const RoomModel& room) { return type == 0 ? room.roomBetValue : room.roomCurrentPlayer; };
  // One direction flag for both keys: each press of either turns the order round.
  const bool descending = isAscending;
  // Sorts only the filtered copy, and rooms with equal keys keep their order. isAscending begins
  // as true, so the first press puts the largest first: bets of 100, 500 and 200 become 500, 200,
  // 100, and the next press gives 100, 200, 500.
  std::stable_sort(listRoomFilter.begin(), listRoomFilter.end(), [&](const RoomModel& a, const RoomModel& b) {
    return descending ? key(a) > key(b) : key(a) < key(b);
  });
  isAscending = !isAscending;
  CreateListRoom(listRoomFilter, TypeLoadListRoom);
}

void ListRoomController::ClearListRoom() {
  if (SceneObject* grid = gridRoom.Get()) GetRuntime().DestroyChildren(grid);
}

void ListRoomController::CreateListRoom(const std::vector<RoomModel>& rooms, int typeLoad) {
  ClearListRoom();
  SceneObject* grid = gridRoom.Get();
  if (grid != nullptr && itemRoom) {
    for (const RoomModel& room : rooms) {
      // Applies on top of the filter. With Filter::Start on the waiting tab, the filter keeps only
      // started rooms and this line drops them all, so the list is empty.
      if (typeLoad != 0 && room.isStart) continue;
      SceneObject* row = GetRuntime().Instantiate(*itemRoom, grid);
      if (row == nullptr) continue;
      row->SetLocalPosition({});
      row->SetLocalRotation({});
      row->SetLocalScale(Vec3::One());
      row->SetName(std::to_string(room.roomID));
      // The fields have to be filled before onShow, which copies them into the labels once. A
      // template without this component still gives a row, but one that shows no room data.
      if (auto* item = row->GetComponent<ItemRoomController>()) {
        item->roomType = room.roomType;
        item->roomID = room.roomID;
        item->roomBetValue = room.roomBetValue;
        item->roomMaxPlayer = room.roomMaxPlayer;
        item->roomCurrentPlayer = room.roomCurrentPlayer;
        item->roomHasPass = room.roomHasPass;
        item->onShow();
      }
    }
    if (auto* layout = grid->GetComponent<Grid>()) layout->RepositionNextFrame();
  }
  // Reached with an empty list or a missing grid too, so the overlay does not stay on after a list
  // has been handled.
  Loading(false);
}

void ListRoomController::OnClickCreateGame() {
  Loading(true);
  SendCreateRoom();
}

// Names no room. If the reply is not a success, OnExtensionResponse creates a room instead.
void ListRoomController::OnClickQuickGame() {
  KeyValueObject quick;
  quick.PutInt(KeyGSObject::GAME_KIND, PlayState::GAMEKIND);
  quick.PutInt(KeyGSObject::ROOM_TYPE, currentRoomType);
  quick.PutText(KeyGSObject::ID_USER, PlayerId());
  GameServerConnection::SendReadyMsg(quick, GSCommands::REQUEST_QUICK_GAME);
}

// Used by the rows and by the password panel. The kind comes from PlayState::GAMEKIND, so it must
// still be the kind whose list is shown.
void ListRoomController::SendJoin(int idRoom, int roomType, const std::string& password) {
  KeyValueObject join;
  join.PutInt(KeyGSObject::ID_ROOM, idRoom);
  join.PutInt(KeyGSObject::GAME_KIND, PlayState::GAMEKIND);
  join.PutInt(KeyGSObject::ROOM_TYPE, roomType);
  join.PutText(KeyGSObject::PASSWORD, password);
  join.PutText(KeyGSObject::ID_USER, PlayerId());
  join.PutText(KeyGSObject::NAME_USER, PlayerName());
  // Has to come before the request. Otherwise AnswersInvitation could take the reply to this
  // ordinary join for the answer to an invitation accepted earlier, and that result goes into the
  // choice of scene.
  ForgetAcceptedInvitation();
  GameServerConnection::SendReadyMsg(join, GSCommands::PLAYER_JOIN_ROOM);
}

void ListRoomController::OnClickSelectRoom(const RoomModel& item) {
  Loading(true);
  SendJoin(item.roomID, item.roomType, "");
}

void ListRoomController::onSubmitPass() {
  InputField* input = CurrentPassword.Get();
  std::string typed = input != nullptr ? input->text() : std::string();
  // SendJoin uses an empty text for a room without a password, so an empty entry is stopped here.
  // The panel stays open, and the overlay has not been turned on yet.
  if (typed.empty()) {
    SmallMessage("Nhập Mật Khẩu !!", "Vui Lòng Nhập Mật Khẩu Để Vào Phòng !!!");
    return;
  }
  Loading(true);
  SendJoin(CurrentRoomID, CurrentRoomType, typed);
}

void ListRoomController::onClosePass() {
  if (SceneObject* panel = PanelPassInput.Get()) panel->SetActive(false);
}

void ListRoomController::onOpenPasswordPanel() {
  // The panel waits for the player, not for the server: no overlay over it (the overlay
  // would take every press on the panel until a reply that nothing asked for). Its submit
  // turns the overlay on.
  Loading(false);
  if (Label* title = RoomInfo.Get()) title->SetText("Bàn " + std::to_string(CurrentRoomID));
  if (SceneObject* panel = PanelPassInput.Get()) panel->SetActive(true);
}

void ListRoomController::OnClickRoomChangeImage(const std::string& sprite) {
  if (Sprite* back = imgBackRoundScrollRoom.Get()) back->SetSpriteName(sprite);
}

void ListRoomController::OnListReply(const KeyValueObject& reply) {
  ClearListRoom();
  // The reply replaces the whole list, so a room it no longer mentions disappears.
  listRoomItem.clear();
  const std::vector<KeyValueObjectPtr>& rooms = reply.GetObjectArray(KeyGSObject::ARRAY_DATA);
  Log::Debug("SO PHONG : " + std::to_string(rooms.size()));
  for (const KeyValueObjectPtr& entry : rooms) {
    // The id is what a join sends and what tells rooms apart, so an entry without one is skipped
    // and the rest of the reply is still read.
    if (!entry || entry->TypeOf(KeyGSObject::ID_ROOM) != ValueType::Int) {
      Log::Warning("GetListRoom: a room without an int IdRoom; skipped");
      continue;
    }
    RoomModel room;
    room.isStart = entry->GetBool(KeyGSObject::IS_START_GAME);
    // Taken from the last requested type, not from the reply.
    room.roomType = currentRoomType;
    room.roomID = entry->GetInt(KeyGSObject::ID_ROOM);
    room.roomBetValue = entry->GetLong(KeyGSObject::MONEY);
    room.roomTime = entry->GetInt(KeyGSObject::TIME);
    room.roomMaxPlayer = entry->GetInt(KeyGSObject::MAX_MEMBER);
    room.roomCurrentPlayer = entry->GetInt(KeyGSObject::NUMBER_MEMBER);
    // Only the presence of a password is kept, not its text.
    room.roomHasPass = !entry->GetText(KeyGSObject::PASSWORD).empty();
    // A repeated id replaces the earlier entry in its place.
    auto same = std::find_if(listRoomItem.begin(), listRoomItem.end(),
                             [&](const RoomModel& known) { return known.roomID == room.roomID; });
    // For ids 3, 7, 3 the list ends as 3, 7, with the data of the later 3 in first place.
    if (same != listRoomItem.end()) {
      *same = std::move(room);
    } else {
      listRoomItem.push_back(std::move(room));
    }
  }
  FilterListRoom();
  CreateListRoom(listRoomFilter, TypeLoadListRoom);
}

void ListRoomController::EnterRoom(const KeyValueObject& reply, const std::string& scene, bool created) {
  // A kind without a table here loads nothing and keeps the last snapshot.
  if (scene.empty() || !GetRuntime().HasScene(scene)) {
    Log::Error("room of game kind " + std::to_string(reply.GetInt(KeyGSObject::GAME_KIND)) +
               " has no table scene; staying here");
    return;
  }
  // A copy is kept because the table scene reads the snapshot after this event is over, so it must
  // be stored before LoadScene.
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(reply));
  PlayState::ROOMTYPE = reply.GetInt(KeyGSObject::ROOM_TYPE);
  // The kind of the reply replaces the selected one, since a joined room need not be of the kind
  // that was listed.
  PlayState::GAMEKIND = reply.GetInt(KeyGSObject::GAME_KIND);
  // The two ways in record the scene in different places: a created room in Scenes::CURRENTSCENE,
  // a joined one in the HUD's CURRENTSCENE.
  if (created) {
    Scenes::CURRENTSCENE = scene;
  } else if (HudMessage* hub = HudMessage::instance.Get()) {
    hub->CURRENTSCENE = HudMessage::ConvertToSceneName(PlayState::GAMEKIND);
  }
  GetRuntime().LoadScene(scene);
}

void ListRoomController::OnExtensionResponse(const KeyValueObject& event) {
  const std::string& cmd = event.GetText(MyGSParams::PARAM_CMD);
  static const KeyValueObject kNoParams;
  KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
  // An event without parameters is read as an empty object, so the branches below need no null
  // test.
  const KeyValueObject& reply = data ? *data : kNoParams;
  Log::Info("cmd = " + cmd);
  Loading(false);

  if (cmd == GSCommands::GET_LIST_ROOM) {
    OnListReply(reply);
  } else if (cmd == GSCommands::CREATE_ROOM) {
    if (!reply.GetBool(KeyGSObject::SUCCESS)) return;
    SetMaxPlayerEachGame();
    // The create table names a scene only for the kinds it lists.
    bool listed = std::any_of(std::begin(kKinds), std::end(kKinds),
                              [](const KindRow& row) { return row.kind == PlayState::GAMEKIND; });
    // For an unlisted kind gameName may still hold an earlier scene. The empty text passed instead
    // makes EnterRoom log the kind and stay here.
    EnterRoom(reply, listed ? gameName : std::string(), true);
  } else if (cmd == GSCommands::PLAYER_JOIN_ROOM) {
    if (!reply.GetBool(KeyGSObject::SUCCESS)) {
      SmallMessage("Mật Khẩu !", "Sai Mật Khẩu !!");
      return;
    }
    SetMaxPlayerEachGame();
    // The scene follows the kind in the reply and not gameName, and also depends on whether this
    // join answers an invitation.
    EnterRoom(reply, Scenes::JoinSceneOf(reply.GetInt(KeyGSObject::GAME_KIND), AnswersInvitation(reply)), false);
  } else if (cmd == GSCommands::REQUEST_QUICK_GAME) {
    if (!reply.GetBool(KeyGSObject::SUCCESS)) {
      SendCreateRoom();
      return;
    }
    JoinOfferedRoom(reply);
  } else if (cmd == GSCommands::INVITE_USER_JOIN_ROOM) {
    // Only puts the question to the player; no join is sent from here.
    if (HudMessage* hub = HudMessage::instance.Get()) {
      hub->JOINROOMREQUEST(reply.GetText(KeyGSObject::NAME_USER), reply.GetInt(KeyGSObject::GAME_KIND),
                           reply.GetInt(KeyGSObject::ID_ROOM), reply.GetLong(KeyGSObject::MONEY));
    }
  } else if (cmd == GSCommands::SEND_NOTIFICATION) {
    SmallMessage(reply.GetText(KeyGSObject::TITLE), reply.GetText(KeyGSObject::MESSAGE));
    Loading(false);
  }
}

}  // namespace velmora
