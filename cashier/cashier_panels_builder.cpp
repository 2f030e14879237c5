#include "cashier/cashier_panels_builder.h"

#include <array>
#include <string>
#include <utility>

#include "cashier/billing_manager.h"
#include "cashier/in_game_nap.h"
#include "cashier/panel_doithe.h"
#include "cashier/panel_trans_money.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

constexpr int kPanelDepth = 10;
constexpr const char* kFaceValues[] = {"10.000",  "20.000",  "30.000",  "50.000",
                                       "100.000", "200.000", "500.000", "1.000.000"};
const std::array<std::string, 5> kVnPrices = {"22.000 VNĐ", "44.000 VNĐ", "110.000 VNĐ", "220.000 VNĐ", "550.000 VNĐ"};
const std::array<std::string, 5> kEnPrices = {"1 $", "2 $", "5 $", "10 $", "25 $"};

SceneObject* Add(SceneObject* parent, std::string name, bool active = true) {
  return parent->GetRuntime().CreateObject(std::move(name), parent, active);
}

Label* AddLabel(SceneObject* parent, std::string name, std::string text = "") {
  auto* label = Add(parent, std::move(name))->AddComponent<Label>();
  label->SetText(std::move(text));
  return label;
}

SceneObject* AddButton(SceneObject* parent, std::string name, SceneObject* target, std::string method) {
  SceneObject* button = Add(parent, std::move(name));
  button->AddComponent<TouchArea>()->SetSize(160, 60);
  button->AddComponent<Button>()->SetClickTarget(target, std::move(method));
  return button;
}

InputField* AddInput(SceneObject* parent, std::string name, SceneObject* target, const char* on_submit,
                     InputContent content) {
  SceneObject* object = Add(parent, std::move(name));
  object->AddComponent<TouchArea>()->SetSize(300, 50);
  AddLabel(object, "Label");
  auto* input = object->AddComponent<InputField>();
  input->SetContent(content);
  if (on_submit != nullptr) input->submit_targets().Add(target, on_submit);
  return input;
}

// A hidden panel on its own hit layer, with the "Main" box the panel effect animates.
SceneObject* AddPanel(SceneObject* parent, std::string name) {
  SceneObject* panel = Add(parent, std::move(name), false);
  panel->AddComponent<Panel>()->SetDepth(kPanelDepth);
  Add(panel, "Main");
  return panel;
}

// The transfer form's inputs, labels and confirm button under `box`.
void AddTransferForm(TransMoneyForm& form, SceneObject* box) {
  SceneObject* panel = &form.Object();
  form.IDINPUT = AddInput(box, "IdInput", panel, "SubmitID", InputContent::Any);
  form.MONEYINPUT = AddInput(box, "MoneyInput", panel, "SubmitMoney", InputContent::Any);
  form.NameShow = AddLabel(box, "NameShow");
  form.MoneyShow = AddLabel(box, "MoneyShow");
  AddButton(box, "BtnTransfer", panel, "OnOkTransMoney");
}

}  // namespace

InGame_Nap* BuildInGameNap(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "NapTienPanel");
  auto* nap = panel->AddComponent<InGame_Nap>();
  SceneObject* main = panel->FindChild("Main");

  SceneObject* iap = Add(main, "BtnIAP");
  for (int i = 1; i <= 5; ++i) {
    std::string n = std::to_string(i);
    SceneObject* pack = Add(iap, "Pack" + n);
    AddLabel(pack, "Label");
    SceneObject* button = AddButton(pack, "Button", panel, "onPurchaseP" + n);
    AddLabel(Add(button, "Animation"), "Label");
    nap->IAPContent.emplace_back(pack);
  }
  nap->VN_Pay = kVnPrices;
  nap->EN_Pay = kEnPrices;

  SceneObject* sms = Add(main, "BtnSMS");
  for (const char* row : {"SMS10", "SMS15"}) {
    SceneObject* button = AddButton(sms, row, panel, std::string("on") + row);
    nap->_messageSMS.emplace_back(AddLabel(button, "Message"));
    nap->_priceSMS.emplace_back(AddLabel(button, "Price"));
  }

  SceneObject* card = Add(main, "BtnCard");
  nap->VT_GO = AddButton(card, "VT", panel, "onClickViettel");
  nap->MB_GO = AddButton(card, "MB", panel, "onClickMobile");
  nap->VN_GO = AddButton(card, "VN", panel, "onClickVina");
  nap->VT_GO->SetLocalPosition({-150, 120, 0});
  nap->MB_GO->SetLocalPosition({0, 120, 0});
  nap->VN_GO->SetLocalPosition({150, 120, 0});
  nap->KhungChon = Add(card, "KhungChon");
  SceneObject* values = Add(card, "Menhgia");
  values->AddComponent<TouchArea>()->SetSize(300, 50);
  nap->LB_menhgia = AddLabel(values, "Label");
  auto* list = values->AddComponent<PopupList>();
  for (const char* value : kFaceValues) list->AddItem(value);
  list->change_targets().Add(panel, "onChangeValue");
  nap->LB_maThe = AddInput(card, "MaThe", panel, nullptr, InputContent::Any);
  nap->LB_soSeri = AddInput(card, "SoSeri", panel, nullptr, InputContent::Any);
  nap->DelayPurchase = AddButton(card, "BtnNapThe", panel, "onClickNapThe");

  SceneObject* paypal = Add(main, "BtnPaypal");
  AddButton(paypal, "Button", panel, "onPaypal");
  for (SceneObject* group : {iap, sms, card, paypal}) nap->BtnShow.emplace_back(group);

  AddButton(main, "BtnVideo", panel, "onClickVideoReward");
  AddButton(main, "BtnFanpage", panel, "onClickFanpage");
  AddButton(main, "BtnClose", panel, "onClickClose");
  return nap;
}

PanelDoithe* BuildPanelDoithe(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "PanelDoiThuong");
  auto* redeem = panel->AddComponent<PanelDoithe>();
  SceneObject* main = panel->FindChild("Main");

  for (int k = 1; k <= PanelDoithe::kPackages; ++k) {
    std::string n = std::to_string(k);
    SceneObject* button = AddButton(main, "Value" + n, panel, "onValue" + n);
    redeem->LbValue.emplace_back(AddLabel(button, "Label"));
  }
  SceneObject* telcos = Add(main, "Telcos");
  redeem->byCard = telcos;
  redeem->ViettelGO = AddButton(telcos, "Viettel", panel, "onViettel");
  redeem->MobileGO = AddButton(telcos, "Mobile", panel, "onMobile");
  redeem->VinaGO = AddButton(telcos, "Vina", panel, "onVina");
  redeem->ViettelGO->SetLocalPosition({-150, 0, 0});
  redeem->MobileGO->SetLocalPosition({0, 0, 0});
  redeem->VinaGO->SetLocalPosition({150, 0, 0});
  redeem->Khungchon = Add(telcos, "Khungchon");
  redeem->NoticeLabel = AddLabel(main, "Notice");
  redeem->LbMincoin = AddLabel(main, "MinCoin");
  redeem->LbMinCash = AddLabel(main, "MinCash");
  redeem->myCoin = AddLabel(main, "MyCoin");
  redeem->myCash = AddLabel(main, "MyCash");
  AddButton(main, "Btn200k", panel, "on200k");
  AddButton(main, "Btn500k", panel, "on500k");
  AddButton(main, "BtnConfirm", panel, "onConfirm");
  AddButton(main, "BtnClose", panel, "onClickClose");
  redeem->PanelCheckFB = Add(main, "CheckFB");
  AddTransferForm(*redeem, main);
  return redeem;
}

PanelTransMoney* BuildPanelTransMoney(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "PanelTransMoney");
  auto* transfer = panel->AddComponent<PanelTransMoney>();
  SceneObject* main = panel->FindChild("Main");
  AddTransferForm(*transfer, main);
  AddButton(main, "BtnClose", panel, "OnClosePanel");
  return transfer;
}

BillingManager* BuildBillingManager(Runtime& runtime) {
  return runtime.CreateObject("BillingManager")->AddComponent<BillingManager>();
}

}  // namespace velmora
