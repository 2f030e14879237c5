#pragma once
// SettingGameCard: the in-table room-settings dialog with which the host changes the stake,
// think time and seat count (and the Ace option at a Mậu Binh table), or, at a Xì Dách
// table, the minimum and maximum bet and the think time. The tables open it by showing its
// object; it sends one request; the table's dispatcher handles the server's answer.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;
class Toggle;

class SettingGameCard : public Component {
 public:
  static constexpr int kDefaultTime = 30;

  Handle<InputField> inputMoney;
  Handle<InputField> inputPass;
  Handle<InputField> inputMoneyMax;  // Xì Dách maximum bet
  int64_t money = 0;     // stake, or the Xì Dách minimum bet
  int64_t moneymax = 0;  // Xì Dách maximum bet
  Handle<Toggle> ChiAtEnable;
  int maxPlayer = 4;
  int timeSetting = kDefaultTime;

  void onTime1() { timeSetting = 30; }
  void onTime2() { timeSetting = 40; }
  void onTime3() { timeSetting = 50; }
  void onTime4() { timeSetting = 60; }
  void onTime5() { timeSetting = 90; }
  void onMax2() { maxPlayer = 2; }
  void onMax3() { maxPlayer = 3; }
  void onMax4() { maxPlayer = 4; }
  void onMax5() { maxPlayer = 5; }

  // Leaving a field: a text that is not a whole number keeps the previous amount.
  void OnFinishInputFieldMoney();
  void OnFinishInputMaxMoney();
  // "SettingRoom", then closes; a stake that is not a whole number sends nothing.
  void OnClickChangeSettingRoomDone();
  // "XidachSettingRoom" with the amounts as they stand; the dialog stays open.
  void XIDACH_CHANGE_SETTING();
  void OnClickClose();

  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override;  // every showing: the live table's stake and password
  void OnStart() override;    // the first showing: from the room snapshot

 private:
  void Refresh();
};

}  // namespace velmora
