/*
 * Screens the links that notice rows open and fills the seven-day bonus panel. Handlers are found
 * by name in method tables, and a link goes to the device only after its scheme passes the check.
 * Filling the panel writes the rewards, switches the stamps and returns the number of days
 * received.
 */
#include "home/notice_board.h"

#include <algorithm>
#include <cctype>

#include "home/daily_manager.h"
#include "ui/phone_services.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "ui/hud_message.h"
#include "web/daily_bonus.h"

namespace velmora {

const MethodTable* NoticeRow::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("onClickOpenLink", &NoticeRow::onClickOpenLink);
  return &table;
}

bool NoticeRow::IsWebLink(const std::string& link) {
  std::string scheme = link.substr(0, std::min(link.find(':'), link.size()));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return (scheme == "http" || scheme == "https") && link.compare(scheme.size(), 3, "://") == 0;
}

void NoticeRow::onClickOpenLink() {
  if (url.empty()) return;
  if (!IsWebLink(url)) {
    Log::Warning("notice link is not a web address; not opened");
    return;
  }
  if (Device* device = PhoneServices::GetDevice()) device->OpenLink(url);
}

const MethodTable* DailyManager::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("onClickCancelDaily", &DailyManager::onClickCancelDaily);
  return &table;
}

int DailyManager::Fill(const DailyBonus& bonus) {
  const std::string* rewards[kDays] = {&bonus.d1, &bonus.d2, &bonus.d3, &bonus.d4, &bonus.d5, &bonus.d6, &bonus.d7};
  for (size_t i = 0; i < dayReward.size() && i < kDays; ++i) {
    if (Label* label = dayReward[i].Get()) label->SetText(*rewards[i]);
  }
  // A count of 9 becomes 7 and a negative one 0; stamps below that index are on, later ones off.
  const int received = std::clamp(bonus.recieved_day, 0, kDays);
  for (size_t i = 0; i < dayRecieved.size(); ++i) {
    if (Sprite* stamp = dayRecieved[i].Get()) stamp->SetEnabled(static_cast<int>(i) < received);
  }
  return received;
}

void DailyManager::onClickCancelDaily() {
  if (HudMessage* hud = HudMessage::instance.Get()) StartRoutine(hud->EFFECTPANEL(false, &Object()), "EFFECTPANEL");
}

}  // namespace velmora
