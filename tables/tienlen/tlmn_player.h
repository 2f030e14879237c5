#pragma once
// The Tiến lên seat views. TLMNPlayer is one seat: avatar, name, coins, host, ready and
// pass marks, the turn bar, two result pictures, money alerts, the cards-left badge and
// the seat's cards. TLMNMyPlayer, the own seat, holds real card views in its hand, sorted
// by number and suit from the deal on. TLMN_Opponent holds the dealt ids as plain card
// records, never shown, and makes card views only when cards become visible (a play, the
// reveal at the end).
//
// Own-hand slots are 70 apart and centred: slot k of n at ((n - 1) x -0.5 x 70 + k x 70, 0).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "session/player.h"
#include "tables/tienlen/tlmn_rules.h"

namespace velmora {

class GameTLMN;
class Label;
class SceneObject;
class Sprite;
class TLMNCard;
class TurnRing;

class TLMNPlayer : public Player {
 public:
  static constexpr std::array<int, 4> showCardXRanges = {0, 230, 0, -230};
  static constexpr std::array<int, 4> showCardYRanges = {-100, 0, 100, 0};

  Handle<GameTLMN> gameTLMN;
  int plCoins = 0;
  std::string idAvatar;
  int HANDCARDSNUMBER = 0;
  Handle<SceneObject> rect;  // the seat's anchor
  Handle<SceneObject> objCardInHands;
  Handle<SceneObject> ui;  // the seat's view, shown while the seat is taken
  Handle<SceneObject> imgPass, imgReady, imgHost;
  Handle<Sprite> imgResult, imgResult1;
  Handle<Sprite> imgTimeBar;
  Handle<TurnRing> turnRing;  // drains imgTimeBar
  Handle<SceneObject> flyingMoney;
  bool ready = false;
  Handle<SceneObject> CardsLeft;  // badge with the child label "CardsNumber"
  Handle<SceneObject> CARDLOSESHOW;
  // EmotionPlace (Player) anchors chat bubbles, banners and flying deal cards.

  // The cards of the seat as values: the own hand's, or an opponent's dealt ids minus those
  // played.
  virtual std::vector<TLMNCardData> CardData() const = 0;

  void CreatePlayer();
  void SetPlayer(const std::string& id, int _order);
  void UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId);
  void SetPlayerIsHost();
  void SetPlayerState(bool state);
  void SetReady(bool value) { SetPlayerState(value); }
  void ActivePlayer(bool white);
  void SetViewerColor();
  void SetPlayerColor();
  virtual void SetPass();
  void SetIdle();
  void SetHostMark(bool shown);
  void ShowView(bool shown);
  bool ViewShown() const;
  void SetCardsLeft(int count, bool shown);
  virtual void DeactiveDieCard() = 0;
  virtual void ClearCards() = 0;
  void Deal();
  void StartCountDown(int secondsLeft, int order = 0);
  void CountDown();
  void StopCountDown();
  void ShowResultMoney(int64_t money);
  void ShowFlyingMoney(int64_t money, bool gain);
  void SetResult(int code);
  void HideResult();
  void onOpenUserInfo();

  virtual void PutCard(const std::vector<int>& ids, int seat) = 0;
  virtual void ShowLoseCard() = 0;

  const MethodTable* Methods() const override;

 protected:
  // A new card view of deck card `id` under `parent`, laid at the parent's origin.
  TLMNCard* NewCardView(int id, SceneObject* parent);
  void RevealAt(const std::vector<TLMNCard*>& views);
  void PlayOnTable(const std::vector<TLMNCard*>& views);
};

class TLMNMyPlayer : public TLMNPlayer {
 public:
  std::vector<TLMNCardData> CardData() const override;
  std::vector<TLMNCard*> CardViews() const;
  void CreateCardInHands(const std::vector<int>& ids);
  void SortCardInHands();
  void DealCardDone();
  void PutCard(const std::vector<int>& ids, int seat) override;
  void ShowLoseCard() override;
  void SetPass() override;
  void DeactiveDieCard() override;
  void ClearCards() override;
  void SetAllCardIdle();
  // The selected cards, in hand order.
  std::vector<TLMNCardData> GetOnHandCard() const;
  // Four consecutive pairs raised and selected, when the hand holds them.
  void CHECK_HAND_SUPERCUT();
  // Moves the card at `from` to index `to` of the hand; false outside the hand.
  bool MoveCard(int from, int to);

 private:
  // The table's drag slots (savePosition): one for each card of the hand as it is now.
  void SaveSlots();

  std::vector<Handle<TLMNCard>> cards;
};

class TLMN_Opponent : public TLMNPlayer {
 public:
  std::vector<TLMNCardData> CardData() const override { return cards; }
  // The seat's dealt ids as records; they are never shown until played or revealed.
  void createCloneHand(const std::vector<int>& ids);
  void PutCard(const std::vector<int>& ids, int seat) override;
  void ShowLoseCard() override;
  void DeactiveDieCard() override;
  void ClearCards() override;

 private:
  std::vector<TLMNCardData> cards;
};

// Slot k of n of the own hand.
Vec2 HandSlot(int k, int n);

}  // namespace velmora
