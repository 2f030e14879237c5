#include "session/flying_money.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "ui/effect_simple.h"
#include "ui/utility.h"

namespace velmora {

void ShowFlyingMoney(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                     bool increase, Component& host, std::string_view lossPrefix) {
  Runtime& runtime = host.GetRuntime();
  if (moneyTemplate != nullptr && anchor != nullptr) {
    if (SceneObject* alert = runtime.Instantiate(*moneyTemplate, anchor)) {
      SceneObject* text = alert->Find("MONEY");
      if (Label* label = text != nullptr ? text->GetComponent<Label>() : nullptr) {
        label->SetText(std::string(increase ? "+ " : lossPrefix) + Utility::ConvertMoneyFormat(money));
        label->SetColor(increase ? Color{1, 1, 0, 1} : Color{1, 0, 0, 1});
      }
      runtime.Destroy(alert, kFlyingMoneySeconds);
    }
  }
  if (coins != nullptr) EffectSimple().EffectChangeValueMoney(increase, coins, money, &host);
}

}  // namespace velmora
