#pragma once
// UICard: one playing card of the double game, face or back up, turning over in
// `FlippingPeriod` seconds (edge-on half way, where the side changes).

#include <array>
#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {
class SceneObject;
namespace canvas {
class Image;
class Text;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

enum class CardType : int { Clover = 0, Heart = 1, Spade = 2, Diamond = 3 };

class UICard : public Component {
 public:
  SceneObject* tr = nullptr;  // its own object
  Handle<canvas::Image> Front;
  Handle<canvas::Image> IconCenter;
  Handle<canvas::Image> IconTopLeft;
  Handle<canvas::Image> IconBottomRight;
  Handle<canvas::Text> NumberTopLeft;
  Handle<canvas::Text> NumberBottomRight;
  Handle<canvas::Image> Back;
  std::array<std::optional<SpriteAsset>, 4> Sprites;  // by CardType
  CardType Symbol = CardType::Clover;
  int Number = 1;  // 1 ace ... 11 jack, 12 queen, 13 king
  bool FrontSide = true;
  bool InFlipping = false;
  float FlippingAge = 0;
  float FlippingPeriod = 0.6f;

  void SetSide(bool bFront);
  void Flip();
  // indexof52 = suit * 13 + number - 1; outside 0..51 is refused (logged).
  void SetSymbolNumber(int indexof52);
  void SetSymbolNumber(CardType type, int number);
  int GetIndexof52() const { return static_cast<int>(Symbol) * 13 + Number - 1; }
  static bool isRedColor(CardType type) { return type == CardType::Heart || type == CardType::Diamond; }
  // "A", "J", "Q", "K" or the number.
  static std::string NumberText(int number);

 protected:
  void OnWake() override;
  void OnFrame() override;
};

}  // namespace velmora::RV
