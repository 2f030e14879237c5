#pragma once
// TLMNCard: the view of one Tiến lên card (a component of the card object, beside its
// Sprite and TouchArea). It shows the back until it is given its face. A tap on a card of
// the own hand raises it 50 units and selects it, a second tap lowers it; a played card
// ignores taps. This is the card's one tap handler: TLMNCardEventHandler beside it only
// handles the long press that drags a card to another slot.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/ui_input.h"
#include "session/card.h"
#include "tables/tienlen/tlmn_rules.h"

namespace velmora {

class SceneObject;
class Sprite;

class TLMNCard : public Card, public PointerHandler {
 public:
  int _value = 0;
  bool isOnHand = false;
  TLMNCardState state = TLMNCardState::Idle;
  bool isFirstTimeClick = false;
  Vec3 originalPosition;
  int rowOrder = 0;  // index in the own hand
  Vec2 localPos;     // slot in the own hand

  bool IsOnHand() const { return isOnHand; }
  TLMNCardState State() const { return state; }
  int RowOrder() const { return rowOrder; }
  int Value() const { return _value; }
  TLMNCardData Data() const { return {id, number, suite}; }

  void Create(int id, int number, int suite, std::optional<SpriteAsset> image) override;
  // Copies id, number, suit and face of a deck card.
  void CopyFrom(const Card& card);
  void SetBackSprite(const std::optional<SpriteAsset>& sprite);
  void SetDepth(int depth);

  // The tap: Idle -> OnHand (raised), OnHand -> Idle (back on its line), OnTable: nothing.
  bool OnPointerDown(PointerEvent& e) override;
  void Toggle();

  void Move(float x, float y, double seconds, bool isLocal);
  // The same, calling `method` on the card's object when the move ends.
  void Move(float x, float y, double seconds, bool isLocal, const std::string& method);
  // With the tween facility's default time, in local coordinates.
  void Move(float x, float y);
  // Calls `method` when the move starts; another seat's card also grows from nothing.
  void MoveStart(bool isMine, float x, float y, double seconds, bool isLocal, const std::string& method);
  // Moved to (x + r1, y + r2), r1 in -20..19, r2 in 0..9, with a punch of the scale.
  void DealMove(float x, float y, double seconds, bool isLocal);

 protected:
  void OnStart() override;
};

// The long press of an own card: held 1 s, the card lifts by (15, 15) and follows the
// finger; over another slot of GameTLMN::savePosition it takes that index in the own hand
// and the others close up (GameTLMN::DragSort); released, it settles on its slot.
class TLMNCardEventHandler : public Component, public PointerHandler {
 public:
  static constexpr double kHoldSeconds = 1;
  static constexpr float kSnap = 10;

  Handle<TLMNCard> card;
  float dragTime = 1;
  bool isDrag = false;
  bool isPointerDown = false;
  int currentRowOrder = -1;
  int previousRowOrder = -1;

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnPointerExit(PointerEvent& e) override;
  // The input path's drag is taken only once the hold has lifted the card.
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  void CheckPosition();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Settle();
};

// TLMNDeck: a pool of the 52 card objects under `cardObject`, hidden, in id order. The
// table's flow makes its own card objects; nothing in it draws from this pool.
class TLMNDeck : public Component {
 public:
  std::shared_ptr<const TemplateAsset> cardPrefab;
  Handle<SceneObject> cardObject;  // parent and start position of every card
  std::optional<SpriteAsset> cardBack;
  std::vector<Handle<TLMNCard>> cards;
  std::array<int, 13> numbers = kTLMNNumbers;

  const std::vector<Handle<TLMNCard>>& Cards() const { return cards; }
  void LoadDeck(const std::array<int, 13>& rankNumbers);
  // Every card back on the pile: parent, position, scale 1, Idle, the back, hidden.
  void Restart();

 protected:
  void OnWake() override;
};

}  // namespace velmora
