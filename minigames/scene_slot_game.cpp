/*
 * Runs the slot screen by passing button presses to the machine held in Slot and copying its
 * numbers into the labels. A started spin locks the buttons and raises the loading overlay in
 * OnButtonSpin. OnSpinEnd then sends the result to the web service, and OnReportAnswer or
 * ReportUnanswered takes the overlay down. The buttons wait for OnSplashEnd instead, which unlocks
 * them when no free spin is left. reports_ numbers the reports and pending_ holds the one still
 * waiting, so an old request that ends cannot finish a newer one.
 */
#include "minigames/scene_slot_game.h"

#include <fmt/format.h>

#include "cashier/request_watch.h"
#include "minigames/rv_audio_manager.h"
#include "minigames/rv_format.h"
#include "minigames/rv_setting.h"
#include "minigames/show_history.h"
#include "minigames/slot_game.h"
#include "minigames/ui_double_game.h"
#include "minigames/uisg_message.h"
#include "minigames/uisg_option.h"
#include "minigames/uisg_pay_table.h"
#include "minigames/uisg_shop.h"
#include "minigames/uisg_splash.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/label.h"
#include "session/room_requests.h"
#include "ui/home_screen_hooks.h"
#include "ui/hud_message.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora::RV {

namespace {

constexpr double kGoldMax = 10000000000.0;

// Does nothing when the handle gives no label, so callers need not check which labels the scene
// has.
void SetText(const Handle<canvas::Text>& label, std::string text) {
  if (canvas::Text* t = label.Get()) t->SetContent(std::move(text));
}

// A count of 3 and a total of 10 give "Free Spin 3 of 10".
std::string FreeSpinText(const GameResult& r) {
  return fmt::format("Free Spin {} of {}", r.FreeSpinCount, r.FreeSpinTotalCount);
}

}  // namespace

void SceneSlotGame::OnWake() {
  instance = this;
  SetCurrent(*this, *this);
}

void SceneSlotGame::OnDisabled() {
  // Closing the screen ends its report's request: the overlay goes with it.
  if (pending_ == 0) return;
  // With pending_ at 0, ReportUnanswered returns at its first check, so a request that ends after
  // the screen closed shows no error message.
  pending_ = 0;
  CancelCall("OnReportTimeout");
  HudMessage::EnableLoadingIfAny(false);
}

void SceneSlotGame::OnDestroyed() {
  // Another screen may have registered itself since; only the one still registered clears the
  // handle.
  if (instance.Get() == this) instance = nullptr;
}

void SceneSlotGame::OnStart() {
  RVSetting::Gold.AddUIText(textGold.Get());
  // Win is static and outlives a screen, so a fresh counter replaces the old one. Its label is
  // added afterwards because the assignment replaces the whole counter.
  Win = RVNumber(RVNumber::IncType::VALUE, "#,##0.00", 0, kGoldMax, 0);
  Win.AddUIText(textTotalWin.Get());
  SlotGame* slot = Slot.Get();
  // The machine plays from its own float copy of the gold, so that copy is loaded here from the
  // setting.
  if (slot != nullptr) slot->Gold = static_cast<float>(RVSetting::Gold.Target());
  Win.ChangeTo(0);
  UpdateUI();
  ShowDouble(false);
  SetText(textInfo, "");
  if (slot != nullptr) slot->LineSet(slot->Line);
}

void SceneSlotGame::OnFrame() {
  Win.Step(Time::Delta());
  SlotGame* slot = Slot.Get();
  if (slot == nullptr) return;
  const canvas::Toggle* autoSpin = toggleAutoSpin.Get();
  // Auto spin and free spins both start from here without a press, as soon as Spinable() allows.
  // Free spins depend on it, since the spin button stays locked while they run.
  if (((autoSpin != nullptr && autoSpin->Value()) || slot->gameResult.InFreeSpin()) && slot->Spinable()) {
    OnButtonSpin();
  }
}

// Called by the button and by OnFrame. Both refusals return before the buttons are locked and the
// overlay is raised, because those are undone only by the later events of a spin that did start.
void SceneSlotGame::OnButtonSpin() {
  SoundPlay(0);
  SlotGame* slot = Slot.Get();
  if (slot == nullptr) return;
  switch (slot->Spin()) {
    case SlotReturnCode::NoGold:
      UISGMessage::Show("Error", "Not enough gold.", MsgType::Ok, nullptr);
      return;
    case SlotReturnCode::InSpin:
      UISGMessage::Show("Error", "Slot is in spin now.", MsgType::Ok, nullptr);
      return;
    case SlotReturnCode::Success:
      break;
  }
  ButtonEnable(false);
  HudMessage::EnableLoadingIfAny(true);
  ShowDouble(false);
  UpdateUI();
  // The machine's own count is the source: it is read after Spin(), then shown and saved.
  RVSetting::Gold.ChangeTo(slot->Gold);
  RVSetting::Save();
  SetText(textInfo, slot->gameResult.InFreeSpin() ? FreeSpinText(slot->gameResult) : "");
}

void SceneSlotGame::OnButtonMaxLine() {
  SoundPlay(0);
  if (SlotGame* slot = Slot.Get()) slot->LineSet(static_cast<int>(slot->Lines.size()));
  UpdateUI();
}

void SceneSlotGame::OnButtonLines() {
  SoundPlay(0);
  // No upper bound is checked here: with Line at 25, LineSet is given 26. UpdateUI then shows the
  // value the machine holds, not the one asked for.
  if (SlotGame* slot = Slot.Get()) slot->LineSet(slot->Line + 1);
  UpdateUI();
}

void SceneSlotGame::OnButtonBet() {
  SoundPlay(0);
  if (SlotGame* slot = Slot.Get()) slot->BetSet(slot->Bet + 1);
  UpdateUI();
}

void SceneSlotGame::OnButtonDouble() {
  SoundPlay(0);
  // The outcome comes back through OnDoubleGameEnd as a change to this win.
  if (SlotGame* slot = Slot.Get()) UIDoubleGame::Show(slot->gameResult.GameWin);
}

void SceneSlotGame::OnButtonShop() {
  SoundPlay(0);
  UISGShop::Show();
}

void SceneSlotGame::OnButtonOption() {
  SoundPlay(0);
  UISGOption::Show();
}

void SceneSlotGame::OnButtonPayTable() {
  SoundPlay(0);
  if (SlotGame* slot = Slot.Get()) UISGPayTable::Show(*slot);
}

void SceneSlotGame::OnButtonHistory() {
  SoundPlay(0);
  if (ShowHistory* history = TableHistory.Get()) {
    // The list must be active first, since OnShowHistory asks nothing while its object is hidden.
    history->Object().SetActive(true);
    history->OnShowHistory();
  }
}

void SceneSlotGame::AutoSpinToggled(bool) { SoundPlay(0); }

void SceneSlotGame::OnReelStop(int) { SoundPlay(2); }

void SceneSlotGame::OnSpinEnd() {
  SlotGame* slot = Slot.Get();
  if (slot == nullptr) return;
  const GameResult& result = slot->gameResult;
  const size_t wins = result.Wins.size();
  const std::string lines = std::to_string(slot->ChoosenLine.size());
  const std::string win = PlainNumber(result.SpinWin);
  Log::Info(fmt::format("slot result: {} lines, {} wins, win {}", lines, wins, win));
  // Counting starts at 1, which leaves 0 free to mean that no report is waiting. If report 5 is
  // sent while 4 still waits, 5 takes over pending_ and the end of 4 is ignored.
  const uint64_t report = ++reports_;
  pending_ = report;
  // The callbacks may run after the screen is gone, so they hold a handle and look the screen up
  // again instead of keeping a bare pointer.
  const Handle<SceneSlotGame> self(this);
  AnswerFlag answered = NewAnswerFlag();
  // Three winning lines are sent as "Win3Lines". The reply sets the answered flag before it looks
  // for the screen, so it counts as an answer even when no screen is left to take it.
  Routine send = ReqAPI::Instance().QuaySlot(
      PlayerId(), lines, PlainNumber(result.RealBet), fmt::format("Win{}Lines", wins), win,
      [self, report, wins, answered](bool ok, std::string key, std::string coins) {
        *answered = true;
        if (SceneSlotGame* screen = self.Get()) screen->OnReportAnswer(report, wins, ok, key, coins);
      });
  // A reply that never comes or cannot be read ends the request without an answer.
  StartRoutine(AnswerOrNoAnswer(std::move(send), answered, [self, report] {
    if (SceneSlotGame* screen = self.Get()) screen->ReportUnanswered(report);
  }));
  // OnReportTimeout acts on whichever report is pending when it fires, so a timer left from an
  // earlier spin would cut this report's wait short.
  CancelCall("OnReportTimeout");
  CallLater("OnReportTimeout", CurrentSettings().GetDouble(kReportTimeoutSetting, 20));
}

// ok: (key, coins); refused: ("", the service's message).
void SceneSlotGame::OnReportAnswer(uint64_t report, size_t wins, bool ok, const std::string& key,
                                   const std::string& coins) {
  HudMessage::EnableLoadingIfAny(false);
  // An answer to an older report leaves the newer one and its timer alone: with 5 pending, an
  // answer to 4 clears nothing here. Its key and balance are still taken below.
  if (report == pending_) {
    pending_ = 0;
    CancelCall("OnReportTimeout");
  }
  SlotGame* slot = Slot.Get();
  if (!ok) {
    const std::string& message = coins;
    Log::Warning("slot result refused: " + message);
    // The machine spent and won on its own; the service's last balance is the true one.
    if (AccountState::USER_INFO && slot != nullptr) {
      slot->Gold = static_cast<float>(AccountState::USER_INFO->userCoins);
      RVSetting::Gold.ChangeTo(slot->Gold);
    }
    UISGMessage::Show("Error", message, MsgType::Ok, nullptr);
    return;
  }
  if (!AccountState::USER_INFO) return;
  UserData& me = *AccountState::USER_INFO;
  // Stored before the balance is parsed, so a reply with an unreadable balance still hands over
  // its key.
  me.userKey = key;
  const auto balance = ParseInt32(coins);
  if (!balance) {
    Log::Warning("slot result: the balance \"" + coins + "\" is no integer; kept " + std::to_string(me.userCoins));
  } else {
    me.userCoins = *balance;
    HudMessage* hub = HudMessage::instance.Get();
    // The home screen's coin text is refreshed only while that screen is the current one, and it
    // gets the text as the service sent it.
    if (hub != nullptr && hub->CURRENTSCENE == HudMessage::MAINMENU) {
      if (HomeScreenHooks::showCoinText) HomeScreenHooks::showCoinText(coins);
    }
  }
  // Without a win the label keeps its text, such as the free spin count.
  if (wins > 0) SetText(textInfo, fmt::format("Win {} Lines ", wins));
  UpdateUI();
  // This is the new balance, or the kept one when the reply's could not be read.
  RVSetting::Gold.ChangeTo(me.userCoins);
  RVSetting::Save();
}

void SceneSlotGame::OnReportTimeout() { ReportUnanswered(pending_); }

// Both the timer and the ended request come here. Whichever is first clears pending_, so the
// second no longer matches and the message is shown once.
void SceneSlotGame::ReportUnanswered(uint64_t report) {
  if (report == 0 || report != pending_) return;
  pending_ = 0;
  CancelCall("OnReportTimeout");
  Log::Warning("slot result: no answer");
  HudMessage::EnableLoadingIfAny(false);
  UISGMessage::Show("Error", kNoAnswerText, MsgType::Ok, nullptr);
}

void SceneSlotGame::OnSplashShow(int type) {
  SoundPlay(3);
  // Without a splash view nothing would ever hide it: the sequence goes on as if it had.
  if (!UISGSplash::Show(type)) OnSplashHide(type);
  SceneObject* background = FreeSpinBackground.Get();
  if (background == nullptr) return;
  // The background stays on from the FreeSpin splash until the FreeSpinEnd one; other splash types
  // leave it as it is.
  if (type == static_cast<int>(SplashType::FreeSpin)) background->SetActive(true);
  if (type == static_cast<int>(SplashType::FreeSpinEnd)) background->SetActive(false);
}

void SceneSlotGame::OnSplashHide(int type) { StartRoutine(SplashHidden(this, type)); }

// Static, with a handle for the screen, because the screen can be destroyed during the half-second
// wait. The handle is therefore read only after the wait.
Routine SceneSlotGame::SplashHidden(Handle<SceneSlotGame> self, int type) {
  co_await Seconds(0.5);
  SceneSlotGame* screen = self.Get();
  SlotGame* slot = screen ? screen->Slot.Get() : nullptr;
  if (slot == nullptr) co_return;
  // A type outside SplashCount clears no count, yet the two steps below still move the sequence
  // on.
  if (type >= 0 && type < static_cast<int>(slot->SplashCount.size())) slot->SplashCount[static_cast<size_t>(type)] = 0;
  slot->SplashActive += 1;
  slot->InSplashShow = false;
}

// While free spins remain the buttons stay locked and OnFrame starts the next spin. Otherwise this
// undoes the lock set by OnButtonSpin.
void SceneSlotGame::OnSplashEnd() {
  SlotGame* slot = Slot.Get();
  if (slot != nullptr && slot->gameResult.InFreeSpin()) {
    SetText(textInfo, FreeSpinText(slot->gameResult));
    return;
  }
  SetText(textInfo, "");
  ButtonEnable(true);
}

// delta is a signed change, added alike to the gold and to the win: with a win of 50, a delta of
// 50 makes it 100 and a delta of -50 makes it 0.
void SceneSlotGame::OnDoubleGameEnd(float delta) {
  SlotGame* slot = Slot.Get();
  if (slot == nullptr) return;
  slot->Gold += delta;
  RVSetting::Gold.ChangeTo(slot->Gold);
  RVSetting::Save();
  slot->gameResult.GameWin += delta;
  Win.ChangeTo(slot->gameResult.GameWin);
  ShowDouble(false);
}

// btnDouble is not in the list, as ShowDouble shows or hides its whole object instead.
void SceneSlotGame::ButtonEnable(bool on) {
  for (const auto* button : {&btnBuy, &btnMenu, &btnPayTable, &btnMaxLine, &btnLines, &btnBet, &btnSpin}) {
    if (canvas::Button* b = button->Get()) b->SetInteractable(on);
  }
}

void SceneSlotGame::UpdateUI() {
  SlotGame* slot = Slot.Get();
  if (slot == nullptr) return;
  SetText(textLine, std::to_string(slot->Line));
  SetText(textBet, FormatNumber(slot->RealBet, "#0.00"));
  SetText(textTotalBet, FormatNumber(slot->TotalBet, "#0.00"));
  // The win goes through the counter that OnFrame steps, while the labels above are set directly.
  Win.ChangeTo(slot->gameResult.GameWin);
}

void SceneSlotGame::ShowDouble(bool on) {
  if (canvas::Button* b = btnDouble.Get()) b->Object().SetActive(on);
}

// Returns a reference, so the empty result used without a machine is static and stays valid after
// the call. With a machine, the caller sees its live result, which changes as play goes on.
const GameResult& SceneSlotGame::SlotResult() const {
  static const GameResult kNone;
  const SlotGame* slot = Slot.Get();
  return slot ? slot->gameResult : kNone;
}

void SceneSlotGame::SoundPlay(int id) { RVAudioManager::Play(id); }

void SceneSlotGame::MusicPlay() {
  if (RVAudioManager* audio = RVAudioManager::instance.Get()) audio->MusicPlay();
}

void SceneSlotGame::MusicStop() {
  if (RVAudioManager* audio = RVAudioManager::instance.Get()) audio->MusicStop();
}

bool SceneSlotGame::MusicIsPlaying() const {
  const RVAudioManager* audio = RVAudioManager::instance.Get();
  return audio != nullptr && audio->MusicIsPlaying();
}

int SceneSlotGame::MusicVolume() const { return RVSetting::MusicVolume; }
int SceneSlotGame::SoundVolume() const { return RVSetting::SoundVolume; }
// The setters do not call Save; that is left to SaveSettings.
void SceneSlotGame::SetMusicVolume(int volume) { RVSetting::MusicVolume = volume; }
void SceneSlotGame::SetSoundVolume(int volume) { RVSetting::SoundVolume = volume; }
void SceneSlotGame::SaveSettings() { RVSetting::Save(); }

// "OnReportTimeout" is entered under the same string that CallLater and CancelCall use, so a
// rename has to change them together.
const MethodTable* SceneSlotGame::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnButtonSpin", &SceneSlotGame::OnButtonSpin)
                                       .Add("OnButtonMaxLine", &SceneSlotGame::OnButtonMaxLine)
                                       .Add("OnButtonLines", &SceneSlotGame::OnButtonLines)
                                       .Add("OnButtonBet", &SceneSlotGame::OnButtonBet)
                                       .Add("OnButtonDouble", &SceneSlotGame::OnButtonDouble)
                                       .Add("OnButtonShop", &SceneSlotGame::OnButtonShop)
                                       .Add("OnButtonOption", &SceneSlotGame::OnButtonOption)
                                       .Add("OnButtonPayTable", &SceneSlotGame::OnButtonPayTable)
                                       .Add("OnButtonHistory", &SceneSlotGame::OnButtonHistory)
                                       .Add("OnReportTimeout", &SceneSlotGame::OnReportTimeout);
  return &table;
}

}  // namespace velmora::RV
