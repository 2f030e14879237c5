/*
 * Runs the interface shared by the game's screens: popups, alert strip, loading overlay, result
 * panel, invitations, music and timed rewards. OnWake claims the single instance and sets the web
 * hooks; OnStart then restores saved values and makes the object persistent. Panels open and close
 * through one scale-and-fade routine. The big popup stores an object and a method name for its OK
 * button and sends that message on a click, so a hub method bound to it needs an entry in Methods.
 * Routines that wait hold handles and look their object up again afterwards.
 */
#include "ui/hud_message.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "ui/home_screen_hooks.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_source.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/widget.h"
#include "ui/display_size.h"
#include "ui/online_time_count.h"
#include "ui/utility.h"
#include "ui/zq_ads_controller.h"
#include "web/account_state.h"
#include "web/req_api.h"
#include "web/signing_digest.h"
#include "web/web_service_hooks.h"

namespace velmora {
namespace {

// The music and the countdown are started under these names, so that a later call can stop the
// running one without keeping its id.
constexpr std::string_view kMusicRoutine = "OpenMusic";
constexpr std::string_view kTaiXiuRoutine = "TaiXiuCountdown";

// The panel effect: the box scales up from half size while its opacity rises a tenth
// per step.
constexpr Vec3 kEffectScaleFrom{0.5f, 0.5f, 0.5f};
// The two parts run side by side: the fade needs ten waits of 0.01 s, stretched to whole frames,
// while the box goes on growing for 0.3 s.
constexpr double kEffectScaleSeconds = 0.3;
constexpr double kFadeStepSeconds = 0.01;
constexpr float kFadeStep = 0.1f;

// A clip that is not set plays nothing, so callers pass their optional sounds unchecked.
void PlayOnce(const std::optional<ClipAsset>& clip) {
  if (clip) Audio::PlayAt(*clip, Vec3{});
}

// A handle that is unset or whose object has gone is skipped, which lets the callers below switch
// optional parts without testing each one.
void SetActive(const Handle<SceneObject>& object, bool active) {
  if (SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

// Sizes the sprite on `object` to `times` the screen.
void CoverScreen(SceneObject* object, int times) {
  // Accepts null so that the result of FindChild can be passed straight in. With times 2, a 1000 x
  // 600 screen gives a 2000 x 1200 sprite.
  if (object == nullptr) return;
  if (Sprite* sprite = object->GetComponent<Sprite>()) {
    ScreenSize screen = DisplaySize::Current();
    sprite->SetSize(screen.width * times, screen.height * times);
  }
}

// One fade step, clamped to 0..1 and put back on the tenth it is meant to reach, so
// that ten steps of a float 0.1 open or close exactly.
float StepOpacity(float opacity, float step) {
  // A sum such as 0.70000005 is put back to 0.7, and the last step lands on exactly 1 or 0, where
  // the fade loop ends. An opacity that started off the tenths keeps its offset: 0.55 goes to
  // 0.65.
  float next = std::clamp(opacity + step, 0.f, 1.f);
  float tenth = std::round(next * 10) / 10;
  return std::fabs(next - tenth) < 1e-4f ? tenth : next;
}

// The parameters are taken by value because the routine outlives the call that made it; a
// reference could point to something gone by the next resume.
Routine PanelEffect(bool isOpen, Handle<SceneObject> target, std::optional<ClipAsset> sound) {
  SceneObject* panel = target.Get();
  if (panel == nullptr) co_return;
  // The effect works on the child named "Main". Without it the routine ends here: the panel is
  // neither shown nor hidden, and no sound plays.
  SceneObject* main = panel->FindChild("Main");
  if (main == nullptr) co_return;

  Panel* fade = main->GetComponent<Panel>();
  if (fade == nullptr) {
    fade = main->AddComponent<Panel>();
    // An opacity panel of depth 0 would put the box's buttons under the backdrop of the
    // panel it sits in: it keeps that panel's place in the hit order.
    if (Panel* above = panel->GetComponentInParent<Panel>()) fade->SetDepth(above->depth());
  }
  ScaleTrack* zoom = main->GetComponent<ScaleTrack>();
  if (zoom == nullptr) zoom = main->AddComponent<ScaleTrack>();

  if (isOpen) {
    panel->SetActive(true);
    // Set back to 0 on every open, as an earlier one left it at 1 and the loop below would then
    // have nothing to do.
    fade->SetOpacity(0);
    zoom->SetFrom(kEffectScaleFrom);
    zoom->SetTo(Vec3::One());
    zoom->SetDuration(kEffectScaleSeconds);
    zoom->Rewind();
    zoom->RunForward();
  } else {
    fade->SetOpacity(1);
    // No ends or duration are set on this side; the track runs back with whatever it was last
    // given, which after an open is full size to half size.
    zoom->RunBackward();
    panel->SetActive(false);
  }
  PlayOnce(sound);

  // Closing fades the already hidden box, as opening would if it were shown again.
  Handle<Panel> opacity(fade);
  for (Panel* p = opacity.Get(); p != nullptr && (isOpen ? p->opacity() < 1 : p->opacity() > 0);
       p = opacity.Get()) {
    co_await Seconds(kFadeStepSeconds);
    // The box may be destroyed during the wait, so it is looked up again before its opacity is
    // touched.
    if ((p = opacity.Get()) == nullptr) break;
    p->SetOpacity(StepOpacity(p->opacity(), isOpen ? kFadeStep : -kFadeStep));
  }
}

// "dd-MM-yyyy hh:mm:ss" of local time, hh on the twelve-hour clock.
std::string LocalTimeLine() {
  using namespace std::chrono;
  // Cut to whole seconds first, so that the time left after taking off the day splits into hours,
  // minutes and seconds without a fraction.
  const auto now = floor<seconds>(Time::NowLocal());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss clock{now - day};
  // Hours 0 and 12 both give 0 here and are shown as 12, while 13 gives 1. The line has no morning
  // or afternoon mark.
  int hour = static_cast<int>(clock.hours().count()) % 12;
  if (hour == 0) hour = 12;
  return fmt::format("{:02}-{:02}-{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.day()),
                     static_cast<unsigned>(date.month()), static_cast<int>(date.year()), hour,
                     clock.minutes().count(), clock.seconds().count());
}

}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------

void HudMessage::OnWake() {
  Log::Debug(LocalTimeLine());
  // Comes before the claim, so a second hub that is not kept still switches off its own players.
  CLOSE_MUSIC();
  // The login scene loaded again brings a second hub: the first one stays with its state.
  if (!GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) return;
  // The hooks look the hub up when they are called and capture nothing, so they can stay set after
  // it has gone. Only the hub that won the claim gets this far.
  WebServiceHooks::showRefusal = [](const std::string& title, const std::string& message) {
    HudMessage* hub = instance.Get();
    if (hub == nullptr) return;
    // OK is bound to a quit method that nothing defines, so it only closes the popup.
    SceneObject* root = hub->GetRuntime().FindObject("UI Root (3D)");
    hub->CALLBIGMESSAGE(false, title, message, root, "QuitGame");
  };
  WebServiceHooks::platform = [] { return instance ? instance->Platform : std::string(); };
  WebServiceHooks::gameVersion = [] { return instance ? instance->GameVersion : std::string(); };

  // With nothing saved the music counts as on; any stored value other than 1 means off.
  isHasMusic = Preferences().ReadInt("OPENMUSIC", 1) == 1;
  SetActive(Music, isHasMusic);
  CreateLanguage();
  SetActive(SmallPOPUP, false);
  SetActive(BigPopup, false);
  SetActive(Alertz, false);
  // Only the value 1 lets invitations through, see JOINROOMREQUEST; it is also the default when
  // nothing is saved.
  CAN_RECIEVE_INVITE = Preferences().ReadInt("INVITE", 1);
  IS_SHOW_NOTICE = false;
  SetActive(MiniGameButton, false);
}

void HudMessage::OnStart() {
  OpenWithEffect(FBMANAGER.Get());
  CLOSE_MUSIC();
  CURRENTSCENE = LOGIN;
  MailCount = Preferences().ReadInt("MailCount", 0);
  ThongbaoCount = Preferences().ReadInt("Thongbao", 0);
  Language = Preferences().ReadText("Language", VNL);
  // Guards the one-time part, so a start that finds Created already set does not put the minute
  // count back to 1.
  if (!Created) {
    GetRuntime().MarkPersistent(&Object());
    Created = true;
    Log::Debug("DDOL");
    MinutesCount = 1;
  }
  ENABLE_LOADING(false);
}

// --- Popups, alert and overlay ----------------------------------------------------------------

void HudMessage::EnableLoadingIfAny(bool open) {
  // For callers that cannot know whether a hub exists; without one the request is dropped.
  if (HudMessage* hub = instance.Get()) hub->ENABLE_LOADING(open);
}

void HudMessage::ENABLE_LOADING(bool open) {
  SceneObject* overlay = LOADING.Get();
  if (overlay == nullptr) return;
  overlay->SetActive(open);
  // The backdrop is sized at every opening and not once, so it follows the screen size of that
  // moment.
  if (open) CoverScreen(overlay->FindChild("Black"), 2);
}

void HudMessage::OnCloseLoading() { ENABLE_LOADING(false); }

void HudMessage::CALLALERT(const std::string& message) {
  SceneObject* strip = Alertz.Get();
  if (strip == nullptr) return;
  strip->SetActive(true);
  SetText(messageAlert, message);
  // Restarting the tracks also restarts the hide that the opacity track's end calls.
  for (TweenTrack* track : strip->GetComponents<TweenTrack>()) {
    // Only opacity and position tracks are restarted; a track of another kind on the strip is left
    // as it is.
    if (dynamic_cast<OpacityTrack*>(track) == nullptr && dynamic_cast<PositionTrack*>(track) == nullptr) continue;
    track->Rewind();
    track->RunForward();
  }
}

void HudMessage::CloseAlert() { SetActive(Alertz, false); }

void HudMessage::ShowPopup(SceneObject* popup, SceneObject* main) {
  if (popup == nullptr) return;
  // Activated here as well as in the effect, so a popup without a "Main" child still appears, only
  // without the animation.
  popup->SetActive(true);
  OpenWithEffect(popup);
  if (main != nullptr) main->SetLocalPosition(Vec3{});
  CoverScreen(popup->FindChild("BG"), 2);
}

void HudMessage::CALLSMALLMESSAGE(const std::string& title, const std::string& content) {
  ShowPopup(SmallPOPUP.Get(), MainSmall.Get());
  SetText(Title, title);
  SetText(Content, content);
}

void HudMessage::onClickOKMessage() { CloseWithEffect(SmallPOPUP.Get()); }

void HudMessage::CALLBIGMESSAGE(bool isShowClose, const std::string& title, const std::string& content,
                                SceneObject* target, const std::string& functionName) {
  // There is one big popup, so a call made while it is open replaces its texts, its close button
  // and its OK target.
  ShowPopup(BigPopup.Get(), MainBig.Get());
  SetActive(BtnCloseBig, isShowClose);
  SetText(BTitle, title);
  SetText(BContent, content);
  FunctionName = CallTarget{Handle<SceneObject>(target), functionName};
  // Whatever invitation was on show has been replaced.
  invitation_.reset();
}

void HudMessage::onClickOKBigMessage() {
  // Copied before anything else, because the method it calls may open the popup again and
  // overwrite FunctionName.
  const CallTarget binding = FunctionName;
  // Closed first: the OK method may open the popup again with new texts.
  onClickCancelBigMessage();
  // A target destroyed since the popup opened gets nothing, as one without the method.
  SceneObject* target = binding.object.Get();
  if (target == nullptr || target->IsDestroying()) return;
  GetRuntime().SendMessage(target, binding.method);
}

void HudMessage::onClickCancelBigMessage() { CloseWithEffect(BigPopup.Get()); }

// --- Panel effect and result -------------------------------------------------------------------

Routine HudMessage::EFFECTPANEL(bool isOpen, SceneObject* panel) {
  // The clip is chosen and copied now, so changing the hub's clips later does not affect an effect
  // already made.
  return PanelEffect(isOpen, Handle<SceneObject>(panel), isOpen ? swipeclip1 : swipeclip2);
}

void HudMessage::OpenWithEffect(SceneObject* panel) {
  // Started on the hub and not on the panel, because closing deactivates the panel before the fade
  // has run.
  if (panel != nullptr) StartRoutine(EFFECTPANEL(true, panel));
}

void HudMessage::CloseWithEffect(SceneObject* panel) {
  if (panel != nullptr) StartRoutine(EFFECTPANEL(false, panel));
}

Routine HudMessage::CALL_RESULT(bool isWin, const std::string& title, const std::string& content) {
  // The texts arrive by reference but are copied into ResultTimeline's own parameters, so the
  // caller's strings may go before the routine starts.
  return ResultTimeline(Handle<HudMessage>(this), isWin, title, content);
}

Routine HudMessage::ResultTimeline(Handle<HudMessage> hub, bool isWin, std::string title, std::string content) {
  HudMessage* h = hub.Get();
  if (h == nullptr) co_return;
  // Each result takes the next number. An older timeline still waiting finds a different number on
  // the hub and ends, so it neither plays fireworks over the new result nor closes its panel.
  const uint64_t show = ++h->resultShows_;
  if (SceneObject* panel = h->PanelResult.Get()) {
    panel->SetActive(true);
    h->OpenWithEffect(panel);
  }
  if (Sprite* bg = h->BgResult.Get()) CoverScreen(&bg->Object(), 1);
  SetText(h->Rs_Title, title);
  SetText(h->Rs_Content, content);
  PlayOnce(isWin ? h->clipWin : h->clipLose);
  SetActive(h->pfWin, isWin);
  SetActive(h->pfLose, !isWin);

  // Once a newer result is on show this timeline has nothing left to play or hide.
  auto current = [&hub, show]() -> HudMessage* {
    HudMessage* now = hub.Get();
    return now != nullptr && now->resultShows_ == show ? now : nullptr;
  };
  // A win stays for 3 x 1.5 + 1 = 5.5 s, with a firework sound at 1.5, 3 and 4.5 s; a loss stays
  // for 4 s.
  if (isWin) {
    for (int firework = 0; firework < 3; ++firework) {
      co_await Seconds(1.5);
      HudMessage* now = current();
      if (now == nullptr) co_return;
      PlayOnce(now->clipFirework);
    }
    co_await Seconds(1);
  } else {
    co_await Seconds(3);
    co_await Seconds(1);
  }
  if (HudMessage* now = current()) now->onCloseResultPanel();
}

void HudMessage::onCloseResultPanel() { SetActive(PanelResult, false); }

// --- Invitations ---------------------------------------------------------------------------

void HudMessage::JOINROOMREQUEST(const std::string& name, int gameKind, int roomId, int64_t money) {
  SceneObject* popup = BigPopup.Get();
  // An invitation never replaces a message on show; it is dropped and not queued. The same goes
  // for players who have invitations switched off.
  if (popup != nullptr && popup->ActiveSelf()) return;
  if (CAN_RECIEVE_INVITE != 1) return;
  std::string text = "Người chơi [25FF08]" + name + "[-] đã mời bạn vào chơi " + Utility::ConvertGameKind(gameKind) +
                     "\n Phòng [FF2C08]" + std::to_string(roomId) + "[-] với mức cược [FF2C08]" +
                     std::to_string(money) + "[-]";
  CALLBIGMESSAGE(true, "Mời vào phòng !!", text, &Object(), "OnOkInvite");
  // Must follow CALLBIGMESSAGE, which clears the stored invitation; set before it, OK would find
  // nothing to accept.
  invitation_ = Invitation{gameKind, roomId};
}

void HudMessage::OnOkInvite() {
  onClickCancelBigMessage();
  if (!invitation_) {
    Log::Warning("OnOkInvite: no invitation on show, nothing sent");
    return;
  }
  // Taken out and cleared before the hook runs, so a second OK sends nothing, and an invitation
  // that arrives during the join is not wiped.
  const Invitation accepted = *invitation_;
  invitation_.reset();
  if (upper.joinInvitedRoom) upper.joinInvitedRoom(accepted.gameKind, accepted.roomId);
}

// A kind without a case, such as 11, gives an empty name, so callers have to expect one.
std::string HudMessage::ConvertToSceneName(int gameKind) {
  switch (gameKind) {
    case 3: return TIENLENMIENNAM;
    case 4: return PHOM;
    case 5: return MAUBINH;
    case 6: return XITO;
    case 7: return TAIXIU;
    case 8: return CATTE;
    case 9: return BAICAO;
    case 10: return XIDACH;
    case 12: return XIPE;
    default: return "";
  }
}

// --- Music ---------------------------------------------------------------------------------

void HudMessage::RANDOM_MUSIC() {
  if (GameMusic.empty()) return;
  // The clip just played is not left out of the draw, so the same one may come up twice in a row.
  const int index = Random::Range(0, static_cast<int>(GameMusic.size()));
  // One rotation at a time: two would cut each other's clips short.
  StopRoutine(kMusicRoutine);
  StartRoutine(OpenMusic(Handle<HudMessage>(this), index), std::string(kMusicRoutine));
}

void HudMessage::CLOSE_MUSIC() {
  for (const Handle<SoundSource>& player : GameMusic) {
    if (SoundSource* source = player.Get()) source->Object().SetActive(false);
  }
  // The waiting rotation has to be stopped too, or it would switch on another player when its wait
  // ends.
  StopRoutine(kMusicRoutine);
}

Routine HudMessage::OpenMusic(Handle<HudMessage> hub, int index) {
  // An index of -1 means play nothing. Other indexes outside the list are refused below, as the
  // list is read when the routine runs and not when it was made.
  if (index == -1) co_return;
  HudMessage* h = hub.Get();
  if (h == nullptr || index < 0 || index >= static_cast<int>(h->GameMusic.size())) co_return;
  // All players go off before the chosen one goes on, which keeps a single clip playing and
  // restarts a player that was already active.
  for (const Handle<SoundSource>& other : h->GameMusic) {
    if (SoundSource* source = other.Get()) source->Object().SetActive(false);
  }
  const Handle<SoundSource> player = h->GameMusic[static_cast<size_t>(index)];
  // Stays 0 if the player has gone or has no clip, and then the next draw follows without a clip's
  // length of waiting.
  double length = 0;
  if (SoundSource* source = player.Get()) {
    source->Object().SetActive(true);
    if (source->clip()) length = source->clip()->length;
  }
  // The clip plays on real time, so the next one is picked when it has really ended.
  co_await RealSeconds(length);
  if ((h = hub.Get()) == nullptr) co_return;
  // Read before RANDOM_MUSIC, since the next rotation switches the players off. That call also
  // stops the routine under this one's name and starts its successor under the same name.
  const double position = player ? player->Position() : 0;
  h->RANDOM_MUSIC();
  Log::Debug(fmt::format("Play {}", position));
}

// --- Lobby panels and decoration --------------------------------------------------------------

void HudMessage::TAIXIU_START(int time) {
  if (upper.taiXiuStart) upper.taiXiuStart(*this, time);
  // A new start replaces the running countdown; two together would send ticks from two different
  // counts to the same panel.
  StopRoutine(kTaiXiuRoutine);
  StartRoutine(TaiXiuCountdown(Handle<HudMessage>(this), time), std::string(kTaiXiuRoutine));
}

Routine HudMessage::TaiXiuCountdown(Handle<HudMessage> hub, int time) {
  // Each tick is due a whole number of seconds after the start, so the count keeps true
  // time however long the frames are.
  const double started = Time::GameTime();
  int64_t left = time;
  for (int tick = 1;; ++tick) {
    // Waits for what is left until the due time. Started at 10 s, tick 3 is due at 13 s, so a tick
    // handled late at 12.03 s is followed by a wait of 0.97 s.
    co_await Seconds(started + tick - Time::GameTime());
    HudMessage* h = hub.Get();
    if (h == nullptr) co_return;
    // The count does not stop at 0 but runs on below it until it is replaced or its host goes.
    // Counting in 64 bits and holding at INT_MIN keeps the cast to int in range.
    left = std::max<int64_t>(left - 1, INT_MIN);
    if (upper.taiXiuTick) upper.taiXiuTick(*h, static_cast<int>(left));
  }
}

void HudMessage::OpenWheel() {
  if (SceneObject* wheel = upper.wheelPanel ? upper.wheelPanel(*this) : nullptr) OpenWithEffect(wheel);
  // Keeps the coins as they stand when the wheel opens, even if no wheel panel was found.
  if (AccountState::USER_INFO) AccountState::tempCoin = AccountState::USER_INFO->userCoins;
}

void HudMessage::CloseWheel() {
  if (SceneObject* wheel = upper.wheelPanel ? upper.wheelPanel(*this) : nullptr) CloseWithEffect(wheel);
  // The profile is refreshed only on the main menu and with a player signed in, here with the
  // level and the effect included.
  if (CURRENTSCENE == MAINMENU && AccountState::USER_INFO) {
    if (HomeScreenHooks::showProfile) HomeScreenHooks::showProfile(*AccountState::USER_INFO, true, true);
  }
  ZQAdsController::ZQshowInterstitial();
}

void HudMessage::OpenMuaPanel() {
  if (SceneObject* buy = upper.wheelBuyPanel ? upper.wheelBuyPanel(*this) : nullptr) OpenWithEffect(buy);
}

void HudMessage::QuaysoCompeleted() {
  // The reward hook is handed the record's coins and spins as they are now, so the record has to
  // be updated before this is called.
  if (!upper.wheelReward || !AccountState::USER_INFO) return;
  upper.wheelReward(*this, AccountState::USER_INFO->userCoins, AccountState::USER_INFO->userSpinLeft);
}

void HudMessage::OnCloseSlot() {
  SetActive(SlotPanel, false);
  ZQAdsController::ZQshowInterstitial();
}

void HudMessage::ENABLE_SPRITE(bool on) { SetActive(FIRESPRITE, on); }

// --- Calls by name -----------------------------------------------------------------------------

const MethodTable* HudMessage::Methods() const {
  // Built once, on the first call, on top of the component's own table. Timers and popup buttons
  // find methods by these strings, so renaming a method means changing its entry and each place
  // that calls it by name.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ENABLE_LOADING", &HudMessage::ENABLE_LOADING)
                                       .Add("OnCloseLoading", &HudMessage::OnCloseLoading)
                                       .Add("CALLALERT", &HudMessage::CALLALERT)
                                       .Add("CloseAlert", &HudMessage::CloseAlert)
                                       .Add("onClickOKMessage", &HudMessage::onClickOKMessage)
                                       .Add("onClickOKBigMessage", &HudMessage::onClickOKBigMessage)
                                       .Add("onClickCancelBigMessage", &HudMessage::onClickCancelBigMessage)
                                       .Add("onCloseResultPanel", &HudMessage::onCloseResultPanel)
                                       .Add("OnOkInvite", &HudMessage::OnOkInvite)
                                       .Add("RANDOM_MUSIC", &HudMessage::RANDOM_MUSIC)
                                       .Add("CLOSE_MUSIC", &HudMessage::CLOSE_MUSIC)
                                       .Add("TAIXIU_START", &HudMessage::TAIXIU_START)
                                       .Add("OpenWheel", &HudMessage::OpenWheel)
                                       .Add("CloseWheel", &HudMessage::CloseWheel)
                                       .Add("OpenMuaPanel", &HudMessage::OpenMuaPanel)
                                       .Add("QuaysoCompeleted", &HudMessage::QuaysoCompeleted)
                                       .Add("OnCloseSlot", &HudMessage::OnCloseSlot)
                                       .Add("ENABLE_SPRITE", &HudMessage::ENABLE_SPRITE)
                                       .Add("StartToCountTime", &HudMessage::StartToCountTime)
                                       .Add("LocalCount", &HudMessage::LocalCount)
                                       .Add("QUA5P", &HudMessage::QUA5P)
                                       .Add("QUA30P", &HudMessage::QUA30P)
                                       .Add("QUA60P", &HudMessage::QUA60P)
                                       .Add("QUA120P", &HudMessage::QUA120P)
                                       .Add("onCloseOnlineReward", &HudMessage::onCloseOnlineReward);
  return &table;
}

// --- Online-time rewards ----------------------------------------------------------------

void HudMessage::StartToCountTime() {
  // The repeating count never ends once armed: it marks a running set.
  if (IsCallPending("LocalCount")) {
    // A second call leaves the running timers alone; arming them again would restart the waits for
    // the rewards.
    Log::Debug("online-time timers already running");
    return;
  }
  // Counts first after 1 s and then once a minute.
  CallRepeating("LocalCount", 1, 60);
  // The four rewards fall due 5, 30, 60 and 120 minutes after this call, each once, and they do
  // not depend on MinutesCount.
  CallLater("QUA5P", 300);
  CallLater("QUA30P", 1800);
  CallLater("QUA60P", 3600);
  CallLater("QUA120P", 7200);
}

void HudMessage::LocalCount() {
  ++MinutesCount;
  // The panel gets the share of 120 minutes, so 30 gives 0.25; the cast prevents a whole-number
  // division that would give 0 until 120. Nothing here holds it at 1 after that.
  if (OnlineTimeCount* panel = TimeCounting.Get()) panel->Showpercent(static_cast<float>(MinutesCount) / 120);
}

// Each timer passes its own minutes as text, the form in which the request takes them.
void HudMessage::QUA5P() { ClaimOnlineReward("5"); }
void HudMessage::QUA30P() { ClaimOnlineReward("30"); }
void HudMessage::QUA60P() { ClaimOnlineReward("60"); }
void HudMessage::QUA120P() { ClaimOnlineReward("120"); }

void HudMessage::ClaimOnlineReward(const std::string& minutes) {
  // Checked when the timer fires, not when it was armed, so the claim goes to whoever is signed in
  // at that moment and is lost if nobody is.
  if (!AccountState::USER_INFO) {
    Log::Warning("online reward " + minutes + ": no player signed in, nothing claimed");
    return;
  }
  // Made before the request and captured by copy, because the answer comes after this method has
  // returned and its argument may be gone.
  std::string line = "Qua " + minutes + "p";
  StartRoutine(ReqAPI::Instance().OnlineReward(AccountState::USER_INFO->userID, minutes,
                                                [line](bool success, const std::string&) {
                                                  if (success) Log::Info(line);
                                                }));
}

void HudMessage::onCloseOnlineReward() {
  // Only hides the panel; the timers and the minute count go on.
  if (OnlineTimeCount* panel = TimeCounting.Get()) panel->Object().SetActive(false);
}

// --- Digest --------------------------------------------------------------------------------

std::string HudMessage::XuLiMd5Key(std::string_view text) { return GetMd5Hash(text); }

// Both digest methods end in SigningDigest, so the algorithm is decided there, and a change to it
// reaches their callers too.
std::string HudMessage::GetMd5Hash(std::string_view input) { return SigningDigest(input); }

}  // namespace velmora
