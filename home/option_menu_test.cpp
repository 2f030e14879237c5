// The home screen's option menu, settings, links, feedback mail, the older forms and the
// chat's side panels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/gop_y.h"
#include "home/home_screen_test_support.h"
#include "home/menu_effect.h"
#include "minigames/quayso_content.h"
#include "platform/audio/audio_backend.h"
#include "platform/tween/tween.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/toggle.h"
#include "ui/online_time_count.h"

namespace velmora {
namespace {

class OptionMenuTest : public home_test::HomeScreenTest {
 protected:
  // The device names and the top-up address are set before Open(), so the screen starts with them.
  // The names come back in the mail body, and the address points at the test's own web server,
  // where the card request can be read.
  OptionMenuTest() {
    phone.device->set_model_name("Pixel 9");
    phone.device->set_os_name("Android 15");
    Settings settings = CurrentSettings();
    settings.Set("topup.base_url", web.Url("/topup"));
    SetCurrentSettings(settings);
    screen = Open();
  }

  float LocalY(const Handle<SceneObject>& object) const { return object->LocalPosition().y; }

  MainMenu* screen = nullptr;
};

TEST_F(OptionMenuTest, TheOptionButtonDropsTheMenuAndPullsItBack) {
  // The group is expected to rest at the button's height. Taking its parent's world y from the
  // button's world y gives that height as the group's local y, which is what LocalY() reads.
  const float home_y = screen->BtnOption->Object().Position().y - screen->OptionGroup->Parent()->Position().y;
  screen->onBtnOption();
  EXPECT_TRUE(screen->isOpen);
  EXPECT_EQ(screen->BtnOption->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // The extra time lets the slide finish, so the resting place is compared and not a point on the
  // way.
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(LocalY(screen->OptionGroup), home_y - MainMenu::kOptionDrop);
  screen->onBtnOption();
  EXPECT_FALSE(screen->isOpen);
  EXPECT_EQ(screen->BtnOption->color(), Color::White());
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(LocalY(screen->OptionGroup), home_y);
}

TEST_F(OptionMenuTest, SettingsShowTheInvitationSwitchAndWriteEveryChange) {
  hub->CAN_RECIEVE_INVITE = 0;
  screen->onBtnSetting();
  EXPECT_TRUE(screen->isOpen);  // the menu toggles too
  EXPECT_TRUE(screen->PanelSetting->ActiveSelf());
  EXPECT_FALSE(screen->inviteToggle->value());
  // Each change of the switch must reach both the hub and the stored preference at once, while the
  // panel is still open.
  screen->inviteToggle->SetValue(true);
  EXPECT_EQ(hub->CAN_RECIEVE_INVITE, 1);
  EXPECT_EQ(Preferences().ReadInt("INVITE", -1), 1);
  screen->inviteToggle->SetValue(false);
  EXPECT_EQ(hub->CAN_RECIEVE_INVITE, 0);
  EXPECT_EQ(Preferences().ReadInt("INVITE", -1), 0);

  // Off, on, off covers the change in both directions. The button on view is the one for the
  // opposite state: while the music plays, only the off button is active.
  for (bool on : {false, true, false}) {
    SCOPED_TRACE(on);
    on ? screen->onBtnMusicOn() : screen->onBtnMusicOff();
    EXPECT_EQ(screen->BtnMusicOn->ActiveSelf(), !on);
    EXPECT_EQ(screen->BtnMusicOff->ActiveSelf(), on);
    EXPECT_EQ(HudMessage::isHasMusic, on);
    EXPECT_EQ(Preferences().ReadInt("OPENMUSIC", -1), on ? 1 : 0);
    EXPECT_EQ(screen->Music->ActiveSelf(), on);
  }

  // The volume is checked after each of the two handlers, with a new slider value each time, so a
  // value left over from the first cannot satisfy the second.
  rt.Require("SliderSound")->GetComponent<Slider>()->SetValue(0.25f);
  screen->onClickOption();
  EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.25f);
  auto* quality = rt.Require("ListQuality")->GetComponent<PopupList>();
  quality->SetValue("Fantastic");
  rt.Require("SliderSound")->GetComponent<Slider>()->SetValue(0.5f);
  screen->onOptionDone();
  EXPECT_EQ(phone.device->QualityIndex(), 5);
  EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.5f);
  // "Ultra" is expected to match no quality level, so the index 5 that "Fantastic" gave must
  // survive.
  quality->SetValue("Ultra");
  screen->onOptionDone();
  EXPECT_EQ(phone.device->QualityIndex(), 5);
  screen->onCloseSetting();
  EXPECT_FALSE(screen->PanelSetting->ActiveSelf());
}

TEST_F(OptionMenuTest, TheFeedbackMailCarriesTheTextAndThePhoneEscapedForTheLink) {
  // Both mail forms must produce this same body: the text, the model and the system, escaped byte
  // by byte from UTF-8. "ó" is two bytes and becomes %C3%B3; a line break becomes %0A.
  const std::string body =
      "n%C3%B3%20l%E1%BB%97i%0A%0A%0A________Model%3A%20Pixel%209%0A%0AOS%3A%20Android%2015%0A%0A________";
  screen->onClickGopY();
  GopY* form = screen->GopYPanel.Get();
  EXPECT_TRUE(form->Object().ActiveSelf());
  form->MailTitle->SetText("thẻ a+b");
  form->MailContent->SetText("nó lỗi");
  form->onSendMail();
  ASSERT_EQ(phone.device->opened_links().size(), 1u);
  // The subject is the player's id, " - " and the title. The plus must be sent as %2B, since some
  // readers take a bare plus for a space.
  EXPECT_EQ(phone.device->opened_links()[0], "mailto:feedback@example.com?subject=u-1001%20-%20th%E1%BA%BB%20a%2Bb&body=" + body);
  EXPECT_EQ(form->MailTitle->text(), "");
  EXPECT_EQ(form->MailContent->text(), "");
  EXPECT_FALSE(form->Object().ActiveSelf());

  // The older form on the screen: no id in the subject, the service's support address.
  screen->onOpenMail();
  EXPECT_TRUE(screen->gopYPanel->ActiveSelf());
  EXPECT_FALSE(screen->totalMainPanel->ActiveSelf());
  screen->mailSubject->SetText("a b");
  screen->mailBody->SetText("nó lỗi");
  screen->onSendMail();
  EXPECT_FALSE(screen->gopYPanel->ActiveSelf());
  EXPECT_TRUE(screen->totalMainPanel->ActiveSelf());
  ASSERT_EQ(phone.device->opened_links().size(), 2u);
  EXPECT_EQ(phone.device->opened_links()[1], "mailto:support@example.com?subject=a%20b&body=" + body);
  // A space becomes %20 and not a plus, so a real plus, sent as %2B, cannot be confused with it.
  EXPECT_EQ(MainMenu::MyEscapeURL("1 + 1 = 2"), "1%20%2B%201%20%3D%202");
}

TEST_F(OptionMenuTest, RatingOpensTheStoreAndShowsTheServicesWordFanPageAsksFirst) {
  // The reply reports an error on purpose: its message must be shown all the same.
  Answer("userrate", R"({"error":true,"message":"Bạn đã nhận thưởng","data":[]})");
  for (const std::string& language : {HudMessage::VNL, HudMessage::ENL, HudMessage::KHL}) {
    SCOPED_TRACE(language);
    HudMessage::Language = language;
    // Hidden again for each language, or the popup from the pass before would pass for a new one.
    hub->SmallPOPUP->SetActive(false);
    ASSERT_TRUE(AwaitArrived());
    // Requests add up over the passes, so the wait is for one more than there were.
    const size_t before = RequestsTo("userrate");
    screen->onClickRateMe();
    ASSERT_TRUE(AwaitRequests("userrate", before + 1));
    EXPECT_EQ(phone.device->opened_links().back(), CurrentSettings().Get("links.rate"));
    // In the third language the store link still opens and the request is still sent, but no popup
    // appears.
    EXPECT_EQ(hub->SmallPOPUP->ActiveSelf(), language != HudMessage::KHL);
    if (language != HudMessage::KHL) {
      EXPECT_EQ(hub->Title->text(), language == HudMessage::VNL ? "Đánh giá game nhận thưởng !!" : "Rate game reward !!");
      EXPECT_EQ(hub->Content->text(), "Bạn đã nhận thưởng");
    }
  }
  HudMessage::Language = HudMessage::VNL;

  // The count must not move until OK is pressed: the link is opened by the popup's confirmation,
  // not by the button itself.
  const size_t opened = phone.device->opened_links().size();
  screen->onClickFanpage();
  EXPECT_TRUE(hub->BigPopup->ActiveSelf());
  EXPECT_EQ(hub->BTitle->text(), "FANPAGE");
  EXPECT_EQ(phone.device->opened_links().size(), opened);
  PressBigPopupOk();
  EXPECT_FALSE(hub->BigPopup->ActiveSelf());
  EXPECT_EQ(phone.device->opened_links().back(), CurrentSettings().Get("links.fanpage"));
}

TEST_F(OptionMenuTest, TheOlderCardFormSendsOneGetAndNeverLogsTheCard) {
  screen->onCardMobi();
  EXPECT_EQ(screen->telcostr, "mobifone");
  // The space and the slash are there to need escaping. A bare slash would split the serial into
  // two path segments and shift the device id behind it.
  screen->sothe->SetText("1234 5678");
  screen->soserial->SetText("SR/99");
  screen->onCardSendFinal();
  // The latest request need not be the card's, so the wait looks for the top-up path and not just
  // for any request.
  ASSERT_TRUE(rt.PumpUntil([&] { return web.RequestCount() > 0 && web.Requests().back().raw_path.find("/topup/") == 0; },
                           testing::kWatchdog));
  WebServiceRequest sent = web.Requests().back();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.raw_path, "/topup/sms/cardMoney/velmora/mobifone/1234%205678/SR%2F99/device-77");
  // "1234" begins the card number both raw and escaped, so one check covers both forms. The serial
  // differs between them and needs two.
  EXPECT_FALSE(rt.log().Contains("1234"));
  EXPECT_FALSE(rt.log().Contains("SR%2F99"));
  EXPECT_FALSE(rt.log().Contains("SR/99"));
  screen->onCardVT();
  EXPECT_EQ(screen->telcostr, "viettel");
  screen->onCardVina();
  EXPECT_EQ(screen->telcostr, "vinaphone");

  screen->onExitAppOpen();
  EXPECT_FALSE(screen->btnSMS->ActiveSelf());
  screen->onExitAppClose();
  EXPECT_TRUE(screen->btnSMS->ActiveSelf());
  // Leaving must save the typed name in the preferences and in the profile held in memory, and ask
  // the device to quit.
  rt.Require("Label - Name")->GetComponent<InputField>()->SetText("Tuấn");
  screen->onClickExit();
  EXPECT_EQ(Preferences().ReadText("username"), "Tuấn");
  EXPECT_EQ(MainMenu::USER_INFO->userName, "Tuấn");
  EXPECT_TRUE(phone.device->QuitRequested());
}

TEST_F(OptionMenuTest, TheChatAndItsSidePanelSlideInAndOut) {
  rt.RunFor(1.1);
  // The start-up closed the second side panel.
  EXPECT_FALSE(screen->isOpenChatPanel);
  EXPECT_FLOAT_EQ(screen->ChatPanel->LocalPosition().x, MainMenu::kChatPanelClosedX);
  // From the closed state this call opens the panel, whatever its name suggests: it slides in to x
  // 0.
  screen->onCloseChat();
  rt.RunFor(1.1);
  EXPECT_TRUE(screen->isOpenChatPanel);
  EXPECT_FLOAT_EQ(screen->ChatPanel->LocalPosition().x, 0);

  SceneObject& chat = screen->menuEffect->Object();
  Sprite* bg = chat.FindChild("BG")->GetComponent<Sprite>();
  screen->onClickBtnChat();
  EXPECT_TRUE(screen->isOpenChat);
  EXPECT_TRUE(screen->isOpen);  // the option menu toggles first
  // The background switches at once, so it is checked before time runs; the position is compared
  // only after the slide.
  EXPECT_TRUE(bg->Enabled());
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(chat.LocalPosition().x, MainMenu::kChatOpenX);
  screen->onClickBtnChat();
  EXPECT_FALSE(screen->isOpenChat);
  EXPECT_FALSE(bg->Enabled());
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(chat.LocalPosition().x, 0);
}

// Both handlers act on objects that the hub holds, so the results are read from the hub and not
// from the screen.
TEST_F(OptionMenuTest, TheWheelAndTheOnlineRewardOpenOnTheHub) {
  screen->onClickOnlineReward();
  EXPECT_TRUE(hub->TimeCounting->Object().ActiveSelf());
  screen->onOpenWheel();
  EXPECT_TRUE(hub->wheelMain->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace velmora
