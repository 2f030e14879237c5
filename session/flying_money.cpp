/*
 * Shows a money change at a seat in three independent steps: a short-lived alert under the anchor,
 * a running count on the coin label, and a report to one process-wide listener. A missing
 * template, anchor or label skips its own step and leaves the others running. The increase flag,
 * not the sign of the amount, decides the alert's colour and is what the listener hears as gain.
 */
#include "session/flying_money.h"

#include <cstdint>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/player.h"
#include "session/saturating.h"
#include "ui/effect_simple.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// A function-local static is created on first use, so setting a listener does not depend on the
// order of static initialisation.
std::function<void(const SeatMoney&)>& SeatMoneyListener() {
  static std::function<void(const SeatMoney&)> listener;
  return listener;
}

// The seat is the host of the alert, or the seat the anchor sits in.
void Tell(Component& host, SceneObject* anchor, int64_t magnitude, bool gain) {
  // Without a listener the search through the anchor's parents is skipped.
  if (!SeatMoneyListener()) return;
  const Player* seat = dynamic_cast<const Player*>(&host);
  if (seat == nullptr && anchor != nullptr) seat = anchor->GetComponentInParent<Player>();
  TellSeatMoney(seat, magnitude, gain);
}

void ShowAlert(const TemplateAsset* moneyTemplate, SceneObject* anchor, const std::string& text, bool increase,
               Runtime& runtime) {
  if (moneyTemplate == nullptr || anchor == nullptr) return;
  if (SceneObject* alert = runtime.Instantiate(*moneyTemplate, anchor)) {
    SceneObject* child = alert->Find("MONEY");
    if (Label* label = child != nullptr ? child->GetComponent<Label>() : nullptr) {
      label->SetText(text);
      label->SetColor(increase ? Color{1, 1, 0, 1} : Color{1, 0, 0, 1});
    }
    // The delayed destroy is what ends the alert, as no handle to it is kept.
    runtime.Destroy(alert, kFlyingMoneySeconds);
  }
}

}  // namespace

void SetSeatMoneyListener(std::function<void(const SeatMoney&)> listener) { SeatMoneyListener() = std::move(listener); }

void TellSeatMoney(const Player* seat, int64_t amount, bool gain) {
  if (!SeatMoneyListener()) return;
  SeatMoneyListener()({.id = seat ? seat->idUser : std::string(), .name = seat ? seat->nameUser : std::string(),
                       .amount = SaturatingAbs(amount), .gain = gain});
}

void ShowFlyingMoney(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                     bool increase, Component& host, std::string_view lossPrefix) {
  ShowAlert(moneyTemplate, anchor, std::string(increase ? "+ " : lossPrefix) + Utility::ConvertMoneyFormat(money),
            increase, host.GetRuntime());
  if (coins != nullptr) EffectSimple().EffectChangeValueMoney(increase, coins, money, &host);
  // -INT64_MIN does not fit in int64_t, so that value is reported as INT64_MAX.
  Tell(host, anchor, money < 0 ? (money == INT64_MIN ? INT64_MAX : -money) : money, increase);
}

void ShowFlyingMoneyAsSent(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                           bool increase, Component& host) {
  ShowAlert(moneyTemplate, anchor, (increase ? "+ " : "") + Utility::ConvertMoneyFormat(money), increase,
            host.GetRuntime());
  // A loss sent as -500 is formatted with its own sign, while the count and the listener get 500.
  const int64_t magnitude = SaturatingAbs(money);
  if (coins != nullptr) EffectSimple().EffectChangeValueMoney(increase, coins, magnitude, &host);
  Tell(host, anchor, magnitude, increase);
}

}  // namespace velmora
