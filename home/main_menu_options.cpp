// The home screen's option menu, settings, links, feedback and the two chat side panels,
// and the methods by name of every panel of the screen.

#include "home/gop_y.h"
#include "home/leaderboard_manager.h"
#include "home/mail_info.h"
#include "home/main_menu.h"
#include "home/menu_effect.h"
#include "ui/phone_services.h"
#include "platform/audio/audio_backend.h"
#include "platform/codec/url_encoding.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/tween/tween.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/toggle.h"
#include "ui/display_size.h"
#include "ui/hud_message.h"
#include "ui/online_time_count.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// Handles the home screen's secondary controls: the sliding option menu, settings, outside links,
// the feedback form, the card top-up and two chat side panels. Widgets reach these handlers by
// name through the table that PanelMethods builds. Sliding panels keep their state in flags that
// flip on each call, so calling a handler twice undoes the first call. Settings are written to the
// running HUD state and to the preferences together. Handlers look up their widgets through
// handles or by object name and generally skip the part whose widget is missing.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The target is in the parent's coordinates, and axes picks the component that moves. Callers pass
// zero for the others, which is a filler and not a destination.
void SlideLocal(SceneObject* object, Vec3 to, Axes axes, double seconds = 1) {
  if (object) Tweens::SlideTo(object, to, seconds, {.space = Space::Local, .axes = axes});
}

void SetActive(const Handle<SceneObject>& object, bool on) {
  if (SceneObject* o = object.Get()) o->SetActive(on);
}

// A missing field reads as empty text, so callers cannot tell it from a field left blank.
std::string InputText(const Handle<InputField>& field) { return field ? field->text() : ""; }

// The master volume from the slider on "SliderSound", when there is one.
void ApplySoundSlider(Runtime& runtime) {
  // The slider is looked up by name on each call, so no handle to it has to be kept. Without it
  // the volume stays as it was.
  SceneObject* object = runtime.FindObject("SliderSound");
  if (Slider* slider = object ? object->GetComponent<Slider>() : nullptr) Audio::SetMasterVolume(slider->value());
}

// The handle and the address are taken by value because the coroutine outlives the call that
// started it; references to the caller's locals would dangle after the first suspension.
Routine CardRequest(Handle<MainMenu> self, std::string url) {
  if (!self) co_return;
  // This ties the request to the screen: the condition turns false once the handle no longer
  // resolves.
  HttpOwner owner = HttpOwner::While([self] { return self.Get() != nullptr; });
  HttpRequest request = ReqAPI::Instance().Http().Get(std::move(url), {}, std::move(owner));
  // The reference to request stays valid across the wait because both live in the coroutine's
  // frame. The routine ends when the request is done, whatever the answer was.
  auto done = [&request] { return request.IsDone(); };
  co_await Until(done);
}

}  // namespace

const MethodTable* MainMenu::PanelMethods() const {
  // Built once, on the first call, on top of the base component's methods, and static so that the
  // returned pointer stays valid. The strings are the contract: onClickOpenMail wires
  // "NhanMailClick" and "XoaMailClick", and onClickFanpage passes "OpenFanPage". Renaming an entry
  // means changing those strings and any scene object that uses the name.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnClickLoadMailList", &MainMenu::OnClickLoadMailList)
                                       .Add("NhanMailClick", &MainMenu::NhanMailClick)
                                       .Add("XoaMailClick", &MainMenu::XoaMailClick)
                                       .Add("onClickCancelMail", &MainMenu::onClickCancelMail)
                                       .Add("onCloseMailList", &MainMenu::onCloseMailList)
                                       .Add("onClickOpenCode", &MainMenu::onClickOpenCode)
                                       .Add("onClickXacNhanCode", &MainMenu::onClickXacNhanCode)
                                       .Add("onClickCancelCode", &MainMenu::onClickCancelCode)
                                       .Add("onClickArchieve", &MainMenu::onClickArchieve)
                                       .Add("onClickCloseArchive", &MainMenu::onClickCloseArchive)
                                       .Add("onBtnOption", &MainMenu::onBtnOption)
                                       .Add("onBtnSetting", &MainMenu::onBtnSetting)
                                       .Add("onCloseSetting", &MainMenu::onCloseSetting)
                                       .Add("onToggleChange", &MainMenu::onToggleChange)
                                       .Add("onClickOption", &MainMenu::onClickOption)
                                       .Add("onOptionDone", &MainMenu::onOptionDone)
                                       .Add("onOpenWheel", &MainMenu::onOpenWheel)
                                       .Add("onClickOpenLeaderboard", &MainMenu::onClickOpenLeaderboard)
                                       .Add("onClickOnlineReward", &MainMenu::onClickOnlineReward)
                                       .Add("onCloseThongBao", &MainMenu::onCloseThongBao)
                                       .Add("onClickGopY", &MainMenu::onClickGopY)
                                       .Add("onClickRateMe", &MainMenu::onClickRateMe)
                                       .Add("onClickFanpage", &MainMenu::onClickFanpage)
                                       .Add("OpenFanPage", &MainMenu::OpenFanPage)
                                       .Add("onOpenMail", &MainMenu::onOpenMail)
                                       .Add("onCloseMail", &MainMenu::onCloseMail)
                                       .Add("onSendMail", &MainMenu::onSendMail)
                                       .Add("onCardVT", &MainMenu::onCardVT)
                                       .Add("onCardMobi", &MainMenu::onCardMobi)
                                       .Add("onCardVina", &MainMenu::onCardVina)
                                       .Add("onCardSendFinal", &MainMenu::onCardSendFinal)
                                       .Add("onExitAppOpen", &MainMenu::onExitAppOpen)
                                       .Add("onExitAppClose", &MainMenu::onExitAppClose)
                                       .Add("onClickExit", &MainMenu::onClickExit)
                                       .Add("Showall", &MainMenu::Showall)
                                       .Add("onClickBtnChat", &MainMenu::onClickBtnChat)
                                       .Add("onCloseChat", &MainMenu::onCloseChat);
  return &table;
}

// --- Option menu and settings ----------------------------------------------------------

void MainMenu::onBtnOption() {
  SceneObject* group = OptionGroup.Get();
  Sprite* button = BtnOption.Get();
  // The button's place in the menu's own parent.
  Vec3 at;
  if (button && group) {
    const Vec3 world = button->Object().Position();
    // The button may sit under another parent, so its world position is converted into the space
    // in which the menu's local position is measured. A menu without a parent uses the world
    // position directly.
    at = group->Parent() ? group->Parent()->InverseTransformPoint(world) : world;
  }
  if (isOpen) {
    if (button) button->SetColor(Color::White());
    isOpen = false;
    // Closing slides the menu back up to the button's height. If the button is at local y 300,
    // opening moves the menu from 300 to 300 - kOptionDrop and closing returns it to 300.
    SlideLocal(group, {0, at.y, 0}, Axes::Y);
  } else {
    isOpen = true;
    // The menu is put on the button before it slides, so it starts from there even if an earlier
    // slide was cut short.
    if (group) group->SetLocalPosition(at);
    SlideLocal(group, {0, at.y - kOptionDrop, 0}, Axes::Y);
    if (button) button->SetColor(kGrey);
  }
}

void MainMenu::onBtnSetting() {
  // This flips the menu rather than closing it outright. Pressed from the open menu it closes it;
  // called with the menu closed it would open it.
  onBtnOption();
  PanelEffect(true, PanelSetting.Get());
  HudMessage* hud = HudMessage::instance.Get();
  // The toggle is set from the HUD's current value at each opening. Any value other than 1, or no
  // HUD, shows it as off.
  if (Toggle* toggle = inviteToggle.Get()) toggle->SetValue(hud && hud->CAN_RECIEVE_INVITE == 1);
}

void MainMenu::onCloseSetting() { PanelEffect(false, PanelSetting.Get()); }

void MainMenu::onToggleChange() {
  Toggle* toggle = inviteToggle.Get();
  if (!toggle) return;
  const int accept = toggle->value() ? 1 : 0;
  if (HudMessage* hud = HudMessage::instance.Get()) hud->CAN_RECIEVE_INVITE = accept;
  Preferences().WriteInt("INVITE", accept);
}

void MainMenu::onBtnMusicOn() {
  // The two buttons swap places: while music plays only the one that turns it off is visible. The
  // flag, the stored value and the Music object change in the same call so that they agree.
  SetActive(BtnMusicOn, false);
  SetActive(BtnMusicOff, true);
  HudMessage::isHasMusic = true;
  Preferences().WriteInt("OPENMUSIC", 1);
  SetActive(Music, true);
}

void MainMenu::onBtnMusicOff() {
  SetActive(BtnMusicOn, true);
  SetActive(BtnMusicOff, false);
  HudMessage::isHasMusic = false;
  Preferences().WriteInt("OPENMUSIC", 0);
  SetActive(Music, false);
}

void MainMenu::onClickOption() { ApplySoundSlider(GetRuntime()); }

void MainMenu::onOptionDone() {
  // The volume is applied here as well, so the slider's final position counts even if
  // onClickOption was not called for it.
  ApplySoundSlider(GetRuntime());
  SceneObject* object = GetRuntime().FindObject("ListQuality");
  PopupList* list = object ? object->GetComponent<PopupList>() : nullptr;
  Device* device = PhoneServices::GetDevice();
  if (list && device) device->ChooseQuality(list->value());
}

// --- Panels and links ------------------------------------------------------------------

void MainMenu::onOpenWheel() {
  if (HudMessage* hud = HudMessage::instance.Get()) hud->OpenWheel();
}

void MainMenu::onClickOpenLeaderboard() {
  LeaderboardManager* board = PanelLeaderboard.Get();
  if (!board) return;
  PanelEffect(true, &board->Object());
  board->LoadAsDefault();
}

void MainMenu::onClickOnlineReward() {
  HudMessage* hud = HudMessage::instance.Get();
  OnlineTimeCount* panel = hud ? hud->TimeCounting.Get() : nullptr;
  if (!panel) return;
  PanelEffect(true, &panel->Object());
  SceneObject* bg = panel->Object().FindChild("BG");
  if (Sprite* sprite = bg ? bg->GetComponent<Sprite>() : nullptr) {
    // The backdrop is resized at each opening, so it follows the screen size of that moment.
    const ScreenSize screen = DisplaySize::Current();
    sprite->SetSize(screen.width, screen.height);
  }
}

void MainMenu::onCloseThongBao() { PanelEffect(false, PanelThongBao.Get()); }

void MainMenu::onClickGopY() {
  if (GopY* form = GopYPanel.Get()) PanelEffect(true, &form->Object());
}

void MainMenu::onClickRateMe() {
  // The link opens before the user check, so it works without user data; only the request that
  // follows needs the user's id.
  if (Device* device = PhoneServices::GetDevice()) device->OpenLink(CurrentSettings().Get("links.rate"));
  if (!USER_INFO) return;
  StartRoutine(ReqAPI::Instance().Userrate(USER_INFO->userID,
                                           [](std::string message) {
                                             SmallMessage("Đánh giá game nhận thưởng !!", "Rate game reward !!", message);
                                           }),
               "onClickRateMe");
}

void MainMenu::onClickFanpage() {
  if (HudMessage* hud = HudMessage::instance.Get()) {
    // The message box gets this object and a method name to call back. OpenFanPage then closes the
    // box itself before it opens the link.
    hud->CALLBIGMESSAGE(true, "FANPAGE",
                        "Tham gia với chúng tôi trên Fanpage để nhận những phần quà hấp dẫn mỗi ngày từ admin!",
                        &Object(), "OpenFanPage");
  }
}

void MainMenu::OpenFanPage() {
  if (HudMessage* hud = HudMessage::instance.Get()) hud->onClickCancelBigMessage();
  if (Device* device = PhoneServices::GetDevice()) device->OpenLink(CurrentSettings().Get("links.fanpage"));
}

// --- Older handlers ----------------------------------------------------------------------

void MainMenu::onOpenMail() {
  SetActive(gopYPanel, true);
  SetActive(totalMainPanel, false);
}

void MainMenu::onCloseMail() {
  SetActive(gopYPanel, false);
  SetActive(totalMainPanel, true);
}

void MainMenu::onSendMail() {
  // Both texts are read before onCloseMail hides the form. The subject is escaped here, while the
  // body goes through GopY::MailBody.
  const std::string subject = MyEscapeURL(InputText(mailSubject));
  const std::string body = GopY::MailBody(InputText(mailBody));
  onCloseMail();
  GopY::OpenMail(CurrentSettings().Get("links.support_mail"), subject, body);
}

std::string MainMenu::MyEscapeURL(const std::string& text) { return GopY::MyEscapeURL(text); }

// The three carrier handlers only store a choice. onCardSendFinal reads it later, so one of them
// has to run first for the carrier part to be chosen.
void MainMenu::onCardVT() { telcostr = "viettel"; }
void MainMenu::onCardMobi() { telcostr = "mobifone"; }
void MainMenu::onCardVina() { telcostr = "vinaphone"; }

// The path ends in four parts in fixed order: carrier, sothe, soserial and userid. Each is encoded
// on its own, so a slash typed into a field cannot add a part: "12/34" becomes "12%2F34".
void MainMenu::onCardSendFinal() {
  // The address carries the card's code and serial: it is never written to the log.
  std::string url = CurrentSettings().Get("topup.base_url") + "/sms/cardMoney/velmora/" +
                    PercentEncodePathSegment(telcostr) + "/" + PercentEncodePathSegment(InputText(sothe)) + "/" +
                    PercentEncodePathSegment(InputText(soserial)) + "/" + PercentEncodePathSegment(userid);
  Log::Info("card top-up sent for " + telcostr);
  StartRoutine(CardRequest(Handle<MainMenu>(this), std::move(url)), "onCardSendFinal");
}

void MainMenu::onExitAppOpen() { SetActive(btnSMS, false); }
void MainMenu::onExitAppClose() { SetActive(btnSMS, true); }

void MainMenu::onClickExit() {
  SceneObject* object = GetRuntime().FindObject("Label - Name");
  InputField* input = object ? object->GetComponent<InputField>() : nullptr;
  const std::string name = input ? input->text() : "";
  // The name is stored before the quit is requested, since nothing after that request can be
  // relied on to run.
  Preferences().WriteText("username", name);
  if (USER_INFO) USER_INFO->userName = name;
  if (Device* device = PhoneServices::GetDevice()) {
    device->RequestQuit();
  } else {
    GetRuntime().Quit();
  }
}

void MainMenu::Showall() {
  SceneObject* logo = GetRuntime().FindObject("GameNameLogo");
  if (!logo) return;
  Vec3 at = logo->Position();
  // The start point takes x and z from the logo's own position, so the entrance is purely
  // vertical. The zoom that follows repeats back and forth and leaves the z scale out.
  Tweens::SlideFrom(logo, {at.x, 0.5f, at.z}, 2, {.ease = Ease::BackOut, .delay = 0.5});
  Tweens::ZoomTo(logo, Vec3{1.1f, 1.1f, logo->LocalScale().z}, 1, {.repeat = Repeat::PingPong, .axes = Axes::XY});
}

// --- Chat panels -------------------------------------------------------------------------

void MainMenu::onClickBtnChat() {
  // The option menu is flipped first, even when the chat panel turns out to be missing.
  onBtnOption();
  MenuEffect* chat = menuEffect.Get();
  if (!chat) return;
  SceneObject& object = chat->Object();
  SceneObject* bg = object.FindChild("BG");
  Sprite* backdrop = bg ? bg->GetComponent<Sprite>() : nullptr;
  if (isOpenChat) {
    isOpenChat = false;
    if (backdrop) backdrop->SetEnabled(false);
    // Closing hides the backdrop at once but leaves the object active while it slides, since
    // deactivating it here would cut the movement off.
    SlideLocal(&object, {0, 0, 0}, Axes::X);
  } else {
    isOpenChat = true;
    object.SetActive(true);
    if (backdrop) backdrop->SetEnabled(true);
    // The panel is activated and reset to 0 before it slides to kChatOpenX, so each opening covers
    // the full distance even if a closing slide was still under way.
    object.SetLocalPosition({0, 0, 0});
    SlideLocal(&object, {kChatOpenX, 0, 0}, Axes::X);
  }
}

// Despite its name this flips the panel. It uses isOpenChatPanel, which is separate from the
// isOpenChat flag of onClickBtnChat, so the two panels open and close independently.
void MainMenu::onCloseChat() {
  SceneObject* panel = ChatPanel.Get();
  if (!panel) return;
  if (isOpenChatPanel) {
    isOpenChatPanel = false;
    panel->SetLocalPosition({0, 0, 0});
    SlideLocal(panel, {kChatPanelClosedX, 0, 0}, Axes::X);
  } else {
    isOpenChatPanel = true;
    // Opening starts from wherever the panel is, while closing first sets it to the open position
    // 0 and then slides it to kChatPanelClosedX.
    SlideLocal(panel, {0, 0, 0}, Axes::X);
  }
}

}  // namespace velmora
