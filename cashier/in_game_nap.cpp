/*
 * Drives the top-up panel: it fills the offer rows, sends phone cards to the web service and opens
 * the SMS, PayPal, fan page, purchase and video routes. A card press checks the carrier, face
 * value and typed texts, then starts a routine on the web client, whose callback frees the button
 * and shows the answer. The SMS buttons work from a number pattern and body that XuliTelco must
 * have stored first. Two flags carry the state of a card: card_running_ bars a second one, and
 * loading_on_ remembers that this panel turned on the shared overlay.
 */
#include "cashier/in_game_nap.h"

#include <algorithm>
#include <utility>

#include "cashier/billing_manager.h"
#include "cashier/cashier_texts.h"
#include "ui/phone_services.h"
#include "ui/zq_ads_controller.h"
#include "platform/codec/url_encoding.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "ui/hud_message.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora {
namespace {

constexpr std::size_t kPackRows = 5;
// Pack i therefore reads listNap[2 + i]: the first pack needs a list of three rows and the fifth
// needs all seven.
constexpr std::size_t kSmsRows = 2;  // listNap rows before the packs
// Card codes and serials are letters and digits; anything else never reaches the service.
constexpr std::size_t kMaxCardTextLength = 32;

void SetLabel(const Handle<Label>& label, std::string text) {
  if (Label* l = label.Get()) l->SetText(std::move(text));
}

// A missing parent, child or label is skipped without a word, so a row that lacks one part still
// gets its other texts.
void SetChildLabel(SceneObject* parent, std::string_view path, std::string text) {
  SceneObject* object = parent ? parent->Find(path) : nullptr;
  if (Label* label = object ? object->GetComponent<Label>() : nullptr) label->SetText(std::move(text));
}

// Removes plain spaces alone, so "1234 5678 9012" becomes "123456789012"; a tab or a dash stays
// and makes IsCardText fail.
std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Compares explicit ranges, so the result does not depend on the locale and the bytes of an
// accented UTF-8 letter are refused.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsCardText(std::string_view text) {
  return !text.empty() && text.size() <= kMaxCardTextLength && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
}

// Digits, with an optional leading "+": nothing else may stand in an "sms:" link's number.
bool IsSmsNumber(std::string_view number) {
  // The view is narrowed before the test for emptiness, so a lone "+" is refused as well as an
  // empty number.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The warning names the kind of link and leaves out the URL, which may carry the player's id or
// the message body.
void OpenLink(const std::string& url, std::string_view what) {
  Device* device = PhoneServices::GetDevice();
  if (device == nullptr || !device->OpenLink(url)) Log::Warning("top-up: the " + std::string(what) + " did not open");
}

// Matches the shown text exactly: "50.000" gives "50000", while "15.000", "1000000" and an empty
// text give "0", which onClickNapThe treats as no choice. A new face value in the list needs an
// entry here too.
std::string FaceValueDigits(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kValues[] = {
      {"10.000", "10000"},   {"20.000", "20000"},   {"30.000", "30000"},   {"50.000", "50000"},
      {"100.000", "100000"}, {"200.000", "200000"}, {"500.000", "500000"}, {"1.000.000", "1000000"},
  };
  for (const auto& [shown, digits] : kValues) {
    if (text == shown) return std::string(digits);
  }
  return "0";
}

void SmallMessage(const std::string& title, const std::string& content) {
  if (HudMessage* hud = HudMessage::instance.Get()) hud->CALLSMALLMESSAGE(title, content);
}

// Switches the touch area and not the object, so the button stays visible while it takes no
// presses.
void SetTouchable(const Handle<SceneObject>& button, bool on) {
  SceneObject* object = button.Get();
  if (TouchArea* area = object ? object->GetComponent<TouchArea>() : nullptr) area->SetEnabled(on);
}

// Takes the BillingManager method as a pointer to member, so the five pack buttons share one check
// for a missing manager.
void Buy(void (BillingManager::*buy)()) {
  if (BillingManager* billing = BillingManager::instance.Get()) {
    (billing->*buy)();
  } else {
    Log::Warning("top-up: no purchase manager");
  }
}

}  // namespace

const MethodTable* InGame_Nap::Methods() const {
  // Built on the first call and shared by every panel. It starts from the base component's
  // entries, so those stay reachable by name beside the handlers added here.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickViettel", &InGame_Nap::onClickViettel)
                                       .Add("onClickMobile", &InGame_Nap::onClickMobile)
                                       .Add("onClickVina", &InGame_Nap::onClickVina)
                                       .Add("onChangeValue", &InGame_Nap::onChangeValue)
                                       .Add("onClickNapThe", &InGame_Nap::onClickNapThe)
                                       .Add("onSMS10", &InGame_Nap::onSMS10)
                                       .Add("onSMS15", &InGame_Nap::onSMS15)
                                       .Add("onPurchaseP1", &InGame_Nap::onPurchaseP1)
                                       .Add("onPurchaseP2", &InGame_Nap::onPurchaseP2)
                                       .Add("onPurchaseP3", &InGame_Nap::onPurchaseP3)
                                       .Add("onPurchaseP4", &InGame_Nap::onPurchaseP4)
                                       .Add("onPurchaseP5", &InGame_Nap::onPurchaseP5)
                                       .Add("onPaypal", &InGame_Nap::onPaypal)
                                       .Add("onClickVideoReward", &InGame_Nap::onClickVideoReward)
                                       .Add("onClickFanpage", &InGame_Nap::onClickFanpage)
                                       .Add("onClickClose", &InGame_Nap::onClickClose);
  return &table;
}

void InGame_Nap::OnStart() {
  InitLayout();
  // Gives the card form a carrier from the start, with the selection frame on the matching button.
  onClickViettel();
}

void InGame_Nap::OnDisabled() {
  // A card request goes on without the panel (its answer is shown all the same); the
  // card button stays off until it comes.
  LoadingOff();
}

// --- Rows ------------------------------------------------------------------------------

void InGame_Nap::InitLayout() {
  const bool vietnamese = HudMessage::Language == HudMessage::VNL;
  // A language other than Vietnamese or English leaves every row with the texts it already has.
  if (!vietnamese && HudMessage::Language != HudMessage::ENL) return;
  // Stops at the shortest of the label list, the two SMS rows and listNap, so a short list leaves
  // later labels untouched.
  for (std::size_t i = 0; i < _messageSMS.size() && i < kSmsRows && i < listNap.size(); ++i) {
    const infoNap& row = listNap[i];
    SetLabel(_messageSMS[i], vietnamese ? "Nhắn tin SMS nạp [25FF08]" + row._coinplus + "[-] Coin,[25FF08]" +
                                              row._cashplus + "[-] Cashs."
                                        : "Messaging for " + row._coinplus + " Coin," + row._cashplus + " Cashs ");
    if (i < _priceSMS.size()) SetLabel(_priceSMS[i], row._type);
  }
  for (std::size_t i = 0; i < IAPContent.size() && i < kPackRows; ++i) {
    SceneObject* pack = IAPContent[i].Get();
    if (kSmsRows + i < listNap.size()) {
      const infoNap& row = listNap[kSmsRows + i];
      SetChildLabel(pack, "Label",
                    vietnamese ? "[25FF08]" + row._coinplus + "[-] Xu " + row._cashplus + " Cashs"
                               : row._coinplus + " Couns " + row._cashplus + " Cashs");
    }
    // Stands outside the check on listNap because captions come from VN_Pay and EN_Pay: with three
    // rows, pack 4 keeps its old label but still gets its caption.
    SetChildLabel(pack, "Button/Animation/Label", vietnamese ? VN_Pay[i] : EN_Pay[i]);
  }
}

// --- Phone card ------------------------------------------------------------------------

void InGame_Nap::ChooseTelco(const std::string& code, const Handle<SceneObject>& button) {
  // The code is stored even when the frame or the button is missing; only the visible mark is lost
  // then.
  stringNhaMang = code;
  SceneObject* frame = KhungChon.Get();
  if (SceneObject* target = button.Get(); frame && target) frame->SetLocalPosition(target->LocalPosition());
}

void InGame_Nap::onClickViettel() { ChooseTelco(Viettel, VT_GO); }
void InGame_Nap::onClickMobile() { ChooseTelco(Mobi, MB_GO); }
void InGame_Nap::onClickVina() { ChooseTelco(Vina, VN_GO); }

void InGame_Nap::onChangeValue() {
  Label* label = LB_menhgia.Get();
  Menhgia = FaceValueDigits(label ? label->text() : std::string());
}

void InGame_Nap::onClickNapThe() {
  // Covers the whole time a request runs, including when the panel is closed and opened again,
  // because closing does not clear the flag.
  if (card_running_) return;
  // The checks up to the sign-in test come before any flag or overlay is set, so an early return
  // has nothing to undo.
  if (Menhgia == "0") return SmallMessage("Lỗi nạp !!", "Vui lòng chọn mệnh giá !!");
  std::string code = WithoutSpaces(LB_maThe ? LB_maThe->text() : std::string());
  std::string serial = WithoutSpaces(LB_soSeri ? LB_soSeri->text() : std::string());
  if (!IsCardText(code) || !IsCardText(serial)) {
    return SmallMessage("Lỗi nạp !!", CashierTexts::Pick("Vui lòng nhập đúng mã thẻ và số seri !!",
                                                          "Please enter the card's code and serial !!"));
  }
  // Falls back through onClickViettel and not by assigning the code, so the frame moves together
  // with the carrier that is sent.
  if (stringNhaMang != Viettel && stringNhaMang != Mobi && stringNhaMang != Vina) onClickViettel();
  if (!AccountState::USER_INFO || AccountState::USER_INFO->userID.empty()) {
    Log::Warning("top-up: a card before sign-in is not sent");
    return;
  }
  card_running_ = true;
  loading_on_ = true;
  HudMessage::EnableLoadingIfAny(true);
  SetTouchable(DelayPurchase, false);
  // The callback may run after the panel is destroyed, so it holds a handle, which then yields
  // null, and not a raw pointer.
  Handle<InGame_Nap> self(this);
  // The card may be charged whatever becomes of the panel, so the request runs on the web
  // client, which lives for the whole run, and its answer is always shown.
  ReqAPI& api = ReqAPI::Instance();
  api.StartRoutine(api.NapTheCao(GAMENAME, stringNhaMang, code, serial, Menhgia, AccountState::USER_INFO->userID,
                                 [self](bool ok, std::string message) {
                                   // EndCard needs the panel but ShowCardAnswer is static, so the
                                   // answer appears even when the panel is gone.
                                   if (InGame_Nap* panel = self.Get()) panel->EndCard();
                                   ShowCardAnswer(ok, message);
                                 }),
                   "NapTheCao");
}

void InGame_Nap::LoadingOff() {
  // The overlay is shared through the hub. After OnDisabled has turned it off, the later EndCard
  // call does nothing here and so cannot remove an overlay that something else has since put up.
  if (!loading_on_) return;
  loading_on_ = false;
  HudMessage::EnableLoadingIfAny(false);
}

void InGame_Nap::EndCard() {
  card_running_ = false;
  LoadingOff();
  SetTouchable(DelayPurchase, true);
}

void InGame_Nap::ShowCardAnswer(bool ok, const std::string& message) {
  const bool vietnamese = HudMessage::Language == HudMessage::VNL;
  if (!vietnamese && HudMessage::Language != HudMessage::ENL) return;
  // No reply (or a refusal without a word) is told as such, not as an empty message.
  const std::string& text = !ok && message.empty() ? CashierTexts::NoAnswer() : message;
  // The text is replaced only when the request failed and brought no message; a refusal with words
  // shows the service's own, in whatever language they came.
  SmallMessage(vietnamese ? "Nạp thẻ !" : "Card charge", text);
}

// --- SMS -------------------------------------------------------------------------------

void InGame_Nap::XuliTelco(std::string_view telco) {
  Log::Debug(" SO TELCO : " + std::string(telco));
  // With player id 7, "9x@NAP" gives the pattern "9x" and the body "NAP 7".
  size_t at = telco.find('@');
  if (at == std::string_view::npos) {
    TelcoAvailable = false;
    // Clearing the pattern as well as hiding the group makes a later onSMS10 or onSMS15 fail in
    // sendSMS, so values from an earlier text cannot be used.
    mobileNum.clear();
    _Message.clear();
    if (BtnShow.size() > 1) {
      if (SceneObject* group = BtnShow[1].Get()) group->SetActive(false);
    }
    return;
  }
  // Only the first two parts count, as a text with more "@" splits into more.
  std::string_view rest = telco.substr(at + 1);
  std::string_view prefix = rest.substr(0, rest.find('@'));
  mobileNum = std::string(telco.substr(0, at));
  _Message = std::string(prefix) + " " + (AccountState::USER_INFO ? AccountState::USER_INFO->userID : std::string());
  TelcoAvailable = true;
}

void InGame_Nap::onSMS10() {
  // Works on a copy, so the "x" stays in mobileNum for the other SMS row: "9x" becomes "96" here
  // and "97" in onSMS15.
  std::string number = mobileNum;
  std::replace(number.begin(), number.end(), 'x', '6');
  sendSMS(number);
}

void InGame_Nap::onSMS15() {
  std::string number = mobileNum;
  std::replace(number.begin(), number.end(), 'x', '7');
  sendSMS(number);
}

void InGame_Nap::sendSMS(const std::string& number) {
  // Also overwrites the value XuliTelco set: a text with "@" counts as available until its number
  // fails this check.
  TelcoAvailable = IsSmsNumber(number);
  if (!TelcoAvailable) {
    Log::Warning("top-up: the SMS number is not a phone number; no message opened");
    return;
  }
  // The body is encoded so that its spaces and accented letters fit in the link: "NAP 7" travels
  // as "NAP%207".
  OpenLink("sms:" + number + "?body=" + PercentEncodePathSegment(_Message), "SMS link");
}

// --- Packs, PayPal, video, fan page ----------------------------------------------------

void InGame_Nap::onPurchaseP1() { Buy(&BillingManager::BuyP1); }
void InGame_Nap::onPurchaseP2() { Buy(&BillingManager::BuyP2); }
void InGame_Nap::onPurchaseP3() { Buy(&BillingManager::BuyP3); }
void InGame_Nap::onPurchaseP4() { Buy(&BillingManager::BuyP4); }
void InGame_Nap::onPurchaseP5() { Buy(&BillingManager::BuyP5); }

void InGame_Nap::onPaypal() {
  if (!AccountState::USER_INFO || AccountState::USER_INFO->userID.empty()) return;
  std::string base = CurrentSettings().Get("links.paypal");
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Trailing slashes were dropped from the base, so exactly one stands before "service". Encoding
  // keeps the id a single path segment: "a/b" becomes "a%2Fb".
  OpenLink(base + "/service/paypal/" + PercentEncodePathSegment(AccountState::USER_INFO->userID), "PayPal page");
}

void InGame_Nap::onClickVideoReward() {
  // Tested before counting, so counts 0 to 5 pass: six presses reach the ads controller and the
  // seventh stops here. The counter is static and a rebuilt panel does not reset it.
  if (adsShowed > kMaxVideoPresses) return;
  ++adsShowed;
  ZQAdsController::ZQshowVideoRewarded();
}

void InGame_Nap::onClickFanpage() { OpenLink(CurrentSettings().Get("links.fanpage"), "fan page"); }

// Deactivating the object leads to OnDisabled, which takes down the loading overlay while a
// running card request carries on.
void InGame_Nap::onClickClose() { Object().SetActive(false); }

}  // namespace velmora
