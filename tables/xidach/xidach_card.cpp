/*
 * Gives a deck card a view on the table: face data is copied in, a sort value is derived from it,
 * and the picture is swapped on one shared Sprite, so face and back are never separate objects. A
 * row is built by calling CopyFrom on each view, then setting localPos, then passing the list to
 * FaceUp, which starts the moves.
 */
#include "tables/xidach/xidach_card.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"
#include "session/catte_constants.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_constants.h"
#include "tables/xidach/xidach_protocol.h"

namespace velmora {

void XZCards::Create(int _id, int _number, int _suite, std::optional<SpriteAsset> _image) {
  Card::Create(_id, _number, _suite, std::move(_image));
  // The number decides first for suits below 5: number 7, suit 4 gives 39, while number 8, suit 0
  // gives 40.
  value = suite + 5 * number;
  state = XZCardState::Idle;
}

void XZCards::CopyFrom(const Card& card) {
  TakeFaceOf(card);
  value = suite + 5 * number;
  localPos = {0, 0};
  isShow = false;
}

void XZCards::ShowCard() {
  if (!isShow) XZRequestManager::SendFlipCard(index);
}

void XZCards::SetSprite() { SetBackSprite(image); }

void XZCards::SetBackSprite(const std::optional<SpriteAsset>& sprite) {
  Sprite* view = imgCard.Get();
  if (view == nullptr || !sprite) return;
  view->SetAtlas(sprite->atlas);
  view->SetSpriteName(sprite->name);
}

std::vector<XZCardData> DataOf(const XZCardViews& views) {
  std::vector<XZCardData> data;
  // Views whose object is gone are skipped, so the result can be shorter than the list and its
  // indices need not match.
  for (const Handle<XZCards>& view : views) {
    if (const XZCards* card = view.Get()) data.push_back(card->Data());
  }
  return data;
}

void FaceUp(const XZCardViews& views) {
  for (const Handle<XZCards>& view : views) {
    XZCards* card = view.Get();
    if (card == nullptr) continue;
    card->SetSprite();
    card->Object().SetLocalScale(CatteConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    card->Move(card->localPos.x, card->localPos.y, XZConstant::TIME_MOVE_CARD, true);
  }
}

}  // namespace velmora
