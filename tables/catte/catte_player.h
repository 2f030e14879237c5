#pragma once
// The Catte seat views. CattePlayer is one player at the table: avatar, name, coins, host
// and ready marks, the turn ring, the out, result and instant-win marks, money alerts, and
// the player's cards (hand, played cards, the two show-round cards). CatteMyPlayer, the
// own seat, holds its six cards face up; CatteOpponent makes card views only for what it
// plays and what the server lays open. Every card view a seat makes belongs to the table
// (GameCatte::cardOnTables) and is destroyed with the hand.
//
// Rows are laid out centred: card i of n at x = (i - (n - 1) / 2) x space, with space 100
// for the own hand and 30 for every other row.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/card_seat.h"
#include "tables/catte/catte_card.h"

namespace velmora {

class GameCatte;
class SceneObject;
class Sprite;
class TurnRing;

class CattePlayer : public CardSeat {
 public:
  Handle<GameCatte> gameCatte;
  Handle<SceneObject> rectTransform;  // other seats' show-round and opened cards start here
  Handle<Sprite> objChayBai;  // the out mark
  Handle<Sprite> objResult;   // win or lose mark
  Handle<Sprite> imgWhite;    // instant-win mark
  // objReady is also the turn marker's position and where played cards start.
  Handle<SceneObject> objCardHits, objCardInHands, objCardCattes;
  std::shared_ptr<const TemplateAsset> objCard;  // the card template, showing the back
  bool live = false;  // won a trick round this hand
  int plCoins = 0;
  std::string idAvatar;
  bool isEmpty = true;
  CatteCardViews cardInHands, cardHits, cardCattes;
  int DefaultDepth = 10;  // running depth of the seat's played cards

  void CreatePlayer();
  virtual void SetPlayer(const std::string& _idUser, int _order);
  void ActivePlayer(bool active);
  void UpdatePlayerInfo(const std::string& name, int money, const std::string& avatarId);
  void StartTimeToThink();
  void StopTimeToThink();
  void Deal();
  // A played card of rounds 1 to 4, face up when `show` (the own seat always face up);
  // the placed view, or null when the seat had nothing to place.
  virtual CatteCard* HitCard(const Card& card, bool show) = 0;
  // The show-round card and the kept card; the shown view, or null.
  virtual CatteCard* ShowCard(const Card& card) = 0;
  // Lays the listed cards open (an instant win).
  virtual void ShowAllCard(const std::vector<const Card*>& cards) = 0;
  // Lays the kept show-round card open as `card`; nothing without one.
  void ShowCardHide(const Card& card, bool win);
  void HideCardInHand();
  // Type 1 shows the out mark; any other type `sprite` on the result mark.
  void SetResult(int type, const std::optional<SpriteAsset>& sprite = std::nullopt);
  void SetWhite(const std::optional<SpriteAsset>& sprite);
  void SetWinLose(int64_t money, bool win);
  void ShowAlertMoney(int64_t money, bool increase);
  void Reset();
  void ShowPanel(bool shown);
  void ChangePositionCard(const CatteCardViews& cards, float space);

  // Seat operations the table's flow does not use: every card of the seat hidden; the two
  // labels and the avatar set at once; an object moved to local (x, y); nothing.
  void HideAllCard();
  void SetUserInfo(const std::string& money, const std::string& name, const std::optional<SpriteAsset>& avatar);
  void Move(SceneObject* object, float x, float y, float time);
  void InitCard() {}
 protected:
  void OnWake() override;
  // The table rests in Ready between hands.
  bool TableIsIdle() const override;
  // A new card view under `parent` at world `position`, kept by the table.
  CatteCard* NewCardView(SceneObject* parent, Vec3 position);
  Vec3 WorldOf(const Handle<SceneObject>& object) const;
  void PlaceHit(CatteCard& card);
};

class CatteMyPlayer : public CattePlayer {
 public:
  void SetPlayer(const std::string& _idUser, int _order) override;
  CatteCard* HitCard(const Card& card, bool show) override;
  CatteCard* ShowCard(const Card& card) override;
  void ShowAllCard(const std::vector<const Card*>& cards) override;

  void CreateCardInHands(const std::vector<int>& idCards);
  void DealCardDone();
  CatteCard* GetCardInHand(int idCard) const { return FindCard(cardInHands, idCard); }
};

class CatteOpponent : public CattePlayer {
 public:
  CatteCard* HitCard(const Card& card, bool show) override;
  CatteCard* ShowCard(const Card& card) override;
  void ShowAllCard(const std::vector<const Card*>& cards) override;
};

}  // namespace velmora
