/*
 * Fills popups from server messages, sends the player's answers back, and builds chip piles that
 * slide away and destroy themselves. A show method writes a message into the widgets and either
 * binds button actions or keeps values in fields, which later clicks read and send. Closing the
 * invitation, accepting it, saving settings or running out of time destroys the component's whole
 * object, while the money notice only hides its own popup. For chips, BoxTo splits an amount into
 * stacks and each MoneyTo fills itself with chips.
 */
#include "session/gs_response_out_game_play.h"

#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/sprite.h"
#include "session/game_config.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/room_requests.h"
#include "session/key_gs_object.h"
#include "session/scenes.h"
#include "ui/sound_manager.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// The repeating call is started and cancelled under this name. It has the same spelling as the
// entry in Methods(), so change both together.
constexpr const char* kCountdown = "TimeCountDownBoxInvite";

void SetText(const Handle<canvas::Text>& text, std::string content) {
  if (canvas::Text* t = text.Get()) t->SetContent(std::move(content));
}

// Earlier actions are cleared first, so a popup that is filled twice runs just the latest action
// on a click.
void OnClick(const Handle<canvas::Button>& button, std::function<void()> action) {
  if (canvas::Button* b = button.Get()) {
    b->Clicked().Clear();
    b->Clicked().Add(std::move(action));
  }
}

}  // namespace

// --- GSResponseOutGamePlay ------------------------------------------------------------------

const MethodTable* GSResponseOutGamePlay::Methods() const {
  // Built once, on the first call, and shared by all instances. It starts from the base
  // component's table, so the inherited names stay available.
  static const MethodTable table =
      MethodTable(Component::Methods())
          .Add("TimeCountDownBoxInvite", &GSResponseOutGamePlay::TimeCountDownBoxInvite)
          .Add("OnClickSettingRoom", &GSResponseOutGamePlay::OnClickSettingRoom)
          .Add("OnClickChangeSettingRoomDone", &GSResponseOutGamePlay::OnClickChangeSettingRoomDone)
          .Add("OnClickSelectMaxPlayer", &GSResponseOutGamePlay::OnClickSelectMaxPlayer)
          .Add("OnClickSelectTime", &GSResponseOutGamePlay::OnClickSelectTime)
          .Add("OnFinishInputFieldMoney", &GSResponseOutGamePlay::OnFinishInputFieldMoney)
          .Add("OnClickClose", &GSResponseOutGamePlay::OnClickClose);
  return &table;
}

void GSResponseOutGamePlay::Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySingle(audioClick, 0);
}

void GSResponseOutGamePlay::GetResponseRecieveMoney(const KeyValueObject& data) {
  const std::string amount = Utility::ConvertMoneyFormat(data.GetLong(KeyGSObject::MONEY));
  // ORDER true means this player received the money and NAME_USER is the giver. Otherwise the
  // player sent it: the amount gets a minus sign and the receiver's name comes from ORDER_PLAYER.
  if (data.GetBool(KeyGSObject::ORDER)) {
    SetText(boxRecieveMoney.txtMoney, amount);
    SetText(boxRecieveMoney.txtMessage,
            "Bạn nhận được " + amount + " TCOIN từ \"" + data.GetText(KeyGSObject::NAME_USER) + "\".");
  } else {
    SetText(boxRecieveMoney.txtMoney, "-" + amount);
    SetText(boxRecieveMoney.txtMessage, "Tặng TCOIN thành công. \"" + data.GetText(KeyGSObject::ORDER_PLAYER) +
                                            "\" sẽ nhận được " + amount + " TCOIN.");
  }
  // The close action holds the popup's handle and not the component, so it hides the notice and
  // leaves the other popups alone.
  Handle<SceneObject> notice = boxRecieveMoney.popup;
  OnClick(boxRecieveMoney.btnClose, [notice] {
    if (SceneObject* n = notice.Get()) n->SetActive(false);
  });
  if (SceneObject* n = notice.Get()) n->SetActive(true);

  // The own seat shows the new coins.
  GameManager* table = nullptr;
  // In these two scenes the table is looked up on the first child of this object's parent, so the
  // order of the siblings matters. The TLMN scene uses the shared instance; in other scenes
  // `table` stays null and no seat is refreshed.
  if (Scenes::CURRENTSCENE == Scenes::GAME_MAU_BINH || Scenes::CURRENTSCENE == Scenes::GAME_PHOM) {
    SceneObject* parent = Object().Parent();
    SceneObject* first = parent != nullptr ? parent->Child(0) : nullptr;
    table = first != nullptr ? first->GetComponent<GameManager>() : nullptr;
  } else if (Scenes::CURRENTSCENE == Scenes::GAME_TLMN) {
    table = GameManager::instance.Get();
  }
  if (table != nullptr) table->SetInfoUser(PlayerId());
}

void GSResponseOutGamePlay::GetRequestInviteJoinRoom(const KeyValueObject& data) {
  SetText(boxInvite.txtName, data.GetText(KeyGSObject::NAME_USER));
  // Room ids count from 0 but players see them from 1: id 2 is shown as "Bàn 3". The id is widened
  // to 64 bits before the addition, so the largest int does not overflow.
  SetText(boxInvite.txtRoom, Utility::ConvertGameKind(data.GetInt(KeyGSObject::GAME_KIND)) + "-" +
                                 Utility::ConvertRoomType(data.GetInt(KeyGSObject::ROOM_TYPE)) + "-Bàn " +
                                 std::to_string(static_cast<int64_t>(data.GetInt(KeyGSObject::ID_ROOM)) + 1));
  SetText(boxInvite.txtMoney, Utility::ConvertMoneyFormat(data.GetLong(KeyGSObject::MONEY)));
  Handle<GSResponseOutGamePlay> self(this);
  // The click comes after this method has returned, when the reference `data` may be gone, so the
  // action shares ownership of a copy.
  auto invitation = std::make_shared<KeyValueObject>(data);
  OnClick(boxInvite.btnAccept, [self, invitation] {
    if (GSResponseOutGamePlay* box = self.Get()) box->OnClickAcceptInviteJoinRoom(*invitation);
  });
  OnClick(boxInvite.btnClose, [self] {
    if (GSResponseOutGamePlay* box = self.Get()) box->OnClickClose();
  });
  if (SoundManager* sound = SoundManager::instance.Get()) {
    sound->PlaySingle(audioBuzz, 0);
    sound->PlaySingle(audioBuzz, 0);
  }
  // The first call comes after one second, and that call is the first to write the remaining time.
  CallRepeating(kCountdown, 1, 1);
  if (SceneObject* popup = boxInvite.popup.Get()) popup->SetActive(true);
}

// Counts down from the initial 15: the first call shows "14s", and the fifteenth shows "0s", stops
// the repetition and destroys the object.
void GSResponseOutGamePlay::TimeCountDownBoxInvite() {
  timeBoxInvite -= 1;
  SetText(boxInvite.txtTime, std::to_string(timeBoxInvite) + "s");
  if (timeBoxInvite <= 0) {
    CancelCall(kCountdown);
    GetRuntime().Destroy(&Object());
  }
}

void GSResponseOutGamePlay::OnClickAcceptInviteJoinRoom(const KeyValueObject& data) {
  Click();
  // The answer is the invitation itself with the user id and name replaced by this player's own.
  // The room id and the other fields go back as they came, and the stored invitation is not
  // altered.
  KeyValueObject join = data;
  join.PutText(KeyGSObject::ID_USER, PlayerId());
  join.PutText(KeyGSObject::NAME_USER, PlayerName());
  SendInvitationJoin(join);
  GetRuntime().Destroy(&Object());
}

// Keeps the room's settings in fields, which the select and stake handlers change and
// OnClickChangeSettingRoomDone sends.
void GSResponseOutGamePlay::ShowSettingRoom(int gameKind, const KeyValueObject& data) {
  money = data.GetLong(KeyGSObject::MONEY);
  pass = data.GetText(KeyGSObject::PASSWORD);
  isChiAt = data.GetBool(KeyGSObject::CHI_AT);
  maxPlayer = data.GetInt(KeyGSObject::MAX_MEMBER);
  timeTable = data.GetInt(KeyGSObject::TIME);
  // Kind 3 has a popup of its own, kinds 6 and 7 share one, and every other kind gets the simple
  // one. `shown_` points at a member of this component, and the later handlers find their input
  // fields through it.
  SettingPopup& popup = gameKind == 3 ? settingMauBinh : (gameKind == 6 || gameKind == 7) ? settingXiTo : settingSimple;
  shown_ = &popup;
  if (InputField* stake = popup.inputMoney.Get()) stake->SetText(Utility::ConvertMoneyFormat(money));
  SetText(popup.txtPassPlaceholder, pass.empty() ? "(Chưa có)" : pass);
  if (&popup == &settingMauBinh) {
    if (canvas::Toggle* chiAt = toggleChiAt.Get()) chiAt->SetValueSilently(isChiAt);
  }
  // A missing image, or a sprite that was not set, leaves the button as it looks now.
  auto mark = [this](const Handle<canvas::Image>& button, bool chosen) {
    const std::optional<SpriteAsset>& sprite = chosen ? spriteHighlighted : spriteDisabled;
    if (canvas::Image* image = button.Get(); image != nullptr && sprite) image->SetSprite(*sprite);
  };
  for (size_t i = 0; i < popup.maxPlayerButtons.size(); ++i) {
    // Button 0 stands for 2 players, so a maximum of 3 highlights button 1 and marks the others as
    // not chosen.
    mark(popup.maxPlayerButtons[i], static_cast<int>(i) + 2 == maxPlayer);
  }
  const int times[] = {10, 15, 30};
  // `i < 3` is tested before the array is read, so a popup with more than three time buttons marks
  // the extra ones as not chosen.
  for (size_t i = 0; i < popup.timeButtons.size(); ++i) mark(popup.timeButtons[i], i < 3 && times[i] == timeTable);
  if (SceneObject* object = popup.popup.Get()) {
    object->SetParent(&Object(), false);
    // The flag is true in the answer to a settings request. A message with false still refreshes
    // the texts but hides the popup.
    object->SetActive(data.GetBool(KeyGSObject::IS_GET_ROOM_SETTING));
  }
}

void GSResponseOutGamePlay::OnClickSettingRoom() {
  Click();
  KeyValueObject ask;
  // Asking and changing use the same command; this flag tells them apart. True asks for the
  // settings, false carries new ones.
  ask.PutBool(KeyGSObject::IS_GET_ROOM_SETTING, true);
  GameServerConnection::SendReadyMsg(ask, GSCommands::SETTING_ROOM);
}

void GSResponseOutGamePlay::OnClickChangeSettingRoomDone() {
  Click();
  // The password is read from the popup's input field now, while the other values come from the
  // component's fields. Without a shown popup or its field, an empty password is sent.
  InputField* password = shown_ != nullptr ? shown_->inputPass.Get() : nullptr;
  KeyValueObject setting;
  setting.PutBool(KeyGSObject::IS_GET_ROOM_SETTING, false);
  setting.PutInt(KeyGSObject::TIME, timeTable);
  setting.PutInt(KeyGSObject::MAX_MEMBER, maxPlayer);
  setting.PutLong(KeyGSObject::MONEY, money);
  setting.PutBool(KeyGSObject::CHI_AT, isChiAt);
  setting.PutText(KeyGSObject::PASSWORD, password != nullptr ? password->text() : std::string());
  GameServerConnection::SendReadyMsg(setting, GSCommands::SETTING_ROOM);
  GetRuntime().Destroy(&Object());
}

void GSResponseOutGamePlay::OnClickSelectMaxPlayer(int n) {
  Click();
  maxPlayer = n;
}

void GSResponseOutGamePlay::OnClickSelectTime(int t) {
  Click();
  timeTable = t;
}

int64_t GSResponseOutGamePlay::ClampStake(int64_t stake, int roomType) {
  struct Limits {
    int64_t min;
    int64_t max;
  };
  constexpr Limits kLimits[] = {{1'000, 100'000}, {100'000, 1'000'000}, {1'000'000, 100'000'000'000}};
  // This test must come before the lookup, because the type is the array index. For type 0 a stake
  // of 200,000 becomes 100,000; for type 1 a stake of 5,000 is raised to 100,000.
  if (roomType < 0 || roomType > 2) return stake;
  return std::clamp(stake, kLimits[roomType].min, kLimits[roomType].max);
}

void GSResponseOutGamePlay::OnFinishInputFieldMoney() {
  InputField* stake = shown_ != nullptr ? shown_->inputMoney.Get() : nullptr;
  if (stake == nullptr) return;
  // A text that is not a number keeps the last stake.
  if (std::optional<int64_t> typed = Utility::MoneyFromText(stake->text())) {
    money = ClampStake(*typed, GameConfig::roomType);
  }
  // Written back in either case, so rejected text is replaced by the last stake, and an accepted
  // one appears clamped and formatted.
  stake->SetText(Utility::ConvertMoneyFormat(money));
}

void GSResponseOutGamePlay::OnClickClose() {
  Click();
  GetRuntime().Destroy(&Object());
}

void GSResponseOutGamePlay::GetResponseChatting(const KeyValueObject&, float, float) {}

// --- chip pile ----------------------------------------------------------------------------

void MoneyTo::SetMoneyTo(int chipType, int count) {
  type = chipType;
  number = count;
  // The kind and count are stored before this exit, so they can be read even when there is no chip
  // template.
  if (!pfChip) return;
  // A kind outside the sprite list still gets its chips; they keep the template's sprite.
  const bool hasSprite = chipType >= 0 && static_cast<size_t>(chipType) < listImgChip.size();
  for (int i = 0; i < count; ++i) {
    SceneObject* chip = GetRuntime().Instantiate(*pfChip, &Object());
    if (chip == nullptr) continue;
    chip->SetLocalScale(Vec3::One());
    if (Sprite* sprite = chip->GetComponent<Sprite>(); sprite != nullptr && hasSprite) {
      sprite->SetAtlas(listImgChip[chipType].atlas);
      sprite->SetSpriteName(listImgChip[chipType].name);
    }
  }
}

std::vector<std::pair<int, int>> BoxTo::Stacks(int64_t money, int numberChip) {
  std::vector<std::pair<int, int>> stacks;
  // For 12,345,000 and 4 kinds, m starts at 12345. The loop takes 5, 4 and 3 for kinds 0 to 2, and
  // the remaining 12 become one stack of kind 3. Zero digits make no stack, and amounts below
  // 1,000 give an empty list.
  int64_t m = money / 1000;
  for (int kind = 0; kind <= numberChip - 2; ++kind) {
    if (m % 10 != 0) stacks.emplace_back(kind, static_cast<int>(m % 10));
    m /= 10;
  }
  // The rest can exceed an int, so it is capped before the narrowing cast.
  if (m > 0) stacks.emplace_back(numberChip - 1, static_cast<int>(std::min<int64_t>(m, INT32_MAX)));
  return stacks;
}

void BoxTo::AddMoneyTo(int64_t money) {
  // The old stacks go first, so the pile shows the new amount and not a sum. This happens before
  // the template test: without a template the pile ends up empty.
  for (const Handle<MoneyTo>& stack : listMoneyTo) {
    if (MoneyTo* s = stack.Get()) GetRuntime().Destroy(&s->Object());
  }
  listMoneyTo.clear();
  if (!pfMoneyTo) return;
  for (const auto& [kind, count] : Stacks(money, numberChip)) {
    SceneObject* object = GetRuntime().Instantiate(*pfMoneyTo, &Object());
    MoneyTo* stack = object != nullptr ? object->GetComponent<MoneyTo>() : nullptr;
    if (stack == nullptr) continue;
    object->SetLocalScale(Vec3::One());
    stack->SetMoneyTo(kind, count);
    listMoneyTo.emplace_back(stack);
  }
}

void BoxTo::CreateBoxTo(int64_t money) {
  // Slides to 0, 0 at the pile's present depth.
  MoveBoxToWin(0, 0, Object().Position().z, money);
}

void BoxTo::MoveBoxToWin(float x, float y, float z, int64_t money) {
  // The stacks are built before the slide starts. The destruction is delayed by the length of the
  // slide, so the pile disappears on arrival; after this call it has one second left and is not
  // meant for reuse.
  AddMoneyTo(money);
  Tweens::SlideTo(&Object(), {x, y, z}, kMoveSeconds);
  GetRuntime().Destroy(&Object(), kMoveSeconds);
}

}  // namespace velmora
