/*
 * Runs the seats of the table: the shared base keeps a seat's money, bet, labels, countdown and
 * the flying cards of the deal, while XZMyPlayer also owns a real hand. That hand is created
 * hidden, sorted and turned up when the deal is done, rebuilt after a draw and removed some time
 * after the reset. It lives twice, as handles in cardInHands and as scene objects under
 * objCardInHands, and the two have to be cleared together.
 */
#include "tables/xidach/xidach_player.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/catte_constants.h"
#include "session/catte_delay.h"
#include "session/table_views.h"
#include "session/turn_ring.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_check_panel.h"
#include "tables/xidach/xidach_constants.h"
#include "ui/utility.h"

namespace velmora {

namespace {


}  // namespace

// --- XiZachPlayer ----------------------------------------------------------------------

void XiZachPlayer::OnWake() {
  Player::OnWake();
  ready = false;
  cards.clear();
  cardInHands.clear();
  cardShows.clear();
  state = PlayerState::None;
  idUser.clear();
}

void XiZachPlayer::Init() { Log::Debug(fmt::format("Xi dach seat {} init", order)); }

// Takes the profile's figures, so plCoins and money start equal; SetMoney later changes money
// alone.
void XiZachPlayer::UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId) {
  plCoins = coins;
  idAvatar = avatarId;
  money = coins;
  ShowPlayerInfo(name, coins, avatarId);
}

// Writes the views only, leaving money and idAvatar untouched. Without an avatar the current
// picture stays.
void XiZachPlayer::SetUserInfo(const std::string& moneyText, const std::string& name,
                               const std::optional<SpriteAsset>& avatar) {
  if (Label* label = txtUserName.Get()) label->SetText(name);
  if (Label* label = txtUserMoney.Get()) label->SetText(moneyText);
  if (Sprite* view = imgAvatar.Get(); view != nullptr && avatar) {
    view->SetAtlas(avatar->atlas);
    view->SetSpriteName(avatar->name);
  }
}

void XiZachPlayer::SetMoney(int64_t amount) {
  money = amount;
  if (Label* label = txtUserMoney.Get()) label->SetText(Utility::ConvertMoneyFormat(amount));
}

void XiZachPlayer::SetBet(int64_t amount) {
  bet = amount;
  if (Label* label = betMoney.Get()) {
    label->SetText(Utility::ConvertMoneyFormat(amount));
    label->Object().SetActive(true);  // Reset hides it when a player leaves the seat
  }
}

// Read back from the label, so a caller who needs the name of a leaving player must ask before the
// label changes.
std::string XiZachPlayer::ShownName() const {
  const Label* label = txtUserName.Get();
  return label != nullptr ? label->text() : std::string();
}

void XiZachPlayer::ActivePlayer(bool active) { ShowAvatarActive(active); }

// Only dims a seat whose state is None; it does not light up the others.
void XiZachPlayer::SetViewerColor() {
  if (state == PlayerState::None) ActivePlayer(false);
}

void XiZachPlayer::SetPlayerIsCai() { SetPlayerIsHost(); }

// Drops handles without destroying the card objects, and hides the bet label without clearing bet.
// On the own seat the objects go in CREATE_AFTER_DEAL or RESET_MY_CARDS.
void XiZachPlayer::Reset() {
  cardInHands.clear();
  cardShows.clear();
  opened = 0;
  SetShown(objReady, false);
  if (Sprite* result = objResult.Get()) result->Object().SetActive(false);
  if (Label* label = betMoney.Get()) label->Object().SetActive(false);
}

// Sends one card from the deck to the seat's anchor. It is only decoration with no card data; the
// own hand is built separately.
void XiZachPlayer::Deal() {
  SceneObject* parent = rect.Get();
  if (!objCard || parent == nullptr) return;
  GameXiZachManager* table = gameXizach.Get();
  SceneObject* deck = table != nullptr ? table->objDeck.Get() : nullptr;
  // Without a deck the card starts on the seat's own anchor.
  Vec3 from = deck != nullptr ? deck->Position() : parent->Position();
  SceneObject* flying = GetRuntime().Instantiate(*objCard, from, parent);
  if (flying == nullptr) return;
  flying->SetLocalScale(CatteConstants::SCALE_CARD);
  Tweens::SlideTo(flying, Vec3{}, kDealFlight, {.space = Space::Local});
  CatteDelayToDestroy destroy = [](SceneObject* o) {
    if (o != nullptr) o->GetRuntime().Destroy(o);
  };
  // The wait equals the flight time, so the card vanishes on arrival and does not pile up under
  // the anchor.
  StartRoutine(DelayToDestroy(destroy, kDealFlight, flying));
}

void XiZachPlayer::StartTimeToThink() {
  GameXiZachManager* table = gameXizach.Get();
  if (TurnRing* ring = turnRing.Get()) ring->StartCountDown(table != nullptr ? table->ROOM_TIME : 0);
}

void XiZachPlayer::StopTimeToThink() {
  if (TurnRing* ring = turnRing.Get()) ring->StopTimeToThink();
}

// SetBet already turns the label on; the ObjbetMoney object has to be turned on separately.
void XiZachPlayer::ShowbetMoney(int64_t amount) {
  SetBet(amount);
  SetShown(ObjbetMoney, true);
}

void XiZachPlayer::DeactiveDieCard() {
  for (const Handle<XZCards>& card : cards) {
    if (XZCards* c = card.Get()) c->Object().SetActive(false);
  }
}

// --- XZMyPlayer ------------------------------------------------------------------------

void XZMyPlayer::SetPlayer(const std::string& id, int _order) {
  // Sets identity and flags only; name, money and avatar arrive through the info setters.
  Init();
  isEmpty = false;
  live = false;
  idUser = id;
  order = _order;
}

// Appends to cardInHands without clearing it, so the hand must be empty beforehand. The slot comes
// from the card's index and the full id count: two cards lie at x -55 and 45, and the third of
// three at 90. An id the deck does not know is skipped and leaves its slot open.
void XZMyPlayer::BuildHand(const std::vector<int>& ids, bool shown) {
  SceneObject* parent = objCardInHands.Get();
  GameXiZachManager* table = gameXizach.Get();
  if (parent == nullptr || !objCard || table == nullptr || !table->deck) return;
  const int n = static_cast<int>(ids.size());
  for (int i = 0; i < n; ++i) {
    const Card* source = table->deck->CardById(ids[i]);
    if (source == nullptr) continue;
    SceneObject* object = GetRuntime().Instantiate(*objCard, parent);
    XZCards* card = object != nullptr ? object->GetComponent<XZCards>() : nullptr;
    if (card == nullptr) continue;
    object->SetLocalPosition({});
    object->SetLocalScale(CatteConstants::MY_SCALE_CARD);
    card->CopyFrom(*source);
    // Set after CopyFrom so the slot stands whatever the copy brings along. The object itself
    // starts at the parent's origin.
    card->localPos = {SlotX(i, n), 0};
    object->SetName(std::to_string(card->number));
    object->SetActive(shown);
    cardInHands.emplace_back(card);
  }
}

void XZMyPlayer::FaceHand() {
  FaceUp(cardInHands);
}

void XZMyPlayer::CreateCardInHands(const std::vector<int>& ids) { BuildHand(ids, false); }

// Called when the flying cards are through. Sorting comes before turning up, so the cards appear
// in their final slots; the table then gives the other seats two cards each and gets the rating of
// the own hand.
void XZMyPlayer::DealCardDone() {
  SortCardInHands();
  FaceHand();
  SetShown(objUI, false);
  if (GameXiZachManager* table = gameXizach.Get()) {
    table->Create_AnotherHand_PlayingOrder(2);
    table->Player_Enabled_Playing_Button();
    table->MyCardsUltility(XZUltility::ChuanHoaBai(DataOf(cardInHands)));
  }
}

// The ids are the whole hand, not just the drawn card, so everything is replaced. The given order
// is kept: 26, 4, 36 stays that way, with no sorting as after the deal.
void XZMyPlayer::CREATE_AFTER_DEAL(const std::vector<int>& ids) {
  cardInHands.clear();
  // Must precede BuildHand, which puts the new cards under this same parent.
  if (SceneObject* parent = objCardInHands.Get()) GetRuntime().DestroyChildren(parent);
  BuildHand(ids, true);
  FaceHand();
  if (GameXiZachManager* table = gameXizach.Get()) {
    table->MyCardsUltility(XZUltility::ChuanHoaBai(DataOf(cardInHands)));
  }
}

void XZMyPlayer::SortCardInHands() {
  const size_t n = cardInHands.size();
  // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty hand.
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Fetched again on each inner pass, since a swap below puts another card at index i.
      XZCards* a = cardInHands[i].Get();
      XZCards* b = cardInHands[j].Get();
      if (a == nullptr || b == nullptr) continue;
      if (b->suite < a->suite || (b->suite == a->suite && b->number < a->number)) {
        // Positions are swapped along with the handles so each index keeps its slot. Dealt 26
        // (suit 3, x -55) and 4 (suit 1, x 45): the x values change over, then the handles,
        // leaving 4 first at -55 and 26 second at 45.
        std::swap(a->localPos, b->localPos);
        std::swap(cardInHands[i], cardInHands[j]);
      }
    }
  }
}

Routine XZMyPlayer::RESET_MY_CARDS() {
  // The seat may be destroyed during the wait, so after it only the pointer from this handle may
  // be used, not this. A hand built while the routine waits would be removed too, so the next deal
  // has to come later.
  Handle<XZMyPlayer> self(this);
  co_await Seconds(kResetDelay);
  XZMyPlayer* seat = self.Get();
  if (seat == nullptr) co_return;
  seat->cardInHands.clear();
  if (SceneObject* parent = seat->objCardInHands.Get()) seat->GetRuntime().DestroyChildren(parent);
}

const MethodTable* XZMyPlayer::Methods() const {
  // Built once, starting from the base class's table so its names stay reachable here.
  static const MethodTable table = MethodTable(XiZachPlayer::Methods())
                                       .Add("onLeft", &XZMyPlayer::onLeft)
                                       .Add("onRight", &XZMyPlayer::onRight);
  return &table;
}

// --- XZOpponent ------------------------------------------------------------------------

void XZOpponent::SetPlayer(const std::string& id, int _order) {
  // Same steps as for the own seat, but no hand of real cards is built for an opponent here.
  Init();
  isEmpty = false;
  live = false;
  idUser = id;
  order = _order;
}

}  // namespace velmora
