/*
 * Shows two cards opening with a zoom, runs a countdown bar and reports the player's pick. A click
 * enters at the card, which hands its index to the panel; the panel sends the message and clears
 * the other card's mark, and then the card shows its own. Handles are checked at each use, so an
 * unset part is skipped.
 */
#include "tables/xipe/xipe_two_first_cards.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_protocol.h"
#include "tables/xipe/xipe_rules.h"

namespace velmora {

void XiPeTwoFristCards::StartXiPeTwoFirstCard(int card0, int card1, int time) {
  Object().SetActive(true);
  timeDown = static_cast<float>(time);
  if (XiPeCardSellect* c = mCard0.Get()) {
    c->SetCard(card0);
    c->OpenCard();
  }
  if (XiPeCardSellect* c = mCard1.Get()) {
    c->SetCard(card1);
    c->OpenCard();
  }
  StartRoutine(TimeDown());
}

void XiPeTwoFristCards::SellectCard(int indexCard) {
  GameXiPe* table = gameXiPe.Get();
  // The message goes out even without a table, with -1 as the order.
  XiPeSendMessageGS::SendOpenTwoFirstCard(indexCard, table != nullptr ? table->myOrder : -1);
  if (XiPeCardSellect* other = (indexCard == 1 ? mCard0 : mCard1).Get()) other->UnSellectCard();
}

Routine XiPeTwoFristCards::TimeDown() {
  // With the default 50 steps the bar starts full and stands at 0.5 after 25 waits, 2.5 s in.
  for (int counter = timeDownSellectCard; counter > 0; --counter) {
    if (Sprite* bar = imgTime.Get()) bar->SetFillAmount(static_cast<float>(counter) / timeDownSellectCard);
    co_await Seconds(0.1);
  }
}

const MethodTable* XiPeCardSellect::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("ClickSelleckCard", &XiPeCardSellect::ClickSelleckCard);
  return &table;
}

void XiPeCardSellect::ClickSelleckCard() {
  if (XiPeTwoFristCards* panel = twoFirstCard.Get()) panel->SellectCard(indexCard);
  if (SceneObject* mark = objCardSellect.Get()) mark->SetActive(true);
}

void XiPeCardSellect::UnSellectCard() {
  if (SceneObject* mark = objCardSellect.Get()) mark->SetActive(false);
}

void XiPeCardSellect::OpenCard() { StartRoutine(OpenCardTwoFirstCard()); }

Routine XiPeCardSellect::OpenCardTwoFirstCard() {
  Tweens::ZoomTo(&Object(), 0.f, 0.5);
  // Waits out the shrink, so the picture changes while the card is at zero size.
  co_await Seconds(0.5);
  const int picture = XiPeRules::PictureOf(idCard);
  Sprite* image = imgCard.Get();
  if (image != nullptr && picture < static_cast<int>(GameXiPe::listImgCard.size())) {
    image->SetAtlas(GameXiPe::listImgCard[picture].atlas);
    image->SetSpriteName(GameXiPe::listImgCard[picture].name);
  }
  Tweens::ZoomTo(&Object(), 1.f, 0.6);
}

}  // namespace velmora
