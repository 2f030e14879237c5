#pragma once
// SettingGameCard: the in-table room-settings dialog with which the host changes the stake,
// think time and seat count (and the Ace option at a Mậu Binh table), or, at a Xì Dách
// table, the minimum and maximum bet and the think time. The tables open it by showing its
// object; it sends one request; the table's dispatcher handles the server's answer.

#include <array>
#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;
class SceneObject;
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
  // The think times of onTime1 .. onTime5.
  static constexpr std::array<int, 5> kTimes = {30, 40, 50, 60, 90};
  // The marks that show the chosen think time (one a time choice) and seat count (index =
  // seats − 2); a choice the scene does not offer has none.
  std::array<Handle<SceneObject>, kTimes.size()> timeMarks;
  std::array<Handle<SceneObject>, 4> seatMarks;

  void onTime1() { ChooseTime(kTimes[0]); }
  void onTime2() { ChooseTime(kTimes[1]); }
  void onTime3() { ChooseTime(kTimes[2]); }
  void onTime4() { ChooseTime(kTimes[3]); }
  void onTime5() { ChooseTime(kTimes[4]); }
  void onMax2() { ChooseSeats(2); }
  void onMax3() { ChooseSeats(3); }
  void onMax4() { ChooseSeats(4); }
  void onMax5() { ChooseSeats(5); }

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
  void ChooseTime(int seconds);
  void ChooseSeats(int seats);
  void ShowChoices();
};

}  // namespace velmora
