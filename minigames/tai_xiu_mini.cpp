/*
 * Runs a betting panel whose state lives in its own fields and labels. A side button sets the side
 * flags, chips then add to that side's pending bet and to tempcoin, and placing moves both pending
 * bets into the totals and clears them. Separately, each timing call shows the given time,
 * restarts the highlight animations and, while the panel is visible, raises the simulated bettor
 * figures. The setters store a value and write its label together, so changes should go through
 * them.
 */
#include "minigames/tai_xiu_mini.h"

#include <string>

#include "platform/runtime/random.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "ui/hud_message.h"
#include "ui/tween_value.h"
#include "ui/utility.h"
#include "web/account_state.h"

namespace velmora {
namespace {

// Rewinds each track before running it, so a tick that arrives during or after the previous
// animation plays from the beginning again.
void RestartTracks(SceneObject* object) {
  if (object == nullptr) return;
  for (TweenTrack* track : object->GetComponents<TweenTrack>()) {
    track->Rewind();
    track->RunForward();
  }
}

// Counts a label up from `from` to `to` over half a second with the value tween, hosted
// by the panel, writing each value with `format`.
template <class Format>
void CountUp(Component& host, Handle<Label> label, int64_t from, int64_t to, Format format) {
  // The callback outlives this call, so it holds the label's handle and looks it up for each
  // value; a label destroyed during the count is skipped.
  host.StartRoutine(TweenValue::IEValueFloatTo(static_cast<float>(from), static_cast<float>(to), 0.5f,
                                               [label, format](float value) {
                                                 if (Label* l = label.Get()) {
                                                   l->SetText(format(static_cast<int64_t>(value)));
                                                 }
                                               }));
}

void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetMoney(const Handle<Label>& label, int64_t value) {
  if (Label* l = label.Get()) l->SetText(Utility::ConvertMoneyFormat(value));
}

}  // namespace

void TaiXiuMini::SetSvTime(int value) {
  time_ = value;
  if (Label* time = LBTime.Get()) time->SetText(std::to_string(value));
}
void TaiXiuMini::SetTai(int64_t value) { SetMoney(CurrentTai, prTai_ = value); }
void TaiXiuMini::SetXiu(int64_t value) { SetMoney(CurrentXiu, prXiu_ = value); }
void TaiXiuMini::SetTongTai(int64_t value) { SetMoney(LBTongTai, prTongTai_ = value); }
void TaiXiuMini::SetTongXiu(int64_t value) { SetMoney(LBTongXiu, prTongXiu_ = value); }

// The round reset also records a result, so the history starts with one Tài entry rather than
// empty.
void TaiXiuMini::OnStart() {
  COINS = kBudget;
  OnFinishRound();
}

void TaiXiuMini::OnFinishRound() {
  SetTongTai(0);
  SetTongXiu(0);
  SetTai(0);
  SetXiu(0);
  tempcoin = 0;
  SetResult(true);
}

// Resets only the time, the two side buttons and the bet panel; pending bets and placed totals
// keep their values.
void TaiXiuMini::OnEnablePanel() {
  SetSvTime(0);
  SetShown(BtnTai, true);
  SetShown(BtnXiu, true);
  SetShown(BetPanel, false);
}

void TaiXiuMini::OnCloseTX() { Object().SetActive(false); }

// Switching sides leaves the other side's pending bet in place. With 10,000 on Tài and then 50,000
// on Xỉu, both stay pending and tempcoin is 60,000.
void TaiXiuMini::OnClickTai() {
  IS_TAI = true;
  IS_XIU = false;
  SetShown(BtnTai, false);
  SetShown(BtnXiu, true);
  SetShown(BetPanel, true);
}

void TaiXiuMini::OnClickXiu() {
  IS_XIU = true;
  IS_TAI = false;
  SetShown(BtnXiu, false);
  SetShown(BtnTai, true);
  SetShown(BetPanel, true);
}

void TaiXiuMini::Chip(int64_t amount) {
  // The budget covers both sides together, because tempcoin does. With COINS at 99,999 and 50,000
  // pending, another 50,000 would make 100,000 and is refused, leaving the bets unchanged.
  if (COINS < tempcoin + amount) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Không đủ tiền cược");
    return;
  }
  AddCoinBet(amount);
}

void TaiXiuMini::AddCoinBet(int64_t amount) {
  tempcoin += amount;
  if (IS_TAI) {
    SetTai(prTai_ + amount);
  } else if (IS_XIU) {
    SetXiu(prXiu_ + amount);
  }
}

// Replaces whatever was pending on either side instead of adding to it, and goes past the budget
// test in Chip. Without user info the amount is 0.
void TaiXiuMini::OnClickAllIn() {
  tempcoin = 0;
  SetTai(0);
  SetXiu(0);
  AddCoinBet(AccountState::USER_INFO ? AccountState::USER_INFO->userCoins : 0);
}

// The pending amounts must be added to the totals before OnClickReset zeroes them. The chosen side
// stays chosen, so further chips go to it.
void TaiXiuMini::OnClickCuoc() {
  if (prTai_ <= 0 && prXiu_ <= 0) return;
  SetTongTai(prTongTai_ + prTai_);
  SetTongXiu(prTongXiu_ + prXiu_);
  OnClickReset();
}

void TaiXiuMini::OnClickReset() {
  tempcoin = 0;
  SetTai(0);
  SetXiu(0);
}

void TaiXiuMini::SetResult(bool newest) {
  // Dropping the oldest entry at ten before adding the new one keeps the list at kHistory entries
  // or fewer: 10 becomes 9, then 10 again.
  if (ListResult.size() > kHistory - 1) ListResult.erase(ListResult.begin());
  ListResult.push_back(newest);
  ShowResult();
}

void TaiXiuMini::ShowResult() {
  // Both marks of each slot go off first, because a slot's result changes once the list starts
  // shifting, and slots beyond the last result must stay blank.
  for (const Handle<SceneObject>& slot : ListShow) {
    if (SceneObject* s = slot.Get()) {
      for (const char* side : {"Tai", "Xiu"}) {
        if (SceneObject* mark = s->FindChild(side)) mark->SetActive(false);
      }
    }
  }
  for (size_t i = 0; i < ListResult.size() && i < ListShow.size(); ++i) {
    if (SceneObject* s = ListShow[i].Get()) {
      if (SceneObject* mark = s->FindChild(ListResult[i] ? "Tai" : "Xiu")) mark->SetActive(true);
    }
  }
}

const MethodTable* TaiXiuMini::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnEnablePanel", &TaiXiuMini::OnEnablePanel)
                                       .Add("OnCloseTX", &TaiXiuMini::OnCloseTX)
                                       .Add("OnClickTai", &TaiXiuMini::OnClickTai)
                                       .Add("OnClickXiu", &TaiXiuMini::OnClickXiu)
                                       .Add("OnClickCuoc", &TaiXiuMini::OnClickCuoc)
                                       .Add("OnClickReset", &TaiXiuMini::OnClickReset)
                                       .Add("OnClickAllIn", &TaiXiuMini::OnClickAllIn)
                                       .Add("On1K", &TaiXiuMini::On1K)
                                       .Add("On10K", &TaiXiuMini::On10K)
                                       .Add("On50K", &TaiXiuMini::On50K)
                                       .Add("On100K", &TaiXiuMini::On100K)
                                       .Add("On500K", &TaiXiuMini::On500K)
                                       .Add("On1M", &TaiXiuMini::On1M)
                                       .Add("On5M", &TaiXiuMini::On5M);
  return &table;
}

void TaiXiuMini::ServerCallBackTiming(int _Time) {
  SetSvTime(_Time);
  if (Label* time = LBTime.Get()) RestartTracks(&time->Object());
  RestartTracks(AlphaTai.Get());
  RestartTracks(AlphaXiu.Get());
  // A hidden panel still gets its time and restarted tracks, but its bettor figures stand still
  // until it is visible again.
  if (!Object().ActiveInHierarchy()) return;

  auto plain = [](int64_t v) { return std::to_string(v); };
  auto money = [](int64_t v) { return Utility::ConvertMoneyFormat(v); };
  const int datTai = shownDatTai_ + Random::Range(2, 10);
  const int datXiu = shownDatXiu_ + Random::Range(2, 10);
  const int64_t tienTai = shownTienTai_ + Random::Range(2000, 500000);
  const int64_t tienXiu = shownTienXiu_ + Random::Range(2000, 500000);
  CountUp(*this, LBDatTai, shownDatTai_, datTai, plain);
  CountUp(*this, LBDatXiu, shownDatXiu_, datXiu, plain);
  CountUp(*this, LBTienTai, shownTienTai_, tienTai, money);
  CountUp(*this, LBTienXiu, shownTienXiu_, tienXiu, money);
  // The fields take the target at once, not when the count ends. If 12 bettors rise by 5, the
  // label counts from 12 to 17 and the next tick starts from 17, even if it comes early.
  shownDatTai_ = datTai;
  shownDatXiu_ = datXiu;
  shownTienTai_ = tienTai;
  shownTienXiu_ = tienXiu;
}

}  // namespace velmora
