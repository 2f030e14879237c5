/*
 * Draws a playing card and turns it over. A deck index is split into suit and number, which set
 * the icons, labels and tint. Flip only arms the turn; OnFrame then advances FlippingAge, swaps
 * the active side half way and clears InFlipping at the end, so a turn needs frames to run.
 */
#include "minigames/ui_card.h"

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/easing.h"

namespace velmora::RV {

namespace {

constexpr Color kRed{1, 0, 0, 1};

}  // namespace

void UICard::OnWake() {
  tr = &Object();
  SetSide(true);
}

void UICard::SetSide(bool bFront) {
  FrontSide = bFront;
  if (canvas::Image* front = Front.Get()) front->Object().SetActive(bFront);
  if (canvas::Image* back = Back.Get()) back->Object().SetActive(!bFront);
}

std::string UICard::NumberText(int number) {
  switch (number) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(number);
  }
}

void UICard::SetSymbolNumber(CardType type, int number) {
  Symbol = type;
  Number = number;
  Color color = isRedColor(type) ? kRed : Color::Black();
  const std::optional<SpriteAsset>& sprite = Sprites[static_cast<size_t>(type) % Sprites.size()];
  for (const Handle<canvas::Image>* icon : {&IconCenter, &IconTopLeft, &IconBottomRight}) {
    canvas::Image* image = icon->Get();
    if (image == nullptr) continue;
    if (sprite) image->SetSprite(*sprite);
    image->SetColor(color);
  }
  for (const Handle<canvas::Text>* label : {&NumberTopLeft, &NumberBottomRight}) {
    canvas::Text* text = label->Get();
    if (text == nullptr) continue;
    text->SetContent(NumberText(number));
    text->SetColor(color);
  }
}

void UICard::SetSymbolNumber(int indexof52) {
  if (indexof52 < 0 || indexof52 > 51) {
    Log::Warning("UICard: card index " + std::to_string(indexof52) + " is not in a 52-card deck");
    return;
  }
  // Thirteen numbers per suit: index 23 gives 23 / 13 = 1, Heart, and 23 % 13 + 1 = 11, shown as
  // J.
  SetSymbolNumber(static_cast<CardType>(indexof52 / 13), indexof52 % 13 + 1);
}

void UICard::Flip() {
  if (InFlipping) return;
  InFlipping = true;
  FlippingAge = 0;
}

void UICard::OnFrame() {
  if (!InFlipping) return;
  float dt = static_cast<float>(Time::Delta());
  float half = FlippingPeriod / 2;
  // Tests whether this frame crosses the half-way point, before the age advances, so the side
  // changes once per turn even when one long frame covers it all.
  if (FlippingAge < half && half <= FlippingAge + dt) SetSide(!FrontSide);
  FlippingAge += dt;
  Vec3 rotation = Object().LocalRotation();
  if (FlippingAge > FlippingPeriod) {
    rotation.y = 0;
    InFlipping = false;
  } else {
    // Rises to 90 degrees and falls back: with a period of 0.6, an age of 0.28 gives 84.
    rotation.y = 90.0f * PingPong(FlippingAge * 2 / FlippingPeriod);
  }
  Object().SetLocalRotation(rotation);
}

}  // namespace velmora::RV
