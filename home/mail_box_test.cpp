// The mail box and the gift-code box against the web-service peer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/home_screen_test_support.h"
#include "home/mail_info.h"
#include "home/player_info.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"

namespace velmora {
namespace {

// Builds one mail as the service's JSON. The coin amount is a quoted string while id and recieved
// are numbers, and the id is repeated in the texts: Mail(3, "300", 0) has title "Thư 3" and
// message "Nội dung 3".
std::string Mail(int id, const std::string& coin, int recieved) {
  return R"({"id":)" + std::to_string(id) + R"(,"title":"Thư )" + std::to_string(id) + R"(","message":"Nội dung )" +
         std::to_string(id) + R"(","coin":")" + coin + R"(","readed":0,"recieved":)" + std::to_string(recieved) +
         R"(,"created":"2026-12-01"})";
}

// Wraps the mails in a successful reply. The comma goes in front of a mail once rows has text, so
// an empty vector gives a valid empty data array.
std::string MailBox(const std::vector<std::string>& mails) {
  std::string rows;
  for (const std::string& m : mails) rows += (rows.empty() ? "" : ",") + m;
  return R"({"error":false,"message":"","data":[)" + rows + "]}";
}

// Gives the lists two special mails: mail 1 carries no coins and mail 2 is already collected.
// Mails(3) therefore has the coins "0", "200" and "300", with recieved set to 1 on the second.
std::vector<std::string> Mails(int count) {
  std::vector<std::string> mails;
  for (int i = 1; i <= count; ++i) mails.push_back(Mail(i, i == 1 ? "0" : std::to_string(100 * i), i == 2 ? 1 : 0));
  return mails;
}

// The coin text is inserted without quotes, so a caller picks its JSON type: 2000 becomes a
// number, while a text that brings its own quotes becomes a string.
std::string Balance(const std::string& coin) {
  return R"({"error":false,"message":"Đã nhận 500 xu","data":[{"User":[{"id":"u-1001","coin":)" + coin + "}]}]}";
}

class MailBoxTest : public home_test::HomeScreenTest {
 protected:
  // Changes only the prepared answer. Rows already on the screen stay as they are until the list
  // is requested again.
  void SetMails(int count) { Answer("allmailbox", MailBox(Mails(count))); }

  // The answer must be in place before Open, because the arriving player record makes the screen
  // ask for its mails without a click. The wait covers that first request.
  MainMenu* OpenWithMails(int count) {
    SetMails(count);
    MainMenu* screen = Open();
    EXPECT_TRUE(AwaitRequests("allmailbox", 1));
    return screen;
  }

  // The pointers belong to the rows now in the grid. A reload removes those rows, so a test must
  // call this again afterwards.
  std::vector<MailInfo*> MailRows(MainMenu& screen) {
    std::vector<MailInfo*> rows;
    for (SceneObject* row : Rows(&screen.GridView[0]->Object())) rows.push_back(row->GetComponent<MailInfo>());
    return rows;
  }

  static std::string ChildLabel(MailInfo* row, const char* path) { return row->Object().Find(path)->GetComponent<Label>()->text(); }

  // Holds only when the popup is visible and both texts match, so text left in a hidden popup does
  // not count.
  bool SmallPopupShows(const std::string& title, const std::string& content) {
    return hub->SmallPOPUP->ActiveSelf() && hub->Title->text() == title && hub->Content->text() == content;
  }
};

TEST_F(MailBoxTest, RowsShowCoinsTitleLookAndButtonsInTheUiLanguage) {
  MainMenu* screen = OpenWithMails(6);
  std::vector<MailInfo*> rows = MailRows(*screen);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(screen->CurrentMailCount, 6);
  // The row's text puts the coin amount, wrapped in markup, in front of the title. The raw amount
  // stays in Coins for the popup.
  EXPECT_EQ(rows[2]->Decription->text(), "[[FFFF66]300[-]]Thư 3");
  EXPECT_EQ(rows[2]->MailID, 3);
  EXPECT_EQ(rows[2]->Coins, "300");
  EXPECT_EQ(rows[2]->MailMessage, "Nội dung 3");
  // Mail 2 was collected: the collected look, no open button.
  EXPECT_FALSE(rows[1]->NotOpenMail->ActiveSelf());
  EXPECT_TRUE(rows[1]->OpenedMail->ActiveSelf());
  EXPECT_TRUE(rows[0]->NotOpenMail->ActiveSelf());
  EXPECT_FALSE(rows[0]->OpenedMail->ActiveSelf());
  // The click target is stored as a method name, so this string has to match an entry in
  // MailInfo's method table.
  EXPECT_EQ(rows[0]->ButtonOpenMail->click_targets().Targets()[0].method, "SendIdtoOpenMail");
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->MailBG->ActiveSelf(), i % 2 == 0);  // rows 1, 3, 5
    EXPECT_TRUE(rows[i]->Object().GetComponent<TouchArea>()->Enabled());  // six rows: the list drags
    EXPECT_EQ(ChildLabel(rows[i], "Button - Delete/Label"), "Xóa");
  }
  EXPECT_EQ(ChildLabel(rows[0], "Mail/Button - Open/Label"), "Mở");

  struct Case {
    std::string language;
    std::string open, remove;
  };
  // The language is changed before the reload so that the rebuilt rows are made under it. Five
  // mails are used here and six above, which pins the limit between a fixed list and one that
  // drags.
  for (const Case& c : {Case{HudMessage::ENL, "Open", "Delete"}, Case{HudMessage::KHL, "Mở", "Xóa"}}) {
    SCOPED_TRACE(c.language);
    HudMessage::Language = c.language;
    SetMails(5);
    screen->LoadListMail();
    ASSERT_TRUE(AwaitRequests("allmailbox", RequestsTo("allmailbox") + 1));
    rows = MailRows(*screen);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(ChildLabel(rows[0], "Mail/Button - Open/Label"), c.open);  // Khmer: the template's text
    EXPECT_EQ(ChildLabel(rows[0], "Button - Delete/Label"), c.remove);
    for (MailInfo* row : rows) EXPECT_FALSE(row->Object().GetComponent<TouchArea>()->Enabled());  // five: fixed
  }
}

TEST_F(MailBoxTest, TheBadgeShowsWhileTheListHoldsMoreMailsThanLastSeen) {
  // Two mails count as seen and the service returns three, so 3 > 2 must show the badge.
  hub->MailCount = 2;
  MainMenu* screen = OpenWithMails(3);
  EXPECT_TRUE(screen->MailNotification->ActiveSelf());

  // Opening the list marks its mails as seen: the count goes to the hub and to the preferences,
  // and the list is requested a second time. That reload compares 3 with 3, so the badge stays
  // off.
  screen->OnClickLoadMailList();
  EXPECT_TRUE(screen->PanelListMail->Object().ActiveSelf());
  EXPECT_FALSE(screen->MailNotification->ActiveSelf());
  EXPECT_EQ(hub->MailCount, 3);
  // The fallback -1 cannot be mistaken for a stored count, so a missing preference fails the
  // check.
  EXPECT_EQ(Preferences().ReadInt("MailCount", -1), 3);
  ASSERT_TRUE(AwaitRequests("allmailbox", 2));
  EXPECT_FALSE(screen->MailNotification->ActiveSelf());

  // Deleting the last unseen mail: the seen count becomes the list's size before the
  // deletion, the reloaded list is shorter, the badge stays hidden.
  SetMails(4);
  screen->LoadListMail();
  ASSERT_TRUE(AwaitRequests("allmailbox", 3));
  EXPECT_TRUE(screen->MailNotification->ActiveSelf());
  Answer("deletemail", home_test::kEmptyOk);
  // The shorter list must be prepared before the deletion, since XoaMailClick leads to the reload
  // that reads it.
  SetMails(3);
  // Opening the popup records mail 4 as the chosen one, and XoaMailClick takes no argument, so
  // this call has to come first. The final false selects delete mode.
  screen->onClickOpenMail(4, "400", "Thư 4", "Nội dung 4", false);
  screen->XoaMailClick();
  ASSERT_TRUE(AwaitRequests("allmailbox", 4));
  EXPECT_EQ(hub->MailCount, 4);
  EXPECT_EQ(Preferences().ReadInt("MailCount", -1), 4);
  EXPECT_FALSE(screen->MailNotification->ActiveSelf());
  EXPECT_EQ(RequestsOf("deletemail").back().FormValue("id"), "4");
  EXPECT_TRUE(rt.log().Contains("OK"));
}

TEST_F(MailBoxTest, ThePopupCollectsOnlyMailsWithCoinsAndDeletesAny) {
  MainMenu* screen = OpenWithMails(3);
  MailPopupControl* popup = screen->PanelListMail.Get();
  std::vector<MailInfo*> rows = MailRows(*screen);

  rows[0]->SendIdtoOpenMail();  // coins "0": only cancel is left
  EXPECT_TRUE(popup->_popup_seemail->ActiveSelf());
  EXPECT_EQ(popup->_title->text(), "Xác nhận");
  EXPECT_EQ(popup->_content->text(), "Thư 1\n\nNội dung 1");
  EXPECT_FALSE(popup->_btnOK->ActiveSelf());
  EXPECT_EQ(screen->MAILID, 1);

  // Mail 3 has 300 coins, so the OK button hidden for mail 1 must come back, this time bound to
  // collecting.
  rows[2]->SendIdtoOpenMail();
  EXPECT_TRUE(popup->_btnOK->ActiveSelf());
  EXPECT_EQ(popup->_textOK->text(), "Nhận");
  EXPECT_EQ(popup->_btnOK->GetComponent<Button>()->click_targets().Targets()[0].method, "NhanMailClick");

  // Mail 1 again, now in delete mode: having no coins hides OK only when collecting. The same
  // button must also have been given its new label and target.
  rows[0]->SendIdtoDeleteMail();
  EXPECT_TRUE(popup->_btnOK->ActiveSelf());
  EXPECT_EQ(popup->_textOK->text(), "Xóa");
  EXPECT_EQ(popup->_btnOK->GetComponent<Button>()->click_targets().Targets()[0].method, "XoaMailClick");
  screen->onClickCancelMail();
  EXPECT_FALSE(popup->_popup_seemail->ActiveSelf());
}

TEST_F(MailBoxTest, CollectingCreditsTheReturnedBalanceOrReportsTheRefusal) {
  // One collection attempt: the UI language, the service's reply, and the balance and popup title
  // expected from them.
  struct Case {
    std::string language;
    std::string reply;
    int coins;                // USER_INFO's coins afterwards
    std::string title;        // "" : no popup
  };
  const std::string refusal = R"({"error":true,"message":"Thư đã nhận","data":[]})";
  // The cases separate the popup from the credit. A successful reply with an unreadable balance
  // still reports success but leaves the 1500 coins alone, and Khmer credits the coins without a
  // popup.
  const Case cases[] = {
      {HudMessage::VNL, Balance("2000"), 2000, "Nhận thư thành công !"},
      {HudMessage::ENL, Balance("2500"), 2500, "Mail recieve successfully !"},
      {HudMessage::VNL, Balance(R"("lots")"), 1500, "Nhận thư thành công !"},  // not a whole number
      {HudMessage::VNL, refusal, 1500, "Nhận thư thất bại !"},
      {HudMessage::ENL, refusal, 1500, "Mail recieve faild !"},
      {HudMessage::KHL, Balance("3000"), 3000, ""},
  };
  MainMenu* screen = OpenWithMails(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " " + c.reply);
    HudMessage::Language = c.language;
    // The cases share one screen and hub, so coins, label and popup are reset here. Otherwise a
    // result left by the previous case could satisfy the checks.
    MainMenu::USER_INFO->userCoins = 1500;
    screen->_playerInfo->Coin_Label->SetText("1500");
    hub->SmallPOPUP->SetActive(false);
    Answer("mailboxrecieved", c.reply);
    ASSERT_TRUE(AwaitArrived());
    // Counted before the click, so lists + 1 stands for the reload that follows this collection.
    size_t lists = RequestsTo("allmailbox");
    screen->onClickOpenMail(3, "300", "Thư 3", "Nội dung 3", true);
    screen->NhanMailClick();
    EXPECT_FALSE(screen->PanelListMail->_popup_seemail->ActiveSelf());
    ASSERT_TRUE(AwaitRequests("allmailbox", lists + 1));  // reloaded in every case
    EXPECT_EQ(RequestsOf("mailboxrecieved").back().FormValue("id"), "3");
    EXPECT_EQ(MainMenu::USER_INFO->userCoins, c.coins);
    EXPECT_EQ(screen->_playerInfo->Coin_Label->text(), std::to_string(c.coins));
    if (c.title.empty()) {
      EXPECT_FALSE(hub->SmallPOPUP->ActiveSelf());
    } else {
      // The popup's content is the message of the service's own reply, for a refusal as well as
      // for a success; only the title depends on the UI language.
      EXPECT_TRUE(SmallPopupShows(c.title, c.reply == refusal ? "Thư đã nhận" : "Đã nhận 500 xu"));
    }
  }
}

TEST_F(MailBoxTest, AGiftCodeIsSentOnlyWhenTypedAndNeverLogged) {
  MainMenu* screen = Open();
  SceneObject* panel = screen->PanelGiftCode.Get();
  auto* field = panel->Find("Main/CodeInput")->GetComponent<InputField>();
  Answer("usegiftcode", R"({"error":false,"message":"Bạn nhận 1000 xu","data":[]})");

  // An empty field and one holding the placeholder text both count as nothing typed. Each must
  // bring up the prompt, keep the panel open and send no request.
  for (const std::string& typed : {std::string(), MainMenu::kGiftcodePlaceholder}) {
    SCOPED_TRACE(typed);
    screen->onClickOpenCode();
    EXPECT_EQ(field->ShownText(), "Nhập Giftcode");
    field->SetText(typed);
    screen->onClickXacNhanCode();
    EXPECT_TRUE(SmallPopupShows("Nhập Giftcode", "Vui lòng nhập Giftcode"));
    EXPECT_TRUE(panel->ActiveSelf());
  }
  HudMessage::Language = HudMessage::ENL;
  // The field still holds the placeholder from the loop's last round, so this repeats the refusal
  // with the English texts.
  screen->onClickXacNhanCode();
  EXPECT_TRUE(SmallPopupShows("Input Giftcode", "Pleasa Input Giftcode"));
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(RequestsTo("usegiftcode"), 0u);

  HudMessage::Language = HudMessage::VNL;
  // The panel is still open because the refused attempts did not close it, so the code can be
  // typed without opening it again.
  field->SetText("VELMORA-2026");
  screen->onClickXacNhanCode();
  // Checked before the wait for the request: the panel closes on the click and does not depend on
  // the service's answer.
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_TRUE(AwaitRequests("usegiftcode", 1));
  WebServiceRequest sent = RequestsOf("usegiftcode").back();
  EXPECT_EQ(sent.FormValue("id"), "u-1001");
  EXPECT_EQ(sent.FormValue("giftcode"), "VELMORA-2026");
  EXPECT_TRUE(SmallPopupShows("Nhập Giftcode thành công !", "Bạn nhận 1000 xu"));
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);  // the code's worth comes with the next record
  EXPECT_FALSE(rt.log().Contains("VELMORA-2026"));

  // A refused code also closes its attempt with a popup: the title names the failure in the UI
  // language and the content is the service's reason.
  Answer("usegiftcode", R"({"error":true,"message":"Mã đã dùng","data":[]})");
  HudMessage::Language = HudMessage::ENL;
  screen->onClickOpenCode();
  field->SetText("USED-1");
  screen->onClickXacNhanCode();
  ASSERT_TRUE(AwaitRequests("usegiftcode", 2));
  EXPECT_TRUE(SmallPopupShows("Input Giftcode Faild !", "Mã đã dùng"));
}

}  // namespace
}  // namespace velmora
