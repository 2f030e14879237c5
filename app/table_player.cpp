#include "app/table_player.h"

#include <fmt/format.h>
#include <set>
#include <cmath>

#include <algorithm>
#include <map>

#include "legacy/xito/game_xito.h"
#include "legacy/xito/xito_player.h"
#include "minigames/game_tai_xiu_manager.h"
#include "minigames/tai_xiu_constants.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/game_manager.h"
#include "tables/cao/cao_player.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_rules.h"
#include "tables/cao/game_cao.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/catte/catte_card.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/catte_rules.h"
#include "tables/catte/game_catte.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/maubinh/maubinh_rules.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_player.h"
#include "tables/xidach/xidach_rules.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_player.h"
#include "session/scenes.h"
#include "ui/hud_message.h"
#include "web/account_state.h"

namespace velmora {
namespace {

// The number a coin label shows ("150,000", "-2,000"); none without digits.
std::optional<int64_t> CoinsOf(const Label* label) {
  if (label == nullptr) return std::nullopt;
  const std::string text = label->PlainText();
  int64_t value = 0;
  bool digits = false;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return text.find('-') != std::string::npos ? -value : value;
}

std::string IdsText(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += ' ';
    text += std::to_string(id);
  }
  return text;
}

// Tiến lên: Ready before a hand, then on each own turn the lowest hand that beats the
// table (the demanded card in the first play), or a pass when nothing does.
class TLMNPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameTLMN* table = GameTLMN::Instance();
    if (table == nullptr || !table->myPlayer) return false;
    if (PressAndSay(table->btnStart.Get(), "starts the hand")) return true;
    if (PressAndSay(table->btnReady.Get(), "ready")) return true;
    if (!Shown(table->btnPut.Get())) return false;
    TLMNMyPlayer* me = table->myPlayer.Get();
    std::optional<TLMNHand> hand = LowestBeating(me->CardData(), table->CurrentHand, table->goFirstCard);
    if (!hand) {
      if (PressAndSay(table->btnPass.Get(), "passes")) return true;
      return false;
    }
    const std::vector<int> ids = hand->Ids();
    for (TLMNCard* card : me->CardViews()) {
      const bool wanted = std::find(ids.begin(), ids.end(), card->id) != ids.end();
      const bool raised = card->State() == TLMNCardState::OnHand;
      if (wanted != raised) return Press(&card->Object());
    }
    if (Press(table->btnPut.Get())) {
      Log::Info("player: plays " + IdsText(ids));
      return true;
    }
    return false;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameTLMN* table = GameTLMN::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }
};

// Cào: Ready (or Start as the host) before a hand, then all three cards turned at once.
class CaoPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameCao* table = GameCao::Instance();
    if (table == nullptr || !table->myPlayer) return false;
    if (PressAndSay(table->btnStartGame.Get(), "starts the hand")) return true;
    if (Shown(table->btnReady.Get()) && !table->myPlayer->ready && Press(table->btnReady.Get())) {
      Log::Info("player: ready");
      return true;
    }
    if (PressAndSay(table->btnFlipCard.Get(), "plays its three cards open")) return true;
    return false;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameCao* table = GameCao::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }
};

// Xì Dách, as a player against the dealer: Ready (the room's bet) before a hand, then in
// the players' phase a draw below 16 points (five cards at most), else a stand.
class XiDachPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameXiZachManager* table = GameXiZachManager::Instance();
    if (table == nullptr || !table->myPlayer) return false;
    if (PressAndSay(table->btnReady.Get(), "ready")) return true;
    if (!table->CAN_DEAL_CARD || table->AM_I_CAI || !Shown(table->btnDan.Get())) return false;
    std::vector<XZCardData> cards;
    for (const Handle<XZCards>& card : table->myPlayer->CardInHands()) {
      if (card) cards.push_back(card->Data());
    }
    if (cards.size() < 2) return false;  // the deal is still on its way
    const int points = XZUltility::GetScore(cards);
    if (points < 16 && cards.size() < 5 && cards.size() != drawn_at_) {
      if (Press(table->btnGetCards.Get())) {
        drawn_at_ = cards.size();
        Log::Info("player: draws at " + std::to_string(points) + " points");
        return true;
      }
      return false;
    }
    if (points < 16 && cards.size() < 5) return false;  // the drawn card is on its way
    if (Press(table->btnDan.Get())) {
      drawn_at_ = 0;
      Log::Info("player: stands at " + std::to_string(points) + " points");
      return true;
    }
    return false;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameXiZachManager* table = GameXiZachManager::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }

 private:
  size_t drawn_at_ = 0;  // the hand's size at the last draw
};

// Catte: Ready (or Start as the host) before a hand, then on each own turn the lowest card
// that takes the round's lead, else the lowest card: lifted, then hit (or shown in the
// show round).
class CattePlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameCatte* table = GameCatte::Instance();
    if (table == nullptr || !table->myPlayer) return false;
    if (PressAndSay(table->btnStartGame.Get(), "starts the hand")) return true;
    if (Shown(table->btnReady.Get()) && !table->myPlayer->ready && Press(table->btnReady.Get())) {
      Log::Info("player: ready");
      return true;
    }
    const bool show = Shown(table->btnShowCard.Get());
    SceneObject* button = show ? table->btnShowCard.Get() : table->btnHitCard.Get();
    if (!Shown(button)) return false;
    std::vector<int> hand;
    for (CatteCard* card : LiveCards(table->myPlayer->cardInHands)) hand.push_back(card->id);
    if (hand.empty()) return false;
    const int chosen = CatteUtility::LowestPlay(hand, table->strongest);
    for (CatteCard* card : LiveCards(table->myPlayer->cardInHands)) {
      const bool lifted = std::find(GameCatte::cardReadyHits.begin(), GameCatte::cardReadyHits.end(), card->id) !=
                          GameCatte::cardReadyHits.end();
      if (lifted != (card->id == chosen)) return Press(&card->Object());
    }
    if (Press(button)) {
      Log::Info(std::string("player: ") + (show ? "shows " : "plays ") + std::to_string(chosen));
      return true;
    }
    return false;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameCatte* table = GameCatte::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }
};

// Mậu Binh: Ready (or Start as the host) before a hand; then, on the open board, cards
// dragged one swap at a time until each chi holds the cards of a correct arrangement
// (RulesMauBinh::ArrangeSlots), and the board declared arranged.
class MauBinhPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameMauBinh* table = GameMauBinh::Instance();
    MauBinhPlayer* me = table != nullptr ? table->MySeat() : nullptr;
    if (me == nullptr) return false;
    if (Shown(table->BtnReady.Get())) {
      if (table->myOrder == table->orderHost) return PressAndSay(table->BtnReady.Get(), "starts the hand");
      return !me->isReady && PressAndSay(table->BtnReady.Get(), "ready");
    }
    std::optional<MauBinhBoard> board = table->OwnBoard();
    if (!Shown(table->BtnSettled.Get()) || table->isFinish || !table->isMoveCard || !board) return false;
    const std::vector<int> ids = table->OwnBoardIds();
    std::vector<int> dealt = ids;
    std::sort(dealt.begin(), dealt.end());
    if (dealt != dealt_) {
      // A new hand: where each card goes.
      dealt_ = dealt;
      const std::array<int, kMauBinhBoardCards> slots = RulesMauBinh::ArrangeSlots(*board);
      chi_of_.clear();
      for (int slot = 0; slot < kMauBinhBoardCards; ++slot) chi_of_[ids[static_cast<size_t>(slots[slot])]] = ChiOf(slot);
    }
    auto misplaced = [&](int slot) { return chi_of_[ids[static_cast<size_t>(slot)]] != ChiOf(slot); };
    for (int from = 0; from < kMauBinhBoardCards; ++from) {
      if (!misplaced(from)) continue;
      // A card of the chi it belongs to that belongs elsewhere, best one that belongs here.
      const int wanted = chi_of_[ids[static_cast<size_t>(from)]];
      int onto = -1;
      for (int slot = 0; slot < kMauBinhBoardCards; ++slot) {
        if (ChiOf(slot) != wanted || !misplaced(slot)) continue;
        if (onto < 0 || chi_of_[ids[static_cast<size_t>(slot)]] == ChiOf(from)) onto = slot;
      }
      if (onto < 0) return false;
      if (!DragOnto(me->cardInHands[static_cast<size_t>(from)].Get(), me->cardInHands[static_cast<size_t>(onto)].Get()))
        return false;
      Log::Info("player: swaps " + std::to_string(ids[static_cast<size_t>(from)]) + " and " +
                std::to_string(ids[static_cast<size_t>(onto)]));
      return true;
    }
    if (RulesMauBinh::CheckErr(*board) || !Press(table->BtnSettled.Get())) return false;
    Log::Info("player: plays the board " + IdsText({ids.begin(), ids.begin() + 5}) + " / " +
              IdsText({ids.begin() + 5, ids.begin() + 10}) + " / " + IdsText({ids.begin() + 10, ids.end()}));
    return true;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameMauBinh* table = GameMauBinh::Instance();
    MauBinhPlayer* me = table != nullptr ? table->MySeat() : nullptr;
    return me != nullptr ? CoinsOf(me->txtUserMoney.Get()) : std::nullopt;
  }

 private:
  static int ChiOf(int slot) { return slot < 5 ? 1 : slot < 10 ? 2 : 3; }

  // Drags `card` by its middle onto the middle of `onto`, as a finger does.
  static bool DragOnto(CardMauBinh* card, CardMauBinh* onto) {
    auto* area = card != nullptr ? card->GetComponent<TouchArea>() : nullptr;
    auto* target = onto != nullptr ? onto->GetComponent<TouchArea>() : nullptr;
    std::optional<Vec2> from = area != nullptr ? area->HitCenter() : std::nullopt;
    std::optional<Vec2> to = target != nullptr ? target->HitCenter() : std::nullopt;
    UiInput& input = UiInput::Current();
    if (!from || !to || input.TargetAt(*from) != area) return false;
    input.Drag(*from, *to);
    return true;
  }

  std::vector<int> dealt_;      // the hand's card ids, ascending
  std::map<int, int> chi_of_;   // card id -> the chi it goes to
};

// Tài Xỉu: a chip chosen once, then in each round's betting time one bet on Tài, the next
// round on Xỉu, and so on. The room shows no coins of the player's (its money label waits
// on the older portal API, which no screen logs in to): the coins are the player record's
// at the seat plus each result the room showed. A round is over when its result shows.
class TaiXiuPlayerTurns : public TablePlayer {
 public:
  TaiXiuPlayerTurns(Runtime& runtime, std::string scene) : TablePlayer(runtime, std::move(scene)) {
    if (AccountState::USER_INFO) coins_ = AccountState::USER_INFO->userCoins;
  }

 protected:
  bool Act() override {
    GameTaiXiuManager* room = GameTaiXiuManager::Instance();
    if (room == nullptr) return false;
    const bool rolled = room->GameTXState() == GameState::Started;
    // The reset that opens the next round empties the result: it counts from then on.
    if (std::optional<int64_t> result = Result(*room)) {
      shown_ = *result;
    } else if (!rolled) {
      if (coins_) *coins_ += shown_;
      shown_ = 0;
    }
    if (rolled) bet_ = false;
    if (room->BetValue() != kChip) {
      return PressAndSay(runtime_.FindObject(fmt::format("{}{}", kChipRow, kChip)),
                         fmt::format("picks chip {}", kChip));
    }
    if (bet_ || rolled || room->CurentTime() < 1) return false;
    const bool tai = rounds_ % 2 == 0;
    const size_t cell = tai ? kTaiXiuBigCell : kTaiXiuSmallCell;
    const std::string what = fmt::format("bets chip {} on {}", kChip, tai ? "Tài" : "Xỉu");
    if (cell >= room->listBetValue.size() || !PressAndSay(room->listBetValue[cell].Get(), what)) return false;
    bet_ = true;
    ++rounds_;
    return true;
  }
  bool InHand(const GameManager&) const override {
    GameTaiXiuManager* room = GameTaiXiuManager::Instance();
    return room != nullptr && room->GameTXState() == GameState::Started && !Result(*room);
  }
  std::optional<int64_t> ShownCoins() const override {
    GameTaiXiuManager* room = GameTaiXiuManager::Instance();
    if (room == nullptr || !coins_) return std::nullopt;
    return *coins_ + Result(*room).value_or(shown_);
  }

 private:
  static constexpr int kChip = 2;
  static constexpr const char* kChipRow = "GameTaiXiu/Buttons/ChipTypes/";
  static std::optional<int64_t> Result(const GameTaiXiuManager& room) { return CoinsOf(room.textUserSumWin.Get()); }

  std::optional<int64_t> coins_;  // the record's, and the rounds over since
  int64_t shown_ = 0;             // the result shown of the round not yet counted
  bool bet_ = false;              // in this round's betting time
  int rounds_ = 0;
};

// Xì Tố: Ready (or Start as the host) before a hand, then a tap on one of the two first
// cards (the hidden-card choice) and on its own fifth card to open it. The server bets for
// every seat, so the betting buttons are left alone. The table keeps no Started state: a
// hand is on from the first deal to the reset.
class XiToPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameXiTo* table = GameXiTo::Instance();
    if (table == nullptr || table->objPlayers.empty() || !table->objPlayers[0]) return false;
    if (table->isResetted && PressAndSay(table->StartGameBtn.Get(), "starts the hand")) return true;
    if (table->isResetted && !Shown(table->objPlayers[0]->objReady.Get()) &&
        PressAndSay(table->ReadyBtn.Get(), "ready")) {
      return true;
    }
    SceneObject* popup = table->TwoFristCardsPopup.Get();
    if (!Shown(popup)) {
      chose_ = false;
    } else if (!chose_ && !popup->Children().empty() && Press(popup->Children()[0])) {
      // The choice stays open until the countdown closes it: one tap a hand.
      chose_ = true;
      Log::Info("player: plays its hidden-card choice");
      return true;
    }
    // The own fifth card takes a tap once it is dealt with its value.
    if (SceneObject* holder = table->ReturnPlayer(0)) {
      for (SceneObject* card : holder->Children()) {
        if (card->GetComponent<TouchArea>() != nullptr && Press(card)) {
          Log::Info("player: plays its fifth card open");
          return true;
        }
      }
    }
    return false;
  }
  std::optional<int64_t> ShownCoins() const override {
    GameXiTo* table = GameXiTo::Instance();
    return table != nullptr && !table->objPlayers.empty() && table->objPlayers[0]
               ? CoinsOf(table->objPlayers[0]->txtUserMoney.Get())
               : std::nullopt;
  }
  bool InHand(const GameManager&) const override {
    GameXiTo* table = GameXiTo::Instance();
    return table != nullptr && table->isPlaying;
  }

 private:
  bool chose_ = false;  // the hidden-card choice of the popup on show was made
};

// XiPe: Ready (or Start as the host) before a hand, then the lower of the first two cards
// shown (lifted, then the show button); on each own turn a raise at the hand's first chance
// (the raise menu slides in first), else a pass while nothing is to be called, a call of up
// to five stakes (of any bet with a pair or better), and a fold of a bigger one; a bet no
// sooner than a second after its last one.
class XiPePlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GameXiPe* table = GameXiPe::Instance();
    XiPeButton* buttons = table != nullptr ? table->XP_Button.Get() : nullptr;
    XiPeMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
    if (buttons == nullptr || me == nullptr) return false;
    if (table->gameState != GameState::Started) {
      raised_ = false;
      if (me->IsHost()) return PressAndSay(buttons->BtnReady.Get(), "starts the hand");
      return !me->IsReady() && PressAndSay(buttons->BtnReady.Get(), "ready");
    }
    if (Shown(buttons->BtnShow.Get())) return ShowFirstCard(*buttons, *me);
    // The seat counts each bet off the coins it shows; a bet during that count would be lost
    // from the shown coins.
    if (runtime_.Clock().game_time - bet_at_ < kCountSeconds) return false;
    if (buttons->isOpenMenuTo) return Bet(ChooseRaise(*buttons));
    if (!Shown(buttons->BtnUpBo.Get())) return false;
    if (!raised_ && buttons->isActiveBtnTo && Press(buttons->BtnTo.Get())) {
      raised_ = true;
      return true;
    }
    if (PressAndSay(buttons->BtnNhuongTo.Get(), "passes")) return true;
    const std::optional<int64_t> follow = CoinsOf(table->txtMoneyFollow.Get());
    const bool small = follow && *follow <= 5 * table->roomMoney;
    if (buttons->isActiveBtnTheo && (small || HoldsAPair(*me))) return Bet(PressAndSay(buttons->BtnTheo.Get(), "calls"));
    return PressAndSay(buttons->BtnUpBo.Get(), "folds");
  }
  std::optional<int64_t> ShownCoins() const override {
    GameXiPe* table = GameXiPe::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }

 private:
  bool ShowFirstCard(XiPeButton& buttons, XiPeMyPlayer& me) {
    std::vector<XiPeCard*> cards;
    for (const Handle<XiPeCard>& card : me.cardInHands) {
      if (card) cards.push_back(card.Get());
    }
    if (cards.size() != 2) return false;
    const bool first_lower = cards[0]->number != cards[1]->number ? cards[0]->number < cards[1]->number
                                                                   : cards[0]->id < cards[1]->id;
    XiPeCard* shown = first_lower ? cards[0] : cards[1];
    for (XiPeCard* card : cards) {
      if (card->isSelected != (card == shown)) return Press(&card->Object());
    }
    return PressAndSay(buttons.BtnShow.Get(), "shows its first card " + std::to_string(shown->id));
  }
  // The plain raise, once the menu has slid in.
  bool ChooseRaise(XiPeButton& buttons) {
    SceneObject* menu = buttons.MainMenuTo.Get();
    if (menu == nullptr || std::abs(menu->LocalPosition().x - (buttons.originalpos.x - XiPeButton::kMenuSlide)) > 0.5f) {
      return false;
    }
    return PressAndSay(menu->Find("ClickBtnToBinhThuong"), "raises");
  }
  static bool HoldsAPair(XiPeMyPlayer& me) {
    const XiPeHand hand = me.CardInHands();
    for (size_t i = 0; i < hand.cards.size(); ++i) {
      for (size_t j = i + 1; j < hand.cards.size(); ++j) {
        if (hand.cards[i].number == hand.cards[j].number) return true;
      }
    }
    return false;
  }

  bool Bet(bool pressed) {
    if (pressed) bet_at_ = runtime_.Clock().game_time;
    return pressed;
  }

  static constexpr double kCountSeconds = 1;  // the coin count of a bet takes 0.8 s
  bool raised_ = false;  // this hand
  double bet_at_ = -kCountSeconds;  // game time of the last call or raise
};

// Phỏm: Ready (or Start as the host) before a hand; on its own turn it eats the last
// discard when the table offers that (the meld's own cards already lifted), else draws;
// then it makes a meld of the loose cards it holds whenever it can, lays its melds down in
// the last round (Hạ), sends what fits the melds on the table once, and discards its
// highest card that is in no meld. A press the server refused is not repeated in that
// turn; what is left of it the server plays when the think time is out.
class PhomPlayerTurns : public TablePlayer {
 public:
  using TablePlayer::TablePlayer;

 protected:
  bool Act() override {
    GamePhom* table = GamePhom::Instance();
    if (table == nullptr || !table->myPlayer) return false;
    // The spinner is on until the answer to its last request: the next move waits for it.
    if (HudMessage* hub = HudMessage::instance.Get(); hub != nullptr && Shown(hub->LOADING.Get())) return false;
    PhomMyPlayer* me = table->myPlayer.Get();
    if (PressAndSay(table->btnStartGame.Get(), "starts the hand")) return true;
    if (Shown(table->btnReady.Get()) && !me->ready && Press(table->btnReady.Get())) {
      Log::Info("player: ready");
      return true;
    }
    if (table->gameState != GameState::Started || table->orderPlayerGo != table->myOrder) {
      tried_.clear();
      return false;
    }
    if (Shown(table->btnCatchCard.Get()) && !tried_.count("eat")) {
      PhomCard* discard = table->LastDiscardOf(table->orderPlayerPrev);
      const std::string with = IdsText(GamePhom::cardReadyHits);
      if (discard == nullptr || !Press(table->btnCatchCard.Get())) return false;
      tried_.insert("eat");
      Log::Info("player: eats " + std::to_string(discard->id) + " with " + with);
      return true;
    }
    if (PressAndSay(table->btnTakeCard.Get(), "draws")) return true;
    if (!Shown(table->btnHitCard.Get()) && !Shown(table->btnShowPhom.Get())) return false;
    const std::vector<PhomCardData> hand = DataOf(me->cardInHands);
    if (Shown(table->btnCreatePhom.Get())) {
      std::optional<PhomHand> meld = PhomUtility::FindPhom(PhomOwnHandRules::LooseCards(hand, me->phoms));
      if (meld && me->CanCreatePhom(*meld)) {
        std::vector<int> ids;
        for (const PhomCardData& card : meld->cards) ids.push_back(card.id);
        if (!tried_.count("meld " + IdsText(ids))) {
          if (std::optional<bool> tapped = Select(*me, ids)) return *tapped;
          if (!Press(table->btnCreatePhom.Get())) return false;
          tried_.insert("meld " + IdsText(ids));
          Log::Info("player: makes a meld of " + IdsText(ids));
          return true;
        }
      }
    }
    if (Shown(table->btnShowPhom.Get()) && !tried_.count("lay")) {
      if (!PressAndSay(table->btnShowPhom.Get(), "lays its melds down")) return false;
      tried_.insert("lay");
      return true;
    }
    // The button's check counts the own melds too; a card goes only onto another seat's.
    const bool fits = std::any_of(hand.begin(), hand.end(), [&](const PhomCardData& card) {
      return PhomPlayer::MeldExtendedBy(table->PlayingSeats(), me, card).has_value();
    });
    if (Shown(table->btnSendCard.Get()) && !tried_.count("send") && fits && me->CanSendCard()) {
      if (!PressAndSay(table->btnSendCard.Get(), "sends cards")) return false;
      tried_.insert("send");
      return true;
    }
    if (!Shown(table->btnHitCard.Get())) return false;
    std::optional<int> hit = PhomOwnHandRules::ChooseHit(hand, me->phoms, table->round);
    if (!hit) return false;
    if (std::optional<bool> tapped = Select(*me, {*hit})) return *tapped;
    if (!Press(table->btnHitCard.Get())) return false;
    Log::Info("player: plays " + std::to_string(*hit));
    return true;
  }
  // The result and the money show after the end, until the reset.
  bool InHand(const GameManager& table) const override {
    return table.gameState == GameState::Started || table.gameState == GameState::End;
  }
  std::optional<int64_t> ShownCoins() const override {
    GamePhom* table = GamePhom::Instance();
    return table != nullptr && table->myPlayer ? CoinsOf(table->myPlayer->txtUserMoney.Get()) : std::nullopt;
  }

 private:
  // One tap towards exactly `ids` lifted: true when it tapped, false when the card cannot
  // be tapped yet; none once the selection is right.
  std::optional<bool> Select(PhomMyPlayer& me, const std::vector<int>& ids) {
    const std::vector<int>& lifted = GamePhom::cardReadyHits;
    for (const auto& view : me.cardInHands) {
      PhomCard* card = view.Get();
      if (card == nullptr) continue;
      const bool wanted = std::find(ids.begin(), ids.end(), card->id) != ids.end();
      if (wanted != (std::find(lifted.begin(), lifted.end(), card->id) != lifted.end())) {
        return Press(&card->Object());
      }
    }
    return std::nullopt;
  }

  std::set<std::string> tried_;  // what it pressed in this turn
};

}  // namespace

bool TablePlayer::InHand(const GameManager& table) const { return table.gameState == GameState::Started; }

bool TablePlayer::Shown(SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

bool TablePlayer::PressAndSay(SceneObject* object, std::string_view what) {
  if (!Press(object)) return false;
  Log::Info("player: " + std::string(what));
  return true;
}

bool TablePlayer::Press(SceneObject* object) {
  if (!Shown(object)) return false;
  auto* area = object->GetComponent<TouchArea>();
  std::optional<Vec2> center = area != nullptr ? area->HitCenter() : std::nullopt;
  if (!center) return UiInput::Current().ClickObject(object);
  UiInput& input = UiInput::Current();
  // Cards overlap in a fan: the first point of the card that no other one covers.
  for (float dx : {0.f, -20.f, -40.f, -60.f, 20.f, 40.f, 60.f}) {
    for (float dy : {0.f, 40.f, -40.f}) {
      const Vec2 at{center->x + dx, center->y + dy};
      if (input.TargetAt(at) == area) {
        input.Click(at);
        return true;
      }
    }
  }
  return false;
}


bool TablePlayer::Step() {
  GameManager* table = GameManager::instance.Get();
  if (table == nullptr) return false;
  const bool started = InHand(*table);
  if (!started && !in_hand_) {
    if (std::optional<int64_t> coins = ShownCoins()) before_ = coins;
  }
  if (started && !in_hand_) {
    in_hand_ = true;
  } else if (!started && in_hand_) {
    in_hand_ = false;
    ++hands_over_;
    std::optional<int64_t> after = ShownCoins();
    Log::Info("player: hand over at " + scene_ + ": coins " + (before_ ? std::to_string(*before_) : "?") + " -> " +
              (after ? std::to_string(*after) : "?"));
    before_ = after;
  }
  return Act();
}

std::unique_ptr<TablePlayer> MakeTablePlayer(Runtime& runtime, const std::string& scene) {
  if (scene == HudMessage::TIENLENMIENNAM) return std::make_unique<TLMNPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_CAO) return std::make_unique<CaoPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_PHOM) return std::make_unique<PhomPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_XI_PE) return std::make_unique<XiPePlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_XIZACH) return std::make_unique<XiDachPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_CATTE) return std::make_unique<CattePlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_MAU_BINH) return std::make_unique<MauBinhPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_XI_TO) return std::make_unique<XiToPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_TAI_XIU) return std::make_unique<TaiXiuPlayerTurns>(runtime, scene);
  return nullptr;
}

}  // namespace velmora
