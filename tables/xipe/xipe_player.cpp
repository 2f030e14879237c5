/*
 * Shows play at the seats through cards, chips, money alerts and turn marks. A seat makes cards
 * from the table's prefab under its hand object, gives them the face of the matching deck card and
 * keeps only handles, so later steps first filter out destroyed cards. Dealing is a routine: a
 * throwaway card flies from the deck, and a second later the real one joins the row, which is then
 * spread again. On the own seat the first two cards are created hidden, revealed, offered for
 * choice and settled by FirstCard.
 */
#include "tables/xipe/xipe_player.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/flying_money.h"
#include "session/out_game_play_manager.h"
#include "session/phom_constants.h"
#include "session/table_views.h"
#include "session/turn_ring.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_protocol.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0.4f, 0.4f, 1};
constexpr double kBetLabelSeconds = 4;
constexpr float kOwnSpace = 100;
constexpr float kOtherSpace = 30;

// Centres n positions around 0: three cards 100 apart stand at -100, 0 and 100, and a single card
// stands at 0.
float RowX(int i, int n, float space) { return (n - 1) * -0.5f * space + i * space; }

// Keeps the order but closes the gaps left by destroyed cards, so an index into the result need
// not match the index in views.
std::vector<XiPeCard*> Live(const XiPeCardViews& views) {
  std::vector<XiPeCard*> cards;
  for (const auto& v : views) {
    if (XiPeCard* c = v.Get()) cards.push_back(c);
  }
  return cards;
}

}  // namespace

// --- XiPeCard --------------------------------------------------------------------------

void XiPeCard::CopyFrom(const Card& card) {
  TakeFaceOf(card);
}

void XiPeCard::SetIsOpen(bool open) {
  is_open = open;
  Sprite* sprite = View();
  if (open && sprite != nullptr && image) {
    sprite->SetAtlas(image->atlas);
    sprite->SetSpriteName(image->name);
  }
}

void XiPeCard::SetImgCardGray() {
  if (Sprite* sprite = View()) sprite->SetColor(kGrey);
}
void XiPeCard::SetImgCardWhite() {
  if (Sprite* sprite = View()) sprite->SetColor(Color::White());
}

void XiPeCard::SetButton(bool enabled) {
  if (TouchArea* touch = GetComponent<TouchArea>()) touch->SetEnabled(enabled);
}

void XiPeCard::Move(float x, float y, float time) {
  Tweens::SlideTo(&Object(), Vec3{x, y, 0}, time, {.space = Space::Local});
}

void XiPeCard::OnSelectFirstTimeShow() {
  GameXiPe* table = GameXiPe::Instance();
  XiPeMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me != nullptr) me->Select(*this);
}

bool XiPeCard::OnPointerDown(PointerEvent&) {
  XiPeSendMessageGS::SendOpenCard(4);
  TouchArea* touch = GetComponent<TouchArea>();
  // The button state gates the choice alone: DealCardDone enables it, and FirstCard and UpBo
  // switch it off, after which a press no longer lifts the card.
  if (own && touch != nullptr && touch->Enabled()) OnSelectFirstTimeShow();
  return true;
}

// --- XiPePlayer ------------------------------------------------------------------------

const MethodTable* XiPePlayer::Methods() const {
  static const MethodTable table =
      MethodTable(Player::Methods()).Add("onPressSeat", &XiPePlayer::onPressSeat);
  return &table;
}

// ResetPlayer is virtual, so emptying a seat also clears the card lists of the derived seat, not
// just the chips and marks handled by the base.
void XiPePlayer::SetIsHasPlayer(bool value) {
  isHasPlayer = value;
  if (!value) ResetPlayer();
  SetShown(objUI, value);
}

void XiPePlayer::SetIsReady(bool value) {
  isReady = value;
  SetShown(objReady, value && !isHost);
}

void XiPePlayer::SetIsHost(bool value) {
  isHost = value;
  SetShown(objHost, value);
  if (value) SetShown(objReady, false);
}

void XiPePlayer::Init() {
  StopTurnPlayer();
  SetShown(objHost, false);
  SetShown(objReady, false);
}

void XiPePlayer::SetPlayer(const std::string& _idUser, int _order) {
  Init();
  idUser = _idUser;
  order = _order;
  ClearChips();
}

void XiPePlayer::ActivePlayer(bool active) { ShowAvatarActive(active); }

void XiPePlayer::SetPlayerState(bool state) {
  ready = state;
  SetShown(objReady, state && !isHost);
}

void XiPePlayer::SetPlayerIsHost() {
  ready = true;
  SetShown(objHost, true);
}

void XiPePlayer::UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId) {
  plCoins = coins;
  idAvatar = avatarId;
  ShowPlayerInfo(name, coins, avatarId);
  Log::Debug(fmt::format("NAME , COIN : {}:{}", name, coins));
}

const Card* XiPePlayer::DeckCard(int idCard) const {
  GameXiPe* table = gameXiPe.Get();
  return table != nullptr && table->deck ? table->deck->CardById(idCard) : nullptr;
}

// Returns nullptr when the table, its card prefab or the hand is missing, so callers test the
// result. An id without a deck card still yields a card, only without a face taken over. The hand
// is the parent, which lets ResetPlayer remove the card with the hand's other children.
XiPeCard* XiPePlayer::NewCard(int idCard, Vec3 scale) {
  GameXiPe* table = gameXiPe.Get();
  SceneObject* hand = objCardInHands.Get();
  if (table == nullptr || hand == nullptr || !table->objCard) return nullptr;
  SceneObject* object = GetRuntime().Instantiate(*table->objCard, hand);
  XiPeCard* card = object != nullptr ? object->GetComponent<XiPeCard>() : nullptr;
  if (card == nullptr) return nullptr;
  object->SetLocalPosition(Vec3{});
  object->SetLocalScale(scale);
  if (const Card* face = DeckCard(idCard)) card->CopyFrom(*face);
  return card;
}

// Only the flight is shown here, with a card that is given no face. It is destroyed after 1
// second, the length of its slide and also of the wait in DealCardXiPe, so the real card appears
// as this one goes. Changing one of the three times breaks that hand-over.
void XiPePlayer::Deal() {
  GameXiPe* table = gameXiPe.Get();
  SceneObject* place = EmotionPlace.Get();
  if (table == nullptr || place == nullptr || !table->objCard) return;
  SceneObject* deck = table->objDeck.Get();
  SceneObject* flying = GetRuntime().Instantiate(*table->objCard, deck != nullptr ? deck->Position() : Vec3{}, place);
  if (flying == nullptr) return;
  flying->SetLocalScale(PhomConstants::SCALE_CARD);
  Tweens::ZoomTo(flying, 0.8f, 0.3);
  Tweens::SlideTo(flying, Vec3{}, 1, {.space = Space::Local});
  StartRoutine(DelayToDestroy(&DestroyObject, 1, flying));
}

void XiPePlayer::TINHCHIP(int64_t money) {
  for (int kind : XiPeRules::ChipsToMake(XiPeRules::TINHCHIP(money))) CREATECHIP(kind);
}

void XiPePlayer::CREATECHIP(int kind) {
  GameXiPe* table = gameXiPe.Get();
  SceneObject* spot = ToPlace.Get();
  if (table == nullptr || spot == nullptr || !table->chipTo) return;
  if (XiPeEffect* effect = table->xpEffect.Get()) effect->CreateCoin();
  SceneObject* start = objReady.Get();
  SceneObject* chip = GetRuntime().Instantiate(*table->chipTo, spot);
  if (chip == nullptr) return;
  // SweepChips finds chips by this tag; without it a chip would stay behind when the bets go to
  // the winner.
  chip->SetTag("Chip");
  chip->SetLocalPosition(Vec3{});
  chip->SetLocalRotation(Vec3{0, 0, static_cast<float>(Random::Range(0, 360))});
  if (Sprite* sprite = chip->GetComponent<Sprite>();
      sprite != nullptr && kind < static_cast<int>(table->chipSprite.size()) && table->chipSprite[kind]) {
    sprite->SetAtlas(table->chipSprite[kind]->atlas);
    sprite->SetSpriteName(table->chipSprite[kind]->name);
  }
  Vec3 to{static_cast<float>(Random::Range(-40, 40)), static_cast<float>(Random::Range(-25, 25)), 0};
  // The start is a world position, that of the ready mark, while the target is local to the bet
  // spot. Without a ready mark the chip starts from the spot's centre set above.
  if (start != nullptr) chip->SetPosition(start->Position());
  Tweens::SlideTo(chip, to, 1, {.delay = 0.1, .space = Space::Local});
  listChip.emplace_back(chip);
}

void XiPePlayer::To(int64_t moneyTo) {
  TINHCHIP(moneyTo);
  if (moneyTo == 0) return;
  GameXiPe* table = gameXiPe.Get();
  SceneObject* spot = ToPlace.Get();
  if (table != nullptr && spot != nullptr && table->MoneyTo_pf) {
    if (SceneObject* label = GetRuntime().Instantiate(*table->MoneyTo_pf, spot)) {
      if (Label* text = label->GetComponent<Label>()) text->SetText(Utility::ConvertMoneyFormat(moneyTo));
      label->SetLocalScale(Vec3{1, 1, 1});
      label->SetLocalPosition(Vec3{});
      if (Sprite* avatar = imgAvatar.Get()) {
        Tweens::SlideFrom(label, avatar->Object().Position(), 1);
      }
      Tweens::ZoomFrom(label, 0.f, 1);
      // The tweens take 1 second, so the label rests about 3 seconds more before it is removed.
      GetRuntime().Destroy(label, kBetLabelSeconds);
    }
  }
  ShowAlertMoney(moneyTo, false);
}

void XiPePlayer::Repay(int64_t money) { ShowAlertMoney(money, true); }

void XiPePlayer::PlayerWin(int64_t money) {
  ShowAlertMoney(money, true);
  StartRoutine(SweepChips());
}

Routine XiPePlayer::SweepChips() {
  std::vector<Handle<SceneObject>> chips;
  for (SceneObject* chip : GetRuntime().FindAllWithTag("Chip")) chips.emplace_back(chip);
  for (const Handle<SceneObject>& handle : chips) {
    SceneObject* chip = handle.Get();
    SceneObject* place = flyingMoney.Get();
    if (chip != nullptr && place != nullptr) {
      // The new parent comes first because the slide's target, zero in local space, must mean the
      // winner's money place.
      chip->SetParent(place, true);
      Tweens::SlideTo(chip, Vec3{}, 1, {.space = Space::Local});
    }
    co_await Seconds(0.05);
  }
}

void XiPePlayer::ShowAlertMoney(int64_t money, bool increase) {
  GameXiPe* table = gameXiPe.Get();
  ShowFlyingMoney(table != nullptr ? table->prefPlyingMoney.get() : nullptr, flyingMoney.Get(), txtUserMoney.Get(),
                  money, increase, *this);
  Log::Debug(fmt::format("money alert {}", money));
}

void XiPePlayer::SetTurnPlayer(int time, bool) {
  timeThink = time;
  if (TurnRing* ring = turnRing.Get()) ring->StartCountDown(time);
  if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) {
    services->EnableTurn(true, objReady ? objReady->Position() : Object().Position());
  }
}

// Init and ResetPlayer come through here as well, so refilling or emptying a seat also sends
// EnableTurn(false) to the shared services object, whether or not that seat had the turn.
void XiPePlayer::StopTurnPlayer() {
  if (TurnRing* ring = turnRing.Get()) ring->StopTimeToThink();
  if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) {
    services->EnableTurn(false, objReady ? objReady->Position() : Object().Position());
  }
}

// A sweep changes a chip's parent but not this list, so chips already moved to a winner are still
// destroyed here, by the seat that made them.
void XiPePlayer::ClearChips() {
  for (const Handle<SceneObject>& chip : listChip) {
    if (SceneObject* c = chip.Get()) GetRuntime().Destroy(c);
  }
  listChip.clear();
}

void XiPePlayer::ResetPlayer() {
  // Opponent cards take their depth from this counter by pre-increment, so the first card after a
  // reset gets 11.
  DEFAULTDEPTHCARDS = kDefaultDepth;
  playerState = StatePlayerXiPe::Spectator;
  ClearChips();
  StopTurnPlayer();
  if (SceneObject* hand = objCardInHands.Get()) GetRuntime().DestroyChildren(hand);
  SetShown(objUpBo, false);
}

Routine XiPePlayer::DealCardXiPe(int, int, bool) { co_await Seconds(1); }

void XiPePlayer::onPressSeat() {
  // Judged before onPressPlayer runs, so the target follows the seat's state at the moment of the
  // press. When the test fails, the previously chosen order stays.
  const bool target = HostMayActOnThisSeat() && IsHasPlayer();
  onPressPlayer();
  if (target) GameXiPe::orderPlayerSellect = order;
}

// --- XiPeMyPlayer ----------------------------------------------------------------------

XiPeHand XiPeMyPlayer::CardInHands() const {
  XiPeHand hand;
  for (XiPeCard* card : Live(cardInHands)) hand.cards.push_back({card->id, card->number, card->suite});
  return hand;
}

void XiPeMyPlayer::SetPlayer(const std::string& _idUser, int _order) {
  XiPePlayer::SetPlayer(_idUser, _order);
  cardInHands.clear();
  SelectedCard.clear();
}

// Prepares the first two cards out of sight; DealCardDone has to follow to open them and slide
// them out. Their places are -50 and 50, the same as RowX gives for two cards 100 apart, and ids
// beyond the second are ignored.
void XiPeMyPlayer::CreateCardInHands(const std::vector<int>& idCards) {
  for (size_t k = 0; k < idCards.size() && k < 2; ++k) {
    XiPeCard* card = NewCard(idCards[k], PhomConstants::MY_SCALE_CARD);
    if (card == nullptr) continue;
    card->own = true;
    card->localPos = {100.f * k - 50, 0};
    if (Sprite* sprite = card->View()) sprite->SetDepth(card->id + 400);
    card->Object().SetName(std::to_string(card->number));
    card->Object().SetActive(false);
    cardInHands.emplace_back(card);
  }
}

void XiPeMyPlayer::DealCardDone() {
  for (XiPeCard* card : Live(cardInHands)) {
    card->SetIsOpen(true);
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    card->SetButton(true);
    card->Move(card->localPos.x, card->localPos.y, 0.5);
  }
  GameXiPe* table = gameXiPe.Get();
  XiPeButton* buttons = table != nullptr ? table->XP_Button.Get() : nullptr;
  if (buttons != nullptr) SetShown(buttons->BtnShow, true);
}

void XiPeMyPlayer::Select(XiPeCard& card) {
  if (card.isSelected) {
    card.isSelected = false;
    card.Move(card.Object().LocalPosition().x, 0, 1);
    std::erase_if(SelectedCard, [&card](const Handle<XiPeCard>& h) { return h.Get() == &card || !h; });
    return;
  }
  card.isSelected = true;
  // Back to the base line first, so that a lift begun while the card is still sinking starts from
  // 0.
  card.Object().SetLocalPosition(Vec3{card.Object().LocalPosition().x, 0, 0});
  card.Move(card.Object().LocalPosition().x, 50, 1);
  SelectedCard.emplace_back(&card);
}

// The ids are not needed, since CreateCardInHands already made the cards. This ends the choice:
// the buttons go off, a lifted card sinks back, and after all are greyed only the shown card turns
// white again.
void XiPeMyPlayer::FirstCard(const std::vector<int>&, int indexCard) {
  std::vector<XiPeCard*> cards = Live(cardInHands);
  for (XiPeCard* card : cards) {
    card->SetImgCardGray();
    card->SetButton(false);
  }
  if (indexCard >= 0 && indexCard < static_cast<int>(cards.size())) cards[indexCard]->SetImgCardWhite();
  GameXiPe* table = gameXiPe.Get();
  if (XiPeButton* buttons = table != nullptr ? table->XP_Button.Get() : nullptr) SetShown(buttons->BtnShow, false);
  for (XiPeCard* card : cards) card->Move(card->Object().LocalPosition().x, 0, 0.5);
}

Routine XiPeMyPlayer::DealCardXiPe(int indexCard, int idCard, bool) {
  // The state changes at once, but the card joins only after the flight. NewCard looks up the
  // table and hand again after the wait, so if either is gone the routine ends without a card.
  playerState = XiPeRules::StateOfCard(indexCard);
  Deal();
  co_await Seconds(1);
  XiPeCard* card = NewCard(idCard, PhomConstants::MY_SCALE_CARD);
  if (card == nullptr) co_return;
  card->own = true;
  card->SetIsOpen(true);
  if (Sprite* sprite = card->View()) sprite->SetDepth(card->id + 400);
  card->Object().SetName(std::to_string(card->id));
  cardInHands.emplace_back(card);
  SPACECARD();
}

// The whole row moves with each new card: going from two to three shifts the first from -50 to
// -100 and the second from 50 to 0.
void XiPeMyPlayer::SPACECARD() {
  std::vector<XiPeCard*> cards = Live(cardInHands);
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    cards[i]->localPos = {RowX(i, n, kOwnSpace), 0};
    cards[i]->Move(cards[i]->localPos.x, 0, 0.5);
  }
}

void XiPeMyPlayer::UpBo() {
  for (XiPeCard* card : Live(cardInHands)) {
    card->SetImgCardGray();
    card->SetButton(false);
  }
  SetShown(objUpBo, true);
}

void XiPeMyPlayer::ResetPlayer() {
  // The base destroys the card objects; the lists below hold only handles and would otherwise keep
  // dead entries.
  XiPePlayer::ResetPlayer();
  cardInHands.clear();
  SelectedCard.clear();
}

// --- XiPeOpponent ----------------------------------------------------------------------

void XiPeOpponent::SetPlayer(const std::string& _idUser, int _order) {
  XiPePlayer::SetPlayer(_idUser, _order);
  OppoCards.clear();
}

// Unlike the own seat, this one creates its two cards here, starting at the seat and sliding to
// -15 and 15. Only the card at indexCard is opened; the other waits for OpenCard.
void XiPeOpponent::FirstCard(const std::vector<int>& idCards, int indexCard) {
  for (int k = 0; k < static_cast<int>(idCards.size()) && k < 2; ++k) {
    XiPeCard* card = NewCard(idCards[k], PhomConstants::SCALE_CARD);
    if (card == nullptr) continue;
    card->Object().SetPosition(Object().Position());
    card->localPos = {30.f * k - 15, 0};
    if (k == indexCard) card->SetIsOpen(true);
    card->Move(card->localPos.x, 0, 1);
    if (Sprite* sprite = card->View()) sprite->SetDepth(++DEFAULTDEPTHCARDS);
    OppoCards.emplace_back(card);
  }
}

Routine XiPeOpponent::DealCardXiPe(int indexCard, int idCard, bool) {
  playerState = XiPeRules::StateOfCard(indexCard);
  Deal();
  co_await Seconds(1);
  XiPeCard* card = NewCard(idCard, PhomConstants::SCALE_CARD);
  if (card == nullptr) co_return;
  card->SetIsOpen(true);
  if (Sprite* sprite = card->View()) sprite->SetDepth(++DEFAULTDEPTHCARDS);
  OppoCards.emplace_back(card);
  SortOppoCards();
}

// The same spreading as in the own row but 30 apart: three cards stand at -30, 0 and 30.
void XiPeOpponent::SortOppoCards() {
  std::vector<XiPeCard*> cards = Live(OppoCards);
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    cards[i]->localPos = {RowX(i, n, kOtherSpace), 0};
    cards[i]->Move(cards[i]->localPos.x, 0, 0.5);
  }
}

void XiPeOpponent::OpenCard() {
  for (XiPeCard* card : Live(OppoCards)) card->SetIsOpen(true);
}

void XiPeOpponent::UpBo() {
  SetShown(objUpBo, true);
  for (XiPeCard* card : Live(OppoCards)) {
    if (Sprite* sprite = card->View()) sprite->SetColor(kRed);
  }
}

void XiPeOpponent::ResetPlayer() {
  // Clears the ready flag and mark too, which neither the base reset nor the own seat's does.
  SetIsReady(false);
  OppoCards.clear();
  XiPePlayer::ResetPlayer();
}

}  // namespace velmora
