/*
 * Fills the room-settings dialog, takes the host's choices and sends them as one of two requests.
 * The stake shown comes from the live table when there is one and otherwise from the room snapshot
 * of the shared connection. Time and seat buttons change a field and then redraw the marks, so the
 * marks follow the fields. The general request parses the stake text again when it is confirmed,
 * while the Xì Dách request sends the amounts that were stored earlier.
 */
#include "session/setting_game_card.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/play_state.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr int kXiDach = 10;
constexpr int kMauBinh = 5;
// The Xì Dách settings request's own keys.
constexpr std::string_view kMinMoney = "MinMoney";
constexpr std::string_view kMaxMoney = "MaxMoney";
constexpr std::string_view kPlayerThink = "playerThink";

void Show(const Handle<InputField>& input, std::string text) {
  if (InputField* field = input.Get()) field->SetText(std::move(text));
}

// Leaves `amount` as it was when the field is missing or its text does not parse, so an earlier
// valid entry survives a bad one.
void ReadAmount(const Handle<InputField>& input, int64_t& amount) {
  if (InputField* field = input.Get()) {
    if (std::optional<int64_t> value = Utility::MoneyFromText(field->text())) amount = *value;
  }
}

// Without a snapshot the stake is 0, which OnStart() then doubles to a maximum of 0.
int64_t SnapshotMoney() {
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  return room ? room->GetLong(KeyGSObject::MONEY) : 0;
}

}  // namespace

// Binds the handlers to names so that they can be called by string, on top of the base's own
// entries. The table is built on the first call and shared by later ones.
const MethodTable* SettingGameCard::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods())
          .Add("onTime1", &SettingGameCard::onTime1)
          .Add("onTime2", &SettingGameCard::onTime2)
          .Add("onTime3", &SettingGameCard::onTime3)
          .Add("onTime4", &SettingGameCard::onTime4)
          .Add("onTime5", &SettingGameCard::onTime5)
          .Add("onMax2", &SettingGameCard::onMax2)
          .Add("onMax3", &SettingGameCard::onMax3)
          .Add("onMax4", &SettingGameCard::onMax4)
          .Add("onMax5", &SettingGameCard::onMax5)
          .Add("OnFinishInputFieldMoney", &SettingGameCard::OnFinishInputFieldMoney)
          .Add("OnFinishInputMaxMoney", &SettingGameCard::OnFinishInputMaxMoney)
          .Add("OnClickChangeSettingRoomDone", &SettingGameCard::OnClickChangeSettingRoomDone)
          .Add("XIDACH_CHANGE_SETTING", &SettingGameCard::XIDACH_CHANGE_SETTING)
          .Add("OnClickClose", &SettingGameCard::OnClickClose);
  return &table;
}

void SettingGameCard::OnStart() {
  money = SnapshotMoney();
  // Taken from the snapshot's stake before Refresh() puts the live table's stake into `money`: a
  // snapshot of 2000 gives 4000 even at a table whose stake is 5000.
  moneymax = 2 * money;
  Show(inputMoney, Utility::ConvertMoneyFormat(money));
  if (PlayState::GAMEKIND == kXiDach) Show(inputMoneyMax, Utility::ConvertMoneyFormat(moneymax));
  Show(inputPass, "");
  if (PlayState::GAMEKIND == kMauBinh) {
    if (Toggle* chiAt = ChiAtEnable.Get()) {
      KeyValueObjectPtr room = GameServerConnection::PersistentData();
      chiAt->SetValue(room && room->GetBool(KeyGSObject::CHI_AT));
    }
  }
  Refresh();
  const int kind = PlayState::GAMEKIND;
  // Kinds 8, 9 and 12 start with five seats and the others with four; ShowChoices() has to follow,
  // since it marks the seat count set here.
  maxPlayer = kind == 8 || kind == 9 || kind == 12 ? 5 : 4;
  ShowChoices();
}

void SettingGameCard::OnEnabled() { Refresh(); }

void SettingGameCard::ChooseTime(int seconds) {
  timeSetting = seconds;
  ShowChoices();
}

void SettingGameCard::ChooseSeats(int seats) {
  maxPlayer = seats;
  ShowChoices();
}

void SettingGameCard::ShowChoices() {
  for (size_t i = 0; i < kTimes.size(); ++i) {
    if (SceneObject* mark = timeMarks[i].Get()) mark->SetActive(kTimes[i] == timeSetting);
  }
  for (size_t i = 0; i < seatMarks.size(); ++i) {
    // The first mark stands for two seats, so maxPlayer 5 lights index 3. A missing mark is
    // skipped without affecting the chosen value.
    if (SceneObject* mark = seatMarks[i].Get()) mark->SetActive(static_cast<int>(i) + 2 == maxPlayer);
  }
}

void SettingGameCard::Refresh() {
  // The think time keeps the last choice.
  if (GameManager* table = GameManager::instance.Get()) {
    money = table->roomMoney;
    Show(inputMoney, Utility::ConvertMoneyFormat(money));
    Show(inputPass, table->password);
  } else {
    money = SnapshotMoney();
    Show(inputMoney, Utility::ConvertMoneyFormat(money));
    Show(inputPass, "");
  }
}

void SettingGameCard::OnFinishInputFieldMoney() { ReadAmount(inputMoney, money); }
void SettingGameCard::OnFinishInputMaxMoney() { ReadAmount(inputMoneyMax, moneymax); }

void SettingGameCard::OnClickChangeSettingRoomDone() {
  // The text is parsed here instead of relying on OnFinishInputFieldMoney(); when that fails, the
  // dialog stays open and `money` is unchanged.
  InputField* field = inputMoney.Get();
  std::optional<int64_t> stake = field != nullptr ? Utility::MoneyFromText(field->text()) : std::nullopt;
  if (!stake) {
    Log::Warning("SettingRoom: the stake is not a whole number; nothing sent");
    return;
  }
  money = *stake;
  Log::Debug("time " + std::to_string(timeSetting) + " money " + std::to_string(money));
  KeyValueObject setting;
  setting.PutBool(KeyGSObject::IS_GET_ROOM_SETTING, false);
  setting.PutInt(KeyGSObject::TIME, timeSetting);
  setting.PutLong(KeyGSObject::MONEY, money);
  setting.PutInt(KeyGSObject::MAX_MEMBER, maxPlayer);
  // The Ace option goes in between the seat count and the password, for this kind alone; a missing
  // toggle counts as off.
  if (PlayState::GAMEKIND == kMauBinh) {
    Toggle* chiAt = ChiAtEnable.Get();
    setting.PutBool(KeyGSObject::CHI_AT, chiAt != nullptr && chiAt->value());
  }
  // The dialog's password field is shown only; the request always carries an empty one.
  setting.PutText(KeyGSObject::PASSWORD, "");
  HudMessage::EnableLoadingIfAny(true);
  GameServerConnection::SendReadyMsg(setting, GSCommands::SETTING_ROOM);
  Object().SetActive(false);
}

void SettingGameCard::XIDACH_CHANGE_SETTING() {
  Log::Debug("MIN - MAX : " + std::to_string(money) + " && " + std::to_string(moneymax));
  KeyValueObject setting;
  setting.PutLong(kMinMoney, money);
  setting.PutLong(kMaxMoney, moneymax);
  setting.PutInt(kPlayerThink, timeSetting);
  GameServerConnection::SendReadyMsg(setting, GSCommands::XIDACH_SETTING_ROOM);
}

void SettingGameCard::OnClickClose() { Object().SetActive(false); }

}  // namespace velmora
