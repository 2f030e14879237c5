/*
 * Handles the look and selection of a Catte card: a press toggles SetReady, which moves the card
 * and updates the table's shared cardReadyHits, the list the controller plays from.
 */
#include "tables/catte/catte_card.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"
#include "tables/catte/catte_constants.h"
#include "tables/catte/game_catte.h"

namespace velmora {

void CatteCard::CopyFrom(const Card& card) {
  TakeFaceOf(card);
  localPos = {0, 0};
  ready = false;
}

// The mark gets the card's own depth, so it is layered along with its card when the hand is
// reordered.
void CatteCard::SetDepth(int depth) {
  if (Sprite* sprite = View()) sprite->SetDepth(depth);
  if (SceneObject* mark = objStrongest.Get()) {
    if (Sprite* s = mark->GetComponent<Sprite>()) s->SetDepth(depth);
  }
}

void CatteCard::ShowStrongest(bool shown) {
  if (SceneObject* mark = objStrongest.Get()) mark->SetActive(shown);
}

// False leaves the press unhandled: no running hand, a card already played, or a negative id.
bool CatteCard::OnPointerDown(PointerEvent&) {
  GameCatte* table = GameCatte::Instance();
  if (table == nullptr || table->gameState != GameState::Started) return false;
  if (state != CatteCardState::InHand || id < 0) return false;
  SetReady(!ready);
  return true;
}

// Only the height changes, 40 when lifted and 0 at rest; x stays as laid out.
void CatteCard::SetReady(bool _ready) {
  ready = _ready;
  localPos.y = ready ? CatteConstants::LOCAL_POSITON_CARD_READY : CatteConstants::LOCAL_POSITON_CARD_IDLE;
  Move(localPos.x, localPos.y, CatteConstants::TIME_CARD_MOVE, true);
  KeepSelection(GameCatte::cardReadyHits, id, ready);
}

std::vector<CatteCard*> LiveCards(const CatteCardViews& views) {
  std::vector<CatteCard*> live;
  for (const Handle<CatteCard>& view : views) {
    if (CatteCard* card = view.Get()) live.push_back(card);
  }
  return live;
}

}  // namespace velmora
