/*
 * Turns a drag on a board card into a swap, a return home or nothing. The drag callbacks feed
 * OnPress, which lifts the card and, on release, passes the drop point to SearchCard. That routine
 * looks for a target among the own seat's cards, using their fixed homes rather than where they
 * are drawn. The table's isMoveCard is the shared lock: it must be on for a press or a swap to
 * count.
 */
#include "tables/maubinh/maubinh_card.h"

#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/draggable.h"
#include "platform/widgets/sprite.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_player.h"

namespace velmora {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kLiftScale = 1.3f;
constexpr double kLiftSeconds = 0.5;
// Must stay above the card ids, since a released card takes its id as depth.
constexpr int kLiftedDepth = 1000;

}  // namespace

// Rows of five start two widths left of centre, the top row of three only one. At 100 by 150, slot
// 9 is at (200, 150) and slot 11 at (0, 300).
Vec2 CardMauBinh::HomeOf(int index, Vec2 size) {
  const float column = static_cast<float>(index % 5);
  const float x = index >= 10 ? size.x * column - size.x : size.x * column - 2 * size.x;
  return Vec2{x, size.y * static_cast<float>(index / 5)};
}

void CardMauBinh::OnWake() {
  if (!ImgCard) ImgCard = GetComponent<Sprite>();
  if (Draggable* drag = GetComponent<Draggable>()) {
    // The callbacks hold a handle, so one that fires after the card is gone does nothing.
    Handle<CardMauBinh> self(this);
    drag->SetOnPress([self](int) {
      if (CardMauBinh* card = self.Get()) card->OnPress(true);
    });
    drag->SetOnRelease([self](int) {
      if (CardMauBinh* card = self.Get()) card->OnPress(false);
    });
  }
}

void CardMauBinh::SetPosition() { Object().SetLocalPosition(Vec3{posCard.x, posCard.y, 0}); }

void CardMauBinh::SetSpriteCard() {
  Sprite* face = ImgCard.Get();
  if (face == nullptr) return;
  if (image) {
    face->SetAtlas(image->atlas);
    face->SetSpriteName(image->name);
  } else {
    ShowBack();
  }
}

void CardMauBinh::ShowBack() {
  if (Sprite* face = ImgCard.Get()) {
    face->SetAtlas("Deck");
    face->SetSpriteName("back");
  }
}

void CardMauBinh::SetTint(bool grey) {
  if (Sprite* face = ImgCard.Get()) face->SetColor(grey ? kGrey : Color::White());
}

void CardMauBinh::SetDepth(int depth) {
  if (Sprite* face = ImgCard.Get()) face->SetDepth(depth);
}

void CardMauBinh::MoveCard() { MoveCard(posCard, timeMove); }

void CardMauBinh::MoveCard(Vec2 position, double seconds) {
  Tweens::SlideTo(&Object(), Vec3{position.x, position.y, 0}, seconds, {.space = Space::Local});
}

void CardMauBinh::CopyFrom(const Card& card) {
  TakeFaceOf(card);
}

void CardMauBinh::OnPress(bool pressed) {
  GameMauBinh* table = gameMauBinh.Get();
  const bool unlocked = table != nullptr && table->isMoveCard;
  if (pressed) {
    if (!unlocked || pressed_ || !Object().ActiveInHierarchy()) return;
    pressed_ = true;
    Tweens::ZoomTo(&Object(), Vec3{kLiftScale, kLiftScale, 1}, kLiftSeconds);
    SetDepth(kLiftedDepth);
    return;
  }
  // Cleared before any exit, so a release without an accepted press cannot start a swap.
  const bool wasPressed = pressed_;
  pressed_ = false;
  Tweens::ZoomTo(&Object(), Vec3{1, 1, 1}, kLiftSeconds);
  SetDepth(id);
  // A card let go while the board is locked (or pressed while it was) goes home.
  if (!wasPressed || !unlocked) {
    MoveCard();
    return;
  }
  const Vec3 at = Object().LocalPosition();
  StartRoutine(SearchCard(indexCard, Vec2{at.x, at.y}));
}

Routine CardMauBinh::SearchCard(int index, Vec2 position) {
  Log::Debug("SWAP");
  Handle<GameMauBinh> table = gameMauBinh;
  CardMauBinh* other = nullptr;
  if (GameMauBinh* t = table.Get(); t != nullptr && t->isMoveCard) {
    MauBinhPlayer* own = t->MySeat();
    for (const Handle<CardMauBinh>& slot : own != nullptr ? own->cardInHands : MauBinhHand()) {
      CardMauBinh* card = slot.Get();
      if (card == nullptr || card == this || card->indexCard == index) continue;
      const Vec2 home = card->posCard;
      // Strictly less than half: on a 100 wide card, 49 units off hits and 50 misses.
      if (std::fabs(home.x - position.x) < sizeCard.x / 2 && std::fabs(home.y - position.y) < sizeCard.y / 2) {
        other = card;
        break;
      }
    }
  }
  if (other == nullptr) {
    Log::Debug("VE VI TRI CU ");
    co_await Seconds(timeMove);
    MoveCard();
    co_return;
  }
  if (audioMoveCard) Audio::PlayAt(*audioMoveCard, Vec3{});
  table->isMoveCard = false;
  // Only the data moves; indexCard and posCard stay, so OwnBoard order follows at once.
  std::swap(id, other->id);
  std::swap(suite, other->suite);
  std::swap(number, other->number);
  // Both slides last 0.2 s by default, so they end before the pictures change.
  MoveCard(other->posCard, timeMove);
  other->MoveCard(posCard, timeMove);
  // The other card may be destroyed during the wait.
  Handle<CardMauBinh> mate(other);
  co_await Seconds(kSwapSeconds);
  GameMauBinh* t = table.Get();
  if (t == nullptr) co_return;
  for (CardMauBinh* card : {this, mate.Get()}) {
    if (card == nullptr) continue;
    // The ids are already exchanged, so each card looks up its new picture, then jumps back to its
    // own home.
    if (Card* deckCard = t->DeckCard(card->id)) card->image = deckCard->image;
    card->SetSpriteCard();
    card->SetPosition();
  }
  t->ShowTypeLimbs();
  t->isMoveCard = true;
}

}  // namespace velmora
