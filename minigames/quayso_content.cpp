/*
 * Shows the player's coins and spins left, and buys more spins through the web service. A count
 * button stores the amount, onClickMua sends it, and a refusal, a success or a missing answer ends
 * in BuyAnswered, which tells the player and closes the buy panel. Once a spin's reward is
 * collected, the static SHOWRESULT flag makes OnFrame redraw both labels from
 * AccountState::USER_INFO and enable the controls again. Handles are looked up at each use, so a
 * label or object that is gone is skipped.
 */
#include "minigames/quayso_content.h"

#include <fmt/format.h>

#include "cashier/cashier_texts.h"
#include "cashier/request_watch.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/button.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora {

void QuaysoContent::OnWake() {
  instance = Handle<QuaysoContent>(this);
  // The flag is static and outlives the panel, so a value left by an earlier instance would
  // otherwise trigger a refresh on the first frame.
  SHOWRESULT = false;
}

void QuaysoContent::OnFrame() {
  if (!SHOWRESULT) return;
  // Lowered before the work, so one raise gives one refresh and one pulse instead of one per
  // frame.
  SHOWRESULT = false;
  if (AccountState::USER_INFO) ShowRewardLabel(AccountState::USER_INFO->userCoins, AccountState::USER_INFO->userSpinLeft);
  if (Label* coins = TienHienTai.Get()) Tweens::Pulse(&coins->Object(), Vec3{1.5f, 1.5f, 0}, 0.5);
  for (const Handle<SceneObject>& control : BtnCollider) {
    if (SceneObject* c = control.Get()) {
      if (Button* button = c->GetComponent<Button>()) button->SetEnabled(true);
    }
  }
}

void QuaysoContent::onClickBtnMuaSpin() {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->OpenMuaPanel();
}

void QuaysoContent::Choose(int count) {
  SoLuongCanMua = count;
  Log::Debug(fmt::format("SoLuongCanMua {}", count));
}

void QuaysoContent::onClickCloseMuaPanel() {
  if (SceneObject* buy = PanelMua.Get()) buy->SetActive(false);
}

void QuaysoContent::onClickMua() {
  // The answer may come after the panel is destroyed, so the callbacks hold a handle and look it
  // up again instead of using this.
  Handle<QuaysoContent> self(this);
  AnswerFlag answered = NewAnswerFlag();
  Routine request = ReqAPI::Instance().BuySpin(
      PlayerId(), std::to_string(SoLuongCanMua), [self, answered](bool ok, std::vector<std::string> list) {
        *answered = true;
        QuaysoContent* panel = self.Get();
        if (panel == nullptr) return;
        // The size test covers list[1] here and, through coins, the reads of list[2] and list[3]
        // below.
        const Expected<int32_t> coins = list.size() >= 4 ? ParseInt32(list[1]) : ParseInt32("");
        // A refused, short or unreadable answer changes neither the account nor the labels; only
        // its message is shown.
        if (ok && coins && AccountState::USER_INFO) {
          AccountState::USER_INFO->userCoins = *coins;
          AccountState::USER_INFO->userSpinLeft = list[2];
          AccountState::USER_INFO->userKey = list[3];
          if (Label* l = panel->TienHienTai.Get()) l->SetText(list[1]);
          if (Label* l = panel->SPINLEFT.Get()) l->SetText(list[2]);
        }
        // Entry 0 is the message for success and refusal alike, and the empty check keeps an empty
        // list from being indexed.
        panel->BuyAnswered(list.empty() ? "" : list[0]);
      });
  // No answer, or one that could not be read, ends the request without a call back: the
  // panel still has to stop waiting and say so.
  StartRoutine(AnswerOrNoAnswer(std::move(request), answered, [self] {
    if (QuaysoContent* panel = self.Get()) panel->BuyAnswered(CashierTexts::NoAnswer());
  }));
}

void QuaysoContent::BuyAnswered(const std::string& message) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE(kBuyTitle, message);
  onClickCloseMuaPanel();
}

const MethodTable* QuaysoContent::Methods() const {
  // Built once, on the first call, on top of the base table so that the component's own entries
  // are kept.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickBtnMuaSpin", &QuaysoContent::onClickBtnMuaSpin)
                                       .Add("onClick1", &QuaysoContent::onClick1)
                                       .Add("onClick5", &QuaysoContent::onClick5)
                                       .Add("onClick10", &QuaysoContent::onClick10)
                                       .Add("onClickMua", &QuaysoContent::onClickMua)
                                       .Add("onClickCloseMuaPanel", &QuaysoContent::onClickCloseMuaPanel);
  return &table;
}

void QuaysoContent::ShowRewardLabel(int _coinResult, const std::string& _SolanQuay) {
  if (Label* coins = TienHienTai.Get()) coins->SetText(std::to_string(_coinResult));
  if (Label* spins = SPINLEFT.Get()) spins->SetText(_SolanQuay);
}

void QuaysoContent::SetContent(const QuaysoPrizes& content) {
  // The labels keep their old texts until ShowContent runs.
  c1 = content.c1, c2 = content.c2, c3 = content.c3, c4 = content.c4, c5 = content.c5, c6 = content.c6;
  c7 = content.c7, c8 = content.c8, c9 = content.c9, c10 = content.c10, c11 = content.c11, c12 = content.c12;
}

void QuaysoContent::ShowContent() {
  const std::int32_t prizes[] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
  // Stops at the shorter of the two: with 8 labels, c1 to c8 are written.
  for (size_t i = 0; i < LabelContent.size() && i < std::size(prizes); ++i) {
    if (Label* label = LabelContent[i].Get()) label->SetText(std::to_string(prizes[i]));
  }
}

}  // namespace velmora
