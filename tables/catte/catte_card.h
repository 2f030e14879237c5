#pragma once
// CatteCard: the view of one Catte card (a component of the card object, beside its Sprite
// and TouchArea). It shows the template's back until it is given its face. A press on an
// own hand card while a hand runs lifts it (selected, its id appended to
// GameCatte::cardReadyHits) or drops it.

#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/ui_input.h"
#include "session/card.h"
#include "tables/catte/catte_rules.h"

namespace velmora {

class SceneObject;
class Sprite;

enum class CatteCardState { InHand = 0, Hit = 1 };

class CatteCard : public Card, public PointerHandler {
 public:
  Handle<SceneObject> objStrongest;  // the mark of the card that won a round or the hand
  Vec2 localPos;                     // target position inside its parent
  bool ready = false;                // selected (lifted)
  CatteCardState state = CatteCardState::InHand;

  // Copies id, number, suit and face of a deck card; at (0, 0), not selected.
  void CopyFrom(const Card& card);
  CatteCardValue Value() const { return {number, suite}; }

  void SetDepth(int depth);
  void ShowStrongest(bool shown);

  bool OnPointerDown(PointerEvent& e) override;
  void SetReady(bool _ready);
};

using CatteCardViews = std::vector<Handle<CatteCard>>;

// The live views, in list order.
std::vector<CatteCard*> LiveCards(const CatteCardViews& views);

}  // namespace velmora
