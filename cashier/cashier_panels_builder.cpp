/*
 * Builds the cashier's object trees in code: three hidden panels and the object that carries the
 * purchase manager. The small helpers each create one kind of child (plain object, label, button,
 * input, panel shell), and the public builders combine them, storing pointers to the created parts
 * in the panel component's fields. Control comes back by name: buttons, inputs and the value list
 * are given the panel's object and a method name as text, so a wrong name still compiles. Several
 * lists are filled by position, so the order of creation is part of the contract with the panel
 * classes.
 */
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
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"
#include "ui/modal_backdrop.h"

namespace velmora {
namespace {

constexpr int kPanelDepth = 10;
constexpr const char* kFaceValues[] = {"10.000",  "20.000",  "30.000",  "50.000",
                                       "100.000", "200.000", "500.000", "1.000.000"};
// Both price arrays run parallel to the five packs by position, not by amount: index 2 is the
// third pack, priced "110.000 VNĐ" or "5 $", whose button calls onPurchaseP3.
const std::array<std::string, 5> kVnPrices = {"22.000 VNĐ", "44.000 VNĐ", "110.000 VNĐ", "220.000 VNĐ", "550.000 VNĐ"};
const std::array<std::string, 5> kEnPrices = {"1 $", "2 $", "5 $", "10 $", "25 $"};

// The panels' boxes are 600 x 800 around their middle.
constexpr int kBoxWidth = 600;
constexpr int kBoxHeight = 800;
// The widest a store pack's texts are drawn: a pack is 110 wide, 120 apart.
constexpr float kPackTextWidth = 100;

// The parent must not be null, since the runtime that creates the object is taken from it.
// Positions are local, so moving a group moves everything built under it.
SceneObject* Add(SceneObject* parent, std::string name, bool active = true, Vec3 at = {}) {
  SceneObject* object = parent->GetRuntime().CreateObject(std::move(name), parent, active);
  object->SetLocalPosition(at);
  return object;
}

Label* AddLabel(SceneObject* parent, std::string name, std::string text = "", Vec3 at = {}) {
  auto* label = Add(parent, std::move(name), true, at)->AddComponent<Label>();
  label->SetText(std::move(text));
  return label;
}

// A face of the cashier's atlas, named as its object.
void AddFace(SceneObject* object, int width, int height) {
  // The sprite is looked up by the object's name, so renaming an object also changes its picture,
  // and objects that share a name share a face.
  auto* face = object->AddComponent<Sprite>();
  face->SetAtlas("Cashier");
  face->SetSpriteName(object->Name());
  face->SetSize(width, height);
}

// The face and the touch area get the same size, so the whole picture can be pressed.
SceneObject* AddButton(SceneObject* parent, std::string name, SceneObject* target, std::string method, Vec3 at = {},
                       int width = 160, int height = 60) {
  SceneObject* button = Add(parent, std::move(name), true, at);
  AddFace(button, width, height);
  button->AddComponent<TouchArea>()->SetSize(static_cast<float>(width), static_cast<float>(height));
  button->AddComponent<Button>()->SetClickTarget(target, std::move(method));
  return button;
}

// A null on_submit registers no submit target; the phone-card inputs are built that way.
InputField* AddInput(SceneObject* parent, std::string name, SceneObject* target, const char* on_submit,
                     InputContent content, Vec3 at = {}) {
  SceneObject* object = Add(parent, std::move(name), true, at);
  AddFace(object, 300, 50);
  object->AddComponent<TouchArea>()->SetSize(300, 50);
  AddLabel(object, "Label");
  auto* input = object->AddComponent<InputField>();
  input->SetContent(content);
  if (on_submit != nullptr) input->submit_targets().Add(target, on_submit);
  return input;
}

// A hidden panel on its own hit layer, with a modal backdrop and the "Main" box the panel
// effect animates.
SceneObject* AddPanel(SceneObject* parent, std::string name) {
  // Only the panel itself starts inactive. Its children are created active, so activating this one
  // object is enough to show them.
  SceneObject* panel = Add(parent, std::move(name), false);
  panel->AddComponent<Panel>()->SetDepth(kPanelDepth);
  AddModalBackdrop(*panel, "Cashier");
  AddFace(Add(panel, "Main"), kBoxWidth, kBoxHeight);
  return panel;
}

// The close button at the box's top-right corner.
void AddCloseButton(SceneObject* box, SceneObject* panel, std::string method) {
  // With a 600 x 800 box the button's centre lands at (250, 350), 50 in from the right and top
  // edges.
  AddButton(box, "BtnClose", panel, std::move(method), {kBoxWidth / 2 - 50, kBoxHeight / 2 - 50, 0}, 60, 60);
}

// The transfer form's inputs, labels and confirm button under `box`, downwards from `top`.
void AddTransferForm(TransMoneyForm& form, SceneObject* box, float top) {
  // The form component's own object is the click and submit target, so the same rows serve both
  // panels that hold such a form. From top = 100 the rows sit at 100, 30 and -50.
  SceneObject* panel = &form.Object();
  form.IDINPUT = AddInput(box, "IdInput", panel, "SubmitID", InputContent::Any, {-60, top, 0});
  form.NameShow = AddLabel(box, "NameShow", "", {190, top, 0});
  form.MONEYINPUT = AddInput(box, "MoneyInput", panel, "SubmitMoney", InputContent::Any, {-60, top - 70, 0});
  form.MoneyShow = AddLabel(box, "MoneyShow", "", {190, top - 70, 0});
  AddButton(box, "BtnTransfer", panel, "OnOkTransMoney", {0, top - 150, 0});
}

}  // namespace

InGame_Nap* BuildInGameNap(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "NapTienPanel");
  auto* nap = panel->AddComponent<InGame_Nap>();
  SceneObject* main = panel->FindChild("Main");

  // From the top: the store packs, the two SMS rows, the phone-card form, PayPal, then the
  // video reward and the fan page.
  SceneObject* iap = Add(main, "BtnIAP", true, {0, 230, 0});
  for (int i = 1; i <= 5; ++i) {
    std::string n = std::to_string(i);
    // Pack 1 stands at x = -240, pack 3 at 0 and pack 5 at 240. At 110 wide the outer packs reach
    // 295 either way, just inside the box's 300, so a wider pack or step would spill over.
    SceneObject* pack = Add(iap, "Pack" + n, true, {-240.0f + 120.0f * static_cast<float>(i - 1), 0, 0});
    // A pack's coins and price wrap inside its width ("550.000 VNĐ" on two lines), clear
    // of the packs beside it.
    AddLabel(pack, "Label", "", {0, 45, 0})->SetWrapWidth(kPackTextWidth);
    // The number in the method name is the pack's position, so it has to stay in step with the
    // price arrays and with IAPContent, where pack n is entry n - 1.
    SceneObject* button = AddButton(pack, "Button", panel, "onPurchaseP" + n, {}, 110, 60);
    AddLabel(Add(button, "Animation"), "Label")->SetWrapWidth(kPackTextWidth);
    nap->IAPContent.emplace_back(pack);
  }
  nap->VN_Pay = kVnPrices;
  nap->EN_Pay = kEnPrices;

  SceneObject* sms = Add(main, "BtnSMS", true, {0, 110, 0});
  float smsX = -140;
  for (const char* row : {"SMS10", "SMS15"}) {
    // The message takes two lines of the row, the price the line below them.
    SceneObject* button = AddButton(sms, row, panel, std::string("on") + row, {smsX, 0, 0}, 260, 90);
    // Message and price are appended in the same pass, so one index in _messageSMS and _priceSMS
    // means the same row: 0 is SMS10, 1 is SMS15.
    Label* message = AddLabel(button, "Message", "", {0, 16, 0});
    message->SetWrapWidth(240);
    nap->_messageSMS.emplace_back(message);
    nap->_priceSMS.emplace_back(AddLabel(button, "Price", "", {0, -26, 0}));
    smsX += 280;
  }

  SceneObject* card = Add(main, "BtnCard", true, {0, -100, 0});
  nap->VT_GO = AddButton(card, "VT", panel, "onClickViettel", {}, 140, 60);
  nap->MB_GO = AddButton(card, "MB", panel, "onClickMobile", {}, 140, 60);
  nap->VN_GO = AddButton(card, "VN", panel, "onClickVina", {}, 140, 60);
  // These places are relative to the card group at y = -100, so 120 here is 20 in the box.
  nap->VT_GO->SetLocalPosition({-150, 120, 0});
  nap->MB_GO->SetLocalPosition({0, 120, 0});
  nap->VN_GO->SetLocalPosition({150, 120, 0});
  nap->KhungChon = Add(card, "KhungChon");
  SceneObject* values = Add(card, "Menhgia", true, {0, 50, 0});
  AddFace(values, 300, 50);
  values->AddComponent<TouchArea>()->SetSize(300, 50);
  nap->LB_menhgia = AddLabel(values, "Label");
  auto* list = values->AddComponent<PopupList>();
  for (const char* value : kFaceValues) list->AddItem(value);
  list->change_targets().Add(panel, "onChangeValue");
  nap->LB_maThe = AddInput(card, "MaThe", panel, nullptr, InputContent::Any, {0, -10, 0});
  nap->LB_soSeri = AddInput(card, "SoSeri", panel, nullptr, InputContent::Any, {0, -70, 0});
  nap->DelayPurchase = AddButton(card, "BtnNapThe", panel, "onClickNapThe", {0, -140, 0});

  SceneObject* paypal = Add(main, "BtnPaypal", true, {0, -300, 0});
  AddButton(paypal, "Button", panel, "onPaypal");
  // BtnShow is indexed by this order: 0 in-app packs, 1 SMS, 2 phone card, 3 PayPal. The video,
  // fan page and close buttons are not in it.
  for (SceneObject* group : {iap, sms, card, paypal}) nap->BtnShow.emplace_back(group);

  AddButton(main, "BtnVideo", panel, "onClickVideoReward", {-180, -360, 0});
  AddButton(main, "BtnFanpage", panel, "onClickFanpage", {180, -360, 0});
  AddCloseButton(main, panel, "onClickClose");
  return nap;
}

PanelDoithe* BuildPanelDoithe(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "PanelDoiThuong");
  auto* redeem = panel->AddComponent<PanelDoithe>();
  SceneObject* main = panel->FindChild("Main");

  // From the top: the coin and cash held, the nine packages in three rows, the networks, the
  // limits and notice, the confirm buttons, the transfer form.
  redeem->myCoin = AddLabel(main, "MyCoin", "", {-150, 340, 0});
  redeem->myCash = AddLabel(main, "MyCash", "", {100, 340, 0});
  for (int k = 1; k <= PanelDoithe::kPackages; ++k) {
    std::string n = std::to_string(k);
    // The integer remainder gives the column and the integer quotient the row, both before the
    // cast to float. For k = 5 they are 1 and 1, so the button sits at (0, 190); k = 9 gives (180,
    // 120). A fourth row would fall at y = 50, on top of the networks at 40.
    const Vec3 at{-180.0f + 180.0f * static_cast<float>((k - 1) % 3), 260.0f - 70.0f * static_cast<float>((k - 1) / 3), 0};
    SceneObject* button = AddButton(main, "Value" + n, panel, "onValue" + n, at);
    // Package k's label is entry k - 1 of LbValue.
    redeem->LbValue.emplace_back(AddLabel(button, "Label"));
  }
  SceneObject* telcos = Add(main, "Telcos", true, {0, 40, 0});
  // The three network buttons and Khungchon are children of this object, so switching byCard
  // switches them together.
  redeem->byCard = telcos;
  redeem->ViettelGO = AddButton(telcos, "Viettel", panel, "onViettel", {}, 140, 60);
  redeem->MobileGO = AddButton(telcos, "Mobile", panel, "onMobile", {}, 140, 60);
  redeem->VinaGO = AddButton(telcos, "Vina", panel, "onVina", {}, 140, 60);
  redeem->ViettelGO->SetLocalPosition({-150, 0, 0});
  redeem->MobileGO->SetLocalPosition({0, 0, 0});
  redeem->VinaGO->SetLocalPosition({150, 0, 0});
  redeem->Khungchon = Add(telcos, "Khungchon");
  redeem->LbMincoin = AddLabel(main, "MinCoin", "", {-150, -20, 0});
  redeem->LbMinCash = AddLabel(main, "MinCash", "", {150, -20, 0});
  redeem->NoticeLabel = AddLabel(main, "Notice", "", {0, -55, 0});
  AddButton(main, "Btn200k", panel, "on200k", {-180, -110, 0});
  AddButton(main, "Btn500k", panel, "on500k", {0, -110, 0});
  AddButton(main, "BtnConfirm", panel, "onConfirm", {180, -110, 0});
  AddCloseButton(main, panel, "onClickClose");
  redeem->PanelCheckFB = Add(main, "CheckFB");
  // Starting at -190 puts the last row, the confirm button, at -340. It is 60 high and the box
  // ends at -400, so little room is left below.
  AddTransferForm(*redeem, main, -190);
  return redeem;
}

PanelTransMoney* BuildPanelTransMoney(SceneObject& parent) {
  SceneObject* panel = AddPanel(&parent, "PanelTransMoney");
  auto* transfer = panel->AddComponent<PanelTransMoney>();
  SceneObject* main = panel->FindChild("Main");
  // This box holds nothing but the form and the close button, so the form can start higher than in
  // the redeem panel.
  AddTransferForm(*transfer, main, 100);
  AddCloseButton(main, panel, "OnClosePanel");
  return transfer;
}

BillingManager* BuildBillingManager(Runtime& runtime) {
  // Each call creates a new root object; no check for an existing manager is made here, that is
  // left to the component.
  return runtime.CreateObject("BillingManager")->AddComponent<BillingManager>();
}

}  // namespace velmora
