#pragma once
// PhomCard: the view of one Phỏm card (a component of the card object, beside its Sprite
// and TouchArea). It shows the back until it is given its face. A tap on an own card while
// a hand runs lifts it (selected, its id appended to GamePhom::cardReadyHits) or drops it.

#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/ui_input.h"
#include "session/card.h"
#include "tables/phom/phom_rules.h"

namespace velmora {

class SceneObject;
class Sprite;

class PhomCard : public Card, public PointerHandler {
 public:
  Handle<SceneObject> objCatch;  // the catch mark of a caught card
  Vec2 localPos;                 // layout position in its row
  bool ready = false;            // selected (lifted)
  int layer = 1;                 // place in its row, from 1
  PhomCardState state = PhomCardState::Idle;
  int ofPhom = -1;  // index of the own meld holding it

  // Copies id, number, suit and face of a deck card; not selected, layer 1, at rest.
  void CopyFrom(const Card& card);
  PhomCardData Data() const { return {id, number, suite, state}; }

  // White for free cards, grey for cards in a meld or out of play.
  void SetGrey(bool grey);
  void SetDepth(int depth);
  void SetTouchable(bool touchable);

  bool OnPointerDown(PointerEvent& e) override;
  void SetReady(bool _ready);
};

using PhomCardViews = std::vector<Handle<PhomCard>>;

// The live views' card values, in list order.
std::vector<PhomCardData> DataOf(const PhomCardViews& views);

}  // namespace velmora
