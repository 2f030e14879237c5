// The home screen's mail box and gift-code box.

#include "home/mail_info.h"
#include "home/main_menu.h"
#include "home/player_info.h"
#include "ui/zq_ads_controller.h"
#include "platform/codec/number_parse.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "ui/hud_message.h"
#include "web/mail_list.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// Runs the mail list, the popup that confirms collecting or deleting one mail, and the gift-code
// form. Opening the list empties its grid, asks for the mail box and builds rows from the reply.
// The popup stores the chosen id in MAILID, and the handler wired to its OK button sends that id
// and reloads the list afterwards. The mail badge compares two numbers, the size of the last list
// received and the count last marked as seen. Replies come later, so the mail callbacks find the
// screen again through a handle before touching it.
constexpr const char* kCodeLabel = "Main/CodeInput/Label";
constexpr size_t kFixedListSize = 5;  // up to this many rows the list cannot be dragged
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// Mail rows live in the first entry of GridView only. An empty GridView or a dead handle gives
// null, and addRowsMail then builds nothing.
SceneObject* MailGrid(const MainMenu& home) {
  Grid* grid = home.GridView.empty() ? nullptr : home.GridView[0].Get();
  return grid ? &grid->Object() : nullptr;
}

// A null text leaves the label as the template has it. InLanguage returns null for a language it
// does not handle, so its result can be passed straight in.
void SetChildText(SceneObject& root, const char* path, const std::string* text) {
  if (!text) return;
  if (SceneObject* child = root.Find(path)) {
    if (Label* label = child->GetComponent<Label>()) label->SetText(*text);
  }
}

// The seen count is kept twice, in the preferences and on the HUD, and the badge test in
// LoadListMail reads the HUD's copy. Without a HUD only the stored number changes.
void SetMailCountSeen(int count) {
  Preferences().WriteInt("MailCount", count);
  if (HudMessage* hud = HudMessage::instance.Get()) hud->MailCount = count;
}

}  // namespace

// Returns a pointer to one of the arguments, not a copy, so both strings must outlive the result.
// That is why onClickXacNhanCode, which keeps the pointer for a later statement, passes static
// strings: a literal would become a temporary that is gone by then.
const std::string* MainMenu::InLanguage(const std::string& vietnamese, const std::string& english) {
  if (HudMessage::Language == HudMessage::VNL) return &vietnamese;
  if (HudMessage::Language == HudMessage::ENL) return &english;
  return nullptr;
}

// Only the title is picked by language; text is passed on as given. With neither language set
// there is no title, and no message is shown.
void MainMenu::SmallMessage(const std::string& vietnamese, const std::string& english, const std::string& text) {
  HudMessage* hud = HudMessage::instance.Get();
  const std::string* title = InLanguage(vietnamese, english);
  if (hud && title) hud->CALLSMALLMESSAGE(*title, text);
}

void MainMenu::PanelEffect(bool open, SceneObject* panel) {
  HudMessage* hud = HudMessage::instance.Get();
  if (hud && panel) StartRoutine(hud->EFFECTPANEL(open, panel), "EFFECTPANEL");
}

// --- The list ------------------------------------------------------------------------

void MainMenu::OnClickLoadMailList() {
  if (MailPopupControl* list = PanelListMail.Get()) PanelEffect(true, &list->Object());
  if (SceneObject* badge = MailNotification.Get()) badge->SetActive(false);
  // This marks the count from an earlier load as seen, because the reload below has not answered
  // yet. If 3 mails were known and the reply brings 4, then 3 < 4 lights the badge again; if it
  // brings 3, the badge stays off.
  SetMailCountSeen(CurrentMailCount);
  LoadListMail();
}

void MainMenu::LoadListMail() {
  GetRuntime().DestroyChildren(MailGrid(*this));
  if (!USER_INFO) return;
  // The screen may be gone when the reply arrives, so the callback holds a handle rather than this
  // and gives up if it no longer resolves.
  Handle<MainMenu> self(this);
  StartRoutine(ReqAPI::Instance().GetMailBox(USER_INFO->userID,
                                             [self](std::vector<MailList> mails) {
                                               MainMenu* screen = self.Get();
                                               if (!screen) return;
                                               screen->addRowsMail(mails);
                                               screen->CurrentMailCount = static_cast<int>(mails.size());
                                               HudMessage* hud = HudMessage::instance.Get();
                                               MainMenu* live = instance.Get();
                                               if (SceneObject* badge = live ? live->MailNotification.Get() : nullptr) {
                                                 badge->SetActive(hud && hud->MailCount < screen->CurrentMailCount);
                                               }
                                             }),
               "LoadListMail");
}

// Appends without clearing. LoadListMail empties the grid before its request; filling a grid that
// still has rows would list the same mails twice.
void MainMenu::addRowsMail(const std::vector<MailList>& mails) {
  SceneObject* grid = MailGrid(*this);
  if (!grid || !Mailpref) return;
  static const std::string kOpen[] = {"Mở", "Open"};
  static const std::string kDelete[] = {"Xóa", "Delete"};
  for (size_t i = 0; i < mails.size(); ++i) {
    const MailList& mail = mails[i];
    SceneObject* row = GetRuntime().Instantiate(*Mailpref, grid);
    MailInfo* info = row ? row->GetComponent<MailInfo>() : nullptr;
    if (!info) continue;
    info->MailID = mail.mail_id;
    // With 500 coins and the title Gift the text is "[[FFFF66]500[-]]Gift": the tags sit inside a
    // literal pair of square brackets.
    if (Label* text = info->Decription.Get()) text->SetText("[[FFFF66]" + mail.mail_coin + "[-]]" + mail.mail_title);
    info->MailTitle = mail.mail_title;
    info->Coins = mail.mail_coin;
    info->MailMessage = mail.mail_message;
    const bool collected = mail.mail_recieved != 0;
    if (SceneObject* unread = info->NotOpenMail.Get()) unread->SetActive(!collected);
    if (SceneObject* opened = info->OpenedMail.Get()) opened->SetActive(collected);
    // A collected mail gets no open handler and keeps the template's button text. Deleting is
    // wired in both cases.
    if (!collected) {
      if (Button* open = info->ButtonOpenMail.Get()) open->click_targets().Set(row, "SendIdtoOpenMail");
      SetChildText(*row, "Mail/Button - Open/Label", InLanguage(kOpen[0], kOpen[1]));
    }
    if (Button* remove = info->ButtonDeleteMail.Get()) remove->click_targets().Set(row, "SendIdtoDeleteMail");
    SetChildText(*row, "Button - Delete/Label", InLanguage(kDelete[0], kDelete[1]));
    // The test looks at the whole list, so rows are treated alike: with 5 mails each touch area is
    // switched off, with 6 they stay as the template has them.
    if (mails.size() <= kFixedListSize) {
      if (TouchArea* area = row->GetComponent<TouchArea>()) area->SetEnabled(false);
    }
    // Rows count from 1: the odd ones carry the background.
    if (SceneObject* bg = info->MailBG.Get()) bg->SetActive(i % 2 == 0);
  }
  if (Grid* layout = grid->GetComponent<Grid>()) {
    layout->SetEnabled(true);
    layout->RepositionNextFrame();
  }
}

// --- The confirmation popup ----------------------------------------------------------

void MainMenu::onClickOpenMail(int mailId, std::string coins, std::string title, std::string content, bool open) {
  MailPopupControl* popup = PanelListMail.Get();
  if (!popup) return;
  // The OK button calls its handler by name and without arguments, so the id waits here until
  // NhanMailClick or XoaMailClick reads it.
  MAILID = mailId;
  if (Label* label = popup->_title.Get()) label->SetText("Xác nhận");
  if (Label* label = popup->_content.Get()) label->SetText(title + "\n\n" + content);
  PanelEffect(true, popup->_popup_seemail.Get());
  SceneObject* ok = popup->_btnOK.Get();
  Button* button = ok ? ok->GetComponent<Button>() : nullptr;
  Label* okText = popup->_textOK.Get();
  if (okText) {
    okText->SetText(open ? "Nhận" : "Xóa");
    okText->SetColor(open ? kGreen : kRed);
  }
  // OK is hidden only when collecting a mail whose coin text is exactly "0"; with "50", or when
  // deleting, it shows. Setting it both ways brings back a button that an earlier mail had hidden.
  if (ok) ok->SetActive(!open || coins != "0");
  // One button serves both actions, so its target is set at each opening. Both names must stay
  // registered in PanelMethods.
  if (button) button->click_targets().Set(&Object(), open ? "NhanMailClick" : "XoaMailClick");
}

void MainMenu::onClickCancelMail() {
  if (MailPopupControl* popup = PanelListMail.Get()) PanelEffect(false, popup->_popup_seemail.Get());
}

void MainMenu::NhanMailClick() {
  Handle<MainMenu> self(this);
  StartRoutine(ReqAPI::Instance().OpenMail(
                   MAILID,
                   [self](bool ok, std::string message, std::string coins) {
                     MainMenu* screen = self.Get();
                     if (!screen) return;
                     if (!ok) {
                       SmallMessage("Nhận thư thất bại !", "Mail recieve faild !", message);
                     } else {
                       SmallMessage("Nhận thư thành công !", "Mail recieve successfully !", message);
                       // The reply carries the new balance, which replaces the old one: 1200 and a
                       // reply of "1500" give 1500, not 2700. Text that is no 32-bit integer
                       // leaves the balance, the header and the coin effect alone.
                       Expected<std::int32_t> balance = ParseInt32(coins);
                       if (balance && USER_INFO) {
                         USER_INFO->userCoins = *balance;
                         PlayerInfo* header = screen->_playerInfo.Get();
                         if (Label* label = header ? header->Coin_Label.Get() : nullptr) label->SetText(coins);
                         screen->StartRoutine(screen->addCoinEffect(), "addCoinEffect");
                       }
                     }
                     // The list is reloaded after a failure too, so the rows show the mail box as
                     // it now stands.
                     screen->LoadListMail();
                   }),
               "NhanMailClick");
  onClickCancelMail();
}

void MainMenu::XoaMailClick() {
  Handle<MainMenu> self(this);
  StartRoutine(ReqAPI::Instance().DeleteMail(MAILID,
                                             [self](bool ok, std::string) {
                                               MainMenu* screen = self.Get();
                                               if (!screen) return;
                                               Log::Debug(ok ? "OK" : "FAIL");
                                               if (ok) SetMailCountSeen(screen->CurrentMailCount);
                                               screen->LoadListMail();
                                             }),
               "XoaMailClick");
  onClickCancelMail();
}

void MainMenu::onCloseMailList() {
  if (MailPopupControl* list = PanelListMail.Get()) PanelEffect(false, &list->Object());
  ZQAdsController::ZQshowInterstitial();
}

// --- Gift code -----------------------------------------------------------------------

void MainMenu::onClickOpenCode() {
  SceneObject* panel = PanelGiftCode.Get();
  if (!panel) return;
  PanelEffect(true, panel);
  SceneObject* label = panel->Find(kCodeLabel);
  // The path leads to the label, and the input field is looked for on its parent. Without a field
  // the placeholder is written into the label itself.
  InputField* field = label && label->Parent() ? label->Parent()->GetComponent<InputField>() : nullptr;
  if (field) {
    field->SetDefaultText(kGiftcodePlaceholder);
    field->SetText("");
  } else if (Label* text = label ? label->GetComponent<Label>() : nullptr) {
    text->SetText(kGiftcodePlaceholder);
  }
}

void MainMenu::onClickXacNhanCode() {
  SceneObject* panel = PanelGiftCode.Get();
  SceneObject* object = panel ? panel->Find(kCodeLabel) : nullptr;
  Label* label = object ? object->GetComponent<Label>() : nullptr;
  // This reads what the label displays, so an untouched form yields the placeholder text.
  // Comparing with it is what tells an untouched form from a typed code.
  const std::string code = label ? label->text() : "";
  const bool typed = !code.empty() && code != kGiftcodePlaceholder;
  // The code is worth coins: the log only says whether one was typed.
  Log::Debug(typed ? "Giftcode: ***" : "Giftcode: none");
  if (!typed) {
    static const std::string kAsk[] = {"Vui lòng nhập Giftcode", "Pleasa Input Giftcode"};
    const std::string* ask = InLanguage(kAsk[0], kAsk[1]);
    SmallMessage(kGiftcodePlaceholder, "Input Giftcode", ask ? *ask : "");
    return;
  }
  if (!USER_INFO) return;
  StartRoutine(ReqAPI::Instance().NhapGiftcode(USER_INFO->userID, code,
                                               [](bool ok, std::string message) {
                                                 if (ok) {
                                                   SmallMessage("Nhập Giftcode thành công !", "Input Giftcode Succesfully !", message);
                                                 } else {
                                                   SmallMessage("Nhập Giftcode thất bại !", "Input Giftcode Faild !", message);
                                                 }
                                               }),
               "onClickXacNhanCode");
  // The form closes without waiting for the answer, which arrives as a small message. When nothing
  // was typed, the return above leaves it open for another try.
  PanelEffect(false, panel);
}

void MainMenu::onClickCancelCode() { PanelEffect(false, PanelGiftCode.Get()); }

}  // namespace velmora
