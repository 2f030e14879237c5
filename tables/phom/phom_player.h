#pragma once
// The Phỏm seat views. PhomPlayer is one player at the table: avatar, name, coins, host and
// ready marks, the turn ring, result marks, money alerts, and the player's cards in their
// areas (hand, discard row, caught cards, laid-down melds, remaining cards at the end).
// PhomMyPlayer, the own seat, holds real card views in its hand and the meld bookkeeping;
// PhomOpponent holds no hand and makes card views only when cards become visible. Every
// card view a seat makes belongs to the table (GamePhom::cardOnTables).
//
// Rows are laid out centred: card i of n at x = (n - 1) x -0.5 x space + i x space, with
// space 100 for the own hand and 30 for every table row.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/card_seat.h"
#include "tables/phom/phom_card.h"
#include "tables/phom/phom_rules.h"

namespace velmora {

class GamePhom;
class Label;
class SceneObject;
class Sprite;
class TurnRing;

class PhomPlayer : public CardSeat {
 public:
  static constexpr int kFirstDiscardDepth = 10;

  Handle<GamePhom> gamePhom;
  Handle<Sprite> objResult, objResult2;
  Handle<SceneObject> objCardHits, objCardInHands, objCardRemains;
  std::vector<Handle<SceneObject>> objPhomCards;  // one anchor per laid-down meld
  std::shared_ptr<const TemplateAsset> objCard;   // every card view of the seat
  bool isFire = false;
  PhomCardViews cardInHands, cardHits, cardCatchs, cardRemains;
  std::vector<PhomHand> phoms;
  bool isEmpty = true;
  int plCoins = 0;
  std::string idAvatar;
  // EmotionPlace (Player) is the parent of chat bubbles and of flying deal cards.
  int DEFAULT_DEPTH_CARDS = kFirstDiscardDepth;

  void CreatePlayer();
  virtual void SetPlayer(const std::string& _idUser, int _order);
  void UpdatePlayerInfo(const std::string& _Name, int _Coins, const std::string& _AvatarID);
  void ActivePlayer(bool active);
  void StartCountDown();
  void StopTimeToThink();
  void Deal();
  void ShowAlertMoney(int64_t money, bool increase);
  void SetResult(const std::optional<SpriteAsset>& spResult);
  void ShowFire(const std::optional<SpriteAsset>& _sp);
  void SetScore(int score);
  void SetWinLose(int64_t moneyWinLose, bool win);
  void ResetPlayer();
  void ChangePositionCard(const PhomCardViews& phomCards, float space);
  void ShowPanel(bool shown);

  virtual void ShowCard(const std::vector<int>& ids) = 0;
  virtual void PrepareShowCard() = 0;
  virtual void ClearCard() = 0;
  virtual void Take(const Card& card) = 0;
  virtual void Catch(PhomCard& phomCard) = 0;
  virtual void Hit(const Card& card) = 0;
  virtual void ShowPhom(const std::vector<std::vector<int>>& hands) = 0;
  virtual void Send(const std::vector<int>& cardSends) = 0;

  // Every card shown on the seat's meld anchor k, sorted by id and laid out again.
  void LayOutMeld(int k);
  // Dims every discard of the seat.
  void GreyDiscards();
  SceneObject* MeldAnchor(int k) const;
  // The meld of `seats` (other playing seats, in order, `self` skipped) that `card` extends:
  // the seat and the meld index; the first one wins.
  static std::optional<std::pair<PhomPlayer*, int>> MeldExtendedBy(const std::vector<PhomPlayer*>& seats,
                                                                   const PhomPlayer* self, const PhomCardData& card);

 protected:
  Vec3 DeckPosition() const;
  // A card back flying from the draw pile to `parent`'s origin, gone after 1 s.
  void FlyCardBack(SceneObject* parent);
  void ClearLists();
};

class PhomMyPlayer : public PhomPlayer {
 public:
  void SetPlayer(const std::string& _idUser, int _order) override;
  void ShowCard(const std::vector<int>& ids) override;
  void PrepareShowCard() override;
  void ClearCard() override;
  void Take(const Card& card) override;
  void Catch(PhomCard&) override {}  // the own seat catches with its meld, below
  void Hit(const Card& card) override;
  void ShowPhom(const std::vector<std::vector<int>>& hands) override;
  void Send(const std::vector<int>& cardSends) override;

  void CreateCardInHands(const std::vector<int>& idCards);
  void DealCardDone();
  void Catch(PhomCard& phomCard, const std::vector<int>& cards);
  void ClearAllCard();

  // The rules of the own hand (phom_rules.h) over the views.
  PhomCard* GetCardInHandBy(int id) const { return FindCard(cardInHands, id); }
  std::vector<PhomCardData> GetCardOfPlayer() const;
  std::optional<PhomHand> CanCatch(const PhomCardData& phomCard) const;
  bool CanCreatePhom(const PhomHand& hand) const;
  bool CanHit(int idCard) const;
  bool CanSendCard() const;
  void CreatePhom(const std::vector<int>& ids);
  void onClickXepBai();
  void SortCardInHands();
  void SetAllCardIdle();
};

class PhomOpponent : public PhomPlayer {
 public:
  Handle<SceneObject> objCardCatchs;

  void SetPlayer(const std::string& _idUser, int _order) override;
  void ShowCard(const std::vector<int>& ids) override;
  void PrepareShowCard() override;
  void ClearCard() override;
  void Take(const Card& card) override;
  void Catch(PhomCard& phomCard) override;
  void Hit(const Card& card) override;
  void ShowPhom(const std::vector<std::vector<int>>& hands) override;
  void Send(const std::vector<int>& cardSends) override;
};

}  // namespace velmora
