#pragma once
// XZCards: the view of one Xì Dách card (a component of the card object, beside its Sprite).
// It shows the back until it is given its face; `localPos` is its slot in its row.

#include <optional>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "session/card.h"
#include "tables/xidach/xidach_rules.h"

namespace velmora {

class Sprite;

class XZCards : public Card {
 public:
  Handle<Sprite> imgCard;  // face or back
  Vec2 localPos;
  bool isShow = false;
  int index = 0;  // for a flip request
  int value = 0;  // suite + 5 x number
  bool isOnHand = false;
  XZCardState state = XZCardState::Idle;
  int rowOrder = 0;

  void Create(int id, int number, int suite, std::optional<SpriteAsset> image) override;
  // Takes id, face, number and suit of a deck card; at the origin of its row, not shown.
  void CopyFrom(const Card& card);
  XZCardData Data() const { return {id, number, suite}; }

  // Asks the server to flip the card when it is not shown yet; nothing at the table calls it.
  void ShowCard();
  void SetSprite();
  void SetBackSprite(const std::optional<SpriteAsset>& sprite);

  int Value() const { return value; }
  XZCardState State() const { return state; }
  bool IsOnHand() const { return isOnHand; }
  int RowOrder() const { return rowOrder; }
};

using XZCardViews = std::vector<Handle<XZCards>>;

// The live views' card values, in list order.
std::vector<XZCardData> DataOf(const XZCardViews& views);
// Each live view turned face up at the own hand's scale, moving to its slot.
void FaceUp(const XZCardViews& views);

}  // namespace velmora
