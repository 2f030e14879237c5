/*
 * Places and moves the card views of one seat. Cards sit in three rows: the hand, the played cards
 * and the show-round pair; the rows hold handles, while the views are registered with the table.
 * For the own seat, CreateCardInHands builds hidden views, DealCardDone sorts and reveals them,
 * and HitCard or ShowCard then moves them to another row. Other seats fill no hand row and create
 * a view when a card is played. ShowCardHide needs the pair that ShowCard built.
 */
#include "tables/catte/catte_player.h"

#include "home/main_menu.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/catte_delay.h"
#include "session/flying_money.h"
#include "session/out_game_play_manager.h"
#include "session/saturating.h"
#include "session/turn_ring.h"
#include "session/table_views.h"
#include "tables/catte/catte_constants.h"
#include "tables/catte/game_catte.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr float kHitStep = 15;  // offset of a played card before the row is re-spaced
constexpr float kMoveSeconds = 1;

// Centres the row on 0: three cards 30 apart stand at -30, 0 and 30, two cards at -15 and 15.
// Dividing by 2.0f keeps the half step that an even count needs.
float RowX(int i, int n, float space) { return (i - (n - 1) / 2.0f) * space; }

void Reparent(CatteCard& card, SceneObject* parent) {
  if (parent != nullptr) card.Object().SetParent(parent, true);
}

}  // namespace

// --- CattePlayer -----------------------------------------------------------------------

void CattePlayer::OnWake() {
  Player::OnWake();
  isEmpty = true;
  order = 0;
  ready = false;
  live = false;
  idUser.clear();
  cardInHands.clear();
  cardHits.clear();
  cardCattes.clear();
  SetShown(imgWhite, false);
}

bool CattePlayer::TableIsIdle() const {
  return MainMenu::GAMESTATE == GameState::Idle || MainMenu::GAMESTATE == GameState::Ready;
}

void CattePlayer::CreatePlayer() {
  // -1 matches no seat, since the decoder lets through orders 0 to 4 only.
  order = -1;
  ready = false;
  live = false;
  idUser.clear();
  SetShown(objUI, false);
}

void CattePlayer::SetPlayer(const std::string& _idUser, int _order) {
  TakeSeat(_idUser, _order);
  isEmpty = false;
  live = false;
}

void CattePlayer::ActivePlayer(bool active) { ShowAvatarActive(active); }

void CattePlayer::UpdatePlayerInfo(const std::string& name, int money, const std::string& avatarId) {
  plCoins = money;
  idAvatar = avatarId;
  ShowPlayerInfo(name, money, avatarId);
}

void CattePlayer::StartTimeToThink() {
  GameCatte* table = gameCatte.Get();
  // Without a table the ring still starts, with a time of 0.
  ShowTurn(turnRing.Get(), true, table != nullptr ? table->roomTime : 0, WorldOf(objReady));
}

void CattePlayer::StopTimeToThink() {
  ShowTurn(turnRing.Get(), false, 0, {});
}

Vec3 CattePlayer::WorldOf(const Handle<SceneObject>& object) const {
  return object ? object->Position() : Object().Position();
}

// Null means that no usable view was made, so callers must test the result. All three conditions
// are checked before anything is instantiated.
CatteCard* CattePlayer::NewCardView(SceneObject* parent, Vec3 position) {
  GameCatte* table = gameCatte.Get();
  if (!objCard || parent == nullptr || table == nullptr) return nullptr;
  SceneObject* object = GetRuntime().Instantiate(*objCard, position, parent);
  CatteCard* card = object != nullptr ? object->GetComponent<CatteCard>() : nullptr;
  if (card != nullptr) table->cardOnTables.emplace_back(card);
  return card;
}

// The flying card is decoration: it joins no row and is not entered in cardOnTables, so it has to
// be destroyed here. The routine does that after a delay of 1, and the slide must be over by then
// or it is cut short.
void CattePlayer::Deal() {
  GameCatte* table = gameCatte.Get();
  SceneObject* parent = objCardInHands.Get();
  if (!objCard || parent == nullptr || table == nullptr) return;
  SceneObject* flying = GetRuntime().Instantiate(*objCard, WorldOf(table->objDeck), parent);
  if (flying == nullptr) return;
  flying->SetLocalScale(CatteConstants::SCALE_CATTE);
  Tweens::ZoomTo(flying, 0.8f, 0.3);
  Tweens::SlideTo(flying, Vec3{}, CatteConstants::TIME_CARD_MOVE_DEAL, {.space = Space::Local});
  CatteDelayToDestroy destroy = &DestroyObject;
  StartRoutine(DelayToDestroy(destroy, 1, flying));
}

// The card must already hang under the played-card parent, because localPos is relative to it. The
// slot comes from the row size before the card is added: with two cards down, the third goes to x
// = 30. Depths run 10, 13, 16 and so on. Both callers re-space the row afterwards.
void CattePlayer::PlaceHit(CatteCard& card) {
  card.localPos = {static_cast<float>(cardHits.size()) * kHitStep, 0};
  card.SetDepth(DefaultDepth);
  DefaultDepth += 3;
  card.state = CatteCardState::Hit;
  card.ready = false;
  card.Object().SetLocalScale(CatteConstants::SCALE_CARD);
  card.Move(card.localPos.x, card.localPos.y, kMoveSeconds, true);
  cardHits.emplace_back(&card);
}

void CattePlayer::ShowCardHide(const Card& card, bool win) {
  // Relies on ShowCard having stored the kept card first and the shown card second. An empty row
  // means that this seat took no part in the show round, and nothing happens.
  CatteCard* kept = cardCattes.empty() ? nullptr : cardCattes.front().Get();
  if (kept == nullptr) return;
  CatteCard* shown = cardCattes.size() > 1 ? cardCattes[1].Get() : nullptr;
  Vec2 slot = kept->localPos;
  kept->CopyFrom(card);
  kept->localPos = slot;
  kept->ShowFace();
  kept->SetDepth(DefaultDepth + 2);
  if (shown != nullptr) shown->SetDepth(DefaultDepth);
  if (win) kept->ShowStrongest(true);
  Tweens::TurnTo(&kept->Object(), Vec3{0, 0, 10}, kMoveSeconds, {.space = Space::Local});
  if (shown != nullptr) Tweens::TurnTo(&shown->Object(), Vec3{0, 0, -10}, kMoveSeconds, {.space = Space::Local});
  // Slots follow the row index, so with a spacing of 30 the kept card goes to -15 and the shown
  // card to 15, the reverse of where ShowCard put them.
  ChangePositionCard(cardCattes, CatteConstants::SPACE_CARD);
}

void CattePlayer::HideCardInHand() {
  for (CatteCard* card : LiveCards(cardInHands)) card->Object().SetActive(false);
}

void CattePlayer::SetResult(int type, const std::optional<SpriteAsset>& sprite) {
  // The out mark has its own widget; returning here leaves the result mark as it was.
  if (type == 1) {
    SetShown(objChayBai, true);
    return;
  }
  SetMark(objResult, sprite);
}

void CattePlayer::SetWhite(const std::optional<SpriteAsset>& sprite) { SetMark(imgWhite, sprite); }

void CattePlayer::SetWinLose(int64_t money, bool win) {
  GameCatte* table = gameCatte.Get();
  // Harmless to call for any seat: the title belongs to the own player, so other seats stop here.
  if (table == nullptr || table->myPlayer.Get() != this) return;
  HudMessage* hub = HudMessage::instance.Get();
  if (hub == nullptr) return;
  // The title says which way the money went: the amount is its size, whatever sign it came with.
  const std::string amount = Utility::ConvertMoneyFormat(SaturatingAbs(money));
  StartRoutine(hub->CALL_RESULT(win, win ? "Thắng !!" : "Thua !!",
                                win ? "Tiền thắng " + amount : " .\n Tiền thua " + amount));
}

void CattePlayer::ShowAlertMoney(int64_t money, bool increase) {
  GameCatte* table = gameCatte.Get();
  ShowFlyingMoneyAsSent(table != nullptr ? table->prefPlyingMoney.get() : nullptr, flyingMoney.Get(),
                        txtUserMoney.Get(), money, increase, *this);
}

// Empties the rows without destroying a view, as the views belong to the table. The user, the
// order and the coins stay, so the player keeps the seat for the next hand.
void CattePlayer::Reset() {
  cardInHands.clear();
  cardHits.clear();
  cardCattes.clear();
  ready = false;
  live = false;
  if (turnRing) turnRing->StopTimeToThink();
  SetShown(imgTime, false);
  SetShown(objReady, false);
  SetShown(objResult, false);
  SetShown(objChayBai, false);
  SetShown(imgWhite, false);
}

void CattePlayer::ShowPanel(bool shown) { SetShown(objUI, shown); }

void CattePlayer::ChangePositionCard(const CatteCardViews& cards, float space) {
  // Views that are gone are left out before counting, so the row closes up: five live cards 100
  // apart run from -200 to 200.
  std::vector<CatteCard*> live = LiveCards(cards);
  const int n = static_cast<int>(live.size());
  for (int i = 0; i < n; ++i) {
    live[i]->localPos = {RowX(i, n, space), 0};
    live[i]->Move(live[i]->localPos.x, 0, kMoveSeconds, true);
  }
}

void CattePlayer::HideAllCard() {
  for (const CatteCardViews* row : {&cardHits, &cardCattes, &cardInHands}) {
    for (CatteCard* card : LiveCards(*row)) card->Object().SetActive(false);
  }
}

void CattePlayer::SetUserInfo(const std::string& money, const std::string& name,
                              const std::optional<SpriteAsset>& avatar) {
  if (Label* coins = txtUserMoney.Get()) coins->SetText(money);
  if (Label* label = txtUserName.Get()) label->SetText(name);
  Sprite* image = imgAvatar.Get();
  // Without a sprite the previous avatar stays in place.
  if (image != nullptr && avatar) {
    image->SetAtlas(avatar->atlas);
    image->SetSpriteName(avatar->name);
  }
}

void CattePlayer::Move(SceneObject* object, float x, float y, float time) {
  if (object != nullptr) Tweens::SlideTo(object, Vec3{x, y, 0}, time, {.space = Space::Local});
}

// --- CatteMyPlayer ---------------------------------------------------------------------

void CatteMyPlayer::SetPlayer(const std::string& _idUser, int _order) {
  CattePlayer::SetPlayer(_idUser, _order);
  cardInHands.clear();
}

// Builds the hand but keeps it hidden at the centre of the hand parent; DealCardDone must follow
// to show it. For six cards 100 apart the slots run from -250 to 250. An id without a deck card is
// skipped and leaves its slot empty, because n counts the ids.
void CatteMyPlayer::CreateCardInHands(const std::vector<int>& idCards) {
  GameCatte* table = gameCatte.Get();
  SceneObject* parent = objCardInHands.Get();
  if (table == nullptr || parent == nullptr) return;
  const int n = static_cast<int>(idCards.size());
  for (int i = 0; i < n; ++i) {
    Card* deckCard = table->DeckCard(idCards[i]);
    if (deckCard == nullptr) continue;
    CatteCard* card = NewCardView(parent, parent->Position());
    if (card == nullptr) continue;
    card->Object().SetLocalPosition(Vec3{});
    card->Object().SetLocalScale(CatteConstants::MY_SCALE_CARD);
    card->CopyFrom(*deckCard);
    card->localPos = {RowX(i, n, CatteConstants::MY_SPACE_CARD), 0};
    card->state = CatteCardState::InHand;
    card->Object().SetActive(false);
    cardInHands.emplace_back(card);
  }
}

void CatteMyPlayer::DealCardDone() {
  // Drops handles whose view is gone, since the sort below dereferences each handle without a
  // test.
  cardInHands = [this] {
    CatteCardViews live;
    for (CatteCard* card : LiveCards(cardInHands)) live.emplace_back(card);
    return live;
  }();
  // The cards take the slots left to right in sorted order: a swap also swaps the slots.
  CatteUtility::SortHand(
      cardInHands, [](const Handle<CatteCard>& card) { return card->Value(); },
      [this](size_t i, size_t j) { std::swap(cardInHands[i]->localPos, cardInHands[j]->localPos); });
  for (CatteCard* card : LiveCards(cardInHands)) {
    card->ShowFace();
    // Card ids run from 0 to 51, giving depths 400 to 451, far above the played cards, which start
    // at 10.
    card->SetDepth(card->id + 400);
    card->Object().SetLocalScale(CatteConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    card->Move(card->localPos.x, card->localPos.y, CatteConstants::TIME_CARD_MOVE, true);
  }
  // The first card played in the new hand starts the depth count again.
  DefaultDepth = 10;
  if (GameCatte* table = gameCatte.Get()) SetShown(table->objDeck, false);
}

// The flag is ignored because the hand is already face up. A card that is not in the hand, or no
// longer in state InHand, gives null and changes nothing, so a repeated command has no effect. The
// view changes parent before PlaceHit, which sets a position relative to the new parent.
CatteCard* CatteMyPlayer::HitCard(const Card& card, bool) {
  CatteCard* view = GetCardInHand(card.id);
  if (view == nullptr || view->state != CatteCardState::InHand) return nullptr;
  Reparent(*view, objCardHits.Get());
  PlaceHit(*view);
  RemoveCard(cardInHands, view);
  ChangePositionCard(cardInHands, CatteConstants::MY_SPACE_CARD);
  ChangePositionCard(cardHits, CatteConstants::SPACE_CARD);
  return view;
}

CatteCard* CatteMyPlayer::ShowCard(const Card& card) {
  CatteCard* shown = GetCardInHand(card.id);
  CatteCard* kept = nullptr;
  // The kept card is the first live card other than the shown one. The hand is expected to be down
  // to two cards; further ones would stay in it.
  for (CatteCard* other : LiveCards(cardInHands)) {
    if (other != shown) {
      kept = other;
      break;
    }
  }
  if (shown == nullptr || kept == nullptr) return nullptr;
  SceneObject* parent = objCardCattes.Get();
  // The kept card goes in first, as ShowCardHide looks for it at the front of the row.
  for (CatteCard* c : {kept, shown}) {
    Reparent(*c, parent);
    c->state = CatteCardState::Hit;
    c->ready = false;
    c->Object().SetLocalScale(CatteConstants::SCALE_CATTE);
    RemoveCard(cardInHands, c);
    cardCattes.emplace_back(c);
  }
  kept->localPos = {15, 0};
  kept->SetDepth(DefaultDepth);
  shown->localPos = {-15, 0};
  shown->CopyFrom(card);
  // Position and state are written after CopyFrom, so that the copied card does not decide them.
  shown->localPos = {-15, 0};
  shown->state = CatteCardState::Hit;
  shown->ShowFace();
  shown->SetDepth(card.id);
  kept->Move(15, 0, kMoveSeconds, true);
  shown->Move(-15, 0, kMoveSeconds, true);
  return shown;
}

// Uses the views already in the hand, matched by id, and gives them slots by list index, so a
// missing card leaves a gap. The views are not taken out of cardInHands and stand in both rows
// until Reset.
void CatteMyPlayer::ShowAllCard(const std::vector<const Card*>& cards) {
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    CatteCard* view = cards[i] != nullptr ? GetCardInHand(cards[i]->id) : nullptr;
    if (view == nullptr) continue;
    Reparent(*view, objCardHits.Get());
    view->Object().SetLocalScale(CatteConstants::SCALE_CARD);
    view->CopyFrom(*cards[i]);
    view->localPos = {RowX(i, n, CatteConstants::SPACE_CARD), 0};
    view->state = CatteCardState::Hit;
    view->ShowFace();
    // The deal may not have finished, in which case the view is still inactive.
    view->Object().SetActive(true);
    cardHits.emplace_back(view);
    view->Move(view->localPos.x, 0, kMoveSeconds, true);
  }
}

// --- CatteOpponent ---------------------------------------------------------------------

CatteCard* CatteOpponent::HitCard(const Card& card, bool show) {
  CatteCard* view = NewCardView(objCardHits.Get(), WorldOf(objReady));
  if (view == nullptr) return nullptr;
  view->CopyFrom(card);
  if (show) view->ShowFace();
  PlaceHit(*view);
  ChangePositionCard(cardHits, CatteConstants::SPACE_CARD);
  return view;
}

CatteCard* CatteOpponent::ShowCard(const Card& card) {
  SceneObject* parent = objCardCattes.Get();
  CatteCard* kept = NewCardView(parent, WorldOf(rectTransform));
  CatteCard* shown = NewCardView(parent, WorldOf(rectTransform));
  if (kept == nullptr || shown == nullptr) return nullptr;
  // The kept card gets no values here and goes on showing its back: what it is becomes known when
  // ShowCardHide is called.
  kept->localPos = {15, 0};
  kept->SetDepth(DefaultDepth + 2);
  shown->CopyFrom(card);
  shown->localPos = {-15, 0};
  shown->ShowFace();
  shown->SetDepth(DefaultDepth + 4);
  for (CatteCard* c : {kept, shown}) {
    c->state = CatteCardState::Hit;
    c->Object().SetLocalScale(CatteConstants::SCALE_CATTE);
    c->Move(c->localPos.x, 0, kMoveSeconds, true);
    cardCattes.emplace_back(c);
  }
  return shown;
}

void CatteOpponent::ShowAllCard(const std::vector<const Card*>& cards) {
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    // Keeps the slot of a null entry empty, since positions come from the list index.
    if (cards[i] == nullptr) continue;
    CatteCard* view = NewCardView(objCardHits.Get(), WorldOf(rectTransform));
    if (view == nullptr) continue;
    view->Object().SetLocalScale(CatteConstants::SCALE_CARD);
    view->CopyFrom(*cards[i]);
    view->localPos = {RowX(i, n, CatteConstants::SPACE_CARD), 0};
    view->state = CatteCardState::Hit;
    view->ShowFace();
    cardHits.emplace_back(view);
    view->Move(view->localPos.x, 0, kMoveSeconds, true);
  }
}

}  // namespace velmora
