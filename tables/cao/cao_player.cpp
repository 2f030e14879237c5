/*
 * Carries a seat's card views through one hand: Deal creates them closed, DealCardDone lays them
 * out, FlipCard turns each one up once, ShowScore shows the score of their numbers and Reset
 * forgets them. A tap merely sends a request; the card turns when FlipCard is called with a deck
 * card id. The index given in Deal links a hand position to its view. The views are kept as
 * handles and looked up again at each use, because a view may be gone by then.
 */
#include "tables/cao/cao_player.h"

#include <fmt/format.h>

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/table_views.h"
#include "tables/cao/cao_constants.h"
#include "tables/cao/cao_controller.h"
#include "tables/cao/cao_protocol.h"
#include "tables/cao/cao_rules.h"
#include "tables/cao/game_cao.h"
#include "ui/effect_simple.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr double kLabelSeconds = 3;
constexpr int kCardsInHand = 3;

// Without a sprite or a face nothing changes and the old picture stays, so callers may pass either
// one unchecked.
void ShowSprite(Sprite* sprite, const std::optional<SpriteAsset>& face) {
  if (sprite == nullptr || !face) return;
  sprite->SetAtlas(face->atlas);
  sprite->SetSpriteName(face->name);
}

}  // namespace

// --- CaoCard ---------------------------------------------------------------------------

void CaoCard::TurnUp(const Card& card) {
  TakeFaceOf(card);
  isShow = true;
}

void CaoCard::SetTouchable(bool touchable) {
  if (TouchArea* touch = GetComponent<TouchArea>()) touch->SetEnabled(touchable);
}

// Sends the hand position and leaves isShow alone; TurnUp sets it later, when FlipCard runs.
void CaoCard::ShowCard() {
  if (!isShow) CaoGSRequest::SendFlipCard(index);
}

// The press counts as taken when the touch area exists and is enabled, even on an open card, for
// which ShowCard sends nothing.
bool CaoCard::OnPointerDown(PointerEvent&) {
  TouchArea* touch = GetComponent<TouchArea>();
  if (touch == nullptr || !touch->Enabled()) return false;
  ShowCard();
  return true;
}

// --- CaoPlayer -------------------------------------------------------------------------

const MethodTable* CaoPlayer::Methods() const {
  static const MethodTable table = MethodTable(Player::Methods()).Add("onPressSeat", &CaoPlayer::onPressSeat);
  return &table;
}

// Leaves the card handles and `opened` as they are; Reset clears those.
void CaoPlayer::DefaultPlayer() {
  order = -1;
  ready = false;
  idUser.clear();
  isEmpty = true;
  ShowPanel(false);
}

void CaoPlayer::SetPlayer(const std::string& _idUser, int _order) {
  TakeSeat(_idUser, _order);
  opened = 0;
  isEmpty = false;
}

void CaoPlayer::SetColor(bool active) { ShowAvatarActive(active); }

void CaoPlayer::UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId) {
  plCoins = coins;
  idAvatar = avatarId;
  ShowPlayerInfo(name, coins, avatarId);
}

void CaoPlayer::ShowPanel(bool shown) { SetShown(objUI, shown); }

// Null without a table or a deck, and FlipCard then leaves the card closed.
const Card* CaoPlayer::DeckCard(int idCard) const {
  GameCao* table = gameCao.Get();
  return table != nullptr && table->deck ? table->deck->CardById(idCard) : nullptr;
}

// Matches the dealt index, not the place in the vector, so a view that is gone does not shift the
// others.
CaoCard* CaoPlayer::HandCard(int index) const {
  for (const Handle<CaoCard>& view : cardInHands) {
    if (CaoCard* card = view.Get(); card != nullptr && card->index == index) return card;
  }
  return nullptr;
}

// Views that are gone are skipped, so fewer than three numbers can come back. A card takes its
// number in TurnUp, so the hand has to be open before it is scored.
std::vector<int> CaoPlayer::Numbers() const {
  std::vector<int> numbers;
  for (const Handle<CaoCard>& view : cardInHands) {
    if (CaoCard* card = view.Get()) numbers.push_back(card->number);
  }
  return numbers;
}

void CaoPlayer::Deal(int index) {
  GameCao* table = gameCao.Get();
  SceneObject* hand = objCardInHands.Get();
  if (table == nullptr || hand == nullptr || !objCard) return;
  SceneObject* deck = table->objDeck.Get();
  // The card starts at the deck's position, or at a default Vec3 if the deck is gone, and is a
  // child of the hand from the start.
  SceneObject* object = GetRuntime().Instantiate(*objCard, deck != nullptr ? deck->Position() : Vec3{}, hand);
  CaoCard* card = object != nullptr ? object->GetComponent<CaoCard>() : nullptr;
  if (card == nullptr) return;
  card->isShow = false;
  card->index = index;
  card->SetTouchable(false);
  object->SetLocalScale(CaoConstants::SCALE_CARD);
  Tweens::ZoomTo(object, 0.7f, 0.3);
  // The target is the parent's own origin, so the dealt cards lie on one another until
  // DealCardDone spreads them.
  Tweens::SlideTo(object, Vec3{}, CaoConstants::TIME_CARD_MOVE_DEAL, {.space = Space::Local});
  cardInHands.emplace_back(card);
  // The table gets its own entry for the view, which remains there when Reset empties the seat's
  // list.
  table->cardOnTables.emplace_back(card);
}

void CaoPlayer::Fan(SceneObject* parent, float dx, float dy, Vec3 scale) {
  for (const Handle<CaoCard>& view : cardInHands) {
    CaoCard* card = view.Get();
    if (card == nullptr) continue;
    // The place follows the dealt index. With dx 40 and dy -3, card 0 goes to (-40, -3) turned by
    // 20, card 1 to (0, 0) unturned, and card 2 to (40, -3) turned by -20.
    const int k = card->index;
    const float x = k == 0 ? -dx : k == 1 ? 0 : dx;
    const float y = k == 1 ? 0 : dy;
    const float angle = k == 0 ? 20 : k == 1 ? 0 : -20;
    // Comes before the scale and the slides, since those are relative to the parent.
    if (parent != nullptr) card->Object().SetParent(parent, true);
    card->Object().SetLocalScale(scale);
    if (Sprite* sprite = card->View()) sprite->SetDepth(k);
    card->localPos = {x, y};
    Tweens::SlideTo(&card->Object(), Vec3{x, y, 0}, CaoConstants::TIME_CARD_MOVE, {.space = Space::Local});
    Tweens::TurnTo(&card->Object(), Vec3{0, 0, angle}, 1, {.space = Space::Local});
  }
}

void CaoPlayer::FlipCard(int idCard, int index) {
  CaoCard* card = HandCard(index);
  const Card* face = DeckCard(idCard);
  // Stopping at an open card keeps `opened` from counting it twice when a single flip is followed
  // by a flip of the whole hand.
  if (card == nullptr || face == nullptr || card->isShow) return;
  ++opened;
  card->TurnUp(*face);
  ShowSprite(card->View(), card->image);
}

void CaoPlayer::FlipAllCard(const std::vector<int>& idCards) {
  // FlipCard is virtual, so the own seat plays its half-turn here too.
  for (size_t i = 0; i < idCards.size(); ++i) FlipCard(idCards[i], static_cast<int>(i));
  // Set outright, because FlipCard does not count a card whose view or deck card was not found.
  opened = kCardsInHand;
}

void CaoPlayer::ShowScore() {
  GameCao* table = gameCao.Get();
  SceneObject* place = objCardShows.Get();
  if (table == nullptr || place == nullptr || !table->prefPlyingMoney) return;
  // Uses the same template as ShowAlertMoney, hence the child named "MONEY" for a score.
  SceneObject* label = GetRuntime().Instantiate(*table->prefPlyingMoney, place);
  if (label == nullptr) return;
  SceneObject* text = label->Find("MONEY");
  if (Label* l = text != nullptr ? text->GetComponent<Label>() : nullptr) {
    l->SetText(CaoUtility::ScoreText(CaoUtility::GetScore(Numbers())));
  }
  GetRuntime().Destroy(label, kLabelSeconds);
}

void CaoPlayer::SetResult(const std::optional<SpriteAsset>& sprite) {
  Sprite* mark = objResult.Get();
  if (mark == nullptr) return;
  // Without a sprite the mark is still switched on, with the picture it already has.
  if (sprite) {
    ShowSprite(mark, sprite);
    // The mark keeps its size unless both dimensions are known.
    if (sprite->width > 0 && sprite->height > 0) mark->SetSize(sprite->width, sprite->height);
  }
  mark->Object().SetActive(true);
  Log::Debug("SET RESULT HERE");
}

void CaoPlayer::ShowAlertMoney(int64_t money, bool increase) {
  GameCao* table = gameCao.Get();
  SceneObject* place = flyingMoney.Get();
  if (table != nullptr && place != nullptr && table->prefPlyingMoney) {
    if (SceneObject* alert = GetRuntime().Instantiate(*table->prefPlyingMoney, place)) {
      SceneObject* text = alert->Find("MONEY");
      Label* label = text != nullptr ? text->GetComponent<Label>() : nullptr;
      // A gain gets its plus sign here; an amount of 0 keeps the template's own text and colour.
      if (label != nullptr && money > 0) {
        label->SetText("+ " + Utility::ConvertMoneyFormat(money));
        label->SetColor(Color{1, 1, 0, 1});
      } else if (label != nullptr && money < 0) {
        label->SetText(Utility::ConvertMoneyFormat(money));
        label->SetColor(Color{1, 0, 0, 1});
      }
      GetRuntime().Destroy(alert, kLabelSeconds);
    }
  }
  // Stands outside the block above, so the balance label changes even when no flying label could
  // be made.
  if (Label* coins = txtUserMoney.Get()) EffectSimple().EffectChangeValueMoney(increase, coins, money, this);
}

void CaoPlayer::Reset() {
  // Drops the handles without destroying the views, which are still listed in the table's
  // cardOnTables.
  cardInHands.clear();
  cardShows.clear();
  opened = 0;
  ready = false;
  SetShown(objReady, false);
  if (Sprite* mark = objResult.Get()) mark->Object().SetActive(false);
}

// Not a coroutine itself: the positions are logged at the call, and the routine returned is the
// base class's.
Routine CaoPlayer::EmotionShow(std::string sprite) {
  Sprite* avatar = imgAvatar.Get();
  SceneObject* place = EmotionPlace.Get();
  if (avatar != nullptr && place != nullptr) {
    Vec3 a = avatar->Object().Position();
    Vec3 b = place->Position();
    Log::Debug(fmt::format("avatar ({}, {}) emotion ({}, {})", a.x, a.y, b.x, b.y));
  }
  return Player::EmotionShow(std::move(sprite));
}

bool CaoPlayer::TableIsIdle() const {
  return MainMenu::GAMESTATE == GameState::Idle || MainMenu::GAMESTATE == GameState::Ready;
}

void CaoPlayer::onPressSeat() {
  // Worked out before onPressPlayer, so nothing that call changes can affect the choice of target.
  const bool target = HostMayActOnThisSeat() && !isEmpty;
  onPressPlayer();
  GameCao* table = gameCao.Get();
  CaoController* controller = table != nullptr ? table->controller.Get() : nullptr;
  if (target && controller != nullptr) controller->idPlayerInfo = idUser;
}

// --- CaoMyPlayer -----------------------------------------------------------------------

void CaoMyPlayer::DealCardDone() {
  const int n = static_cast<int>(cardInHands.size());
  for (int i = 0; i < n; ++i) {
    CaoCard* card = cardInHands[i].Get();
    if (card == nullptr) continue;
    // Deal made the cards untouchable; the player can tap them from here on.
    card->SetTouchable(true);
    if (Sprite* sprite = card->View()) sprite->SetDepth(i);
    card->Object().SetLocalPosition(Vec3{});
    // Centres the row around 0: three cards get -1, 0 and 1 times the spacing, two would get -0.5
    // and 0.5. The float divisor keeps those halves.
    const float x = (i - (n - 1) / 2.f) * CaoConstants::MY_SPACE_CARD;
    card->localPos = {x, 0};
    card->Object().SetLocalScale(CaoConstants::MY_SCALE_CARD);
    Tweens::SlideTo(&card->Object(), Vec3{x, 0, 0}, CaoConstants::TIME_CARD_MOVE, {.space = Space::Local});
  }
  if (GameCao* table = gameCao.Get()) SetShown(table->objDeck, false);
}

void CaoMyPlayer::FlipCard(int idCard, int index) {
  CaoCard* card = HandCard(index);
  const Card* face = DeckCard(idCard);
  if (card == nullptr || face == nullptr || card->isShow) return;
  // The count, isShow and the touch lock change at once, ahead of the animation, so a repeated
  // flip of this card already stops at the check above.
  ++opened;
  card->TurnUp(*face);
  card->SetTouchable(false);
  StartRoutine(Flip(card, card->image));
}

// Turns the card edge-on to 90 degrees, swaps the picture while it cannot be seen, then turns it
// back to 0, which takes twice TIME_FLIP_CARD. The parameters are taken by value because the
// routine outlives the call that starts it, and the handle is resolved again after the wait
// because the card may have gone meanwhile.
Routine CaoMyPlayer::Flip(Handle<CaoCard> card, std::optional<SpriteAsset> face) {
  if (CaoCard* c = card.Get()) {
    Tweens::TurnTo(&c->Object(), Vec3{0, 90, 0}, CaoConstants::TIME_FLIP_CARD, {.space = Space::Local});
  }
  co_await Seconds(CaoConstants::TIME_FLIP_CARD);
  if (CaoCard* c = card.Get()) {
    ShowSprite(c->View(), face);
    Tweens::TurnTo(&c->Object(), Vec3{}, CaoConstants::TIME_FLIP_CARD, {.space = Space::Local});
  }
  co_await Seconds(CaoConstants::TIME_FLIP_CARD);
}

void CaoMyPlayer::ShowCard() { Fan(objCardShows.Get(), 40, -3, CaoConstants::MY_SCALE_CARD); }

// --- CaoOpponent -----------------------------------------------------------------------

void CaoOpponent::DealCardDone() {
  for (const Handle<CaoCard>& view : cardInHands) {
    if (CaoCard* card = view.Get()) card->SetTouchable(false);
  }
  // Other seats are fanned right after the deal, at half the own hand's side offset: 20 against
  // 40.
  Fan(objCardShows.Get(), 20, -3, CaoConstants::SCALE_CARD);
}

}  // namespace velmora
