/*
 * Keeps each seat's cards and marks in step with the game and moves the cards from hand to table.
 * The own hand stores live card views and an opponent stores plain records. A play takes cards out
 * of that store, hands views to PlayOnTable and lowers the count held by SetCardsLeft, while the
 * reveal ends in RevealAt for both kinds of seat. Card state steers the flow: played and revealed
 * cards are marked OnTable, and the end of the deal skips those. Seats share one table object,
 * reached through gameTLMN, for deck cards, drag slots and PreviousHand.
 */
#include "tables/tienlen/tlmn_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/flying_money.h"
#include "session/out_game_play_manager.h"
#include "session/phom_constants.h"
#include "session/phom_delay.h"
#include "session/table_views.h"
#include "session/turn_ring.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_constants.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr float kTableSpace = 45;
constexpr float kOpponentSpace = 30;
constexpr float kRevealSpace = 38;
constexpr float kPlayedScale = 0.8f;
constexpr float kRevealScale = 0.7f;
// Added to CardDepth for the own hand. A 15 of suite 4 has depth 229 without it, while even a 3 of
// suite 1 in the hand gets 9 + 1 + 400 = 410, so hand cards rank above the views left at plain
// CardDepth.
constexpr int kOwnHandDepth = 400;
constexpr double kHandMoveSeconds = 0.5;
constexpr double kIdleMoveSeconds = 0.2;
constexpr int kCountingFrom = 5;

void SetLabel(SceneObject* parent, const std::string& child, const std::string& text) {
  SceneObject* o = parent != nullptr ? parent->Find(child) : nullptr;
  if (Label* label = o != nullptr ? o->GetComponent<Label>() : nullptr) label->SetText(text);
}

// Orders by number first and suite second. Squares from 3 upwards are at least 7 apart, more than
// suites 1 to 4 can bridge: a 3 of suite 4 gives 13, a 4 of suite 1 gives 17. SortCardInHands uses
// the same key, so depth and hand order agree.
int CardDepth(const TLMNCardData& c) { return c.suite + c.number * c.number; }

}  // namespace

// With 13 cards the slots run from -420 to 420; after one card is played, 12 cards run from -385
// to 385. Every slot depends on n, so a change in hand size means laying out the whole hand again.
Vec2 HandSlot(int k, int n) {
  return {(n - 1) * -0.5f * TLMNConstants::CARD_WIDTH + k * TLMNConstants::CARD_WIDTH, 0};
}

// --- TLMNPlayer ------------------------------------------------------------------------

const MethodTable* TLMNPlayer::Methods() const {
  // Built on the first call and then shared by all seats. It starts from Player's table, so a name
  // added here extends the base entries.
  static const MethodTable table = MethodTable(Player::Methods())
                                       .Add("CountDown", &TLMNPlayer::CountDown)
                                       .Add("onOpenUserInfo", &TLMNPlayer::onOpenUserInfo);
  return &table;
}

void TLMNPlayer::CreatePlayer() {
  order = -1;
  ready = false;
  idUser.clear();
  // ClearCards is virtual: the own seat destroys its card objects, an opponent only drops its
  // records.
  ClearCards();
}

void TLMNPlayer::SetPlayer(const std::string& id, int _order) {
  // Ends the previous occupant's turn display before the seat changes hands.
  StopCountDown();
  SetShown(imgHost, false);
  SetShown(imgReady, false);
  idUser = id;
  order = _order;
  ClearCards();
}

void TLMNPlayer::UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId) {
  plCoins = coins;
  idAvatar = avatarId;
  ShowPlayerInfo(name, coins, avatarId);
}

void TLMNPlayer::SetPlayerIsHost() {
  ready = true;
  ShowHostMark(imgHost, imgReady);
}

void TLMNPlayer::SetPlayerState(bool state_) {
  ready = state_;
  SetShown(imgReady, state_);
}

void TLMNPlayer::ActivePlayer(bool white) { ShowAvatarActive(white); }

void TLMNPlayer::SetViewerColor() {
  // A seat in any other state keeps its avatar as it is.
  if (state == PlayerState::None) ActivePlayer(false);
}

void TLMNPlayer::SetPlayerColor() { ActivePlayer(true); }
void TLMNPlayer::SetPass() { SetShown(imgPass, true); }
void TLMNPlayer::SetIdle() { SetShown(imgPass, false); }
void TLMNPlayer::SetHostMark(bool shown) { SetShown(imgHost, shown); }
void TLMNPlayer::ShowView(bool shown) { SetShown(ui, shown); }
bool TLMNPlayer::ViewShown() const { return ui && ui->ActiveSelf(); }

void TLMNPlayer::SetCardsLeft(int count, bool shown) {
  // The count is stored even when the badge stays hidden, because PutCard later subtracts from it.
  HANDCARDSNUMBER = count;
  SetShown(CardsLeft, shown);
  SetLabel(CardsLeft.Get(), "CardsNumber", shown ? std::to_string(count) : std::string());
}

// Copies the deck card's data into a fresh instance, so the deck's own card is not moved. Returns
// null when the table, its card template, the parent or the deck card is missing; callers must
// skip such an id.
TLMNCard* TLMNPlayer::NewCardView(int id, SceneObject* parent) {
  GameTLMN* table = gameTLMN.Get();
  Card* deckCard = table != nullptr ? table->DeckCard(id) : nullptr;
  if (table == nullptr || !table->objCard || parent == nullptr || deckCard == nullptr) return nullptr;
  SceneObject* object = GetRuntime().Instantiate(*table->objCard, parent);
  TLMNCard* card = object != nullptr ? object->GetComponent<TLMNCard>() : nullptr;
  if (card == nullptr) return nullptr;
  object->SetLocalPosition({});
  card->CopyFrom(*deckCard);
  card->ShowFace();
  card->SetDepth(CardDepth(card->Data()));
  // The name is the number, not the id, so cards of the same number share it. Look a card up by id
  // instead.
  object->SetName(std::to_string(card->number));
  return card;
}

// Plays one flying card as decoration and adds nothing to the hand. It starts at the deck, or at
// the seat's own place when there is no deck, and is destroyed after 1, the same time the slide
// takes.
void TLMNPlayer::Deal() {
  GameTLMN* table = gameTLMN.Get();
  SceneObject* place = EmotionPlace.Get();
  SceneObject* deck = table != nullptr ? table->objDeck.Get() : nullptr;
  if (table == nullptr || !table->objCard || place == nullptr) return;
  Vec3 from = deck != nullptr ? deck->Position() : place->Position();
  SceneObject* flying = GetRuntime().Instantiate(*table->objCard, from, place);
  if (flying == nullptr) return;
  if (TLMNCard* card = flying->GetComponent<TLMNCard>()) card->state = TLMNCardState::OnTable;  // not tappable
  flying->SetLocalScale(PhomConstants::SCALE_CARD);
  Tweens::ZoomTo(flying, kPlayedScale, 0.3);
  Tweens::SlideTo(flying, Vec3{}, 1, {.space = Space::Local});
  StartRoutine(DelayToDestroy(&DestroyObject, 1, flying));
}

// Expects repeated calls with a falling value. Only the call equal to roomTime starts the ring and
// the turn signal. With a roomTime of 20, the call with 20 starts them, 19 to 6 do nothing, and
// from 5 down each call plays the counting clip.
void TLMNPlayer::StartCountDown(int secondsLeft, int) {
  GameTLMN* table = gameTLMN.Get();
  const int roomTime = table != nullptr ? table->roomTime : 0;
  if (secondsLeft == roomTime) {
    SetShown(HasTurnImage, true);
    if (TurnRing* ring = turnRing.Get()) ring->StartCountDown(roomTime);
    if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) {
      services->EnableTurn(true, Object().Position());
    }
  }
  if (secondsLeft <= kCountingFrom && table != nullptr) table->PlayClip(table->clipCounting);
}

void TLMNPlayer::CountDown() {
  if (TurnRing* ring = turnRing.Get()) ring->CountDown();
}

// The turn signal goes through one services object shared by all seats, so the old seat has to be
// stopped before the next one starts, or the stop would also switch off the new seat's signal.
void TLMNPlayer::StopCountDown() {
  if (TurnRing* ring = turnRing.Get()) ring->StopTimeToThink();
  SetShown(HasTurnImage, false);
  if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) services->EnableTurn(false, Vec3{});
}

void TLMNPlayer::ShowResultMoney(int64_t money) { ShowFlyingMoney(ShownMoney(money), money > 0); }

void TLMNPlayer::ShowFlyingMoney(int64_t money, bool gain) {
  GameTLMN* table = gameTLMN.Get();
  // Passes on a magnitude, with the direction carried by gain: -500 becomes 500. The smallest
  // int64_t has no positive counterpart and negating it would overflow, so it is clamped to the
  // largest value.
  const int64_t amount = money >= 0 ? money
                         : money == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                                        : -money;
  // The qualifier is needed because the member of the same name hides the free function.
  velmora::ShowFlyingMoney(table != nullptr ? table->prefPlyingMoney.get() : nullptr, flyingMoney.Get(),
                           txtUserMoney.Get(), amount, gain, *this, "-");
}

// Shows the result picture for a code and ignores codes outside the sprite list. It leaves the
// seat's other picture as it was, which is why HideResult switches off both.
void TLMNPlayer::SetResult(int code) {
  GameTLMN* table = gameTLMN.Get();
  if (table == nullptr || code < 0 || code >= static_cast<int>(table->listSpriteResult.size())) return;
  // The picture depends on how many players are in the game as well as on the code.
  const int picture = ResultPicture(code, static_cast<int>(table->playerPlayings.size()));
  const std::optional<SpriteAsset>& sprite = table->listSpriteResult[picture];
  // The picture that gets the sprite is the one shown.
  Sprite* view = ResultOnSecondPicture(code) ? imgResult1.Get() : imgResult.Get();
  if (view == nullptr) return;
  // Without an asset the view is still shown, with the sprite it already has. A size of zero in
  // either direction leaves the view's size alone.
  if (sprite) {
    view->SetAtlas(sprite->atlas);
    view->SetSpriteName(sprite->name);
    if (sprite->width > 0 && sprite->height > 0) view->SetSize(sprite->width, sprite->height);
  }
  view->Object().SetActive(true);
}

void TLMNPlayer::HideResult() {
  if (Sprite* r = imgResult.Get()) r->Object().SetActive(false);
  if (Sprite* r = imgResult1.Get()) r->Object().SetActive(false);
}

void TLMNPlayer::onOpenUserInfo() {
  Log::Debug(fmt::format("ORIGINAL {} : {}", order, idUser));
  if (GameTLMN* table = gameTLMN.Get()) table->OpenUserInfoPanel(order, idUser);
}

// Moves the played views to the middle and makes them the table's PreviousHand. Without a centre
// object it returns early, and PreviousHand keeps the earlier play.
void TLMNPlayer::PlayOnTable(const std::vector<TLMNCard*>& views) {
  GameTLMN* table = gameTLMN.Get();
  SceneObject* centre = table != nullptr ? table->onTableCardPosition.Get() : nullptr;
  if (centre == nullptr) return;
  // One random shift is drawn per play, not per card, so the cards keep their spacing while
  // successive plays do not cover each other exactly.
  const float a = static_cast<float>(Random::Range(-20, 20));
  const float b = static_cast<float>(Random::Range(-20, 20));
  const int n = static_cast<int>(views.size());
  table->PreviousHand.clear();
  for (int i = 0; i < n; ++i) {
    TLMNCard* card = views[i];
    card->Object().SetParent(centre, true);
    Tweens::ZoomTo(&card->Object(), Vec3{kPlayedScale, kPlayedScale, 1}, 0.3);
    // The halving is an integer division. Three cards get offsets -45, 0 and 45; four get -90,
    // -45, 0 and 45, half a step left of centre.
    card->Move(centre->LocalPosition().x + (i - n / 2) * kTableSpace + a, centre->LocalPosition().y + b,
               kHandMoveSeconds, true);
    card->state = TLMNCardState::OnTable;
    table->PreviousHand.emplace_back(card);
  }
}

// Lays the views out in a row at the seat's reveal area. Thirteen cards get offsets from -228 to
// 228.
void TLMNPlayer::RevealAt(const std::vector<TLMNCard*>& views) {
  SceneObject* area = CARDLOSESHOW.Get();
  if (area == nullptr) return;
  const int n = static_cast<int>(views.size());
  for (int k = 0; k < n; ++k) {
    TLMNCard* card = views[k];
    card->Object().SetParent(area, true);
    // Own cards are still inactive while the deal runs, so a reveal at that time has to switch
    // them on.
    card->Object().SetActive(true);
    card->Object().SetLocalScale({kRevealScale, kRevealScale, 1});
    // This mark makes DealCardDone leave the card here instead of moving it back to the hand.
    card->state = TLMNCardState::OnTable;
    card->Move(area->LocalPosition().x + (k - n / 2) * kRevealSpace, area->LocalPosition().y, kHandMoveSeconds, true);
  }
}

// --- TLMNMyPlayer ----------------------------------------------------------------------

std::vector<TLMNCard*> TLMNMyPlayer::CardViews() const {
  std::vector<TLMNCard*> views;
  for (const auto& c : cards) {
    // Handles whose card is gone are skipped, so the result can be shorter than cards. Hand order
    // is kept.
    if (TLMNCard* card = c.Get()) views.push_back(card);
  }
  return views;
}

std::vector<TLMNCardData> TLMNMyPlayer::CardData() const {
  std::vector<TLMNCardData> data;
  for (TLMNCard* card : CardViews()) data.push_back(card->Data());
  return data;
}

void TLMNMyPlayer::ClearCards() {
  // Only cards still listed are destroyed. Revealed cards stay listed and go too; played ones were
  // taken out by PutCard and stay on the table.
  for (TLMNCard* card : CardViews()) GetRuntime().Destroy(&card->Object());
  cards.clear();
}

void TLMNMyPlayer::CreateCardInHands(const std::vector<int>& ids) {
  ClearCards();
  const int n = static_cast<int>(ids.size());
  for (int k = 0; k < n; ++k) {
    TLMNCard* card = NewCardView(ids[k], objCardInHands.Get());
    if (card == nullptr) continue;
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->localPos = HandSlot(k, n);
    card->SetDepth(CardDepth(card->Data()) + kOwnHandDepth);
    // Hidden until DealCardDone, which sorts the hand before showing it.
    card->Object().SetActive(false);
    cards.emplace_back(card);
  }
}

// Changes only the order, slots and indexes; the caller has to move the cards.
void TLMNMyPlayer::SortCardInHands() {
  std::vector<TLMNCard*> views = CardViews();
  std::stable_sort(views.begin(), views.end(), [](TLMNCard* a, TLMNCard* b) {
    return a->number * a->number + a->suite < b->number * b->number + b->suite;
  });
  // Rebuilding from the live views drops dead handles and makes each card's index in cards equal
  // its rowOrder.
  cards.assign(views.begin(), views.end());
  const int n = static_cast<int>(views.size());
  for (int k = 0; k < n; ++k) {
    views[k]->localPos = HandSlot(k, n);
    views[k]->rowOrder = k;
  }
}

void TLMNMyPlayer::DealCardDone() {
  // Must come before the moves below, which read localPos: until now the slots followed the order
  // of the dealt ids.
  SortCardInHands();
  for (TLMNCard* card : CardViews()) {
    // A card that left the hand while the deal ran (revealed by an instant win) stays where
    // it went.
    if (card->state == TLMNCardState::OnTable) continue;
    card->ShowFace();
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    card->Move(card->localPos.x, card->localPos.y, kHandMoveSeconds, true);
  }
  SaveSlots();
  if (GameTLMN* table = gameTLMN.Get()) SetShown(table->objDeck, false);
}

void TLMNMyPlayer::SaveSlots() {
  GameTLMN* table = gameTLMN.Get();
  if (table == nullptr) return;
  const int n = static_cast<int>(CardViews().size());
  table->savePosition.clear();
  for (int k = 0; k < n; ++k) table->savePosition.push_back(HandSlot(k, n));
}

// Deselects every card and slides the hand back onto its slots. PutCard relies on it to close the
// gap, SetPass to drop the selection.
void TLMNMyPlayer::SetAllCardIdle() {
  std::vector<TLMNCard*> views = CardViews();
  const int n = static_cast<int>(views.size());
  for (int k = 0; k < n; ++k) {
    TLMNCard* card = views[k];
    card->state = TLMNCardState::Idle;
    card->isOnHand = false;
    card->localPos = HandSlot(k, n);
    card->rowOrder = k;
    card->Move(card->localPos.x, card->localPos.y, kIdleMoveSeconds, true);
  }
  // The drag slots follow the hand as it shrinks.
  SaveSlots();
}

void TLMNMyPlayer::SetPass() {
  TLMNPlayer::SetPass();
  SetAllCardIdle();
}

std::vector<TLMNCardData> TLMNMyPlayer::GetOnHandCard() const {
  std::vector<TLMNCardData> selected;
  for (TLMNCard* card : CardViews()) {
    if (card->state == TLMNCardState::OnHand) selected.push_back(card->Data());
  }
  return selected;
}

// The target index counts after the removal, so the card ends exactly at `to` in both directions:
// in A B C D, moving 0 to 2 gives B C A D. Only the list changes; localPos and rowOrder are left
// to the caller.
bool TLMNMyPlayer::MoveCard(int from, int to) {
  const int n = static_cast<int>(cards.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  Handle<TLMNCard> moved = cards[from];
  cards.erase(cards.begin() + from);
  cards.insert(cards.begin() + to, moved);
  return true;
}

void TLMNMyPlayer::PutCard(const std::vector<int>& ids, int) {
  std::vector<TLMNCard*> played;
  for (int id : ids) {
    auto it = std::find_if(cards.begin(), cards.end(), [id](const Handle<TLMNCard>& c) { return c && c->id == id; });
    if (it == cards.end()) continue;
    played.push_back(it->Get());
    // The played card must leave the hand before SetAllCardIdle runs, or it would be set idle and
    // pulled back to a slot.
    cards.erase(it);
  }
  PlayOnTable(played);
  // Subtracts the number of ids sent, including any id for which no view was found.
  SetCardsLeft(HANDCARDSNUMBER - static_cast<int>(ids.size()), true);
  SetAllCardIdle();
}

// The cards remain in the hand's list, so the next ClearCards destroys them.
void TLMNMyPlayer::ShowLoseCard() { RevealAt(CardViews()); }

void TLMNMyPlayer::DeactiveDieCard() {
  for (TLMNCard* card : CardViews()) {
    card->state = TLMNCardState::OnTable;
    card->Object().SetActive(false);
  }
}

void TLMNMyPlayer::CHECK_HAND_SUPERCUT() {
  std::vector<int> ids = FindFourConsecutivePairs(CardData());
  if (ids.empty()) return;
  Log::Debug("CO 4 DOI THONG");
  GameTLMN* table = gameTLMN.Get();
  if (table != nullptr) {
    if (SceneObject* put = table->btnPut.Get()) put->SetActive(true);
  }
  for (TLMNCard* card : CardViews()) {
    if (std::find(ids.begin(), ids.end(), card->id) == ids.end()) continue;
    // Only idle cards are toggled, so one the player has already selected stays selected.
    if (card->state == TLMNCardState::Idle) card->Toggle();
  }
}

// --- TLMN_Opponent ---------------------------------------------------------------------

void TLMN_Opponent::createCloneHand(const std::vector<int>& ids) {
  // Appends to what is there, so a new deal needs ClearCards first.
  for (int id : ids) cards.push_back(TLMNCardOfId(id));
}

void TLMN_Opponent::ClearCards() { cards.clear(); }

void TLMN_Opponent::PutCard(const std::vector<int>& ids, int) {
  std::vector<TLMNCard*> played;
  const int n = static_cast<int>(ids.size());
  for (int i = 0; i < n; ++i) {
    // The record goes even if no view can be made below, so a played card cannot turn up again in
    // ShowLoseCard.
    std::erase_if(cards, [&](const TLMNCardData& c) { return c.id == ids[i]; });
    Log::Debug(fmt::format("PUT {} : {}", ids[i], cards.size()));
    TLMNCard* card = NewCardView(ids[i], objCardInHands.Get());
    if (card == nullptr) continue;
    card->localPos = {(n - 1) * -0.5f * kOpponentSpace + i * kOpponentSpace, 0};
    card->Object().SetLocalScale(PhomConstants::SCALE_CARD);
    played.push_back(card);
  }
  PlayOnTable(played);
  SetCardsLeft(HANDCARDSNUMBER - n, true);
}

void TLMN_Opponent::ShowLoseCard() {
  std::vector<TLMNCard*> views;
  for (const TLMNCardData& c : cards) {
    // Views are made only now, one for each record not yet played. The seat keeps no handle to
    // them.
    if (TLMNCard* card = NewCardView(c.id, objCardInHands.Get())) views.push_back(card);
  }
  RevealAt(views);
}

// The unplayed cards are only records, so there is no view to hide.
void TLMN_Opponent::DeactiveDieCard() {}

}  // namespace velmora
