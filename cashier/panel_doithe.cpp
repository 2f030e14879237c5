/*
 * Turns the player's coins and cash into a chosen reward package. Choosing a package stores its
 * type and value and writes its thresholds into two labels; the confirmation then reaches
 * onDoiThuong by method name, which checks those thresholds and starts the web request. OnExchange
 * writes the service's answer into the shared player record in AccountState. The package list has
 * to be filled before the panel wakes, because the value labels are written during that set-up,
 * while later choices read the list afresh.
 */
#include "cashier/panel_doithe.h"

#include <utility>

#include "cashier/cashier_texts.h"
#include "cashier/request_watch.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "ui/home_screen_hooks.h"
#include "ui/hud_message.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// A text in Vietnamese and English; other languages show none of these.
struct Text {
  const char* vietnam;
  const char* english;
};

constexpr Text kNotice260k = {"Lưu ý : Bạn cần đạt 260k xu mới có thể nhận quà !!!",
                              "Note: You need to gain 260k golds to receive gifts !!!"};
constexpr Text kNotice650k = {"Lưu ý : Bạn cần đạt 650k xu mới có thể nhận quà !!!",
                              "Note: You need to gain 650k golds to receive gifts !!!"};
constexpr Text kConfirmTitle = {"Quà tặng", "Redeem Reward !"};
constexpr Text kConfirmText = {"Bạn có chắc muốn đổi quà tặng hay không ?", "Are you sure ? "};
constexpr Text kRefusalTitle = {"Quà tặng !", "Redeem reward !"};
constexpr Text kTooLittleCash = {"Cash còn lại của bạn thấp hơn cash yêu cầu dịch vụ ",
                                 "You cant use this service cause your cashs is lacking"};
constexpr Text kTooFewCoins = {"Bạn không đủ tiền để nhận quà !", "Not enough coins"};
constexpr Text kChoosePackage = {"Vui lòng chọn quà tặng !", "Please choose a reward !"};

constexpr double kFrameSeconds = 0.5;

// The text of the UI language; none for a language without these texts.
const char* InLanguage(const Text& text) {
  if (HudMessage::Language == HudMessage::VNL) return text.vietnam;
  if (HudMessage::Language == HudMessage::ENL) return text.english;
  // Callers test for this null before using the text, since a std::string cannot be built from a
  // null pointer.
  return nullptr;
}

void SetLabel(const Handle<Label>& label, std::string text) {
  if (Label* l = label.Get()) l->SetText(std::move(text));
}

std::string LabelText(const Handle<Label>& label) { return label ? label->text() : std::string(); }

void Refuse(const Text& text) {
  HudMessage* hud = HudMessage::instance.Get();
  const char* title = InLanguage(kRefusalTitle);
  // One test covers both texts: title and content are picked by the same language, so a non-null
  // title means the content is there too.
  if (hud && title) hud->CALLSMALLMESSAGE(title, InLanguage(text));
}

bool ShowsTelcos(int package) { return package == 1 || package == 2 || package == 5 || package == 6; }

}  // namespace

const MethodTable* PanelDoithe::Methods() const {
  // Built once, on the first call, from a copy of the form's table, so the transfer form's
  // handlers stay reachable by name on this panel.
  static const MethodTable table = MethodTable(TransMoneyForm::Methods())
                                       .Add("onValue1", &PanelDoithe::onValue1)
                                       .Add("onValue2", &PanelDoithe::onValue2)
                                       .Add("onValue3", &PanelDoithe::onValue3)
                                       .Add("onValue4", &PanelDoithe::onValue4)
                                       .Add("onValue5", &PanelDoithe::onValue5)
                                       .Add("onValue6", &PanelDoithe::onValue6)
                                       .Add("onValue7", &PanelDoithe::onValue7)
                                       .Add("onValue8", &PanelDoithe::onValue8)
                                       .Add("onValue9", &PanelDoithe::onValue9)
                                       .Add("onViettel", &PanelDoithe::onViettel)
                                       .Add("onMobile", &PanelDoithe::onMobile)
                                       .Add("onVina", &PanelDoithe::onVina)
                                       .Add("on200k", &PanelDoithe::on200k)
                                       .Add("on500k", &PanelDoithe::on500k)
                                       .Add("onConfirm", &PanelDoithe::onConfirm)
                                       .Add("onDoiThuong", &PanelDoithe::onDoiThuong)
                                       .Add("onClickClose", &PanelDoithe::onClickClose);
  return &table;
}

void PanelDoithe::OnWake() {
  SceneObject* frame = Khungchon.Get();
  // The frame is placed at once, without the slide MoveFrame uses, so that it already marks the
  // telco set as PayMethod below.
  if (SceneObject* button = ViettelGO.Get(); frame && button) frame->SetPosition(button->Position());
  PayMethod = Viettel;
  if (SceneObject* telcos = byCard.Get()) telcos->SetActive(true);
  on200k();
  // Bounded by both lists: with 2 packages and 9 labels, the first two labels are written and the
  // other seven keep their scene text.
  for (std::size_t i = 0; i < LbValue.size() && i < ListinfoDoithe.size(); ++i) {
    SetLabel(LbValue[i], ListinfoDoithe[i]._value);
  }
  // The first package's thresholds are only a preview. _paytype stays empty, so onConfirm still
  // asks for a choice.
  if (!ListinfoDoithe.empty()) {
    SetLabel(LbMincoin, ListinfoDoithe.front()._minuscoins);
    SetLabel(LbMinCash, ListinfoDoithe.front()._minuscash);
  }
  if (AccountState::USER_INFO) {
    SetLabel(myCoin, std::to_string(AccountState::USER_INFO->userCoins));
    SetLabel(myCash, AccountState::USER_INFO->userCash);
  }
  if (SceneObject* notice = PanelCheckFB.Get()) notice->SetActive(!AccountState::LoginasFacebook);
}

void PanelDoithe::onValue(int k) {
  // The first test is needed for 0, which would pass the size comparison and then index entry -1.
  // With 8 packages, 9 returns here and the previous choice stays whole.
  if (k < 1 || static_cast<std::size_t>(k) > ListinfoDoithe.size()) return;
  const infoDoiThe& package = ListinfoDoithe[k - 1];
  _paytype = package._type;
  _payvalue = package._value;
  // These labels are also storage: onDoiThuong parses the thresholds back out of them, so they
  // must hold text that ParseInt32 accepts.
  SetLabel(LbMincoin, package._minuscoins);
  SetLabel(LbMinCash, package._minuscash);
  if (SceneObject* telcos = byCard.Get()) telcos->SetActive(ShowsTelcos(k));
}

void PanelDoithe::MoveFrame(const Handle<SceneObject>& button, const std::string& method) {
  // Set before the scene objects are looked up, so the choice counts even when the frame or the
  // button is missing.
  PayMethod = method;
  SceneObject* frame = Khungchon.Get();
  if (SceneObject* target = button.Get(); frame && target) Tweens::SlideTo(frame, target->Position(), kFrameSeconds);
}

void PanelDoithe::onViettel() { MoveFrame(ViettelGO, Viettel); }
void PanelDoithe::onMobile() { MoveFrame(MobileGO, Mobi); }
void PanelDoithe::onVina() { MoveFrame(VinaGO, Vina); }

void PanelDoithe::on200k() {
  // In a language without a text the label is left as it was.
  if (const char* text = InLanguage(kNotice260k)) SetLabel(NoticeLabel, text);
}

void PanelDoithe::on500k() {
  if (const char* text = InLanguage(kNotice650k)) SetLabel(NoticeLabel, text);
}

void PanelDoithe::onConfirm() {
  if (_paytype.empty()) return Refuse(kChoosePackage);
  HudMessage* hud = HudMessage::instance.Get();
  const char* title = InLanguage(kConfirmTitle);
  // The dialog is given a name, not a function, so the string must match the entry registered in
  // Methods().
  if (hud && title) hud->CALLBIGMESSAGE(true, title, InLanguage(kConfirmText), &Object(), "onDoiThuong");
}

void PanelDoithe::onDoiThuong() {
  // The dialog is dismissed before any check, so it goes away whether the redemption is sent,
  // refused or dropped.
  if (HudMessage* hud = HudMessage::instance.Get()) hud->onClickCancelBigMessage();
  // The choice is checked again because this method can be called by name without passing through
  // onConfirm.
  if (_paytype.empty() || !AccountState::USER_INFO) return;
  const UserData& me = *AccountState::USER_INFO;
  // The record keeps cash as text but coins as an integer, so only the cash needs parsing on the
  // player's side.
  Expected<std::int32_t> cash = ParseInt32(me.userCash);
  Expected<std::int32_t> needCash = ParseInt32(LabelText(LbMinCash));
  Expected<std::int32_t> needCoins = ParseInt32(LabelText(LbMincoin));
  Log::Debug(me.userCash + " " + LabelText(LbMinCash) + " " + LabelText(LbMincoin));
  // One unreadable number stops the redemption: a cash of "lots" ends here with a log line and no
  // message to the player.
  if (!cash || !needCash || !needCoins) {
    Log::Warning("redemption: the cash or a threshold is not a number; nothing sent");
    return;
  }
  // Meeting a threshold exactly is enough: 5000 cash against 5000 passes and 4999 is refused. Cash
  // is tested first, so a player short of both sees the cash message.
  if (*cash < *needCash) return Refuse(kTooLittleCash);
  if (me.userCoins < *needCoins) return Refuse(kTooFewCoins);
  // The callback holds a handle instead of `this` because the panel may be gone by the time the
  // answer arrives.
  Handle<PanelDoithe> self(this);
  AnswerFlag answered = NewAnswerFlag();
  Routine exchange = ReqAPI::Instance().Exchange(me.userID, _paytype, _payvalue, PayMethod,
                                                 [self, answered](bool ok, std::vector<std::string> answer) {
                                                   *answered = true;
                                                   if (PanelDoithe* panel = self.Get()) panel->OnExchange(ok, answer);
                                                 });
  // The wrapper reads the same flag the callback sets, so the no-answer alert appears only if the
  // request ended without calling back.
  StartRoutine(AnswerOrNoAnswer(std::move(exchange), answered,
                                [] {
                                  if (HudMessage* hud = HudMessage::instance.Get()) {
                                    hud->CALLALERT(CashierTexts::NoAnswer());
                                  }
                                }),
               "Exchange");
}

void PanelDoithe::OnExchange(bool ok, const std::vector<std::string>& answer) {
  HudMessage* hud = HudMessage::instance.Get();
  // The answer's order is message, coins, cash, key. It may be empty, so the first entry is read
  // only after a test.
  const std::string message = answer.empty() ? std::string() : answer.front();
  if (hud && !message.empty()) hud->CALLALERT(message);
  // A refusal carries the message alone: the player record stays as it is.
  if (!ok || answer.size() < 4 || !AccountState::USER_INFO) return;
  UserData& me = *AccountState::USER_INFO;
  // Unreadable coins leave just the balance untouched; the cash and key below are still taken from
  // the answer.
  if (Expected<std::int32_t> coins = ParseInt32(answer[1])) {
    me.userCoins = *coins;
  } else {
    Log::Warning("redemption: the coins are not a number; the balance stays");
  }
  me.userCash = answer[2];
  me.userKey = answer[3];
  if (HomeScreenHooks::showCoinText) HomeScreenHooks::showCoinText(answer[1]);
}

void PanelDoithe::onClickClose() {
  if (HudMessage* hud = HudMessage::instance.Get()) StartRoutine(hud->EFFECTPANEL(false, &Object()));
}

}  // namespace velmora
