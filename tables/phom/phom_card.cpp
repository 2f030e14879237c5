/*
 * Resets a card view to a dealt card, tints and stacks it, and turns taps into a selection. A tap
 * goes through OnPointerDown to SetReady, which lifts or drops the view and updates the selection
 * list shared by the whole table.
 */
#include "tables/phom/phom_card.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_constants.h"

namespace velmora {

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
}

void PhomCard::CopyFrom(const Card& card) {
  TakeFaceOf(card);
  ready = false;
  layer = PhomConstants::LAYER_DEFAULT;
  localPos = {0, 0};
  ofPhom = PhomConstants::NO_PHOM;
  state = PhomCardState::Idle;
}

void PhomCard::SetGrey(bool grey) {
  if (Sprite* sprite = View()) sprite->SetColor(grey ? kGrey : Color::White());
}

void PhomCard::SetDepth(int depth) {
  if (Sprite* sprite = View()) sprite->SetDepth(depth);
}

void PhomCard::SetTouchable(bool touchable) {
  if (TouchArea* touch = GetComponent<TouchArea>()) touch->SetEnabled(touchable);
}

bool PhomCard::OnPointerDown(PointerEvent&) {
  GamePhom* table = GamePhom::Instance();
  if (table == nullptr || table->gameState != GameState::Started) return false;
  // A discard keeps its view on the table but must not be selected again, and a negative id names
  // no card a request could carry.
  if (state == PhomCardState::Hit || id < 0) return false;
  SetReady(!ready);
  return true;
}

void PhomCard::SetReady(bool _ready) {
  ready = _ready;
  localPos.y = ready ? PhomConstants::LOCAL_POSITON_CARD_READY : PhomConstants::LOCAL_POSITON_CARD_IDLE;
  Move(localPos.x, localPos.y, PhomConstants::TIME_CARD_MOVE, true);
  KeepSelection(GamePhom::cardReadyHits, id, ready);
}

std::vector<PhomCardData> DataOf(const PhomCardViews& views) {
  std::vector<PhomCardData> data;
  // A handle whose view is gone is skipped, so the result can be shorter than the list.
  for (const Handle<PhomCard>& view : views) {
    if (PhomCard* card = view.Get()) data.push_back(card->Data());
  }
  return data;
}

}  // namespace velmora
