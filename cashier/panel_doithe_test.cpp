// The redemption panel against the key-checking web service: its set-up from short and
// full package lists, the package and telco choice, the threshold checks, the confirmation,
// and what the service's answer, refusal or silence does to the player record.

#include "cashier/panel_doithe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/cashier_test_support.h"
#include "cashier/cashier_texts.h"

namespace velmora::cashier_test {
namespace {

// Package k is worth k × 10000 and needs k × 100000 coins and k × 1000 cash; odd ones are "card",
// even ones "item". Package 2 is therefore an item of 20000 that needs 200000 coins and 2000 cash.
std::vector<infoDoiThe> Packages(int n) {
  std::vector<infoDoiThe> all;
  for (int k = 1; k <= n; ++k) {
    std::string value = std::to_string(k * 10000);
    all.push_back({k % 2 == 1 ? std::string("card") : std::string("item"), value, std::to_string(k * 100000),
                   std::to_string(k * 1000), "1"});
  }
  return all;
}

class RedeemTest : public CashierTest {
 protected:
  // The player and a package that needs 100000 coins and 5000 cash, chosen.
  void ChooseThresholdPackage(int coins, const std::string& cash) {
    // Record and list are filled before Open because the set-up copies them into labels. When a
    // test calls this again the set-up does not repeat, and it is onValue1 that loads the
    // thresholds from the new list.
    MainMenu::USER_INFO->userCoins = coins;
    MainMenu::USER_INFO->userCash = cash;
    redeem_->ListinfoDoithe = {{"card", "50000", "100000", "5000", "1"}};
    Open(*redeem_);
    redeem_->onValue1();
  }
  // A running total over the whole test, so callers compare it with a count taken earlier.
  size_t Exchanges() const { return PathsTo("exchange").size(); }
};

TEST_F(RedeemTest, TheSetUpShowsTheListAsFarAsItGoesAndThePlayersMoney) {
  struct Case {
    int packages;
    std::string language;
    bool facebook;
    std::string notice, value2, value9;
  };
  // A full list, a short one and an empty one. The last case also uses a language without texts,
  // so its notice must stay at the scene's wording.
  const Case cases[] = {
      {9, HudMessage::VNL, false, "Lưu ý : Bạn cần đạt 260k xu mới có thể nhận quà !!!", "20000", "90000"},
      {2, HudMessage::ENL, true, "Note: You need to gain 260k golds to receive gifts !!!", "20000", "scene"},
      {0, HudMessage::KHL, false, "scene", "scene", "scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packages);
    // Each case needs a fresh panel because the set-up runs only on the first opening.
    PanelDoithe* panel = BuildPanelDoithe(*home_);
    // A marker text written before Open shows afterwards which labels the set-up left alone.
    for (const auto& label : panel->LbValue) label->SetText("scene");
    for (Handle<Label> label : {panel->NoticeLabel, panel->LbMincoin, panel->LbMinCash}) label->SetText("scene");
    HudMessage::Language = c.language;
    PlayerInfo::LoginasFacebook = c.facebook;
    panel->ListinfoDoithe = Packages(c.packages);
    Open(*panel);
    EXPECT_EQ(panel->NoticeLabel->text(), c.notice);
    // Entry 1 belongs to package 2 and entry 8 to package 9, so with two packages the first is
    // written and the second keeps the marker.
    EXPECT_EQ(panel->LbValue[1]->text(), c.value2);
    EXPECT_EQ(panel->LbValue[8]->text(), c.value9);
    EXPECT_EQ(panel->LbMincoin->text(), c.packages > 0 ? "100000" : "scene");
    EXPECT_EQ(panel->LbMinCash->text(), c.packages > 0 ? "1000" : "scene");
    EXPECT_EQ(panel->myCoin->text(), "1500");
    EXPECT_EQ(panel->myCash->text(), "20");
    EXPECT_EQ(panel->PanelCheckFB->ActiveSelf(), !c.facebook);
    EXPECT_EQ(panel->PayMethod, "VTT");
    EXPECT_TRUE(panel->byCard->ActiveSelf());
    // Compared without letting time pass, which proves the frame is placed directly and does not
    // slide there.
    EXPECT_EQ(panel->Khungchon->Position().x, panel->ViettelGO->Position().x);
    EXPECT_EQ(panel->_paytype, "");
  }
}

TEST_F(RedeemTest, APackageSetsTheThresholdsAndTheTelcoChoiceShowsForPhoneCardsOnly) {
  // Eight packages leave button 9 without an entry, which the second loop uses.
  redeem_->ListinfoDoithe = Packages(8);
  Open(*redeem_);
  const bool shows[] = {true, true, false, false, true, true, false, false};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    redeem_->onValue(k);
    EXPECT_EQ(redeem_->byCard->ActiveSelf(), shows[k - 1]);
    EXPECT_EQ(redeem_->_payvalue, std::to_string(k * 10000));
    EXPECT_EQ(redeem_->LbMincoin->text(), std::to_string(k * 100000));
  }
  // A package outside the list (the buttons are 1 to 9) changes nothing.
  for (int k : {9, 0, -1}) {
    SCOPED_TRACE(k);
    redeem_->onValue(k);
    // Still the value of package 8, the last one chosen above: 8 × 10000.
    EXPECT_EQ(redeem_->_payvalue, "80000");
    EXPECT_EQ(redeem_->_paytype, Packages(8)[7]._type);
    EXPECT_EQ(redeem_->LbMincoin->text(), "800000");
    EXPECT_EQ(redeem_->LbMinCash->text(), Packages(8)[7]._minuscash);
    EXPECT_FALSE(redeem_->byCard->ActiveSelf());
  }

  redeem_->onMobile();
  EXPECT_EQ(redeem_->PayMethod, "VMS");
  // Longer than the 0.5 second slide, so the frame has reached its target.
  rt_.RunFor(0.6);
  EXPECT_EQ(redeem_->Khungchon->Position().x, redeem_->MobileGO->Position().x);
  redeem_->onVina();
  EXPECT_EQ(redeem_->PayMethod, "VNP");
  redeem_->on500k();
  EXPECT_EQ(redeem_->NoticeLabel->text(), "Lưu ý : Bạn cần đạt 650k xu mới có thể nhận quà !!!");
}

TEST_F(RedeemTest, TheThresholdsDecideWhetherTheRedemptionIsSent) {
  struct Case {
    int coins;
    std::string cash;
    std::string refusal;  // "" : sent
  };
  // The first case meets both thresholds exactly and the next misses by one coin. The last two
  // have coins to spare, so only the cash can stop them.
  const Case cases[] = {
      {100000, "5000", ""},
      {99999, "5000", "Bạn không đủ tiền để nhận quà !"},
      {500000, "4999", "Cash còn lại của bạn thấp hơn cash yêu cầu dịch vụ "},
      {500000, "lots", "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // A message left by the previous case must not be read as this case's refusal.
    CloseSmall();
    ChooseThresholdPackage(c.coins, c.cash);
    ASSERT_TRUE(AwaitArrived());
    // Both counts are baselines, since requests from earlier cases remain in the totals.
    const size_t before = Exchanges();
    const size_t sent = peer_.RequestCount();
    redeem_->onDoiThuong();
    AwaitReplies(sent + (c.refusal.empty() ? 1 : 0));
    if (c.refusal.empty()) {
      EXPECT_EQ(Exchanges(), before + 1);
    } else {
      EXPECT_EQ(Exchanges(), before);
      // Cash that is not a number is only logged, so there is no message to compare.
      if (c.refusal != "not a number") {
        EXPECT_EQ(SmallTitle(), "Quà tặng !");
        EXPECT_EQ(SmallText(), c.refusal);
      }
    }
  }
}

TEST_F(RedeemTest, ConfirmingBeforeAPackageIsChosenSendsNothing) {
  redeem_->ListinfoDoithe = Packages(3);
  // Far more than the dearest of the three packages needs (300000 coins and 3000 cash), so only
  // the missing choice can hold the request back.
  MainMenu::USER_INFO->userCoins = 1000000;
  MainMenu::USER_INFO->userCash = "100000";
  Open(*redeem_);
  redeem_->onConfirm();
  EXPECT_FALSE(Hub().BigPopup->ActiveSelf());
  EXPECT_EQ(SmallText(), "Vui lòng chọn quà tặng !");
  redeem_->onDoiThuong();
  // A few steps give a wrongly started request the chance to show up before the count is checked.
  rt_.Step(3);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);

  // Chosen, the confirmation's OK sends it, signed with the player's key.
  redeem_->onValue2();
  // A telco other than the default "VTT", so the path below proves that the choice is carried
  // through.
  redeem_->onMobile();
  redeem_->onConfirm();
  EXPECT_TRUE(Hub().BigPopup->ActiveSelf());
  EXPECT_EQ(Hub().BTitle->text(), "Quà tặng");
  EXPECT_EQ(Hub().BContent->text(), "Bạn có chắc muốn đổi quà tặng hay không ?");
  Hub().onClickOKBigMessage();
  AwaitReplies(1);
  // The path holds user, type, value and telco, then the MD5 of the same four joined without
  // slashes and followed by the player's key and the digest constant.
  EXPECT_EQ(PathsTo("exchange"), std::vector<std::string>{"/servicevelmora/exchange/42/item/20000/VMS/" +
                                                          Md5Hex(std::string("42item20000VMS") + kKey + kDigestConstant)});
}

TEST_F(RedeemTest, AnAnswerUpdatesTheRecordWhileARefusalOrSilenceLeavesItAlone) {
  ShortTimeOut();
  struct Case {
    const char* what;
    Fault fault;
    std::string alert;
    bool updated;
  };
  // The accepted case comes last because it changes the record that the other cases expect to find
  // untouched.
  const Case cases[] = {
      {"refused", Fault::Refuse, CashierService::kRefusal, false},
      {"not JSON", Fault::NotJson, CashierTexts::kNoAnswerVN, false},
      {"never answers", Fault::NeverAnswer, CashierTexts::kNoAnswerVN, false},
      {"accepted", Fault::None, "Đổi quà thành công", true},
  };
  ChooseThresholdPackage(200000, "9000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    service_.SetFault("exchange", c.fault);
    // Emptied so that the wait below ends on this case's alert and not on the previous one.
    Hub().messageAlert->SetText("");
    redeem_->onDoiThuong();
    ASSERT_TRUE(rt_.PumpUntil([&] { return !Alert().empty(); }));
    EXPECT_EQ(Alert(), c.alert);
    const UserData& me = *MainMenu::USER_INFO;
    // The service subtracts from its own balance of 1500, giving -98500. Subtracting locally from
    // 200000 would give 100000, so this shows that the record follows the answer.
    EXPECT_EQ(me.userCoins, c.updated ? 1500 - 100000 : 200000);
    EXPECT_EQ(me.userCash, c.updated ? "10" : "9000");
    EXPECT_EQ(me.userKey, c.updated ? service_.Key() : kKey);
    if (c.updated) {
      EXPECT_EQ(profile_->Coin_Label->text(), "-98500");
    }
    peer_.ReleaseHeld();
  }
  EXPECT_EQ(service_.BadSignatures(), 0);
}

}  // namespace
}  // namespace velmora::cashier_test
