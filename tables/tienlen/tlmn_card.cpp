/*
 * Moves, raises and reorders the card views of the table, and builds the pool they come from. A
 * press switches a card between Idle and OnHand and slides it up or down; OnTable cards ignore it.
 * Holding the press long enough starts a drag, during which the card swaps rows as it nears
 * another slot of the table's savePosition, and the release slides it into the slot of its
 * rowOrder. The pool creates the 52 views once, inactive, and Restart takes them back to the pile.
 */
#include "tables/tienlen/tlmn_card.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"
#include "session/phom_constants.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_constants.h"
#include "tables/tienlen/tlmn_player.h"

namespace velmora {

namespace {
constexpr double kRaiseSeconds = 0.4;
constexpr float kDragLift = 15;
constexpr double kDefaultMoveSeconds = 1;
}  // namespace

void TLMNCard::Create(int _id, int _number, int _suite, std::optional<SpriteAsset> _image) {
  Card::Create(_id, _number, _suite, std::move(_image));
  // Uses the suite and number the base call has just stored. Suites run from 1 to 4 in this deck,
  // so the factor 5 keeps ranks apart: number 3 with suite 4 gives 19, number 4 with suite 1 gives
  // 21.
  _value = suite + number * 5;
  state = TLMNCardState::Idle;
}

// Goes through Create, so the value is worked out again and the card becomes Idle whatever its
// state was.
void TLMNCard::CopyFrom(const Card& card) { Create(card.id, card.number, card.suite, card.image); }

void TLMNCard::OnStart() { isFirstTimeClick = false; }

void TLMNCard::SetBackSprite(const std::optional<SpriteAsset>& sprite) {
  Sprite* view = View();
  if (view == nullptr || !sprite) return;
  view->SetAtlas(sprite->atlas);
  view->SetSpriteName(sprite->name);
}

void TLMNCard::SetDepth(int depth) {
  if (Sprite* sprite = View()) sprite->SetDepth(depth);
}

bool TLMNCard::OnPointerDown(PointerEvent&) {
  if (state == TLMNCardState::OnTable) return false;
  Toggle();
  return true;
}

void TLMNCard::Toggle() {
  GameTLMN* table = GameTLMN::Instance();
  if (state == TLMNCardState::Idle) {
    // The resting place is noted only at the first raise. Later presses can come while the card is
    // still sliding, when its position is not the row's height.
    if (!isFirstTimeClick) {
      isFirstTimeClick = true;
      originalPosition = Object().LocalPosition();
    }
    state = TLMNCardState::OnHand;
    isOnHand = true;
    Vec3 at = Object().LocalPosition();
    Move(at.x, at.y + TLMNConstants::CARD_MOVE_UP_DISTANCE, kRaiseSeconds, true);
    if (table != nullptr) table->PlayClip(table->clipChoseCard);
  } else if (state == TLMNCardState::OnHand) {
    state = TLMNCardState::Idle;
    isOnHand = false;
    // Only the height comes from the stored position. The x is the present one, because a drag may
    // have put the card in another slot since it was first raised.
    Move(Object().LocalPosition().x, originalPosition.y, kRaiseSeconds, true);
    if (table != nullptr) table->PlayClip(table->clipRefuseCard);
  }
}

void TLMNCard::Move(float x, float y, double seconds, bool isLocal) {
  // A slide still running would go on pulling the card to its old target, so it is stopped first;
  // the other overloads do the same.
  Tweens::Halt(&Object(), TweenKind::Position);
  Tweens::SlideTo(&Object(), Vec3{x, y, 0}, seconds, {.space = isLocal ? Space::Local : Space::World});
}

void TLMNCard::Move(float x, float y, double seconds, bool isLocal, const std::string& method) {
  Tweens::Halt(&Object(), TweenKind::Position);
  Tweens::SlideTo(&Object(), Vec3{x, y, 0}, seconds,
                  {.space = isLocal ? Space::Local : Space::World, .finish_call = {nullptr, method, {}}});
}

void TLMNCard::Move(float x, float y) { Move(x, y, kDefaultMoveSeconds, true); }

void TLMNCard::MoveStart(bool isMine, float x, float y, double seconds, bool isLocal, const std::string& method) {
  Tweens::Halt(&Object(), TweenKind::Position);
  Tweens::SlideTo(&Object(), Vec3{x, y, 0}, seconds,
                  {.space = isLocal ? Space::Local : Space::World, .start_call = {nullptr, method, {}}});
  // Cards of the other seats grow from nothing while they fly; the own cards keep their size.
  if (!isMine) Tweens::ZoomFrom(&Object(), Vec3{0, 0, 1}, seconds);
}

void TLMNCard::DealMove(float x, float y, double seconds, bool isLocal) {
  // A small random offset, up to about 20 sideways and 10 upwards, so that dealt cards do not land
  // exactly on one another.
  const float r1 = static_cast<float>(Random::Range(-20, 20));
  const float r2 = static_cast<float>(Random::Range(0, 10));
  Move(x + r1, y + r2, seconds, isLocal);
  const float punch = 1.5f * PhomConstants::SCALE_CARD.x;
  Tweens::Pulse(&Object(), Vec3{punch, punch, 0}, seconds);
}

// --- The long press -------------------------------------------------------------------

void TLMNCardEventHandler::OnStart() {
  isPointerDown = false;
  isDrag = false;
  dragTime = static_cast<float>(kHoldSeconds);
  currentRowOrder = previousRowOrder = -1;
  if (!card) card = GetComponent<TLMNCard>();
}

// Each press restarts the full hold time, so short presses never add up to a drag.
bool TLMNCardEventHandler::OnPointerDown(PointerEvent&) {
  isPointerDown = true;
  isDrag = false;
  dragTime = static_cast<float>(kHoldSeconds);
  return false;
}

void TLMNCardEventHandler::OnFrame() {
  if (!isPointerDown || isDrag) return;
  TLMNCard* c = card.Get();
  // A card already played to the table can't be lifted.
  if (c == nullptr || c->state == TLMNCardState::OnTable) return;
  // The time left is tested before it is reduced, so the lift comes on the frame after it has
  // dropped below zero.
  if (dragTime < 0) {
    isDrag = true;
    currentRowOrder = previousRowOrder = c->rowOrder;
    Vec3 at = c->Object().LocalPosition();
    // The press may have started the raising slide, which would overwrite the lifted position set
    // next.
    Tweens::Halt(&c->Object(), TweenKind::Position);
    c->Object().SetLocalPosition({at.x + kDragLift, at.y + kDragLift, at.z});
  } else {
    dragTime -= static_cast<float>(GetRuntime().Clock().delta);
  }
}

// A drag is accepted only once the hold has run out; moving the pointer earlier does not shift the
// card.
bool TLMNCardEventHandler::OnDragBegin(PointerEvent&) { return isDrag; }

bool TLMNCardEventHandler::OnDrag(PointerEvent& e) {
  TLMNCard* c = card.Get();
  if (!isDrag || c == nullptr) return false;
  Vec3 at = c->Object().LocalPosition();
  // Only x follows the pointer; y keeps the lifted height, so the card travels along the row.
  c->Object().SetLocalPosition({at.x + e.delta.x, at.y, at.z});
  CheckPosition();
  return true;
}

void TLMNCardEventHandler::CheckPosition() {
  TLMNCard* c = card.Get();
  GameTLMN* table = GameTLMN::Instance();
  TLMNMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (c == nullptr || me == nullptr) return;
  const float x = c->Object().LocalPosition().x;
  for (int index = 0; index < static_cast<int>(table->savePosition.size()); ++index) {
    // The card's present slot is passed over, and the first other slot within kSnap of its x is
    // taken. With the card in row 4 and its x near slot 6, index becomes 6 and the move goes
    // straight from 4 to 6.
    if (index == currentRowOrder || std::abs(x - table->savePosition[index].x) > kSnap) continue;
    // When the hand refuses the move, currentRowOrder stays as it was and the next drag event
    // tries again.
    if (!me->MoveCard(currentRowOrder, index)) return;
    previousRowOrder = currentRowOrder;
    currentRowOrder = index;
    // The dragged card's new index is passed so that DragSort leaves it under the pointer while
    // the others go to their slots.
    table->DragSort(me->CardViews(), index);
    return;
  }
}

void TLMNCardEventHandler::Settle() {
  TLMNCard* c = card.Get();
  GameTLMN* table = GameTLMN::Instance();
  // Guards the slot lookup: a negative rowOrder, or slots not yet filled by a deal, leaves the
  // card where it is.
  if (c != nullptr && table != nullptr && c->rowOrder >= 0 &&
      c->rowOrder < static_cast<int>(table->savePosition.size())) {
    Vec2 slot = table->savePosition[c->rowOrder];
    c->localPos = slot;
    // A card still selected settles above its slot by the raise distance, so dragging does not
    // change which cards are chosen.
    c->Move(slot.x, c->state == TLMNCardState::OnHand ? slot.y + TLMNConstants::CARD_MOVE_UP_DISTANCE : slot.y, 0.2,
            true);
  }
}

bool TLMNCardEventHandler::OnPointerUp(PointerEvent&) {
  if (isDrag) Settle();
  isPointerDown = false;
  isDrag = false;
  return false;
}

bool TLMNCardEventHandler::OnPointerExit(PointerEvent&) {
  // Leaving the card before the hold is over cancels it, but a drag already begun goes on until
  // the release.
  if (!isDrag) isPointerDown = false;
  return false;
}

// --- The pool ---------------------------------------------------------------------------

void TLMNDeck::OnWake() { LoadDeck(numbers); }

void TLMNDeck::LoadDeck(const std::array<int, 13>& rankNumbers) {
  SceneObject* pile = cardObject.Get();
  if (!cardPrefab || pile == nullptr) return;
  for (int i = 0; i < 13; ++i) {
    for (int j = 1; j <= 4; ++j) {
      SceneObject* object = GetRuntime().Instantiate(*cardPrefab, pile->Position(), pile);
      TLMNCard* card = object != nullptr ? object->GetComponent<TLMNCard>() : nullptr;
      if (card == nullptr) continue;
      object->SetLocalScale({1, 1, 1});
      // Ids count from 0 and picture names from 1: i = 0, j = 1 gives id 0 with "Deck/1", and i =
      // 12, j = 4 gives id 51 with "Deck/52".
      card->Create(4 * i + j - 1, rankNumbers[i], j, GetRuntime().Assets().Sprite("Deck/" + std::to_string(4 * i + j)));
      object->SetActive(false);
      cards.emplace_back(card);
    }
  }
}

void TLMNDeck::Restart() {
  SceneObject* pile = cardObject.Get();
  if (pile == nullptr) return;
  for (const auto& c : cards) {
    TLMNCard* card = c.Get();
    if (card == nullptr) continue;
    card->Object().SetParent(pile, false);
    // Placed after the change of parent, so the card ends on the pile wherever it was before.
    card->Object().SetPosition(pile->Position());
    card->Object().SetLocalScale({1, 1, 1});
    card->state = TLMNCardState::Idle;
    // Create gave the view its face, so the back is put on again here before the next deal.
    card->SetBackSprite(cardBack);
    card->Object().SetActive(false);
  }
}

}  // namespace velmora
