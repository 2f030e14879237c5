#include "app/table_player.h"

#include <algorithm>
#include <set>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/game_manager.h"
#include "tables/cao/cao_player.h"
#include "tables/cao/game_cao.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/catte/catte_card.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/catte_rules.h"
#include "tables/catte/game_catte.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_rules.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_player.h"
#include "tables/xidach/xidach_rules.h"
#include "session/scenes.h"
#include "ui/hud_message.h"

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
  if (scene == Scenes::GAME_XIZACH) return std::make_unique<XiDachPlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_CATTE) return std::make_unique<CattePlayerTurns>(runtime, scene);
  if (scene == Scenes::GAME_PHOM) return std::make_unique<PhomPlayerTurns>(runtime, scene);
  return nullptr;
}

}  // namespace velmora
