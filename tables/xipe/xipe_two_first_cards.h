#pragma once
// The first-card chooser: a panel with the player's first two cards shown large, turned
// open, a 5 s countdown bar, and a choice that sends "cmdFirstTwoCard". The table chooses
// through its own cards and show button; nothing in the flow opens this panel.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameXiPe;
class SceneObject;
class Sprite;
class XiPeCardSellect;

class XiPeTwoFristCards : public Component {
 public:
  Handle<GameXiPe> gameXiPe;
  float timeDown = 15;
  Handle<XiPeCardSellect> mCard0, mCard1;
  int timeDownSellectCard = 50;  // 0.1 s steps of the countdown
  Handle<Sprite> imgTime;

  void StartXiPeTwoFirstCard(int card0, int card1, int time);
  void SellectCard(int indexCard);

 private:
  [[nodiscard]] Routine TimeDown();
};

class XiPeCardSellect : public Component {
 public:
  int indexCard = 0;  // 0 or 1
  Handle<XiPeTwoFristCards> twoFirstCard;
  Handle<Sprite> imgCard;
  Handle<SceneObject> objCardSellect;
  int idCard = 0;

  void ClickSelleckCard();
  void UnSellectCard();
  void SetCard(int id) { idCard = id; }
  void OpenCard();

  const MethodTable* Methods() const override;

 private:
  [[nodiscard]] Routine OpenCardTwoFirstCard();
};

}  // namespace velmora
