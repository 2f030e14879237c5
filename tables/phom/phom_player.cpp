/*
 * Draws the seats of the card table and moves their cards as the table reports deals, draws,
 * discards, catches and melds. The own seat makes its card views at the deal or on a draw and then
 * moves the same views between hand, discard row, melds and leftovers, while an opponent gets a
 * view only when a card becomes visible. Entry k of phoms belongs to meld anchor k; Send relies on
 * that pairing to add a card to another seat's meld and lay it out again. CreateCardInHands must
 * run before DealCardDone, and ShowPhom before other seats can send to those melds.
 */
#include "tables/phom/phom_player.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/flying_money.h"
#include "session/out_game_play_manager.h"
#include "session/phom_delay.h"
#include "session/turn_ring.h"
#include "session/table_views.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_constants.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr float kHandSpace = PhomConstants::MY_SPACE_CARD;
constexpr float kRowSpace = PhomConstants::SPACE_CARD;

// Takes the list by value, so the caller's ids keep their order while the copy is sorted.
std::vector<int> SortedIds(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

void Reparent(PhomCard& card, SceneObject* parent) {
  if (parent != nullptr) card.Object().SetParent(parent, true);
}

// Centres the row on x = 0 whatever its length. With n = 3 and space = 30 the cards stand at -30,
// 0 and 30; with n = 2 at -15 and 15.
float RowX(int i, int n, float space) { return (n - 1) * -0.5f * space + i * space; }

}  // namespace

// --- PhomPlayer ------------------------------------------------------------------------

void PhomPlayer::ClearLists() {
  // Drops only the handles and the meld data. The card views belong to the table, so clearing here
  // destroys nothing on screen.
  phoms.clear();
  cardInHands.clear();
  cardHits.clear();
  cardCatchs.clear();
  cardRemains.clear();
}

// Turns the seat into an empty one: order -1 means no seat, and isEmpty stays true until SetPlayer
// puts somebody here.
void PhomPlayer::CreatePlayer() {
  order = -1;
  isFire = false;
  ready = false;
  idUser.clear();
  isEmpty = true;
  ClearLists();
}

// Leaves cardInHands alone; PhomMyPlayer's override clears the hand as well, since it is the seat
// that holds one.
void PhomPlayer::SetPlayer(const std::string& _idUser, int _order) {
  TakeSeat(_idUser, _order);
  isEmpty = false;
  isFire = false;
  phoms.clear();
  cardHits.clear();
  cardCatchs.clear();
  cardRemains.clear();
}

void PhomPlayer::UpdatePlayerInfo(const std::string& _Name, int _Coins, const std::string& _AvatarID) {
  plCoins = _Coins;
  idAvatar = _AvatarID;
  ShowPlayerInfo(_Name, _Coins, _AvatarID);
}

void PhomPlayer::ActivePlayer(bool active) { ShowAvatarActive(active); }

// The ring runs for the room's turn time, or 0 when the table is gone. It sits on the ready mark
// if the seat has one, else on the seat itself.
void PhomPlayer::StartCountDown() {
  GamePhom* table = gamePhom.Get();
  ShowTurn(turnRing.Get(), true, table != nullptr ? table->roomTime : 0,
           objReady ? objReady->Position() : Object().Position());
}

void PhomPlayer::StopTimeToThink() { ShowTurn(turnRing.Get(), false, 0, {}); }

// Falls back to the world origin when the table or its draw pile is gone, so a caller gets a
// usable position without checking.
Vec3 PhomPlayer::DeckPosition() const {
  GamePhom* table = gamePhom.Get();
  SceneObject* deck = table != nullptr ? table->objDeck.Get() : nullptr;
  return deck != nullptr ? deck->Position() : Vec3{};
}

void PhomPlayer::Deal() { FlyCardBack(EmotionPlace.Get()); }

// Starts at the draw pile but as a child of the target, so sliding to local zero ends on the
// target's origin wherever that stands. The flying object is decoration and joins no card list,
// which is why it has to be destroyed here by its own routine.
void PhomPlayer::FlyCardBack(SceneObject* parent) {
  if (!objCard || parent == nullptr) return;
  SceneObject* flying = GetRuntime().Instantiate(*objCard, DeckPosition(), parent);
  if (flying == nullptr) return;
  flying->SetLocalScale(PhomConstants::SCALE_CARD);
  Tweens::ZoomTo(flying, 0.8f, 0.3);
  Tweens::SlideTo(flying, Vec3{}, PhomConstants::TIME_CARD_MOVE_DEAL, {.space = Space::Local});
  StartRoutine(DelayToDestroy(&DestroyObject, 1, flying));
}

void PhomPlayer::ShowAlertMoney(int64_t money, bool increase) {
  GamePhom* table = gamePhom.Get();
  ShowFlyingMoney(table != nullptr ? table->prefPlyingMoney.get() : nullptr, flyingMoney.Get(), txtUserMoney.Get(),
                  money, increase, *this);
}

void PhomPlayer::SetResult(const std::optional<SpriteAsset>& spResult) { SetMark(objResult, spResult); }
void PhomPlayer::ShowFire(const std::optional<SpriteAsset>& _sp) { SetMark(objResult2, _sp); }
void PhomPlayer::SetScore(int score) { Log::Debug(fmt::format("KKKKK {}", score)); }
void PhomPlayer::SetWinLose(int64_t moneyWinLose, bool win) {
  Log::Debug(fmt::format("SET WIN LOSE {} {}", moneyWinLose, win));
}

// Clears the seat between hands while the player stays seated: order, idUser and isEmpty are not
// touched. ClearCard is virtual and also shows the areas again that PrepareShowCard hid at the end
// of the hand.
void PhomPlayer::ResetPlayer() {
  ClearCard();
  isFire = false;
  ClearLists();
  ready = false;
  if (turnRing) turnRing->StopTimeToThink();
  SetShown(objReady, false);
  if (objResult) objResult->Object().SetActive(false);
  if (objResult2) objResult2->Object().SetActive(false);
}

void PhomPlayer::ShowPanel(bool shown) { SetShown(objUI, shown); }

// Lays the views out in list order, so a caller sorts or removes first and calls this last. It
// rewrites layer, sibling index, name and localPos, and overrides a layer the caller set just
// before.
void PhomPlayer::ChangePositionCard(const PhomCardViews& phomCards, float space) {
  std::vector<PhomCard*> live;
  for (const auto& view : phomCards) {
    // Dead views are left out before counting, so the row closes up and stays centred. Four
    // handles with one dead give n = 3 and x = -30, 0, 30 at space 30.
    if (PhomCard* card = view.Get()) live.push_back(card);
  }
  const int n = static_cast<int>(live.size());
  for (int i = 0; i < n; ++i) {
    PhomCard& card = *live[i];
    float x = RowX(i, n, space);
    card.layer = i + 1;
    card.ShowFace();
    card.Object().SetSiblingIndex(i);
    card.Object().SetName(std::to_string(card.number));
    card.localPos = {x, 0};
    card.Move(x, 0, 1, true);
  }
}

SceneObject* PhomPlayer::MeldAnchor(int k) const {
  // An index without an anchor gives null. Reparent then does nothing and LayOutMeld returns, so a
  // meld beyond the anchors stays in phoms without a place of its own on the table.
  if (k < 0 || k >= static_cast<int>(objPhomCards.size())) return nullptr;
  return objPhomCards[k].Get();
}

// Works from the children of the anchor rather than from phoms, because a meld can hold views made
// by several seats. A card must therefore be parented to the anchor before this runs.
void PhomPlayer::LayOutMeld(int k) {
  SceneObject* anchor = MeldAnchor(k);
  if (anchor == nullptr) return;
  PhomCardViews views;
  for (SceneObject* child : anchor->Children()) {
    // An object on its way to destruction can still be listed as a child; counting it would leave
    // a hole in the row.
    if (PhomCard* card = child->GetComponent<PhomCard>(); card != nullptr && !child->IsDestroying()) {
      views.emplace_back(card);
    }
  }
  std::sort(views.begin(), views.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  ChangePositionCard(views, kRowSpace);
}

void PhomPlayer::GreyDiscards() {
  for (const auto& view : cardHits) {
    if (PhomCard* card = view.Get()) card->SetGrey(true);
  }
}

// Tries seats and melds in order, so when a card fits two melds the lower seat position in the
// list, then the lower meld index, gets it. The returned index serves both phoms and MeldAnchor of
// that seat.
std::optional<std::pair<PhomPlayer*, int>> PhomPlayer::MeldExtendedBy(const std::vector<PhomPlayer*>& seats,
                                                                      const PhomPlayer* self,
                                                                      const PhomCardData& card) {
  for (PhomPlayer* seat : seats) {
    if (seat == nullptr || seat == self) continue;
    for (size_t k = 0; k < seat->phoms.size(); ++k) {
      // A card that is already in this meld must not be added a second time.
      if (seat->phoms[k].IsExistInHand(card)) continue;
      // The test runs on a copy, so a card that does not fit leaves the seat's real meld as it
      // was.
      PhomHand extended = seat->phoms[k].CloneHand();
      extended.cards.push_back(card);
      if (extended.IsPhom()) return std::make_pair(seat, static_cast<int>(k));
    }
  }
  return std::nullopt;
}

// --- PhomMyPlayer ----------------------------------------------------------------------

void PhomMyPlayer::SetPlayer(const std::string& _idUser, int _order) {
  PhomPlayer::SetPlayer(_idUser, _order);
  cardInHands.clear();
}

// Builds the hand hidden and stacked at the centre of the hand area, with the final slot kept in
// localPos; DealCardDone later shows the cards and spreads them out. Without a table or a hand
// area nothing is made.
void PhomMyPlayer::CreateCardInHands(const std::vector<int>& idCards) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr || !objCardInHands) return;
  const int n = static_cast<int>(idCards.size());
  for (int i = 0; i < n; ++i) {
    Card* deckCard = table->DeckCard(idCards[i]);
    if (deckCard == nullptr) continue;
    PhomCard* card = table->NewCardView(*this, objCardInHands.Get(), objCardInHands->Position());
    if (card == nullptr) continue;
    card->Object().SetLocalPosition(Vec3{});
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->CopyFrom(*deckCard);
    // The slot comes from the position in idCards, with n the full length of the list, so an id
    // without a deck card leaves its slot empty. Nine cards at space 100 run from -400 to 400.
    card->localPos = {RowX(i, n, kHandSpace), 0};
    card->SetDepth(card->suite + card->number * card->number + 400);
    card->Object().SetName(std::to_string(card->number));
    card->Object().SetActive(false);
    cardInHands.emplace_back(card);
  }
}

void PhomMyPlayer::DealCardDone() {
  // Sorting comes before the moves, so the cards spread straight into sorted order.
  SortCardInHands();
  for (const auto& view : cardInHands) {
    PhomCard* card = view.Get();
    if (card == nullptr) continue;
    card->ShowFace();
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    card->SetTouchable(true);
    card->Move(card->localPos.x, card->localPos.y, PhomConstants::TIME_CARD_MOVE, true);
  }
}

// Sorts by id but keeps the set of positions: the slots are remembered in list order and handed
// out again after the sort. Ids 20, 5, 12 at x = -100, 0, 100 become 5 at -100, 12 at 0 and 20 at
// 100. Nothing moves on screen until a caller uses localPos.
void PhomMyPlayer::SortCardInHands() {
  std::vector<Vec2> slots;
  for (const auto& view : cardInHands) slots.push_back(view ? view->localPos : Vec2{});
  std::stable_sort(cardInHands.begin(), cardInHands.end(),
                   [](const auto& a, const auto& b) { return (a ? a->id : -1) < (b ? b->id : -1); });
  for (size_t i = 0; i < cardInHands.size(); ++i) {
    if (PhomCard* card = cardInHands[i].Get()) card->localPos = slots[i];
  }
}

// Puts the drawn card in the hand as a real view that flies from the draw pile and grows from
// table size to hand size. The row is laid out with the new card at its right end.
void PhomMyPlayer::Take(const Card& card) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr || !objCardInHands) return;
  PhomCard* view = table->NewCardView(*this, objCardInHands.Get(), DeckPosition());
  if (view == nullptr) return;
  const int count = static_cast<int>(cardInHands.size());
  view->CopyFrom(card);
  view->Object().SetName(std::to_string(view->number));
  view->layer = count + 1;
  view->SetDepth(400);
  view->ShowFace();
  view->SetTouchable(true);
  view->Object().SetLocalScale(PhomConstants::SCALE_CARD);
  Tweens::ZoomTo(&view->Object(), PhomConstants::MY_SCALE_CARD, 0.3);
  cardInHands.emplace_back(view);
  ChangePositionCard(cardInHands, kHandSpace);
  onClickXepBai();
}

// Discards the view that is already in the hand instead of making a new one. The depth counter
// rises by 2 per call, so starting from 10 the first discard is drawn at 12 and the next at 14,
// above the earlier ones.
void PhomMyPlayer::Hit(const Card& card) {
  DEFAULT_DEPTH_CARDS += 2;
  PhomCard* view = GetCardInHandBy(card.id);
  // A card caught from another player stays in the hand, as does an id the hand does not hold.
  if (view == nullptr || view->state == PhomCardState::Catch) return;
  Reparent(*view, objCardHits.Get());
  PhomCard* last = cardHits.empty() ? nullptr : cardHits.back().Get();
  view->layer = last != nullptr ? last->layer + 1 : 1;
  view->state = PhomCardState::Hit;
  view->ready = false;
  view->Object().SetLocalScale(PhomConstants::SCALE_CARD);
  view->SetDepth(DEFAULT_DEPTH_CARDS);
  // The card leaves the hand list before both rows are laid out; otherwise the hand would pull it
  // back into its own row.
  RemoveCard(cardInHands, view);
  cardHits.emplace_back(view);
  ChangePositionCard(cardInHands, kHandSpace);
  ChangePositionCard(cardHits, kRowSpace);
}

// Moves the caught view from the table into the own hand and forms the meld with it. The Catch
// state set here is what makes Hit refuse to discard this card later.
void PhomMyPlayer::Catch(PhomCard& phomCard, const std::vector<int>& cards) {
  PhomCard* last = cardInHands.empty() ? nullptr : cardInHands.back().Get();
  phomCard.layer = last != nullptr ? last->layer + 1 : 1;
  phomCard.state = PhomCardState::Catch;
  phomCard.ready = false;
  phomCard.Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
  Reparent(phomCard, objCardInHands.Get());
  phomCard.SetGrey(false);
  phomCard.SetTouchable(true);
  if (SceneObject* mark = phomCard.objCatch.Get()) {
    mark->SetActive(true);
    if (Sprite* sprite = mark->GetComponent<Sprite>()) sprite->SetDepth(DEFAULT_DEPTH_CARDS + 1);
  }
  // The card has to be in cardInHands before CreatePhom runs, because CreatePhom looks ids up in
  // the hand and drops those it does not find.
  cardInHands.emplace_back(&phomCard);
  cardCatchs.emplace_back(&phomCard);
  // The given cards come without the caught one: cards {4, 8} and a caught id 12 form the meld {4,
  // 8, 12}.
  std::vector<int> meld = cards;
  meld.push_back(phomCard.id);
  CreatePhom(meld);
}

std::vector<PhomCardData> PhomMyPlayer::GetCardOfPlayer() const {
  // The rules work on plain card data taken from the views, so asking a question here changes
  // nothing on screen. The same holds for the Can methods below.
  return PhomOwnHandRules::FreeCards(DataOf(cardInHands));
}

std::optional<PhomHand> PhomMyPlayer::CanCatch(const PhomCardData& phomCard) const {
  return PhomOwnHandRules::CanCatch(phomCard, DataOf(cardInHands), phoms);
}

bool PhomMyPlayer::CanCreatePhom(const PhomHand& hand) const { return PhomOwnHandRules::CanCreatePhom(hand, phoms); }

bool PhomMyPlayer::CanHit(int idCard) const { return PhomOwnHandRules::CanHit(idCard, DataOf(cardInHands), phoms); }

bool PhomMyPlayer::CanSendCard() const {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return false;
  // Copies the melds of the seats into one flat list, since the question is only whether a card
  // fits somewhere and not whose meld it is. MeldExtendedBy finds the owner when cards are really
  // sent.
  std::vector<PhomHand> melds;
  for (PhomPlayer* seat : table->playerInRooms.Seats()) {
    melds.insert(melds.end(), seat->phoms.begin(), seat->phoms.end());
  }
  return PhomOwnHandRules::CanSendCard(DataOf(cardInHands), melds);
}

// Records a meld without taking its cards out of the hand; they stay there, dimmed, until ShowPhom
// lays them down. Ids that are not in the hand are dropped before the rules see the list.
void PhomMyPlayer::CreatePhom(const std::vector<int>& ids) {
  std::vector<PhomCardData> cards;
  for (int id : ids) {
    if (PhomCard* card = GetCardInHandBy(id)) cards.push_back(card->Data());
  }
  phoms = PhomOwnHandRules::AddPhom(std::move(phoms), std::move(cards));
  for (const auto& view : cardInHands) {
    if (PhomCard* card = view.Get()) {
      // Looked up again for the whole hand, not just the new cards, so that ofPhom and the dimming
      // agree with the phoms list as it now stands.
      card->ofPhom = PhomOwnHandRules::OfPhom(card->id, phoms);
      card->SetGrey(card->ofPhom >= 0);
    }
  }
  // Order first, then positions: the layout follows the list order that the sort has just set.
  onClickXepBai();
  ChangePositionCard(cardInHands, kHandSpace);
}

// Orders the hand by meld, highest index first, then the free cards, with ids rising inside a
// group. With 3 free, 10 in meld 0 and 20 in meld 1 the hand becomes 20, 10, 3. It changes the
// list and the drawing depth but no position, which is left to ChangePositionCard.
void PhomMyPlayer::onClickXepBai() {
  std::stable_sort(cardInHands.begin(), cardInHands.end(), [this](const auto& a, const auto& b) {
    int ma = a ? PhomOwnHandRules::OfPhom(a->id, phoms) : PhomConstants::NO_PHOM;
    int mb = b ? PhomOwnHandRules::OfPhom(b->id, phoms) : PhomConstants::NO_PHOM;
    if (ma != mb) return ma > mb;
    return (a ? a->id : -1) < (b ? b->id : -1);
  });
  for (const auto& view : cardInHands) {
    if (PhomCard* card = view.Get()) card->SetDepth(card->id + 400);
  }
}

void PhomMyPlayer::SetAllCardIdle() {
  for (const auto& view : cardInHands) {
    if (PhomCard* card = view.Get()) card->ready = false;
  }
}

// Lays the hand's melds on the table. The list from the server replaces the melds built up in the
// hand, so afterwards entry i of phoms matches hands[i] and anchor i.
void PhomMyPlayer::ShowPhom(const std::vector<std::vector<int>>& hands) {
  phoms.clear();
  for (size_t i = 0; i < hands.size(); ++i) {
    PhomHand meld;
    for (size_t j = 0; j < hands[i].size(); ++j) {
      const int id = hands[i][j];
      PhomCard* card = GetCardInHandBy(id);
      if (card == nullptr) {
        // A card without a view still counts as data, so the meld in phoms is complete when later
        // cards are tested against it.
        meld.cards.push_back(PhomCardOfId(id));
        continue;
      }
      Reparent(*card, MeldAnchor(static_cast<int>(i)));
      card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
      card->localPos = {static_cast<float>(j) * kRowSpace, 0};
      card->state = PhomCardState::Hit;
      card->ready = false;
      card->SetGrey(false);
      // Gives each meld a depth band of its own, since ids end at 51: meld 0 uses 100 to 151, meld
      // 1 uses 200 to 251. Id 30 in meld 1 is drawn at 230.
      card->SetDepth(static_cast<int>(i) * 100 + id + 100);
      card->ShowFace();
      card->Move(card->localPos.x, 0, 1, true);
      meld.cards.push_back(card->Data());
      RemoveCard(cardInHands, card);
    }
    phoms.push_back(std::move(meld));
  }
  ChangePositionCard(cardInHands, kHandSpace);
  if (GamePhom* table = gamePhom.Get(); table != nullptr && table->btnXep) table->btnXep->SetActive(false);
}

// Handles the cards one at a time and grows the target meld before looking at the next, so a card
// can extend a meld that an earlier card of the same list made longer. A card that fits nowhere
// stays in the hand.
void PhomMyPlayer::Send(const std::vector<int>& cardSends) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  for (int id : cardSends) {
    PhomCard* card = GetCardInHandBy(id);
    if (card == nullptr) continue;
    auto target = MeldExtendedBy(table->PlayingSeats(), this, card->Data());
    if (!target) continue;
    auto [seat, k] = *target;
    Reparent(*card, seat->MeldAnchor(k));
    card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
    card->ShowFace();
    card->state = PhomCardState::Hit;
    card->ready = false;
    card->SetGrey(false);
    card->SetDepth((k + 1) * 100 + id);
    seat->phoms[k].cards.push_back(card->Data());
    seat->phoms[k].SortById();
    RemoveCard(cardInHands, card);
    // Runs after the card is parented to the anchor, because the layout collects the anchor's
    // children.
    seat->LayOutMeld(k);
  }
  ChangePositionCard(cardInHands, kHandSpace);
}

// Moves the leftover cards into the row shown at the end of the hand. It walks the ids and not
// cardInHands, since RemoveCard shortens that list on the way.
void PhomMyPlayer::ShowCard(const std::vector<int>& ids) {
  const std::vector<int> sorted = SortedIds(ids);
  const int n = static_cast<int>(sorted.size());
  for (int i = 0; i < n; ++i) {
    PhomCard* card = GetCardInHandBy(sorted[i]);
    if (card == nullptr) continue;
    Reparent(*card, objCardRemains.Get());
    card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
    card->localPos = {RowX(i, n, kRowSpace), 0};
    card->ready = false;
    card->layer = 1;
    card->state = PhomCardState::Hit;
    card->ofPhom = PhomConstants::NO_PHOM;
    card->ShowFace();
    card->SetGrey(true);
    card->SetDepth(card->id);
    cardRemains.emplace_back(card);
    RemoveCard(cardInHands, card);
    card->Move(card->localPos.x, 0, 1, true);
  }
}

// Hides the discard row to make way for the leftover cards; ClearCard shows it again for the next
// hand.
void PhomMyPlayer::PrepareShowCard() { SetShown(objCardHits, false); }

void PhomMyPlayer::ClearCard() {
  ClearLists();
  SetShown(objCardHits, true);
}

void PhomMyPlayer::ClearAllCard() { ClearLists(); }

// --- PhomOpponent ----------------------------------------------------------------------

void PhomOpponent::SetPlayer(const std::string& _idUser, int _order) { PhomPlayer::SetPlayer(_idUser, _order); }

// Only a card back flies to the opponent's hand area. The card's identity is not used and no list
// changes.
void PhomOpponent::Take(const Card&) { FlyCardBack(objCardInHands.Get()); }

// An opponent has no hand views, so the discard is created now at the ready mark, or at the seat
// if there is none, and slides into the row from there.
void PhomOpponent::Hit(const Card& card) {
  DEFAULT_DEPTH_CARDS += 2;
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  Vec3 from = objReady ? objReady->Position() : Object().Position();
  PhomCard* view = table->NewCardView(*this, objCardHits.Get(), from);
  if (view == nullptr) return;
  view->Object().SetLocalScale(PhomConstants::SCALE_CARD);
  view->CopyFrom(card);
  view->layer = 1;
  view->state = PhomCardState::Hit;
  view->SetDepth(DEFAULT_DEPTH_CARDS);
  cardHits.emplace_back(view);
  ChangePositionCard(cardHits, kRowSpace);
}

// Takes over the existing view of the discard rather than copying it. It stays in cardCatchs,
// where ShowPhom looks for it when the melds are laid down.
void PhomOpponent::Catch(PhomCard& phomCard) {
  PhomCard* last = cardCatchs.empty() ? nullptr : cardCatchs.back().Get();
  phomCard.layer = last != nullptr ? last->layer + 1 : 1;
  phomCard.Object().SetName(std::to_string(cardCatchs.size() + 1));
  Reparent(phomCard, objCardCatchs.Get());
  phomCard.state = PhomCardState::Hit;
  phomCard.SetGrey(false);
  SetShown(phomCard.objCatch, true);
  cardCatchs.emplace_back(&phomCard);
  ChangePositionCard(cardCatchs, kRowSpace);
}

void PhomOpponent::ShowPhom(const std::vector<std::vector<int>>& hands) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  phoms.clear();
  for (size_t i = 0; i < hands.size(); ++i) {
    PhomHand meld;
    for (size_t j = 0; j < hands[i].size(); ++j) {
      const int id = hands[i][j];
      Card* deckCard = table->DeckCard(id);
      if (deckCard == nullptr) continue;
      // A caught card already lies on the table, so its view moves to the meld; making a new one
      // would show the card twice.
      PhomCard* card = FindCard(cardCatchs, id);
      if (card != nullptr) {
        Reparent(*card, MeldAnchor(static_cast<int>(i)));
      } else {
        card = table->NewCardView(*this, MeldAnchor(static_cast<int>(i)), Object().Position());
        if (card == nullptr) continue;
        card->CopyFrom(*deckCard);
      }
      card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
      card->localPos = {static_cast<float>(j) * kRowSpace, 0};
      card->ShowFace();
      card->state = PhomCardState::Hit;
      card->SetDepth(id + static_cast<int>(i) * 100 + 100);
      card->Move(card->localPos.x, 0, PhomConstants::TIME_CARD_MOVE, true);
      meld.cards.push_back(card->Data());
    }
    phoms.push_back(std::move(meld));
  }
}

void PhomOpponent::Send(const std::vector<int>& cardSends) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  for (int id : cardSends) {
    Card* deckCard = table->DeckCard(id);
    if (deckCard == nullptr) continue;
    // The card's data follows from its id, so a view is made only after a meld that accepts it has
    // been found.
    const PhomCardData data = PhomCardOfId(id);
    auto target = MeldExtendedBy(table->PlayingSeats(), this, data);
    if (!target) continue;
    auto [seat, k] = *target;
    Vec3 from = seat->objReady ? seat->objReady->Position() : seat->Object().Position();
    PhomCard* card = table->NewCardView(*this, seat->MeldAnchor(k), from);
    if (card == nullptr) continue;
    card->CopyFrom(*deckCard);
    card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
    card->state = PhomCardState::Hit;
    seat->phoms[k].cards.push_back(card->Data());
    seat->phoms[k].SortById();
    // Turns the new view face up and puts it in its place, which is why neither is done above.
    seat->LayOutMeld(k);
  }
}

// Creates the leftover cards at the seat and slides them out face up and dimmed, in id order.
void PhomOpponent::ShowCard(const std::vector<int>& ids) {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  const std::vector<int> sorted = SortedIds(ids);
  const int n = static_cast<int>(sorted.size());
  for (int i = 0; i < n; ++i) {
    Card* deckCard = table->DeckCard(sorted[i]);
    if (deckCard == nullptr) continue;
    PhomCard* card = table->NewCardView(*this, objCardRemains.Get(), Object().Position());
    if (card == nullptr) continue;
    card->CopyFrom(*deckCard);
    card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
    card->localPos = {RowX(i, n, kRowSpace), 0};
    card->state = PhomCardState::Hit;
    card->ShowFace();
    card->SetGrey(true);
    cardRemains.emplace_back(card);
    card->Move(card->localPos.x, 0, 1, true);
  }
}

// Hides the caught cards as well as the discards, since an opponent keeps them in an area of their
// own and not in the hand.
void PhomOpponent::PrepareShowCard() {
  SetShown(objCardHits, false);
  SetShown(objCardCatchs, false);
}

void PhomOpponent::ClearCard() {
  ClearLists();
  SetShown(objCardHits, true);
  SetShown(objCardCatchs, true);
}

}  // namespace velmora
