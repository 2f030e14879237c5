/*
 * Drives what one seat shows: its ready and host marks, state text, cards, row results and final
 * result. The seat reaches the deck, card prefab, sprites and stake through gameMauBinh, and the
 * steps that need the table return early when it is gone. The own board is made hidden by
 * CreateCardInHands and brought out by DealCardDone. Another seat's board goes through
 * SetRevealedBoard, then ShowCard for each row, then CheckAll for the total. ResetPlayer clears
 * all of this for the next hand.
 */
#include "tables/maubinh/maubinh_player.h"

#include "home/main_menu.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/flying_money.h"
#include "session/phom_constants.h"
#include "session/phom_delay.h"
#include "session/saturating.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_request.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr double kHomeSeconds = 0.5;
constexpr double kClearDelay = 0.1;

void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// A seat's mark shows as it takes its type.
void SetMark(const Handle<Sprite>& mark, const std::optional<SpriteAsset>& sprite) {
  SetTypeMark(mark, sprite);
  if (Sprite* s = mark.Get()) s->Object().SetActive(true);
}

}  // namespace

// Returns a reference, so an index past the end needs an object that outlives the call: the static
// empty one. Otherwise the result is valid as long as the list is unchanged.
const std::optional<SpriteAsset>& TypeSprite(const std::vector<std::optional<SpriteAsset>>& list, size_t index) {
  static const std::optional<SpriteAsset> none;
  return index < list.size() ? list[index] : none;
}

// An absent sprite leaves the mark with the picture it already had.
void SetTypeMark(const Handle<Sprite>& mark, const std::optional<SpriteAsset>& sprite) {
  Sprite* s = mark.Get();
  if (s == nullptr || !sprite) return;
  s->SetAtlas(sprite->atlas);
  s->SetSpriteName(sprite->name);
}

// The host's seat does not show the check mark, whatever isReady says. Code that changes isReady
// calls this afterwards to keep the picture in step.
void MauBinhPlayer::ShowReady() { SetShown(objCheck, !isHost && isReady); }

void MauBinhPlayer::SetIsReady(bool value) {
  isReady = value;
  ShowReady();
}

void MauBinhPlayer::SetIsHost(bool value) {
  isHost = value;
  SetShown(imgHost, value);
  // Becoming host drops the ready flag; losing the role touches only isHost and the host picture.
  if (value) {
    isReady = false;
    ShowReady();
  }
}

void MauBinhPlayer::SetIsSpectator(bool value) {
  isSpectator = value;
  ActivePlayer(!value);
}

// False is not a blank state: it writes the yellow "still arranging" text. ResetPlayer therefore
// empties the label directly.
void MauBinhPlayer::SetIsFinish(bool value) {
  isFinish = value;
  SetStateText(value ? "Xếp xong" : "Đang xếp", value ? kRed : kYellow);
}

void MauBinhPlayer::SetIsShowResult(bool value) {
  isShowResult = value;
  SetShown(resultBG, value);
}

void MauBinhPlayer::SetPlayer(const std::string& id, int _order) { CreatePlayer(id, _order, false); }

void MauBinhPlayer::CreatePlayer(const std::string& id, int _order, bool _ready) {
  idUser = id;
  order = _order;
  isReady = _ready;
  ShowReady();
}

void MauBinhPlayer::UpdatePlayerInfo(const std::string& name, int64_t coins, const std::string& avatarId) {
  plCoins = coins;
  idAvatar = avatarId;
  ShowPlayerInfo(name, coins, avatarId);
}

// Works on `ready`, not isReady, and sets the check mark without looking at isHost. A later
// ShowReady draws the mark from isReady again.
void MauBinhPlayer::SetPlayerState(bool state) {
  ready = state;
  SetShown(objCheck, state);
}

void MauBinhPlayer::SetPlayerIsHost() {
  ready = true;
  ShowHostMark(imgHost, objCheck);
}

void MauBinhPlayer::ActivePlayer(bool active) { ShowAvatarActive(active); }

void MauBinhPlayer::ShowUI(bool shown) { SetShown(objUI, shown); }

// --- The own board -----------------------------------------------------------------------

void MauBinhPlayer::CreateCardInHands(const std::vector<int>& ids) {
  // Makes the own cards ahead of time, inactive, in the order of ids; DealCardDone shows them
  // later.
  GameMauBinh* table = gameMauBinh.Get();
  SceneObject* parent = objCardInHands.Get();
  if (table == nullptr || parent == nullptr || !table->objCard) return;
  for (size_t i = 0; i < ids.size(); ++i) {
    Card* deckCard = table->DeckCard(ids[i]);
    SceneObject* object = GetRuntime().Instantiate(*table->objCard, parent);
    CardMauBinh* card = object != nullptr ? object->GetComponent<CardMauBinh>() : nullptr;
    // A skipped id adds no entry to cardInHands, while later cards still get their index from ids.
    if (card == nullptr || deckCard == nullptr) continue;
    object->SetLocalPosition(Vec3{});
    object->SetLocalScale(PhomConstants::MY_SCALE_CARD);
    object->SetName(std::to_string(ids[i]));
    card->CopyFrom(*deckCard);
    card->gameMauBinh = table;
    // Ids 0 to 51 give depths 400 to 451, above the 100 to 304 used for revealed cards.
    card->SetDepth(card->id + 400);
    card->indexCard = static_cast<int>(i);
    card->SetPosCard();
    object->SetActive(false);
    cardInHands.emplace_back(card);
  }
}

// Flies one throwaway card from the deck to this seat. It is not kept in cardInHands and hangs
// under EmotionPlace, so ClearBoard does not remove it; the routine started at the end does.
void MauBinhPlayer::Deal() {
  GameMauBinh* table = gameMauBinh.Get();
  SceneObject* parent = EmotionPlace.Get();
  if (table == nullptr || parent == nullptr || !table->objCard) return;
  // Without a deck object the flight starts at the seat itself.
  const Vec3 from = table->objDeck ? table->objDeck->Position() : Object().Position();
  SceneObject* flying = GetRuntime().Instantiate(*table->objCard, from, parent);
  if (flying == nullptr) return;
  flying->SetLocalScale(PhomConstants::SCALE_CARD);
  Tweens::ZoomTo(flying, 0.8f, 0.3);
  Tweens::SlideTo(flying, Vec3{}, 1, {.space = Space::Local});
  // The delay equals the slide time of 1, so the card goes away as it arrives.
  StartRoutine(DelayToDestroy(&DestroyObject, 1, flying));
}

// Brings out the cards CreateCardInHands made, hides the deck, shows the row marks and then sends
// the board to the server.
void MauBinhPlayer::DealCardDone() {
  GameMauBinh* table = gameMauBinh.Get();
  if (table == nullptr) return;
  for (const Handle<CardMauBinh>& slot : cardInHands) {
    CardMauBinh* card = slot.Get();
    if (card == nullptr) continue;
    card->SetSpriteCard();
    card->Object().SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->Object().SetActive(true);
    // SetPosCard comes first because the move below is given posCard as its target.
    card->SetPosCard();
    card->MoveCard(card->posCard, kHomeSeconds);
  }
  SetShown(table->objDeck, false);
  SetShown(ShowLimbsCard, true);
  for (const Handle<Sprite>* mark : {&table->imgLimbs1, &table->imgLimbs2, &table->imgLimbs3}) {
    if (Sprite* s = mark->Get()) s->Object().SetActive(true);
  }
  SendMessageGS::SendFinish(table->OwnBoardIds(), false, table->myOrder);
}

// Own and revealed cards share the parent objCardInHands, so one loop removes both. The objects
// live on for kClearDelay, but the lists are emptied at once and no longer lead to them.
// playerBoard is left as it was.
void MauBinhPlayer::ClearBoard() {
  if (SceneObject* parent = objCardInHands.Get()) {
    for (SceneObject* child : parent->Children()) GetRuntime().Destroy(child, kClearDelay);
  }
  OpponentCards.clear();
  cardInHands.clear();
  playerCard.clear();
}

void MauBinhPlayer::ResetPlayer() {
  SetIsSpectator(false);
  SetIsShowResult(false);
  SetShown(objSap3Chi, false);
  SetShown(objMauBinh, false);
  if (Label* state = txtState.Get()) state->SetText("");
  isReady = false;
  ShowReady();
  isPlayGame = false;
  numLoseLimbs = 0;
  ClearBoard();
  SetShown(ShowLimbsCard, false);
  // Goes together with ClearBoard: with the flag still set, ShowCard would not build cards for the
  // next hand.
  CREATEDCARDS = false;
}

// --- The reveal --------------------------------------------------------------------------

void MauBinhPlayer::SetRevealedBoard(const std::vector<int>& ids) {
  // playerCard keeps the ids for building the card objects, playerBoard the decoded cards for the
  // rules. Ids beyond the size of playerBoard are not decoded, and a shorter list leaves the
  // remaining slots unchanged.
  playerCard = ids;
  for (size_t k = 0; k < ids.size() && k < playerBoard.size(); ++k) playerBoard[k] = MauBinhCardOfId(ids[k]);
}

void MauBinhPlayer::ShowCard(int win, int limbs) {
  GameMauBinh* table = gameMauBinh.Get();
  // Another seat's cards are built once, at its first revealed row. The own seat is left out
  // because its cards are already on the table.
  if (table != nullptr && order != table->myOrder && !CREATEDCARDS) CREATEOPPOCARDS();
  // Any value but 2 or 3 counts as row 1, which keeps limbs - 1 within 0 to 2 in ShowLimbs.
  ShowLimbs(win, limbs == 2 || limbs == 3 ? limbs : 1);
}

// Needs SetRevealedBoard to have run, since it builds one card for each id in playerCard. The
// cards start face down and ShowLimbs turns them row by row.
void MauBinhPlayer::CREATEOPPOCARDS() {
  CREATEDCARDS = true;
  GameMauBinh* table = gameMauBinh.Get();
  SceneObject* parent = objCardInHands.Get();
  if (table == nullptr || parent == nullptr || !table->objCard) return;
  for (size_t k = 0; k < playerCard.size(); ++k) {
    SceneObject* object = GetRuntime().Instantiate(*table->objCard, parent->Position(), parent);
    CardMauBinh* card = object != nullptr ? object->GetComponent<CardMauBinh>() : nullptr;
    if (card == nullptr) continue;
    object->SetLocalPosition(Vec3{});
    object->SetLocalScale(PhomConstants::MY_SCALE_CARD);
    card->sizeCard = kRevealedCardSize;
    // An id without a deck card still gets a card object, so positions in OpponentCards keep
    // matching the row ranges.
    if (Card* deckCard = table->DeckCard(playerCard[k])) card->CopyFrom(*deckCard);
    card->indexCard = static_cast<int>(k);
    const int slot = static_cast<int>(k);
    // Rows get separate depth bands: slots 0 to 4 give 300 to 304, 5 to 9 give 205 to 209, and 10
    // to 12 give 110 to 112.
    card->SetDepth(slot + (slot < 5 ? 300 : slot < 10 ? 200 : 100));
    card->ShowBack();
    card->SetPosCard();
    card->MoveCard(card->posCard, kHomeSeconds);
    OpponentCards.emplace_back(card);
  }
}

// Opens the container but hides the three marks, so the mark ShowLimbs sets next is the only one
// visible.
void MauBinhPlayer::CloseAllLimb() {
  SetShown(ShowLimbsCard, true);
  for (const Handle<Sprite>* mark : {&objLimbs1, &objLimbs2, &objLimbs3}) {
    if (Sprite* s = mark->Get()) s->Object().SetActive(false);
  }
}

void MauBinhPlayer::ShowLimbs(int win, int limbs) {
  GameMauBinh* table = gameMauBinh.Get();
  if (table == nullptr) return;
  SetShown(ShowLimbsCard, true);
  if (limbs == 3) SetIsShowResult(true);
  CloseAllLimb();
  // Rows hold 5, 5 and 3 cards: row 2 covers slots 5 to 9 and row 3 slots 10 to 12. On the own
  // seat OpponentCards is empty and the loop turns nothing.
  const int first = limbs == 1 ? 0 : limbs == 2 ? 5 : 10;
  const int last = limbs == 3 ? 13 : first + 5;
  for (int k = first; k < last && k < static_cast<int>(OpponentCards.size()); ++k) {
    if (CardMauBinh* card = OpponentCards[static_cast<size_t>(k)].Get()) card->SetSpriteCard();
  }
  // The count restarts at row 3, so it can reach the 3 that CheckAll looks for only if row 3 is
  // shown before rows 1 and 2.
  if (limbs == 3) numLoseLimbs = 0;
  const MauBinhBoardEval eval = RulesMauBinh::Evaluate(playerBoard);
  // A mis-set board shows the last sprite of the list for whichever row is open. With an empty
  // list the subtraction wraps to a huge index, which TypeSprite answers with no sprite.
  const size_t type = eval.misSet ? table->imgTypeLimbs.size() - 1
                                  : static_cast<size_t>(RulesMauBinh::TypeOfKey(eval.keys[static_cast<size_t>(limbs - 1)]));
  SetMark(limbs == 1 ? objLimbs1 : limbs == 2 ? objLimbs2 : objLimbs3, TypeSprite(table->imgTypeLimbs, type));
  if (win > 0) {
    SetStateText("Thắng " + std::to_string(win) + " chi", kGreen);
  } else if (win < 0) {
    SetStateText("Thua " + std::to_string(win) + " chi", kRed);
    ++numLoseLimbs;
  } else {
    SetStateText("Hòa", kYellow);
  }
}

// Shows the hand's final result. total and chiAt are signed; chiAt counts only when isChiAt is
// set.
void MauBinhPlayer::CheckAll(int total, int chiAt, bool isChiAt) {
  GameMauBinh* table = gameMauBinh.Get();
  if (table == nullptr) return;
  SetShown(ShowLimbsCard, false);
  std::string text = total > 0   ? "Thắng " + std::to_string(total) + " Chi"
                     : total < 0 ? "Thua " + std::to_string(total) + " Chi"
                                 : "Hòa ";
  // Held in 64 bits so that adding two ints cannot overflow.
  int64_t a = total;
  // The first text line follows total, but colour and money follow the sum: total 4 with chiAt -6
  // gives a = -2, so a winning first line stands in red with a loss of money.
  if (isChiAt) {
    text += (chiAt < 0 ? "\n Thua " : "\n Thắng ") + std::to_string(chiAt) + " chi At";
    a += chiAt;
  }
  // The amount loses its sign here; direction is passed on separately as a flag.
  const int64_t money = SaturatingAbs(RulesMauBinh::MoneyOfTotal(a, table->roomMoney));
  if (a > 0) {
    SetStateText(text, kGreen);
    ShowAlertMoney(money, true);
  } else if (a < 0) {
    SetStateText(text, kRed);
    ShowAlertMoney(money, false);
    // Needs both an overall loss and three lost rows.
    if (numLoseLimbs == 3) SetShown(objSap3Chi, true);
  } else {
    SetStateText(text, kYellow);
    ShowAlertMoney(0, true);
  }
  const TypeMauBinh special = RulesMauBinh::CheckMauBinh(playerBoard);
  // playerBoard can still hold an earlier hand, because ClearBoard does not empty it, so a special
  // type counts only with a revealed board.
  if (HasRevealedBoard() && special != TypeMauBinh::NO_MAU_BINH) {
    for (const Handle<Sprite>* mark : {&objLimbs1, &objLimbs3}) {
      if (Sprite* s = mark->Get()) s->Object().SetActive(false);
    }
    // The container was hidden at the top of this method and must come back for the special hand's
    // mark, which borrows the middle row's sprite.
    SetShown(ShowLimbsCard, true);
    SetMark(objLimbs2, TypeSprite(table->imgTypeMauBinh, static_cast<size_t>(special)));
    SetShown(objMauBinh, true);
  }
  // The own result; a draw shows none.
  if (order != table->myOrder || a == 0) return;
  if (HudMessage* hub = HudMessage::instance.Get()) {
    const bool win = a > 0;
    // money is already without sign, so the label before it says whether it was won or lost.
    StartRoutine(hub->CALL_RESULT(win, win ? "Thắng !!" : "Thua !!",
                                  text + (win ? " .\n Tiền thắng " : " .\n Tiền thua ") +
                                      Utility::ConvertMoneyFormat(money)));
  }
}

// Expects an amount without sign; increase tells gain from loss. A missing table passes a null
// prefab.
void MauBinhPlayer::ShowAlertMoney(int64_t money, bool increase) {
  GameMauBinh* table = gameMauBinh.Get();
  ShowFlyingMoney(table != nullptr ? table->prefPlyingMoney.get() : nullptr, flyingMoney.Get(), txtUserMoney.Get(),
                  money, increase, *this);
}

// Sets text and colour together, so a new result does not keep the colour of the last one.
void MauBinhPlayer::SetStateText(const std::string& text, Color color) {
  if (Label* state = txtState.Get()) {
    state->SetText(text);
    state->SetColor(color);
  }
}

}  // namespace velmora
