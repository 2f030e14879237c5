#pragma once
// DailyManager: the daily-bonus panel: what each of seven login days gives and a stamp on
// every day already received. The home screen fills it from the start-up data.

#include <optional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class DailyBonus;
class Label;
class Sprite;

class DailyManager : public Component {
 public:
  static constexpr int kDays = 7;

  std::vector<Handle<Label>> dayReward;     // day 1 to day 7
  std::vector<Handle<Sprite>> dayRecieved;  // the stamps, day 1 to day 7
  std::optional<ClipAsset> StampRecieved;

  // Fills the rewards and stamps; the stamp of the last received day, 0 when none.
  int Fill(const DailyBonus& bonus);
  // Closes the panel (its own object) with the hub's panel effect.
  void onClickCancelDaily();

  const MethodTable* Methods() const override;
};

}  // namespace velmora
