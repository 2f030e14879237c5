// The top-up panel on the virtual clock: its rows in each language, the phone card against
// the web service (answers, refusals, faults, the time-out, secrets kept out of the log),
// the SMS link, PayPal, the video button and the SMS switch from the start-up settings.

#include "cashier/in_game_nap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/cashier_test_support.h"
#include "cashier/cashier_texts.h"
#include "platform/widgets/touch_area.h"
#include "web/admin_info_mng.h"

namespace velmora::cashier_test {
namespace {

// Row i: price "P<i>", 1000 × (i + 1) coins, i cash.
std::vector<infoNap> Rows(size_t n) {
  // Holds seven rows, the two for SMS and the five for packs, so n must not exceed 7. Rows(3)
  // reaches just the first pack and Rows(1) just the first SMS row.
  const std::vector<infoNap> all = {{"P0", "1000", "0"}, {"P1", "2000", "1"}, {"P2", "3000", "2"}, {"P3", "4000", "3"},
                                    {"P4", "5000", "4"}, {"P5", "6000", "5"}, {"P6", "7000", "6"}};
  return std::vector<infoNap>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
}

// Adds helpers for reading the pack rows and filling the card form. The panel is built by the base
// fixture but not opened, so a test that depends on OnStart has to call Open first.
class TopUpTest : public CashierTest {
 protected:
  std::string PackText(int i, const char* path) {
    return nap_->IAPContent[i]->Find(path)->GetComponent<Label>()->text();
  }
  // Reads the touch area, which the panel turns off when a card is sent and on again in EndCard,
  // so it doubles as the sign that a request has ended.
  bool CardButtonOn() { return nap_->DelayPurchase->GetComponent<TouchArea>()->Enabled(); }
  void FillCard(const std::string& code, const std::string& serial, const std::string& value = "50.000") {
    nap_->LB_menhgia->SetText(value);
    // Has to follow the label's new text, because onChangeValue derives Menhgia from that label.
    // The default "50.000" becomes "50000".
    nap_->onChangeValue();
    Type(nap_->LB_maThe, code);
    Type(nap_->LB_soSeri, serial);
  }
};

TEST_F(TopUpTest, TheRowsAreWrittenOnceInTheLanguageAndAShortListKeepsTheScenesTexts) {
  struct Case {
    std::string language;
    size_t rows;
    std::string sms0, price1, pack0, pack4, caption4;
  };
  // A marker text that InitLayout would not write, so finding it afterwards proves that a label
  // was left alone.
  const std::string scene = "scene";
  // With three rows, pack 0 is written from row 2 while pack 4 keeps the marker, yet its caption
  // changes because captions do not come from the list. Khmer leaves everything as it was.
  const Case cases[] = {
      {HudMessage::VNL, 7, "Nhắn tin SMS nạp [25FF08]1000[-] Coin,[25FF08]0[-] Cashs.", "P1", "[25FF08]3000[-] Xu 2 Cashs",
       "[25FF08]7000[-] Xu 6 Cashs", "550.000 VNĐ"},
      {HudMessage::ENL, 7, "Messaging for 1000 Coin,0 Cashs ", "P1", "3000 Couns 2 Cashs", "7000 Couns 6 Cashs", "25 $"},
      {HudMessage::VNL, 3, "Nhắn tin SMS nạp [25FF08]1000[-] Coin,[25FF08]0[-] Cashs.", "P1", "[25FF08]3000[-] Xu 2 Cashs",
       scene, "550.000 VNĐ"},
      {HudMessage::VNL, 1, "Nhắn tin SMS nạp [25FF08]1000[-] Coin,[25FF08]0[-] Cashs.", scene, scene, scene,
       "550.000 VNĐ"},
      {HudMessage::KHL, 7, scene, scene, scene, scene, scene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + " with " + std::to_string(c.rows) + " rows");
    // Every label goes back to the marker before each case; otherwise a text left by the case
    // before could satisfy the check.
    for (const auto& label : nap_->_messageSMS) label->SetText(scene);
    for (const auto& label : nap_->_priceSMS) label->SetText(scene);
    for (int i = 0; i < 5; ++i) {
      nap_->IAPContent[i]->Find("Label")->GetComponent<Label>()->SetText(scene);
      nap_->IAPContent[i]->Find("Button/Animation/Label")->GetComponent<Label>()->SetText(scene);
    }
    HudMessage::Language = c.language;
    nap_->listNap = Rows(c.rows);
    // Called directly because OnStart has not run yet; that path is checked after the loop.
    nap_->InitLayout();
    EXPECT_EQ(nap_->_messageSMS[0]->text(), c.sms0);
    EXPECT_EQ(nap_->_priceSMS[1]->text(), c.price1);
    EXPECT_EQ(PackText(0, "Label"), c.pack0);
    EXPECT_EQ(PackText(4, "Label"), c.pack4);
    EXPECT_EQ(PackText(4, "Button/Animation/Label"), c.caption4);
  }

  // The first opening writes them and chooses Viettel; a later list changes nothing shown.
  HudMessage::Language = HudMessage::VNL;
  nap_->listNap = Rows(7);
  nap_->_messageSMS[0]->SetText(scene);
  // The first opening runs OnStart, which fills the rows and picks the carrier, so the list must
  // be in place before this call.
  Open(*nap_);
  EXPECT_EQ(nap_->_messageSMS[0]->text(), cases[0].sms0);
  EXPECT_EQ(nap_->stringNhaMang, "VTT");
  // The list is replaced after the opening, and the carrier presses that follow must not cause the
  // rows to be written again.
  nap_->listNap = Rows(2);
  nap_->onClickVina();
  EXPECT_EQ(nap_->stringNhaMang, "VNP");
  EXPECT_EQ(nap_->KhungChon->LocalPosition().x, nap_->VN_GO->LocalPosition().x);
  nap_->onClickMobile();
  EXPECT_EQ(nap_->stringNhaMang, "VMS");
  EXPECT_EQ(nap_->_messageSMS[0]->text(), cases[0].sms0);
}

TEST_F(TopUpTest, TheFaceValueTextMapsToItsDigitsAndNoneSendsNothing) {
  // The last three texts are not in the table: an unlisted value, an empty text and digits without
  // dots. Each must give "0".
  const std::pair<const char*, const char*> cases[] = {
      {"10.000", "10000"},   {"20.000", "20000"},   {"30.000", "30000"},    {"50.000", "50000"},
      {"100.000", "100000"}, {"200.000", "200000"}, {"500.000", "500000"},  {"1.000.000", "1000000"},
      {"15.000", "0"},       {"", "0"},             {"1000000", "0"},
  };
  for (const auto& [text, digits] : cases) {
    SCOPED_TRACE(text);
    nap_->LB_menhgia->SetText(text);
    nap_->onChangeValue();
    EXPECT_EQ(nap_->Menhgia, digits);
  }
  Open(*nap_);
  // The last case above left Menhgia at "0". Code and serial are valid here, so the missing face
  // value is the one thing that can stop the card.
  Type(nap_->LB_maThe, "123456789012");
  Type(nap_->LB_soSeri, "99887766");
  nap_->onClickNapThe();
  EXPECT_EQ(SmallTitle(), "Lỗi nạp !!");
  EXPECT_EQ(SmallText(), "Vui lòng chọn mệnh giá !!");
  // Lets the runtime move on first, so that a request sent by mistake would show up in the count.
  rt_.Step(3);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
}

TEST_F(TopUpTest, ACardIsSentWithTheButtonOffAndEveryAnswerGivesItBack) {
  // Comes before any request, because the time-out is read when the web client is made; it keeps
  // the "never answers" case short.
  ShortTimeOut();
  Open(*nap_);
  struct Case {
    const char* what;
    std::string language;
    Fault fault;
    std::string title;  // "" : no message
    std::string text;
  };
  // A refusal keeps the service's own words even in English, while the non-JSON and unanswered
  // cases show the shared no-answer text. Khmer shows no message, but the button must still come
  // back.
  const Case cases[] = {
      {"accepted", HudMessage::VNL, Fault::None, "Nạp thẻ !", "Nạp thẻ thành công"},
      {"refused", HudMessage::ENL, Fault::Refuse, "Card charge", CashierService::kRefusal},
      {"not JSON", HudMessage::VNL, Fault::NotJson, "Nạp thẻ !", CashierTexts::kNoAnswerVN},
      {"never answers", HudMessage::ENL, Fault::NeverAnswer, "Card charge", CashierTexts::kNoAnswerEN},
      {"Khmer", HudMessage::KHL, Fault::None, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HudMessage::Language = c.language;
    service_.SetFault("cardmoney", c.fault);
    CloseSmall();
    nap_->onClickVina();
    // The spaces are typed on purpose: the path checked below must hold "123456789012" and
    // "SR009988" without them.
    FillCard("1234 5678 9012", "SR 0099 88");
    ASSERT_TRUE(AwaitArrived());
    // Taken once earlier requests have arrived, so the difference of one after the two presses
    // belongs to this case alone.
    const size_t before = peer_.RequestCount();
    nap_->onClickNapThe();
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(CardButtonOn());
    nap_->onClickNapThe();  // a second press while it runs sends nothing
    // Waits for the button and not for a message, since the Khmer case shows none while EndCard
    // runs after every outcome.
    ASSERT_TRUE(rt_.PumpUntil([&] { return CardButtonOn(); }));
    EXPECT_FALSE(Loading());
    ASSERT_TRUE(AwaitArrived());
    EXPECT_EQ(peer_.RequestCount(), before + 1);
    // The segments after the operation are the game name, carrier, code, serial, face value in
    // digits and player id; VNP comes from the onClickVina press above.
    EXPECT_EQ(peer_.Requests().back().raw_path, "/servicevelmora/cardmoney/velmora/VNP/123456789012/SR009988/50000/42");
    EXPECT_EQ(SmallShown(), !c.title.empty());
    if (!c.title.empty()) {
      EXPECT_EQ(SmallTitle(), c.title);
      EXPECT_EQ(SmallText(), c.text);
    }
    peer_.ReleaseHeld();
  }
  const std::string log = rt_.log().Text();
  // Looks for the card texts both as typed and with the spaces removed, since either form could
  // have been logged.
  for (const char* secret : {"123456789012", "1234 5678 9012", "SR009988", "SR 0099 88"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log";
  }
}

// The card may be charged whatever the player does meanwhile: closing the panel, or leaving
// the home screen, loses neither the request nor its answer.
TEST_F(TopUpTest, ACardsAnswerIsShownAfterThePanelClosedOrWent) {
  peer_.SetHandler([](const WebServiceRequest&) {
    WebServiceReply reply = WebServiceReply::Json(R"({"error":false,"message":"Nạp thẻ thành công","data":[]})");
    // Holding the reply leaves time to close or destroy the panel while the request is still
    // running.
    reply.fault = WebServiceReply::Fault::Hold;  // until released
    return reply;
  });
  // The closing case goes first because the other destroys the panel, after which nap_ must not be
  // used.
  for (const bool panel_goes : {false, true}) {
    SCOPED_TRACE(panel_goes ? "the panel went" : "the panel closed");
    Open(*nap_);
    CloseSmall();
    FillCard("123456789012", "99887766");
    nap_->onClickNapThe();
    // Makes sure the request has reached the service before the panel closes, so the test covers a
    // card already on its way.
    ASSERT_TRUE(peer_.AwaitRequests(peer_.RequestCount() + 1, std::chrono::seconds(10), [&] { rt_.Step(); }));
    nap_->onClickClose();
    rt_.Step(2);
    EXPECT_FALSE(Loading());  // the overlay went with the panel
    if (panel_goes) {
      rt_->Destroy(&nap_->Object());
    } else {
      Open(*nap_);
      // Opening the panel again must not free the button, or a second card could be tried before
      // the first is answered.
      EXPECT_FALSE(CardButtonOn());  // the card still runs
      nap_->onClickClose();
    }
    rt_.Step(2);
    peer_.ReleaseHeld();
    // The message is the signal that works in both cases, as the button no longer exists once the
    // panel is destroyed.
    ASSERT_TRUE(rt_.PumpUntil([&] { return SmallShown(); }));
    EXPECT_EQ(SmallTitle(), "Nạp thẻ !");
    EXPECT_EQ(SmallText(), "Nạp thẻ thành công");
    EXPECT_FALSE(Loading());
    if (!panel_goes) {
      Open(*nap_);
      EXPECT_TRUE(CardButtonOn());
    }
  }
  // One request for each of the two cases: neither closing nor reopening sent the card again.
  EXPECT_EQ(peer_.RequestCount(), 2u);
}

TEST_F(TopUpTest, ACodeOrSerialThatIsNotLettersAndDigitsIsNeverSent) {
  Open(*nap_);
  // Covers an empty code or serial, characters with a meaning in a path, a letter outside ASCII
  // and a serial of 33 characters, one above the limit.
  const std::pair<std::string, std::string> cases[] = {
      {"", "998877"}, {"123456", ""}, {"12/34", "998877"}, {"123456", "99..88"}, {"123456", "99%2F88"},
      {"mã123", "998877"}, {"123456", std::string(33, '9')},
  };
  for (const auto& [code, serial] : cases) {
    SCOPED_TRACE(code + " / " + serial);
    CloseSmall();
    // FillCard also sets a valid face value, so the refusal can come only from the code or the
    // serial.
    FillCard(code, serial);
    nap_->onClickNapThe();
    EXPECT_TRUE(SmallShown());
    EXPECT_EQ(SmallTitle(), "Lỗi nạp !!");
    // The refusal comes before the panel marks a card as running, so the button was not turned off
    // at all.
    EXPECT_TRUE(CardButtonOn());
  }
  rt_.Step(3);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
}

TEST_F(TopUpTest, TheSmsRowsOpenTheMessagingAppWithTheirNumberAndTheEncodedBody) {
  // The id ends the message body, which is why each expected link closes with "%207", an encoded
  // space and the 7.
  MainMenu::USER_INFO->userID = "7";
  struct Case {
    const char* settings;
    std::vector<std::string> opened;  // by onSMS10, then onSMS15
  };
  // In the second case "+8x79" becomes +8679 and +8779, and the part after the second "@" is
  // dropped. The others leave a number with other characters, no digits or no pattern at all, so
  // no link opens.
  const Case cases[] = {
      {"9x@NAP", {"sms:96?body=NAP%207", "sms:97?body=NAP%207"}},
      {"+8x79@NẠP TIỀN@more", {"sms:+8679?body=N%E1%BA%A0P%20TI%E1%BB%80N%207", "sms:+8779?body=N%E1%BA%A0P%20TI%E1%BB%80N%207"}},
      {"90&body=x@NAP", {}},
      {"9x;1@NAP", {}},
      {"@NAP", {}},
      {"+@NAP", {}},
      {"no number", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // A new device for each case starts with no recorded links, so the comparison sees just the
    // two presses below.
    device_ = std::make_shared<ScriptedDevice>();
    rt_->SetService<Device>(device_);
    nap_->XuliTelco(c.settings);
    nap_->onSMS10();
    nap_->onSMS15();
    EXPECT_EQ(device_->opened_links(), c.opened);
    // Shows that the panel itself stopped the bad numbers, before any link was handed to the
    // device.
    EXPECT_TRUE(device_->refused_links().empty());
  }
  EXPECT_TRUE(rt_.log().Contains(" SO TELCO : 9x@NAP"));
}

TEST_F(TopUpTest, ASettingsTextWithoutAnAtSignHidesTheSmsGroupWhateverItsSwitch) {
  MainMenu& home = *home_->GetComponent<MainMenu>();
  // Connects the home screen to the panel by hand, so that the settings given to OnAdminInfo reach
  // it.
  home.NapTienPanel = nap_;
  auto settings = [](std::string telco, std::string sms_switch) {
    AdminInfoMNG info;
    info._telco = std::move(telco);
    info._showIAP = info._showCard = info._showPaypal = "1";
    info._showSMS = std::move(sms_switch);
    return info;
  };
  home.OnAdminInfo(settings("8079@NAP", "1"));
  EXPECT_TRUE(nap_->BtnShow[1]->ActiveSelf());
  EXPECT_TRUE(nap_->TelcoAvailable);
  // The switch still says "1", so the group can be hidden only because the text has no "@".
  home.OnAdminInfo(settings("8079", "1"));
  EXPECT_FALSE(nap_->BtnShow[1]->ActiveSelf());
  EXPECT_FALSE(nap_->TelcoAvailable);
  EXPECT_EQ(nap_->mobileNum, "");
  // The reverse case: the text is valid but the switch is off. The card group at index 2 stays
  // shown, so the SMS switch affects its own group alone.
  home.OnAdminInfo(settings("8079@NAP", "0"));
  EXPECT_FALSE(nap_->BtnShow[1]->ActiveSelf());
  EXPECT_TRUE(nap_->BtnShow[2]->ActiveSelf());
}

TEST_F(TopUpTest, PaypalFanPageAndTheVideoButton) {
  Settings settings = CurrentSettings();
  // The trailing slash is deliberate: the opened link must not have two slashes before "service".
  settings.Set("links.paypal", "https://pay.example.test/");
  settings.Set("links.fanpage", "https://fan.example.test/velmora");
  SetCurrentSettings(settings);
  // An id with a space and slashes shows that it is encoded as one segment and cannot change the
  // page's path.
  MainMenu::USER_INFO->userID = "a b/../c";
  nap_->onPaypal();
  nap_->onClickFanpage();
  EXPECT_EQ(device_->opened_links(), (std::vector<std::string>{"https://pay.example.test/service/paypal/a%20b%2F..%2Fc",
                                                               "https://fan.example.test/velmora"}));

  // SetUp put the counter at 0, so presses one to six raise it to 6 and the seventh leaves it
  // there.
  for (int press = 0; press < 7; ++press) nap_->onClickVideoReward();
  EXPECT_EQ(InGame_Nap::adsShowed, 6);  // the seventh press of the run does nothing

  Open(*nap_);
  nap_->onClickClose();
  EXPECT_FALSE(nap_->Object().ActiveSelf());
}

}  // namespace
}  // namespace velmora::cashier_test
