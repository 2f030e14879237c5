#include "app/table_player.h"

#include <algorithm>
#include <cmath>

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
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_player.h"
#include "tables/xidach/xidach_rules.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_player.h"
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
  for (int id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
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

}  // namespace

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
  const bool started = table->gameState == GameState::Started;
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
  if (scene == Scenes::GAME_XI_PE) return std::make_unique<XiPePlayerTurns>(runtime, scene);
  return nullptr;
}

}  // namespace velmora
