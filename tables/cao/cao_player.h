#pragma once
// The Cào views: the card CaoCard (a tap on an own closed card asks the server to turn it
// over), the seat CaoPlayer with the own seat CaoMyPlayer (cards spread, turned with a
// half-turn, fanned at the end) and the other seats CaoOpponent (cards fanned, turned at
// once). Every card view a seat deals belongs to the table (GameCao::cardOnTables).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/ui_input.h"
#include "session/card.h"
#include "session/phom_delay.h"
#include "session/card_seat.h"

namespace velmora {

class GameCao;
class SceneObject;
class Sprite;

using CaoDelayToDo = PhomDelayToDo;
using CaoDelayToDestroy = PhomDelayToDestroy;

class CaoCard : public Card, public PointerHandler {
 public:
  Vec2 localPos;        // target position in its parent
  bool isShow = false;  // face up
  int index = 0;        // position in the hand, 0..2, as dealt

  // Shows the face of deck card `card` and takes its number.
  void TurnUp(const Card& card);
  void SetTouchable(bool touchable);
  // Bound to the card's press: a closed own card asks for its turn.
  void ShowCard();
  bool OnPointerDown(PointerEvent& e) override;
};

using CaoCardViews = std::vector<Handle<CaoCard>>;

class CaoPlayer : public CardSeat {
 public:
  Handle<GameCao> gameCao;
  Handle<SceneObject> objCardShows, objCardInHands;
  Handle<Sprite> objResult;
  std::shared_ptr<const TemplateAsset> objCard;
  bool isEmpty = true;
  int opened = 0;  // own cards turned over, 0..3
  CaoCardViews cardInHands, cardShows;
  int plCoins = 0;
  std::string idAvatar;

  int Opened() const { return opened; }
  bool IsEmpty() const { return isEmpty; }

  void DefaultPlayer();
  void SetPlayer(const std::string& _idUser, int _order);
  void SetColor(bool active);
  void UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId);
  void ShowPanel(bool shown);
  void Deal(int index);
  void ShowScore();
  void SetResult(const std::optional<SpriteAsset>& sprite);
  void ShowAlertMoney(int64_t money, bool increase);
  void Reset();
  // The numbers of the hand's cards, for the score.
  std::vector<int> Numbers() const;

  virtual void DealCardDone() {}
  // Turns the closed hand card at `index` face up as deck card `idCard`; an open card stays.
  virtual void FlipCard(int idCard, int index);
  // Every closed card i turned as idCards[i]; opened is 3 afterwards.
  void FlipAllCard(const std::vector<int>& idCards);

  // The shared bubble; this seat also logs where it flies from and to.
  [[nodiscard]] Routine EmotionShow(std::string sprite) override;

  // The seat's press: the player-info panel, and the target of the host's kick.
  void onPressSeat();
  const MethodTable* Methods() const override;

 protected:
  // The table rests in Ready between hands.
  bool TableIsIdle() const override;
  CaoCard* HandCard(int index) const;
  const Card* DeckCard(int idCard) const;
  // Lays the hand out under `parent`: x offsets -dx, 0, dx with turns 20, 0, -20 degrees.
  void Fan(SceneObject* parent, float dx, float dy, Vec3 scale);
};

class CaoMyPlayer : public CaoPlayer {
 public:
  void DealCardDone() override;
  void FlipCard(int idCard, int index) override;
  // The own hand's end display, once all three are open.
  void ShowCard();

 private:
  [[nodiscard]] Routine Flip(Handle<CaoCard> card, std::optional<SpriteAsset> face);
};

class CaoOpponent : public CaoPlayer {
 public:
  void DealCardDone() override;
};

}  // namespace velmora
