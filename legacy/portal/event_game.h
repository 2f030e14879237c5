#pragma once
// EventGame: the daily-login banner: how many days in a row the player has logged in to
// the older portal and the gold today's login brought. The older client's login copies
// the numbers into the statics and raises the flag; the banner's template calls
// ShowDailyBonus and IsShowDailyBonus by name. One banner is placed on first use from the
// template "Prefab/EventGame" and belongs to its scene.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class Runtime;
class SceneObject;

class EventGame : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefab/EventGame";

  static inline int32_t moneyDailyBonus = 0;  // gold of today's login ("gold")
  static inline int32_t dayDailyBonus = 0;    // consecutive login days ("dayOnline")
  // Raised by every login, cleared when the banner text is written.
  static inline bool isShowDailyBonus = false;
  static inline Handle<EventGame> instance;

  Handle<Label> txtDailyBonus;
  Handle<SceneObject> objPanelDailyBonus;

  // The live banner; without one a copy of the template is placed. Null when the
  // template yields none.
  static EventGame* Instance();

  // With a bonus of 1 gold or more: shows the panel when the flag is up and hides it
  // otherwise, writes the text from the statics and lowers the flag. Else nothing.
  void ShowDailyBonus();
  // Writes the text from the arguments; the panel and the flag stay.
  void ShowDailyBonus(int64_t money, int32_t day);
  // Shows or hides the panel.
  void IsShowDailyBonus(bool value);

  static std::string DailyBonusText(int64_t money, int32_t day);

  // Registers "Prefab/EventGame": a banner with its text label under a hidden panel.
  static void RegisterTemplate(Runtime& runtime);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override { instance = Handle<EventGame>(this); }
};

}  // namespace velmora
