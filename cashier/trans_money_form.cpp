/*
 * Transfers coins to another player in three steps: look up the receiver, check the amount against
 * the balance, then send. The first two may come in either order; each leaves a flag together with
 * the text it approved, and the flag falls as soon as the input field differs from that text.
 * Sending requires both flags. Lookup and transfer share one loading overlay, which each end step
 * puts away only if the other is not running.
 */
#include "cashier/trans_money_form.h"

#include <utility>

#include "cashier/cashier_texts.h"
#include "cashier/request_watch.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "ui/home_screen_hooks.h"
#include "ui/hud_message.h"
#include "ui/utility.h"
#include "web/account_state.h"
#include "web/req_api.h"
#include "web/user_data.h"

namespace velmora {
namespace {

const std::string kTitle = "Chuyển Tiền !!";

std::string TextOf(const Handle<InputField>& input) { return input ? input->text() : std::string(); }

void Alert(const std::string& text) {
  if (HudMessage* hud = HudMessage::instance.Get()) hud->CALLALERT(text);
}

void SmallMessage(const std::string& content) {
  if (HudMessage* hud = HudMessage::instance.Get()) hud->CALLSMALLMESSAGE(kTitle, content);
}

}  // namespace

const MethodTable* TransMoneyForm::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("SubmitID", &TransMoneyForm::SubmitID)
                                       .Add("SubmitMoney", &TransMoneyForm::SubmitMoney)
                                       .Add("OnOkTransMoney", &TransMoneyForm::OnOkTransMoney);
  return &table;
}

// Returns the amount plus its percentage fee, rounded toward zero, or nothing when the sum does
// not fit. For 12345 at 2 percent: 123 × 2 = 246, the remaining 45 × 2 / 100 gives 0, so the total
// is 12591.
std::optional<std::int64_t> TransMoneyForm::TotalWithFee(std::int64_t amount, std::int32_t percent) {
  // amount = 100 q + r with r of amount's sign, so the truncated fee is q × percent +
  // r × percent / 100 and nothing overflows on the way.
  std::int64_t fee = 0;
  // Dividing before multiplying keeps large amounts in range; multiplying the whole amount first
  // would overflow far sooner.
  if (__builtin_mul_overflow(amount / 100, static_cast<std::int64_t>(percent), &fee)) return std::nullopt;
  fee += amount % 100 * percent / 100;
  std::int64_t total = 0;
  if (__builtin_add_overflow(amount, fee, &total)) return std::nullopt;
  return total;
}

void TransMoneyForm::OnFrame() { DropEditedChecks(); }

void TransMoneyForm::OnDisabled() {
  // The requests end with the panel; their answers will not come to put the overlay away.
  if (lookup_running_) EndLookup();
  if (transfer_running_) EndTransfer();
}

void TransMoneyForm::DropEditedChecks() {
  // This only clears flags. Typing the approved text back in does not restore the check; it has to
  // be submitted again.
  if (IDCheck && TextOf(IDINPUT) != checked_id_) IDCheck = false;
  if (MoneyCheck && TextOf(MONEYINPUT) != checked_amount_text_) MoneyCheck = false;
}

void TransMoneyForm::EndLookup() {
  // The flag is cleared before the other one is tested, so when both end in turn, the second call
  // removes the overlay.
  lookup_running_ = false;
  if (!transfer_running_) HudMessage::EnableLoadingIfAny(false);
}

void TransMoneyForm::EndTransfer() {
  transfer_running_ = false;
  if (!lookup_running_) HudMessage::EnableLoadingIfAny(false);
}

// --- The receiver ----------------------------------------------------------------------

void TransMoneyForm::SubmitID() {
  std::string id = TextOf(IDINPUT);
  if (id.empty() || transfer_running_) return;
  // The earlier approval is withdrawn before the request starts, so it cannot stand in for a
  // receiver still being looked up.
  IDCheck = false;
  lookup_running_ = true;
  HudMessage::EnableLoadingIfAny(true);
  Handle<TransMoneyForm> self(this);
  AnswerFlag answered = NewAnswerFlag();
  // The id is captured by value, so the answer is tied to the id that was asked for even if the
  // field changes meanwhile.
  Routine lookup = ReqAPI::Instance().GetUserInfo(id, [self, answered, id](UserData record) {
    *answered = true;
    if (TransMoneyForm* form = self.Get()) form->OnLookup(id, record);
  });
  // A newer lookup replaces the one still waiting.
  StopRoutine("SubmitID");
  // Started under the same name that StopRoutine uses, and after it; in the reverse order the new
  // lookup would be the one stopped.
  StartRoutine(AnswerOrNoAnswer(std::move(lookup), answered,
                                [self] {
                                  if (TransMoneyForm* form = self.Get()) {
                                    form->EndLookup();
                                    Alert(CashierTexts::NoAnswer());
                                  }
                                }),
               "SubmitID");
}

void TransMoneyForm::OnLookup(const std::string& id, const UserData& record) {
  // Comes first so that the overlay goes away on both the found and the not-found path.
  EndLookup();
  // An empty name is how an unknown id is recognised.
  if (record.userName.empty()) {
    IDCheck = false;
    Alert("Sai ID");
    if (variant_.redemption_copy && NameShow) NameShow->SetText("Sai ID");
    return;
  }
  if (variant_.redemption_copy) Log::Debug(record.userName);
  if (NameShow) NameShow->SetText(record.userName);
  // Must be stored before DropEditedChecks, which compares the field with it.
  checked_id_ = id;
  IDCheck = true;
  DropEditedChecks();  // the id may have been edited while the lookup ran
}

// --- The amount ------------------------------------------------------------------------

void TransMoneyForm::SubmitMoney() {
  std::string text = TextOf(MONEYINPUT);
  if (text.empty() || transfer_running_) return;
  MoneyCheck = false;
  Expected<std::int64_t> amount = ParseInt64(text);
  // Text that is not a number ends here without an alert, and the check stays withdrawn.
  if (!amount) return;
  std::optional<std::int64_t> total = TotalWithFee(*amount, PHICHUYEN);
  const std::int64_t coins = AccountState::USER_INFO ? AccountState::USER_INFO->userCoins : 0;
  // The balance must exceed the total, not merely equal it: 1000 coins at a 2 percent fee make
  // 1020, so 1021 are needed. An overflowing total counts as too little money, and a missing
  // record counts as 0 coins.
  if (!total || coins <= *total) {
    Alert("Số Tiền Còn Lại Của Bạn Không Đủ");
    return;
  }
  // The text is kept to notice later edits, the number to be sent.
  checked_amount_text_ = text;
  checked_amount_ = *amount;
  MoneyCheck = true;
  // Shows the total including the fee, although the request carries the amount alone.
  if (MoneyShow) MoneyShow->SetText("- " + Utility::ConvertMoneyFormat(*total));
}

// --- The transfer ----------------------------------------------------------------------

void TransMoneyForm::OnOkTransMoney() {
  // A press during a lookup is ignored: IDCheck is down at that point, so going on would report
  // missing details.
  if (transfer_running_ || lookup_running_) return;
  // Repeated here because a field may have changed since the last frame's check.
  DropEditedChecks();
  if (!IDCheck || !MoneyCheck || !AccountState::USER_INFO) {
    SmallMessage("Vui Lòng Nhập Đầy Đủ Thông Tin .");
    return;
  }
  transfer_running_ = true;
  HudMessage::EnableLoadingIfAny(true);
  Handle<TransMoneyForm> self(this);
  AnswerFlag answered = NewAnswerFlag();
  // The amount as it passed its check, without the fee.
  Routine transfer = ReqAPI::Instance().TransferMoney(
      AccountState::USER_INFO->userID, checked_id_, std::to_string(checked_amount_),
      [self, answered](std::optional<UserData> record, std::string message) {
        *answered = true;
        if (TransMoneyForm* form = self.Get()) form->OnTransfer(record, message);
      });
  // When no answer comes, the form stays open; a reply, in contrast, closes it through OnTransfer.
  StartRoutine(AnswerOrNoAnswer(std::move(transfer), answered,
                                [self] {
                                  if (TransMoneyForm* form = self.Get()) {
                                    form->EndTransfer();
                                    SmallMessage(CashierTexts::NoAnswer());
                                  }
                                }),
               "OnOkTransMoney");
}

void TransMoneyForm::OnTransfer(const std::optional<UserData>& record, const std::string& message) {
  EndTransfer();
  // The whole record is replaced only if the reply is about the signed-in player. The message and
  // the closing below follow in every case, including a reply without a record.
  if (record && AccountState::USER_INFO && record->userID == AccountState::USER_INFO->userID) {
    AccountState::USER_INFO = *record;
    const UserData& me = *record;
    if (HomeScreenHooks::showProfile) HomeScreenHooks::showProfile(me, variant_.redemption_copy, false);
  } else if (record) {
    Log::Warning("transfer: the reply's record is not the signed-in player's; the record stays");
  }
  SmallMessage(message);
  CloseForm();
}

}  // namespace velmora
