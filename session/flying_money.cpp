#include "session/flying_money.h"

#include <cstdint>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/saturating.h"
#include "ui/effect_simple.h"
#include "ui/utility.h"

namespace velmora {

namespace {

void ShowAlert(const TemplateAsset* moneyTemplate, SceneObject* anchor, const std::string& text, bool increase,
               Runtime& runtime) {
  if (moneyTemplate == nullptr || anchor == nullptr) return;
  if (SceneObject* alert = runtime.Instantiate(*moneyTemplate, anchor)) {
    SceneObject* child = alert->Find("MONEY");
    if (Label* label = child != nullptr ? child->GetComponent<Label>() : nullptr) {
      label->SetText(text);
      label->SetColor(increase ? Color{1, 1, 0, 1} : Color{1, 0, 0, 1});
    }
    runtime.Destroy(alert, kFlyingMoneySeconds);
  }
}

}  // namespace

void ShowFlyingMoney(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                     bool increase, Component& host, std::string_view lossPrefix) {
  ShowAlert(moneyTemplate, anchor, std::string(increase ? "+ " : lossPrefix) + Utility::ConvertMoneyFormat(money),
            increase, host.GetRuntime());
  if (coins != nullptr) EffectSimple().EffectChangeValueMoney(increase, coins, money, &host);
}

void ShowFlyingMoneyAsSent(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                           bool increase, Component& host) {
  ShowAlert(moneyTemplate, anchor, (increase ? "+ " : "") + Utility::ConvertMoneyFormat(money), increase,
            host.GetRuntime());
  if (coins != nullptr) EffectSimple().EffectChangeValueMoney(increase, coins, SaturatingAbs(money), &host);
}

}  // namespace velmora
