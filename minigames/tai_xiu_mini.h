#pragma once
// TaiXiuMini: the lobby Tài Xỉu panel, held by the UI hub (HudMessage::TaiXiuPanel). It
// shows the seconds of the server's round (the hub's countdown calls
// ServerCallBackTiming), lets the player pick "Tài" or "Xỉu" and pile chips on it, and
// shows totals of other bettors that it simulates itself. Nothing of it is sent anywhere:
// the panel is a local display.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class SceneObject;

class TaiXiuMini : public Component {
 public:
  static constexpr int64_t kBudget = 99999;  // what the chip buttons test against
  static constexpr size_t kHistory = 10;

  Handle<SceneObject> BtnTai;
  Handle<SceneObject> BtnXiu;
  Handle<SceneObject> BetPanel;
  Handle<Label> CurrentTai;  // pending bets
  Handle<Label> CurrentXiu;
  Handle<Label> LBTongTai;  // placed totals
  Handle<Label> LBTongXiu;
  bool IS_TAI = false;
  bool IS_XIU = false;
  int64_t tempcoin = 0;
  int64_t COINS = 0;
  std::vector<Handle<SceneObject>> ListShow;  // history slots, children "Tai" and "Xiu"
  std::vector<bool> ListResult;               // oldest first, true = Tài

  int SvTime() const { return time_; }
  void SetSvTime(int value);
  int64_t Tai() const { return prTai_; }
  void SetTai(int64_t value);
  int64_t Xiu() const { return prXiu_; }
  void SetXiu(int64_t value);
  int64_t TongTai() const { return prTongTai_; }
  void SetTongTai(int64_t value);
  int64_t TongXiu() const { return prTongXiu_; }
  void SetTongXiu(int64_t value);

  void OnEnablePanel();
  void OnCloseTX();
  void OnClickTai();
  void OnClickXiu();
  void OnClickCuoc();
  void OnClickReset();
  void OnClickAllIn();
  void On1K() { Chip(1000); }
  void On10K() { Chip(10000); }
  void On50K() { Chip(50000); }
  void On100K() { Chip(100000); }
  void On500K() { Chip(500000); }
  void On1M() { Chip(1000000); }
  void On5M() { Chip(5000000); }
  void AddCoinBet(int64_t amount);
  bool CheckDuTien(int64_t amount) const { return COINS >= amount + tempcoin; }
  void SetResult(bool newest);
  void ShowResult();
  void OnFinishRound();

  const MethodTable* Methods() const override;

  // The round time from the server's "TaiXiuTimeTable"; nothing in the panel reads it.
  int TXTime = 0;

  Handle<Label> LBTime;  // the time shown
  Handle<SceneObject> AlphaTai;  // the two side highlights
  Handle<SceneObject> AlphaXiu;
  Handle<Label> LBDatTai;  // bettors per side, plain decimal
  Handle<Label> LBDatXiu;
  Handle<Label> LBTienTai;  // side totals, money format
  Handle<Label> LBTienXiu;

  // Shows `_Time` and plays the tick: the highlights' opacity and scale tracks and the
  // time label's scale and colour tracks restart from their beginnings; while the panel is
  // shown, each side's bettors rise by 2..9 and its total by 2,000..499,999, counted up
  // over 0.5 s. Negative times are shown as they are.
  void ServerCallBackTiming(int _Time);

 protected:
  void OnStart() override;

 private:
  void Chip(int64_t amount);

  int time_ = 0;
  int64_t prTai_ = 0;
  int64_t prXiu_ = 0;
  int64_t prTongTai_ = 0;
  int64_t prTongXiu_ = 0;
  int shownDatTai_ = 0;
  int shownDatXiu_ = 0;
  int64_t shownTienTai_ = 0;
  int64_t shownTienXiu_ = 0;
};

}  // namespace velmora
