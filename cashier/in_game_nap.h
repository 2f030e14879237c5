#pragma once
// InGame_Nap: the top-up panel. Five ways, each in a group the service's switches show or
// hide: a phone card sent to the web service, SMS through the phone's messaging app, the
// in-app coin packs (BillingManager), a PayPal page and a rewarded video. The home screen
// fills `listNap`, the groups in `BtnShow` and the SMS settings (XuliTelco) from its
// start-up data; the rows' texts are written once, when the panel first opens.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "web/info_nap.h"

namespace velmora {

class InputField;
class Label;
class SceneObject;

class InGame_Nap : public Component {
 public:
  static inline const std::string Viettel = "VTT";
  static inline const std::string Mobi = "VMS";
  static inline const std::string Vina = "VNP";
  static inline const std::string GAMENAME = "velmora";
  // Video presses that reach the ads facade in one run: while the count is at most this.
  static constexpr std::int32_t kMaxVideoPresses = 5;

  // Rewarded-video presses counted in this run of the app.
  static inline std::int32_t adsShowed = 0;

  Handle<SceneObject> KhungChon;
  Handle<SceneObject> VT_GO;
  Handle<SceneObject> MB_GO;
  Handle<SceneObject> VN_GO;
  std::string stringNhaMang;
  // The SMS top-up: the number pattern ("x" where the price digit goes) and the body.
  std::string mobileNum;
  std::string _Message;
  // The card's serial and code as typed.
  Handle<InputField> LB_soSeri;
  Handle<InputField> LB_maThe;
  bool TelcoAvailable = false;
  // The card top-up button; its touch area is off while a card request runs.
  Handle<SceneObject> DelayPurchase;
  // In-app purchase, SMS, phone card, PayPal, in this order.
  std::vector<Handle<SceneObject>> BtnShow;
  // The five pack rows, each with "Label" and "Button/Animation/Label".
  std::vector<Handle<SceneObject>> IAPContent;
  std::array<std::string, 5> VN_Pay;
  std::array<std::string, 5> EN_Pay;
  // Rows 0 and 1 describe the two SMS rows, rows 2 to 6 the five packs.
  std::vector<infoNap> listNap;
  std::vector<Handle<Label>> _messageSMS;
  std::vector<Handle<Label>> _priceSMS;
  Handle<Label> LB_menhgia;
  // The chosen face value in digits; "0": none.
  std::string Menhgia = "0";

  // Writes the rows' texts from `listNap`; rows the list does not reach keep the scene's.
  void InitLayout();
  void onClickViettel();
  void onClickMobile();
  void onClickVina();
  // The face-value list changed: `Menhgia` from the text of `LB_menhgia`.
  void onChangeValue();
  void onClickNapThe();
  // "<number>@<prefix>": the number pattern, and the prefix + " " + the player's id as the
  // body. A text without "@" leaves SMS top-up unavailable and hides its group.
  void XuliTelco(std::string_view telco);
  void onSMS10();
  void onSMS15();
  // Opens "sms:<number>?body=<message>"; a number that is not digits (an optional leading
  // "+") is refused.
  void sendSMS(const std::string& number);
  void onPurchaseP1();
  void onPurchaseP2();
  void onPurchaseP3();
  void onPurchaseP4();
  void onPurchaseP5();
  // Opens the PayPal page: the setting "links.paypal" + "/service/paypal/" + the player's id.
  void onPaypal();
  void onClickVideoReward();
  void onClickFanpage();
  void onClickClose();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
  void OnDisabled() override;

 private:
  void ChooseTelco(const std::string& code, const Handle<SceneObject>& button);
  // The card request is over: overlay off (when still this panel's), the card button back.
  void EndCard();
  void LoadingOff();
  // The service's answer to a card, shown whether or not the panel is still there.
  static void ShowCardAnswer(bool ok, const std::string& message);

  bool card_running_ = false;
  bool loading_on_ = false;  // the overlay this panel turned on
};

}  // namespace velmora
