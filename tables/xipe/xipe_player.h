#pragma once
// The XiPe views: the card XiPeCard, the seat XiPePlayer with the own seat XiPeMyPlayer
// (its two first cards face up, one lifted to choose the card to show, later cards laid
// out 100 apart) and the other seats XiPeOpponent (the shown first card, later cards face
// up 30 apart, all turned at the result). A seat shows the bets as chips and labels on its
// bet spot, the money alerts, the fold look and the turn ring.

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
#include "tables/xipe/xipe_rules.h"

namespace velmora {

class GameXiPe;
class SceneObject;
class Sprite;
class TurnRing;

using XiPeDelayToDo = PhomDelayToDo;
using XiPeDelayToDestroy = PhomDelayToDestroy;

class XiPeCard : public Card, public PointerHandler {
 public:
  bool isSelected = false;  // lifted for the first-card choice
  Vec2 localPos;
  bool is_open = false;
  bool own = false;  // a card of the own hand, whose button chooses the first card

  bool isOpen() const { return is_open; }
  void SetIsOpen(bool open);
  int IdCard() const { return id; }
  // Takes id, number and suit (and face) of deck card `card`.
  void CopyFrom(const Card& card);
  void SetImgCardGray();
  void SetImgCardWhite();
  void SetButton(bool enabled);
  void Move(float x, float y, float time);
  // Bound to the own card's button: lifts or drops it for the first-card choice.
  void OnSelectFirstTimeShow();
  // Any press sends "cmdOpenCard" with index 4; an own card's enabled button also chooses.
  bool OnPointerDown(PointerEvent& e) override;
};

using XiPeCardViews = std::vector<Handle<XiPeCard>>;

class XiPePlayer : public CardSeat {
 public:
  static constexpr int kDefaultDepth = 10;

  Handle<GameXiPe> gameXiPe;
  StatePlayerXiPe playerState = StatePlayerXiPe::Spectator;
  Handle<SceneObject> objUpBo;
  Handle<SceneObject> objCardInHands, ToPlace;
  bool isSpectator = false;
  int plCoins = 0;
  std::string idAvatar;
  std::vector<Handle<SceneObject>> listChip;
  int DEFAULTDEPTHCARDS = kDefaultDepth;
  int timeThink = 0;

  bool IsHasPlayer() const { return isHasPlayer; }
  void SetIsHasPlayer(bool value);  // false resets the seat and hides its panel
  bool IsReady() const { return isReady; }
  void SetIsReady(bool value);  // the ready mark, never on the host
  bool IsHost() const { return isHost; }
  void SetIsHost(bool value);

  void Init();
  void ActivePlayer(bool active);
  void SetPlayerState(bool state) override;  // never the ready mark on the host
  void SetPlayerIsHost() override;          // the ready mark stays as it is
  void UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId);
  void Deal();
  void To(int64_t moneyTo);
  void Repay(int64_t money);
  void PlayerWin(int64_t money);
  void ShowAlertMoney(int64_t money, bool increase);
  void SetTurnPlayer(int time, bool isFirstTurn);
  void StopTurnPlayer();
  void StopTimeToThink() { StopTurnPlayer(); }
  // Chips for `money` made at this seat (bounded, biggest first).
  void TINHCHIP(int64_t money);

  virtual void SetPlayer(const std::string& _idUser, int _order);
  virtual void UpBo() {}
  virtual void ResetPlayer();
  [[nodiscard]] virtual Routine DealCardXiPe(int indexCard, int idCard, bool isOpen);
  virtual void FirstCard(const std::vector<int>& idCards, int indexCard) {
    (void)idCards;
    (void)indexCard;
  }
  virtual void OpenCard() {}

  // The seat's press: the player-info panel, and the target of the host's kick.
  void onPressSeat();
  const MethodTable* Methods() const override;

 protected:
  XiPeCard* NewCard(int idCard, Vec3 scale);
  const Card* DeckCard(int idCard) const;
  void ClearChips();
  void CREATECHIP(int kind);

 private:
  [[nodiscard]] Routine SweepChips();
  bool isHasPlayer = false;
  bool isReady = false;
  bool isHost = false;
};

class XiPeMyPlayer : public XiPePlayer {
 public:
  XiPeCardViews cardInHands;
  XiPeCardViews SelectedCard;

  // The own hand's values, for the hand helpers.
  XiPeHand CardInHands() const;
  void SetPlayer(const std::string& _idUser, int _order) override;
  void UpBo() override;
  void ResetPlayer() override;
  [[nodiscard]] Routine DealCardXiPe(int indexCard, int idCard, bool isOpen) override;
  void FirstCard(const std::vector<int>& idCards, int indexCard) override;

  void CreateCardInHands(const std::vector<int>& idCards);
  void DealCardDone();
  void SPACECARD();
  void Select(XiPeCard& card);
};

class XiPeOpponent : public XiPePlayer {
 public:
  XiPeCardViews OppoCards;

  void SetPlayer(const std::string& _idUser, int _order) override;
  void UpBo() override;
  void ResetPlayer() override;
  [[nodiscard]] Routine DealCardXiPe(int indexCard, int idCard, bool isOpen) override;
  void FirstCard(const std::vector<int>& idCards, int indexCard) override;
  void OpenCard() override;
  void SortOppoCards();
};

}  // namespace velmora
