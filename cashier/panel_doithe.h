#pragma once
// PanelDoithe: the reward-redemption panel. The player picks one of the service's packages
// (and, for a phone card, the telco); the panel checks the package's cash and coin
// thresholds against the player record, asks for confirmation and sends the signed
// Exchange. The service redeems and answers with the new coins, cash and key. A refusal
// only shows the service's message. The panel also carries a copy of the coin-transfer
// form (TransMoneyForm). The set-up runs once, when the panel first opens.

#include <string>
#include <vector>

#include "cashier/trans_money_form.h"
#include "platform/runtime/handle.h"
#include "web/info_doi_the.h"

namespace velmora {

class Label;
class SceneObject;

class PanelDoithe : public TransMoneyForm {
 public:
  static inline const std::string Viettel = "VTT";
  static inline const std::string Mobi = "VMS";
  static inline const std::string Vina = "VNP";
  static constexpr int kPackages = 9;

  PanelDoithe() : TransMoneyForm(Variant{.redemption_copy = true}) {}

  Handle<SceneObject> Khungchon;
  Handle<SceneObject> ViettelGO;
  Handle<SceneObject> VinaGO;
  Handle<SceneObject> MobileGO;
  Handle<Label> NoticeLabel;
  Handle<Label> LbMincoin;
  Handle<Label> LbMinCash;
  Handle<Label> myCoin;
  Handle<Label> myCash;
  // The telco choice, shown for the phone-card packages 1, 2, 5 and 6.
  Handle<SceneObject> byCard;
  // The service's packages in its order; package k is entry k - 1.
  std::vector<infoDoiThe> ListinfoDoithe;
  std::string PayMethod;
  // The chosen package's type and value; empty until a package is chosen.
  std::string _paytype;
  std::string _payvalue;
  std::vector<Handle<Label>> LbValue;
  // Shown to players who did not sign in through the social network.
  Handle<SceneObject> PanelCheckFB;

  // Package k; a button beyond the list does nothing.
  void onValue(int k);
  void onValue1() { onValue(1); }
  void onValue2() { onValue(2); }
  void onValue3() { onValue(3); }
  void onValue4() { onValue(4); }
  void onValue5() { onValue(5); }
  void onValue6() { onValue(6); }
  void onValue7() { onValue(7); }
  void onValue8() { onValue(8); }
  void onValue9() { onValue(9); }
  void onViettel();
  void onMobile();
  void onVina();
  void on200k();
  void on500k();
  // Asks for confirmation; OK calls onDoiThuong. Without a chosen package it says so.
  void onConfirm();
  // Checks the thresholds and sends the redemption; nothing is sent without a package.
  void onDoiThuong();
  void onClickClose();

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void CloseForm() override { onClickClose(); }

 private:
  void MoveFrame(const Handle<SceneObject>& button, const std::string& method);
  void OnExchange(bool ok, const std::vector<std::string>& answer);
};

}  // namespace velmora
