/*
 * Shows the player's profile in the header and the info panel, and handles renaming and the
 * editing of mail and phone. OnWake() installs hooks through which other code reaches the live
 * instance. The profile hook and the opening of the panel both run ShowALL(), which fills the
 * labels, derives the level from the experience, sweeps the bar and picks the avatar. Edited mail
 * and phone stay in their labels until onUpdateinfo() sends them. MinEXP and MaxEXP are shared
 * with the local level counter at the end, whose methods overwrite them.
 */
#include "home/player_info.h"

#include <span>
#include <utility>

#include "home/level_up_effect.h"
#include "home/main_menu.h"
#include "platform/codec/number_parse.h"
#include "platform/codec/utf8_text.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "ui/home_screen_hooks.h"
#include "ui/hud_message.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// Counted in UTF-16 units, not bytes: "Tuấn" counts as 4 although it takes 6 bytes, and an emoji
// outside the basic plane counts as 2.
constexpr int kMaxNameUnits = 16;
constexpr double kLevelBarSeconds = 1.2;
// Avatar ids are small numbers; a longer digit run is no id.

void SetText(const Handle<Label>& label, std::string text) {
  if (Label* l = label.Get()) l->SetText(std::move(text));
}

template <class T>
void Show(const Handle<T>& widget, bool on) {
  if (T* w = widget.Get()) w->Object().SetActive(on);
}

// Drops just the plain space, so "An Na" becomes "AnNa". Working by byte is fine for UTF-8, where
// that byte is never part of a longer character.
std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// Both tests are false for a third language, so callers that check the two in turn then leave
// their texts as they were.
bool English() { return HudMessage::Language == HudMessage::ENL; }
bool Vietnamese() { return HudMessage::Language == HudMessage::VNL; }

void Alert(const std::string& message) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(message);
}

}  // namespace

// The experience at which level n ends: 5 for level 1, 30 for 2, 90 for 3. The halving is exact,
// because m * m * (m + 1) is always even. Widening first matters: for n = 1000 the product is over
// 5 billion, too much for 32 bits.
std::int64_t PlayerInfo::EXPTuyenTinh(int n) {
  const std::int64_t m = n;
  return 5 * m * m * (m + 1) / 2;
}

// Finds the first level whose end lies above exp, so reaching a limit already gives the next
// level: 4 is level 1, 5 is level 2, 29 still 2 and 30 is level 3. Negative experience gives 0,
// and the search stops at LvMax.
int PlayerInfo::LevelTuyenTinh(std::int64_t exp) {
  if (exp < 0) return 0;
  int n = 1;
  while (n < LvMax && exp >= EXPTuyenTinh(n)) ++n;
  return n;
}

// The namespace must be spelled out: the bare name would find this member and call itself without
// end.
bool PlayerInfo::IsAvatarId(const std::string& avatarId) { return velmora::IsAvatarId(avatarId); }

// The id is checked before it becomes part of an asset path, so text that is no id never reaches
// the lookup.
std::shared_ptr<const TextureAsset> PlayerInfo::PresetPicture(const std::string& avatarId) const {
  if (!IsAvatarId(avatarId)) return nullptr;
  return GetRuntime().Assets().Texture("AvatarPicture/" + avatarId);
}

void PlayerInfo::ShowPresetAvatar(const std::string& avatarId) {
  if (!IsAvatarId(avatarId)) {
    Log::Warning("avatar id is not a number; the picture stays: " + avatarId);
    return;
  }
  auto picture = PresetPicture(avatarId);
  if (TextureView* view = _defaultAvatar.Get()) view->SetTexture(picture);
  if (TextureView* view = AvatarDFinPanel.Get()) view->SetTexture(picture);
}

namespace {

// The texts are taken by value, so they live in the coroutine's own frame while it is suspended.
// The component comes as a handle, because it may be destroyed before the routine ends.
Routine ShowAllSteps(Handle<PlayerInfo> self, std::string id, std::string name, std::string coin, std::string cash,
                     std::string email, std::string phone, std::string exp, bool coinChanged) {
  PlayerInfo* p = self.Get();
  if (p == nullptr) co_return;
  SetText(p->Name_Label, name);
  SetText(p->Coin_Label, coin);
  SetText(p->ID_Label, id);

  // If the experience cannot be parsed the routine ends here: the name, coins and id above are
  // already shown, while the bar, the panel's labels, the avatar and the coin effect are left
  // alone.
  Expected<std::int32_t> parsed = ParseInt32(exp);
  if (!parsed) {
    Log::Warning("profile: the experience is no number: " + exp);
    co_return;
  }
  const std::int32_t e = *parsed;
  const int level = PlayerInfo::LevelTuyenTinh(e);
  if (level >= PlayerInfo::LvMax) {
    SetText(p->EXP_Label, PlayerInfo::MAX);
    if (ProgressBar* bar = p->Levelbar.Get()) bar->SetValue(1);
  } else {
    if (e < 0) {
      p->MinEXP = 0;
      p->MaxEXP = 0;
    } else {
      // For an experience of 12 the level is 2, MinEXP is 5 and MaxEXP is 30. The share is
      // measured from 0 and not from MinEXP: 12 / 30 = 0.4.
      p->MinEXP = static_cast<int>(PlayerInfo::EXPTuyenTinh(level - 1));
      p->MaxEXP = static_cast<int>(PlayerInfo::EXPTuyenTinh(level));
    }
    SetText(p->EXP_Label, std::to_string(level));
    p->PercentEXP = p->MaxEXP > 0 ? static_cast<float>(e) / static_cast<float>(p->MaxEXP) : 0.0f;
    Log::Debug("PERCENT EXP :" + std::to_string(p->PercentEXP));
    // MaxEXP must be set before this call, since each step of the sweep divides by it.
    p->EffectValue(static_cast<float>(e));
  }

  SetText(p->LbId, id);
  SetText(p->LbName, name);
  SetText(p->LbCoin, coin);
  SetText(p->LbCash, cash);
  SetText(p->LbExp, exp);
  SetText(p->LbEmail, email);
  SetText(p->LbPhone, phone);

  if (PlayerInfo::LoginasFacebook) {
    Show(p->ShowAvatar, true);
    Show(p->AvatarFBinPanel, true);
    Show(p->AvatarDFinPanel, false);
    Show(p->_defaultAvatar, false);
    if (!HudMessage::Avatarbyte.empty()) {
      TextureView* header = p->ShowAvatar.Get();
      // The picture is decoded once, by the header's view, and the panel then shares that texture.
      // If decoding fails, the panel and recievedTexture are not touched.
      if (header != nullptr && header->SetTextureFromJpeg(std::span<const std::uint8_t>(HudMessage::Avatarbyte))) {
        p->recievedTexture = header->texture();
        if (TextureView* panel = p->AvatarFBinPanel.Get()) panel->SetTexture(p->recievedTexture);
      }
    }
  } else {
    Show(p->ShowAvatar, false);
    Show(p->AvatarFBinPanel, false);
    Show(p->AvatarDFinPanel, true);
    Show(p->_defaultAvatar, true);
    if (MainMenu::USER_INFO) p->ShowPresetAvatar(MainMenu::USER_INFO->userAvatarId);
  }

  if (!coinChanged) co_return;
  Expected<std::int32_t> coins = ParseInt32(coin);
  if (!coins) {
    Log::Warning("profile: the coins are no number: " + coin);
    co_return;
  }
  // The effect is for a gain only: an amount equal to tempCoin or below it ends the routine.
  if (*coins <= MainMenu::tempCoin) co_return;
  co_await NextFrame();
  // The component may have gone during the frame's wait, so the handle is resolved again and the
  // old pointer is not used.
  p = self.Get();
  MainMenu* home = MainMenu::instance.Get();
  if (p != nullptr && home != nullptr) p->StartRoutine(home->addCoinEffect(), "addCoinEffect");
}

}  // namespace

// The level argument is ignored, because the level is worked out from exp. This is a plain
// function that hands a handle to the coroutine, so the coroutine does not depend on a raw this
// pointer.
Routine PlayerInfo::ShowALL(std::string id, std::string name, std::string coin, std::string cash, std::string email,
                            std::string phone, std::string exp, std::string /*level*/, bool coinChanged) {
  return ShowAllSteps(Handle<PlayerInfo>(this), std::move(id), std::move(name), std::move(coin), std::move(cash),
                      std::move(email), std::move(phone), std::move(exp), coinChanged);
}

// The sweep calls TweenUpdatesfloat() by name with values from 0 up to exp, so that name must stay
// in the table of Methods(). With exp 12 and MaxEXP 30 the bar runs from 0 to 0.4.
void PlayerInfo::EffectValue(float exp) {
  Tweens::Sweep(&Object(), 0, exp, kLevelBarSeconds, "TweenUpdatesfloat");
}

void PlayerInfo::TweenUpdatesfloat(float v) {
  ProgressBar* bar = Levelbar.Get();
  if (bar == nullptr) return;
  // Without a level span (a negative experience) the bar stays empty.
  bar->SetValue(MaxEXP > 0 ? v / static_cast<float>(MaxEXP) : 0.0f);
}

// The panel's active state is set here as well as by the effect, so a panel that the effect skips
// still opens and closes. Without a hub there is no effect and the panel is simply switched.
void PlayerInfo::Effect(bool open, SceneObject* panel) {
  if (panel == nullptr) return;
  if (HudMessage* hub = HudMessage::instance.Get()) {
    // The effect leaves a panel without its "Main" box as it is.
    if (open) panel->SetActive(true);
    StartRoutine(hub->EFFECTPANEL(open, panel));
    if (!open) panel->SetActive(false);
  } else {
    panel->SetActive(open);
  }
}

void PlayerInfo::onOpeninfoPanel() {
  Effect(true, PlayerinfoPanel.Get());
  if (!MainMenu::USER_INFO) return;
  const UserData& u = *MainMenu::USER_INFO;
  // The last argument is false, so opening the panel never starts the coin effect. Without a
  // profile the panel opens with the labels it had.
  StartRoutine(ShowALL(u.userID, u.userName, std::to_string(u.userCoins), u.userCash, u.userEmail, u.userPhone,
                       u.userEXP, u.userLevel, false),
               "ShowALL");
}

void PlayerInfo::onCloseinfoPanel() { Effect(false, PlayerinfoPanel.Get()); }

void PlayerInfo::onClickChangeName() { Effect(true, ChangeNamePanel.Get()); }

void PlayerInfo::onClickCancelChangeName() { Effect(false, ChangeNamePanel.Get()); }

// The length is measured before spaces are removed, so 17 units fail even if some are spaces. A
// missing field counts as empty text and fails too, which is why the caller may use NewName once
// this has returned true.
bool PlayerInfo::CheckKitu() {
  const std::string text = NewName ? NewName->text() : std::string();
  const size_t units = Utf16Length(text);
  Log::Debug("NN : " + text + " :LENGH : " + std::to_string(units));
  if (units > kMaxNameUnits) return false;
  // A name of spaces only would be sent as an empty name.
  if (WithoutSpaces(text).empty()) return false;
  return text != "Name";
}

void PlayerInfo::onClickXacNhanNewName() {
  CheckPass = CheckKitu();
  if (!CheckPass) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE("Sửa tên !! ", "Tên bạn vừa đặt không hợp lệ !!!");
    return;
  }
  if (!MainMenu::USER_INFO) return;
  std::string name = WithoutSpaces(NewName->text());
  Log::Debug("Name Encode : " + name);
  // The reply can arrive after this component is gone, so the callback holds a handle and a copy
  // of the name. Profile and labels change only on success; the message is shown and the panel
  // closed either way.
  Handle<PlayerInfo> self(this);
  StartRoutine(ReqAPI::Instance().Rename(MainMenu::USER_INFO->userID, name,
                                         [self, name](bool success, std::string message, std::string) {
                                           PlayerInfo* p = self.Get();
                                           if (p == nullptr) return;
                                           if (success) {
                                             if (MainMenu::USER_INFO) MainMenu::USER_INFO->userName = name;
                                             SetText(p->Name_Label, name);
                                             SetText(p->LbName, name);
                                           }
                                           Alert(message);
                                           p->Effect(false, p->ChangeNamePanel.Get());
                                         }),
               "Rename");
}

void PlayerInfo::onChangeEmail() {
  Effect(true, PanelInput.Get());
  if (InputField* field = Inputfield.Get()) field->SetText("");
  if (Vietnamese()) {
    SetText(Title, "Thay Email");
    SetText(Content, "Nhập Email của bạn");
  } else if (English()) {
    SetText(Title, "Change Email");
    SetText(Content, "Input your Email");
  }
  // Mail and phone share one input panel, so each opening points the accept button at its own
  // handler. The handler is given by name and has to be listed in Methods().
  if (Button* accept = onAcceptInput.Get()) accept->SetClickTarget(&Object(), "OKmail");
}

void PlayerInfo::onChangePhone() {
  Effect(true, PanelInput.Get());
  if (InputField* field = Inputfield.Get()) field->SetText("");
  if (Vietnamese()) {
    SetText(Title, "Thay Số Điện Thoại");
    SetText(Content, "Nhập số điện thoại của bạn");
  } else if (English()) {
    SetText(Title, "Change Phone Number");
    SetText(Content, "Input your phone numbers ");
  }
  Log::Debug("MOA : " + HudMessage::Language);
  if (Button* accept = onAcceptInput.Get()) accept->SetClickTarget(&Object(), "OKPhone");
}

// Nothing is sent here: the label holds the new text until onUpdateinfo() reads it back.
// CancelInput() just closes the panel, so it serves for accepting too.
void PlayerInfo::OKmail() {
  SetText(LbEmail, Inputfield ? Inputfield->text() : std::string());
  CancelInput();
}

void PlayerInfo::OKPhone() {
  SetText(LbPhone, Inputfield ? Inputfield->text() : std::string());
  CancelInput();
}

void PlayerInfo::CancelInput() { Effect(false, PanelInput.Get()); }

void PlayerInfo::onUpdateinfo() {
  const std::string email = LbEmail ? LbEmail->text() : std::string();
  const std::string phone = LbPhone ? LbPhone->text() : std::string();
  // Both values are needed for a request; if either is empty, or there is no profile, nothing is
  // sent and the panel still closes.
  if (!email.empty() && !phone.empty() && MainMenu::USER_INFO) {
    // The reply's alert needs no profile: it still shows after the panel has closed.
    StartRoutine(ReqAPI::Instance().UpdateInfo(MainMenu::USER_INFO->userID, email, phone,
                                               [](bool, std::string message) { Alert(message); }),
                 "UpdateInfo");
  }
  onCloseinfoPanel();
}

// The stored texture is replaced only after a successful reply whose picture could be decoded; in
// other cases it stays as it was.
void PlayerInfo::GetAvatarCallBack(const SocialGraphResult& result) {
  if (result.outcome != SocialOutcome::Ok || !result.picture) return;
  TextureView* header = ShowAvatar.Get();
  if (header != nullptr && header->SetTextureFromJpeg(std::span<const std::uint8_t>(result.picture->bytes))) {
    recievedTexture = header->texture();
  }
}

// The table is built once, on the first call, and shared by all instances. Tweens and buttons look
// handlers up by these strings, so a renamed method needs its entry and its callers' strings
// changed together.
const MethodTable* PlayerInfo::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("TweenUpdatesfloat", &PlayerInfo::TweenUpdatesfloat)
                                       .Add("onOpeninfoPanel", &PlayerInfo::onOpeninfoPanel)
                                       .Add("onCloseinfoPanel", &PlayerInfo::onCloseinfoPanel)
                                       .Add("onClickChangeName", &PlayerInfo::onClickChangeName)
                                       .Add("onClickChangeNameOkay", &PlayerInfo::onClickChangeNameOkay)
                                       .Add("onClickCancelChangeName", &PlayerInfo::onClickCancelChangeName)
                                       .Add("onClickXacNhanNewName", &PlayerInfo::onClickXacNhanNewName)
                                       .Add("onChangeEmail", &PlayerInfo::onChangeEmail)
                                       .Add("onChangePhone", &PlayerInfo::onChangePhone)
                                       .Add("OKmail", &PlayerInfo::OKmail)
                                       .Add("OKPhone", &PlayerInfo::OKPhone)
                                       .Add("CancelInput", &PlayerInfo::CancelInput)
                                       .Add("onUpdateinfo", &PlayerInfo::onUpdateinfo);
  return &table;
}

void PlayerInfo::OnWake() {
  // The hooks capture nothing and look instance up on each call. They therefore follow the newest
  // component to wake, and do nothing once it is gone.
  instance = Handle<PlayerInfo>(this);
  HomeScreenHooks::showCoinText = [](const std::string& text) {
    PlayerInfo* profile = instance.Get();
    if (Label* label = profile ? profile->Coin_Label.Get() : nullptr) label->SetText(text);
  };
  HomeScreenHooks::showProfile = [](const UserData& me, bool withLevel, bool effect) {
    PlayerInfo* profile = instance.Get();
    if (profile == nullptr) return;
    profile->StartRoutine(profile->ShowALL(me.userID, me.userName, std::to_string(me.userCoins), me.userCash,
                                           me.userEmail, me.userPhone, me.userEXP,
                                           withLevel ? me.userLevel : std::string(), effect),
                          "ShowALL");
  };
}

// --- Copies of the local level counter ----------------------------------------------------

void PlayerInfo::GetMaxEXP() { MaxEXP = StartEXP * static_cast<int>(EXPTuyenTinh(Level_int + 1)); }
// Here a level spans from EXPTuyenTinh(Level_int) to EXPTuyenTinh(Level_int + 1), both scaled by
// StartEXP; ShowALL() sets the same two fields without that factor.
void PlayerInfo::GetMinEXP() { MinEXP = StartEXP * static_cast<int>(EXPTuyenTinh(Level_int)); }

// One gain starts at most one LevelUP(). At the maximum level nothing is added, but the value is
// still written, with its fraction cut off.
void PlayerInfo::EXPUP(int a) {
  if (!MaxedLevel) {
    CurrentEXP += static_cast<float>(ExperienceGain(Level_int, a));
    if (CurrentEXP >= static_cast<float>(MaxEXP)) StartRoutine(LevelUP(), "LevelUP");
  }
  Preferences().WriteInt(LevelUpEffect::kExpPreference, static_cast<int>(CurrentEXP));
}

Routine PlayerInfo::LevelUP() {
  Level_int += 1;
  // On reaching LvMax the limits of the level before are kept, as no further level follows.
  if (Level_int >= LvMax) co_return;
  GetMaxEXP();
  GetMinEXP();
  Log::Debug("Show LVUP");
  co_await Seconds(4);
}

// Once MaxedLevel is set, EXPUP() adds no more experience. The flag is set only when the level
// equals LvMax exactly.
void PlayerInfo::CheckMaxedLv() {
  if (Level_int != LvMax) return;
  MaxedLevel = true;
  ShowMaxedLevel();
}

void PlayerInfo::ShowMaxedLevel() {
  if (ProgressBar* bar = Levelbar.Get()) bar->SetValue(1);
}

Routine PlayerInfo::ShowValueLevel(int level, float delay) { return ShowCounterLevel(Levelbar, {}, level, delay); }

}  // namespace velmora
