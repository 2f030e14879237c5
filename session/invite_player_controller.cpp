/*
 * Lists players who can be asked to the table and sends the invitations over the game connection.
 * InvitePlayerController requests the free players, builds one row per id when LoadData is handed
 * the answer, and lets each row fetch its own record and send its own invitation.
 * InviteJoinRoomControl listens for server answers itself, fills its rows through the portal, and
 * also drives a player box, a sliding menu and the sound switch. Lookups finish later and in any
 * order, so their callbacks hold handles and give up when the target is gone.
 */
#include "session/invite_player_controller.h"

#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/texture_view.h"
#include "session/avatar_picture.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/gs_listener.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "ui/hud_message.h"
#include "ui/sound_manager.h"
#include "ui/utility.h"
#include "web/req_api.h"
#include "web/user_data.h"

namespace velmora {

namespace {

// Ignores a null object or one without a text component, so callers can pass the result of Child
// or FindChild straight in.
void SetCanvasText(SceneObject* object, const std::string& text) {
  if (object == nullptr) return;
  if (auto* t = object->GetComponent<canvas::Text>()) t->SetContent(text);
}

}  // namespace

// --- ItemInvitePlayer ---------------------------------------------------------------------

const MethodTable* ItemInvitePlayer::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("OnClickInviteUSer", &ItemInvitePlayer::OnClickInviteUSer);
  return &table;
}

// True means that the player can still be invited, not that an invitation went out. SetDataItem
// sets it and a click clears it, and the marker follows.
void ItemInvitePlayer::SetIsInvite(bool value) {
  isInvite = value;
  if (SceneObject* marker = objIsInvite.Get()) marker->SetActive(value);
}

void ItemInvitePlayer::SetDataItem(const std::string& id) {
  SetIsInvite(true);
  // Stored before the lookup starts, so the row can already send its invitation while name and
  // money are still on their way.
  idUser = id;
  // A refill of the list can destroy the row before the answer comes; the handle then gives null
  // and the answer is dropped.
  Handle<ItemInvitePlayer> self(this);
  StartRoutine(ReqAPI::Instance().GetUserInfo(id, [self](UserData user) {
    if (ItemInvitePlayer* row = self.Get()) row->OnUserInfo(user);
  }));
}

void ItemInvitePlayer::OnUserInfo(const UserData& user) {
  Log::Debug(user.userName + " " + user.userID);
  if (Label* name = txtName.Get()) name->SetText(user.userName);
  // Formatted with grouping: 1500 coins read "1.500".
  if (Label* money = txtMoney.Get()) money->SetText(Utility::ConvertMoneyFormat(user.userCoins));
  std::string path = AvatarPicturePath(user.userAvatarId);
  // With no picture path for the avatar id, the view keeps the texture it has.
  if (TextureView* avatar = imgAvatar.Get(); avatar != nullptr && !path.empty()) avatar->SetTexturePath(path);
}

// Also called by InviteAll for each row. The flag is not consulted, so a row that was invited
// before sends again.
void ItemInvitePlayer::OnClickInviteUSer() {
  SetIsInvite(false);
  KeyValueObject invite;
  invite.PutText(KeyGSObject::ID_USER, idUser);
  GameServerConnection::SendReadyMsg(invite, GSCommands::INVITE_USER_JOIN_ROOM);
}

// --- InvitePlayerController -----------------------------------------------------------------

const MethodTable* InvitePlayerController::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OpenPanel", &InvitePlayerController::OpenPanel)
                                       .Add("InviteAll", &InvitePlayerController::InviteAll)
                                       .Add("ClosePanel", &InvitePlayerController::ClosePanel)
                                       .Add("ClearData", &InvitePlayerController::ClearData);
  return &table;
}

// Sends the request and raises the overlay, nothing more: it does not activate the panel, and old
// rows stay until LoadData replaces them.
void InvitePlayerController::OpenPanel() {
  // The overlay stays on until the list arrives.
  GameServerConnection::SendReadyMsg(KeyValueObject(), GSCommands::PLAYER_FREE);
  HudMessage::EnableLoadingIfAny(true);
}

// Destroys the row objects but leaves listItem as it is. Its handles then give null, which
// InviteAll skips.
void InvitePlayerController::ClearData() {
  if (SceneObject* parent = parentListUserInvite.Get()) GetRuntime().DestroyChildren(parent);
}

// Replaces all rows with those for the ids in `data`. An absent or empty id list leaves the panel
// empty.
void InvitePlayerController::LoadData(const KeyValueObject& data) {
  ClearData();
  listItem.clear();
  SceneObject* parent = parentListUserInvite.Get();
  // A missing parent or template skips the rows without returning, because the overlay raised by
  // OpenPanel still has to be switched off below.
  if (parent != nullptr && itemTemplate) {
    for (const std::string& id : data.GetTextArray(KeyGSObject::LIST_ID_USER)) {
      SceneObject* row = GetRuntime().Instantiate(*itemTemplate, parent);
      ItemInvitePlayer* item = row != nullptr ? row->GetComponent<ItemInvitePlayer>() : nullptr;
      // A row without the item component is left out of listItem, so InviteAll does not reach it.
      if (item == nullptr) continue;
      listItem.emplace_back(item);
      item->SetDataItem(id);
    }
  }
  // Rows destroyed by ClearData may still count as children in this frame, so the layout waits for
  // the next one.
  if (Grid* grid = Griditem.Get()) grid->RepositionNextFrame();
  HudMessage::EnableLoadingIfAny(false);
}

// Sends one message per living row in list order, so three rows give three messages, then hides
// the panel.
void InvitePlayerController::InviteAll() {
  for (const Handle<ItemInvitePlayer>& item : listItem) {
    if (ItemInvitePlayer* row = item.Get()) row->OnClickInviteUSer();
  }
  ClosePanel();
}

void InvitePlayerController::ClosePanel() { Object().SetActive(false); }

// --- InviteJoinRoomControl -----------------------------------------------------------------

const MethodTable* InviteJoinRoomControl::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods())
          .Add("OnClickGetUsersToInviteJoinRoom", &InviteJoinRoomControl::OnClickGetUsersToInviteJoinRoom)
          .Add("OnClickGetUserFree", &InviteJoinRoomControl::OnClickGetUserFree)
          .Add("GetListUserOnline", &InviteJoinRoomControl::GetListUserOnline)
          .Add("ClearOldListuser", &InviteJoinRoomControl::ClearOldListuser)
          .Add("ScaleBoxInvite", &InviteJoinRoomControl::ScaleBoxInvite)
          .Add("OnFinishScale", &InviteJoinRoomControl::OnFinishScale)
          .Add("GetInfoPlayerInGame", &InviteJoinRoomControl::GetInfoPlayerInGame)
          .Add("OnCloseBoxInfoInGame", &InviteJoinRoomControl::OnCloseBoxInfoInGame)
          .Add("OnClickCloseInfo", &InviteJoinRoomControl::OnClickCloseInfo)
          .Add("ScaleBoxMenu", &InviteJoinRoomControl::ScaleBoxMenu)
          .Add("OnClickSound", &InviteJoinRoomControl::OnClickSound)
          .Add("OnClickAddFriend", &InviteJoinRoomControl::OnClickAddFriend)
          .Add("DeleteFriend", &InviteJoinRoomControl::DeleteFriend);
  return &table;
}

void InviteJoinRoomControl::OnStart() {
  isActive = false;
  // Sound counts as on only when the stored value is 1; with nothing stored the default 0 means
  // off.
  bool soundOn = Preferences().ReadInt("EnableSound", 0) == 1;
  if (canvas::Toggle* toggle = toggleSoundSetting.Get()) toggle->SetValueSilently(soundOn);
  ShowSoundState(soundOn);
  // Never removed here: the table removes every listener when it closes.
  std::shared_ptr<GameClient> client = GameServerConnection::gameServer;
  // The listener is added only to a connected client.
  if (client && client->IsConnected()) {
    gsConnectObj = client;
    AddGSListener(*client, this, GameEvent::ExtensionResponse, "OnExtensionResponse",
                  &InviteJoinRoomControl::OnExtensionResponse);
  }
}

void InviteJoinRoomControl::Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySingle(audioClick, 0);
}

// Opens the box, or starts closing it if it is already active. isActive holds the wanted state and
// must be set before ScaleBoxInvite, which takes its direction from it.
void InviteJoinRoomControl::OnClickGetUsersToInviteJoinRoom() {
  SceneObject* box = objBoxInvite.Get();
  if (box == nullptr) return;
  if (box->ActiveSelf()) {
    isActive = false;
    ScaleBoxInvite();
    return;
  }
  Click();
  isActive = true;
  // The box is activated before its track runs. When closing, it stays active during the shrink
  // and is hidden by OnFinishScale.
  box->SetActive(true);
  ScaleBoxInvite();
  GetListUserOnline();
}

void InviteJoinRoomControl::ScaleBoxInvite() {
  SceneObject* box = objBoxInvite.Get();
  ScaleTrack* track = box != nullptr ? box->GetComponent<ScaleTrack>() : nullptr;
  // Without a track there is no animation to wait for, so the end step runs at once; otherwise a
  // closing box would stay visible.
  if (track == nullptr) {
    OnFinishScale();
    return;
  }
  if (isActive) {
    track->RunForward();
  } else {
    track->RunBackward();
  }
}

void InviteJoinRoomControl::OnFinishScale() {
  // The end of an opening run changes nothing; only a closing one hides the box.
  if (isActive) return;
  if (SceneObject* box = objBoxInvite.Get()) box->SetActive(false);
}

void InviteJoinRoomControl::ClearOldListuser() {
  if (SceneObject* field = objFieldUserCreate.Get()) GetRuntime().DestroyChildren(field);
}

void InviteJoinRoomControl::OnClickGetUserFree() {
  ClearOldListuser();
  GameServerConnection::SendReadyMsg(KeyValueObject(), GSCommands::PLAYER_FREE);
}

void InviteJoinRoomControl::GetListUserOnline() {
  ClearOldListuser();
  GameServerConnection::SendReadyMsg(KeyValueObject(), GSCommands::PLAYER_ONLINE);
}

// Receives every extension response, so it first drops those with another command. Each entry
// gives one row: the money comes with the entry, and the name is looked up by id.
void InviteJoinRoomControl::OnExtensionResponse(const KeyValueObject& event) {
  if (event.GetText(MyGSParams::PARAM_CMD) != GSCommands::PLAYER_FREE) return;
  KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
  SceneObject* field = objFieldUserCreate.Get();
  RequestAPI* portal = RequestAPI::Instance();
  if (!data || field == nullptr || !rowTemplate) return;
  for (const KeyValueObjectPtr& entry : data->GetObjectArray(KeyGSObject::LIST_USER_TO_INVITE)) {
    if (!entry) continue;
    SceneObject* row = GetRuntime().Instantiate(*rowTemplate, field);
    if (row == nullptr) continue;
    // With no rotation and a scale of one, the row takes its orientation and size from the field
    // it hangs in.
    row->SetLocalRotation({});
    row->SetLocalScale(Vec3::One());
    // Without the portal the row stays, with the texts its template gave it.
    if (portal == nullptr) continue;
    Handle<SceneObject> shown(row);
    // Read now and captured by value, since the callback runs after this loop has moved on.
    const int64_t money = entry->GetLong(KeyGSObject::MONEY);
    StartRoutine(portal->IEGetInforUser(entry->GetText(KeyGSObject::ID_USER), [shown, money](const UserModel& user) {
      SceneObject* r = shown.Get();
      if (r == nullptr) return;
      // Texts are found by position: the row template must keep the name as its second child and
      // the money as its third.
      SetCanvasText(r->Child(1), user.userName);
      SetCanvasText(r->Child(2), Utility::ConvertMoneyFormat(money));
    }));
  }
}

// Works in two stages. The user's record fills the texts and opens the box; the picture is
// requested from inside that callback, because its address is part of the record, and may appear
// after the box is open.
void InviteJoinRoomControl::GetInfoPlayerInGame(const std::string& userID) {
  Click();
  RequestAPI* portal = RequestAPI::Instance();
  if (portal == nullptr) return;
  Handle<InviteJoinRoomControl> self(this);
  StartRoutine(portal->IEGetInforUser(userID, [self](const UserModel& user) {
    InviteJoinRoomControl* control = self.Get();
    SceneObject* box = control != nullptr ? control->boxPlayerInfoInGame.Get() : nullptr;
    if (box == nullptr) return;
    if (RequestAPI* api = RequestAPI::Instance()) {
      // The picture load is a second wait, so the box and its "Avatar" child are looked up again
      // when it ends.
      Handle<SceneObject> target(box);
      control->StartRoutine(api->IELoadSprite(user.urlAvatar, [target](const PictureSprite& picture) {
        SceneObject* b = target.Get();
        SceneObject* avatar = b != nullptr ? b->FindChild("Avatar") : nullptr;
        if (TextureView* view = avatar != nullptr ? avatar->GetComponent<TextureView>() : nullptr) {
          view->SetTexture(picture.texture);
        }
      }));
    }
    SetCanvasText(box->FindChild("Name"), user.userName);
    SetCanvasText(box->FindChild("Money"), Utility::ConvertMoneyFormat(user.money));
    // Emptied so that no text from an earlier showing remains.
    SetCanvasText(box->FindChild("Info"), "");
    box->SetActive(true);
  }));
}

void InviteJoinRoomControl::OnCloseBoxInfoInGame() {
  Click();
  if (SceneObject* box = boxPlayerInfoInGame.Get()) box->SetActive(false);
}

void InviteJoinRoomControl::OnClickCloseInfo(SceneObject* object) {
  Click();
  if (object != nullptr) object->SetActive(false);
}

// Picks the direction from where the box stands, not from a flag. Above 300 it runs forward with
// its first child shown; at 300 or below it runs back with that child hidden. So 301 goes forward
// and 300 goes back.
void InviteJoinRoomControl::ScaleBoxMenu(SceneObject* box) {
  if (box == nullptr) return;
  auto* track = box->GetComponent<PositionTrack>();
  if (track != nullptr) track->SetDuration(kMenuSlideSeconds);
  auto* rect = box->GetComponent<canvas::RectArea>();
  // A canvas box is measured by its anchor offset; any other object by its local position.
  const float y = rect != nullptr ? rect->AnchorOffset().y : box->LocalPosition().y;
  SceneObject* first = box->Child(0);
  if (y > 300) {
    Click();
    if (first != nullptr) first->SetActive(true);
    if (track != nullptr) track->RunForward();
  } else {
    if (first != nullptr) first->SetActive(false);
    if (track != nullptr) track->RunBackward();
  }
}

// If the sprite for this state is not set, the image keeps its current one.
void InviteJoinRoomControl::ShowSoundState(bool on) {
  canvas::Image* image = toggleSoundImage.Get();
  const std::optional<SpriteAsset>& sprite = on ? soundOnSprite : soundOffSprite;
  if (image != nullptr && sprite) image->SetSprite(*sprite);
}

// Flips the switch and stores the result for music and sound together, so one control governs
// both. OnStart restores the switch from "EnableSound" alone. Without a toggle nothing is stored.
void InviteJoinRoomControl::OnClickSound() {
  Click();
  canvas::Toggle* toggle = toggleSoundSetting.Get();
  if (toggle == nullptr) return;
  const bool on = !toggle->Value();
  toggle->SetValueSilently(on);
  Preferences().WriteInt("EnableMusic", on ? 1 : 0);
  Preferences().WriteInt("EnableSound", on ? 1 : 0);
  ShowSoundState(on);
}

void InviteJoinRoomControl::OnClickAddFriend(const std::string&) {
  Click();
  Log::Debug("add friend");
}

void InviteJoinRoomControl::DeleteFriend(const std::string&) {
  Click();
  Log::Debug("remove friend");
}

}  // namespace velmora
