#pragma once
// SceneSlotGame: the slot screen's controller. It runs the buttons, serves the machine's
// events (reel stops, the end of a spin, the splashes, the end of the result) and settles
// every spin with the web service: the signed "slotresult" report of the lines, the bet
// per line and the win, whose answer carries the player's balance and next rolling key.
//
// A refused report puts the machine's gold back to the last balance the service gave and
// shows the service's message. A report that gets no answer (the request ended without
// one, or none came within "slot.report_timeout_seconds") takes the loading overlay down
// and says so; an answer that still comes later is taken as usual (its key is the one the
// next report needs).

#include <cstdint>
#include <string>

#include "minigames/rv_number.h"
#include "minigames/slot_rules.h"
#include "minigames/slot_view_host.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace velmora {
class SceneObject;
class ShowHistory;
namespace canvas {
class Text;
class Button;
class Toggle;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

class SlotGame;

class SceneSlotGame : public Component, public SlotViewHost {
 public:
  static constexpr const char* kReportTimeoutSetting = "slot.report_timeout_seconds";
  static constexpr const char* kNoAnswerText = "No answer from the server.";

  static inline Handle<SceneSlotGame> instance;
  static inline RVNumber Win;

  Handle<SlotGame> Slot;
  Handle<canvas::Text> textLine, textBet, textTotalBet, textTotalWin, textGold, textInfo;
  Handle<canvas::Button> btnBuy, btnMenu, btnPayTable, btnMaxLine, btnLines, btnBet, btnDouble, btnSpin;
  Handle<canvas::Toggle> toggleAutoSpin;
  Handle<SceneObject> FreeSpinBackground;
  Handle<ShowHistory> TableHistory;

  void OnButtonSpin();
  void OnButtonMaxLine();
  void OnButtonLines();
  void OnButtonBet();
  void OnButtonDouble();
  void OnButtonShop();
  void OnButtonOption();
  void OnButtonPayTable();
  void OnButtonHistory();
  void AutoSpinToggled(bool on);
  void MessageQuitResult(int) {}
  void TestChoose() {}

  void OnReelStop(int reel);
  void OnSpinEnd();
  void OnSplashShow(int type);
  void OnSplashEnd();
  void ButtonEnable(bool on);
  void UpdateUI();

  // SlotViewHost: what the views over the screen call.
  void OnSplashHide(int type) override;
  void OnDoubleGameEnd(float delta) override;
  const GameResult& SlotResult() const override;
  void SoundPlay(int id) override;
  void MusicPlay() override;
  void MusicStop() override;
  bool MusicIsPlaying() const override;
  int MusicVolume() const override;
  int SoundVolume() const override;
  void SetMusicVolume(int volume) override;
  void SetSoundVolume(int volume) override;
  void SaveSettings() override;

  // A report sent and not yet answered or timed out.
  bool ReportPending() const { return pending_ != 0; }

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void OnReportAnswer(uint64_t report, size_t wins, bool ok, const std::string& key, const std::string& coins);
  void OnReportTimeout();
  void ReportUnanswered(uint64_t report);
  void ShowDouble(bool on);
  static Routine SplashHidden(Handle<SceneSlotGame> self, int type);

  uint64_t reports_ = 0;  // reports sent so far
  uint64_t pending_ = 0;  // the last report, while it waits for its answer
};

}  // namespace velmora::RV
