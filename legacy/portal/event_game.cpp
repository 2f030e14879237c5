/*
 * Places the daily-login banner, fills in its text and shows or hides its panel. Instance returns
 * the live banner or instantiates the template, so RegisterTemplate has to run first. The numbers
 * and the flag are statics, so they can be set before a banner exists and outlive a destroyed one.
 */
#include "legacy/portal/event_game.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "ui/utility.h"

namespace velmora {

EventGame* EventGame::Instance() {
  if (EventGame* live = instance.Get()) return live;
  SceneObject* copy = Runtime::Current().Instantiate(kTemplatePath);
  EventGame* made = copy != nullptr ? copy->GetComponentInChildren<EventGame>(true) : nullptr;
  if (made == nullptr) {
    Log::Warning(std::string("no daily-login banner: the template ") + kTemplatePath + " gives none");
    return nullptr;
  }
  // OnWake stores the same handle; setting it here too means the next call finds this banner
  // without relying on OnWake.
  instance = Handle<EventGame>(made);
  return made;
}

std::string EventGame::DailyBonusText(int64_t money, int32_t day) {
  return "Bạn đã đăng nhập " + std::to_string(day) + " ngày liên tục.\nChúc mừng bạn nhận được " +
         Utility::ConvertMoneyFormat(money) + " gold hôm nay";
}

void EventGame::ShowDailyBonus() {
  if (moneyDailyBonus < 1) return;
  // The flag is used before it is lowered below, so a second call without a new login hides the
  // panel.
  IsShowDailyBonus(isShowDailyBonus);
  ShowDailyBonus(moneyDailyBonus, dayDailyBonus);
  isShowDailyBonus = false;
}

void EventGame::ShowDailyBonus(int64_t money, int32_t day) {
  if (Label* label = txtDailyBonus.Get()) label->SetText(DailyBonusText(money, day));
}

void EventGame::IsShowDailyBonus(bool value) {
  if (SceneObject* panel = objPanelDailyBonus.Get()) panel->SetActive(value);
}

const MethodTable* EventGame::Methods() const {
  // Built once, at the first call. The cast picks the overload without arguments, so the name
  // "ShowDailyBonus" never reaches the two-number form.
  static const MethodTable table =
      MethodTable(Component::Methods())
          .Add("ShowDailyBonus", static_cast<void (EventGame::*)()>(&EventGame::ShowDailyBonus))
          .Add("IsShowDailyBonus", &EventGame::IsShowDailyBonus);
  return &table;
}

void EventGame::RegisterTemplate(Runtime& runtime) {
  runtime.Assets().AddTemplate(TemplateAsset{
      .path = kTemplatePath,
      .name = "EventGame",
      .active = true,
      .build = [](SceneObject& root) {
        Runtime& rt = root.GetRuntime();
        // Created inactive, so a fresh banner shows nothing until IsShowDailyBonus(true).
        SceneObject* panel = rt.CreateObject("PanelDailyBonus", &root, false);
        SceneObject* text = rt.CreateObject("TxtDailyBonus", panel);
        auto* banner = root.AddComponent<EventGame>();
        banner->objPanelDailyBonus = panel;
        banner->txtDailyBonus = text->AddComponent<Label>();
      }});
}

}  // namespace velmora
