// The coin-transfer form of both panels against the key-checking web service: the fee and
// the coins check, the receiver lookup, the transfer of what passed the checks, edits
// after a check, and lookups and transfers that get no answer.

#include "cashier/trans_money_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cashier/cashier_test_support.h"
#include "cashier/cashier_texts.h"

namespace velmora::cashier_test {
namespace {

class TransferTest : public CashierTest {
 protected:
  void SetUp() override {
    CashierTest::SetUp();
    service_.AddPlayer("77", "Minh");
    Open(*transfer_);
    Open(*redeem_);
  }

  // Types the receiver and submits it, then waits for the lookup to end.
  void LookUp(TransMoneyForm& form, const std::string& id) {
    Type(form.IDINPUT, id);
    form.SubmitID();
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(rt_.PumpUntil([&] { return !Loading(); }));
  }
  void Amount(TransMoneyForm& form, const std::string& amount) {
    Type(form.MONEYINPUT, amount);
    form.SubmitMoney();
  }
  // Confirms and waits for the transfer to end.
  void Confirm(TransMoneyForm& form) {
    form.OnOkTransMoney();
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(rt_.PumpUntil([&] { return !Loading(); }));
  }
  std::string TransferPath(const std::string& to, const std::string& money, const std::string& key) const {
    return "/servicevelmora/transfermoney/42/" + to + "/" + money + "/" +
           Md5Hex("42" + to + money + key + kDigestConstant);
  }
};

TEST_F(TransferTest, TheTotalWithItsFeeMustStayBelowTheCoins) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(TransMoneyForm::TotalWithFee(1999, 5), 2098);
  EXPECT_EQ(TransMoneyForm::TotalWithFee(99, 5), 103);
  EXPECT_EQ(TransMoneyForm::TotalWithFee(-99, 5), -103);
  EXPECT_EQ(TransMoneyForm::TotalWithFee(kMax / 105 * 100, 5), kMax / 105 * 105);
  EXPECT_EQ(TransMoneyForm::TotalWithFee(kMax, 5), std::nullopt);
  EXPECT_EQ(TransMoneyForm::TotalWithFee(kMin, 5), std::nullopt);

  struct Case {
    int coins;
    const char* amount;
    bool accepted;
    const char* shown;
  };
  const Case cases[] = {
      {10000, "9524", false, ""},
      {10000, "9523", true, "- 9.999"},
      {10000, "99", true, "- 103"},
      {10000, "0", true, "- 0"},
      {10000, "-500", true, "- -525"},
      {std::numeric_limits<std::int32_t>::max(), "2045222521", false, ""},  // total 2147483647
      {std::numeric_limits<std::int32_t>::max(), "9223372036854775807", false, ""},
      {10000, "12abc", false, ""},
      {10000, "99999999999999999999", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    for (TransMoneyForm* form : {static_cast<TransMoneyForm*>(transfer_), static_cast<TransMoneyForm*>(redeem_)}) {
      MainMenu::USER_INFO->userCoins = c.coins;
      Hub().messageAlert->SetText("");
      form->MoneyShow->SetText("");
      Amount(*form, c.amount);
      EXPECT_EQ(form->MoneyCheck, c.accepted);
      EXPECT_EQ(form->MoneyShow->text(), c.shown);
      const bool too_much = !c.accepted && std::string(c.amount) != "12abc" && std::string(c.amount) != "99999999999999999999";
      EXPECT_EQ(Alert(), too_much ? "Số Tiền Còn Lại Của Bạn Không Đủ" : "");
    }
  }
}

TEST_F(TransferTest, TheLookupShowsTheReceiverOrSaysTheIdIsWrong) {
  LookUp(*transfer_, "77");
  EXPECT_TRUE(transfer_->IDCheck);
  EXPECT_EQ(transfer_->NameShow->text(), "Minh");
  EXPECT_EQ(PathsTo("getuserinfo"), std::vector<std::string>{"/servicevelmora/getuserinfo/77"});

  LookUp(*transfer_, "../nobody");
  EXPECT_FALSE(transfer_->IDCheck);
  EXPECT_EQ(Alert(), "Sai ID");
  EXPECT_EQ(transfer_->NameShow->text(), "Minh");  // the transfer panel leaves the name
  EXPECT_EQ(PathsTo("getuserinfo").back(), "/servicevelmora/getuserinfo/..%2Fnobody");

  // The redemption panel's copy also writes it into the name, and logs the names it finds.
  LookUp(*redeem_, "77");
  EXPECT_TRUE(rt_.log().Contains("Minh"));
  LookUp(*redeem_, "78");
  EXPECT_EQ(redeem_->NameShow->text(), "Sai ID");

  // An empty id asks nothing.
  Type(transfer_->IDINPUT, "");
  transfer_->SubmitID();
  EXPECT_FALSE(Loading());
  EXPECT_EQ(PathsTo("getuserinfo").size(), 4u);
}

TEST_F(TransferTest, TheTransferCarriesWhatPassedTheChecksAndAnEditClearsIts) {
  MainMenu::USER_INFO->userCoins = 10000;
  transfer_->OnOkTransMoney();
  EXPECT_EQ(SmallTitle(), "Chuyển Tiền !!");
  EXPECT_EQ(SmallText(), "Vui Lòng Nhập Đầy Đủ Thông Tin .");

  LookUp(*transfer_, "77");
  Amount(*transfer_, "9523");
  // Edited after the checks: each edit clears its own check, and nothing is sent.
  Type(transfer_->IDINPUT, "78");
  rt_.Step();
  EXPECT_FALSE(transfer_->IDCheck);
  EXPECT_TRUE(transfer_->MoneyCheck);
  CloseSmall();
  transfer_->OnOkTransMoney();
  EXPECT_EQ(SmallText(), "Vui Lòng Nhập Đầy Đủ Thông Tin .");
  Type(transfer_->IDINPUT, "77");
  LookUp(*transfer_, "77");
  Type(transfer_->MONEYINPUT, "95230");
  CloseSmall();
  transfer_->OnOkTransMoney();
  EXPECT_FALSE(transfer_->MoneyCheck);
  EXPECT_TRUE(transfer_->IDCheck);
  EXPECT_TRUE(SmallShown());
  EXPECT_TRUE(PathsTo("transfermoney").empty());

  // Checked again: the amount goes without its fee, signed with the player's key, once:
  // while it runs, the confirm and the lookup do nothing.
  Amount(*transfer_, "9523");
  transfer_->OnOkTransMoney();
  transfer_->OnOkTransMoney();
  transfer_->SubmitID();
  ASSERT_TRUE(rt_.PumpUntil([&] { return !Loading(); }));
  EXPECT_EQ(PathsTo("transfermoney"), std::vector<std::string>{TransferPath("77", "9523", kKey)});
  EXPECT_EQ(PathsTo("getuserinfo").size(), 2u);
  EXPECT_EQ(SmallText(), "Chuyển tiền thành công");
  // The player's fresh record, with the service's next key, and the profile shows it.
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 - 9523);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, service_.Key());
  EXPECT_EQ(profile_->Coin_Label->text(), std::to_string(1500 - 9523));
  EXPECT_FALSE(transfer_->Object().ActiveSelf());
  EXPECT_EQ(service_.BadSignatures(), 0);
}

TEST_F(TransferTest, ARefusalKeepsTheRecordAndSilenceEndsByTheTimeOut) {
  ShortTimeOut();
  MainMenu::USER_INFO->userCoins = 10000;
  for (TransMoneyForm* form : {static_cast<TransMoneyForm*>(transfer_), static_cast<TransMoneyForm*>(redeem_)}) {
    SCOPED_TRACE(form == transfer_ ? "transfer panel" : "redemption panel");
    form->Object().SetActive(true);
    rt_.Step();
    // A lookup that never answers: the overlay goes with the time-out and the id is unchecked.
    service_.SetFault("getuserinfo", Fault::NeverAnswer);
    LookUp(*form, "77");
    EXPECT_FALSE(form->IDCheck);
    EXPECT_EQ(Alert(), CashierTexts::kNoAnswerVN);
    peer_.ReleaseHeld();
    service_.SetFault("getuserinfo", Fault::None);
    LookUp(*form, "77");
    Amount(*form, "100");

    // A transfer with no answer: the overlay goes, the form stays open and can send again.
    for (Fault fault : {Fault::NeverAnswer, Fault::NotJson}) {
      service_.SetFault("transfermoney", fault);
      CloseSmall();
      Confirm(*form);
      EXPECT_EQ(SmallText(), CashierTexts::kNoAnswerVN);
      EXPECT_TRUE(form->Object().ActiveSelf());
      EXPECT_EQ(MainMenu::USER_INFO->userCoins, 10000);
      peer_.ReleaseHeld();
    }
    // Refused: the message, the record as it was, the panel closed.
    service_.SetFault("transfermoney", Fault::Refuse);
    Confirm(*form);
    EXPECT_EQ(SmallText(), CashierService::kRefusal);
    EXPECT_EQ(MainMenu::USER_INFO->userCoins, 10000);
    EXPECT_EQ(MainMenu::USER_INFO->userKey, kKey);
    EXPECT_FALSE(form->Object().ActiveSelf());
  }
}

}  // namespace
}  // namespace velmora::cashier_test
