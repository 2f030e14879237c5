#pragma once
// The card panel of another seat (OderCards) and the seats' flying money (EffectControl).
//
// During a hand the panel shows that player's cards face down as a skin with a card count;
// when the server reveals them it lays them open with the hand-class badge. A tap on the
// panel is the dealer's check of that player (xét bài); anyone else's tap only logs.
// A money change floats up from its seat: "+" and the amount in the template's colour for a
// gain, the amount in white otherwise; it fades in 1.5 s and is gone after 2 s.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "tables/xidach/xidach_card.h"

namespace velmora {

class Label;
class SceneObject;
class Sprite;

class OderCards : public Component {
 public:
  static constexpr float kSpace = 110;
  static constexpr double kResetDelay = 5;

  static inline Handle<OderCards> Instance;  // the panel that started last; nothing reads it

  XZCardViews PlayercardShows;  // the open cards, in the server's order
  int REAL_ORDER_PLAYERS = -1;  // server order of the player on this seat
  std::shared_ptr<const TemplateAsset> objCard;
  Handle<Label> Card_Numbers;
  Handle<Sprite> BG;
  Handle<Sprite> CardSkin;
  Handle<SceneObject> RESULT_CARDS;
  std::vector<Handle<SceneObject>> After_Flip;  // badges by badge index

  void onClickXetBai();
  void Show_Ultility_Result(bool open, int badgeIndex);
  // Routines for the seat to run (the panel itself may be hidden).
  [[nodiscard]] Routine Enabled_CardSkin(bool enabled);
  [[nodiscard]] Routine RESET_OTHER_CARDS();
  void Tao_Bai(const std::vector<int>& ids);
  void SetCardCount(int count);

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
};

class EffectControl : public Component {
 public:
  static constexpr float kRise = 200;
  static constexpr double kRiseSeconds = 4;
  static constexpr double kFadeSeconds = 1.5;
  static constexpr double kLifetime = 2;

  std::shared_ptr<const TemplateAsset> FlyingMoney;  // a scene object whose Label shows the amount
  std::shared_ptr<const TemplateAsset> FunnyFace;    // not used

  // The amount floats up at `position` under screen seat `seat` of the current table.
  void Create_Flying_Money(int64_t amount, Vec3 position, int seat);
};

}  // namespace velmora
