#pragma once
// The Xì Dách seat views. XiZachPlayer is one player at the table: avatar, name, money,
// ready, dealer and stand marks, bet, think-time ring, the seat's flying money (Effect) and
// its card panel (another seat's cards, OtherPlayerCardsShowing). XZMyPlayer, the own seat,
// holds the hand with its badges; XZOpponent shows no hand of its own.
//
// Money and bet are kept as numbers beside their labels and read from there.
//
// Own hand layout: card i of n at x = (n - 1) x -0.5 x 110 + 100 x i.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/card_seat.h"
#include "tables/xidach/xidach_card.h"

namespace velmora {

class EffectControl;
class GameXiZachManager;
class Label;
class OderCards;
class SceneObject;
class Sprite;
class TurnRing;

// Called once, right after the last dealt card.
using XizachDelayToDo = std::function<void()>;

class XiZachPlayer : public CardSeat {
 public:
  static constexpr double kDealFlight = 0.25;
  static constexpr double kResetDelay = 5;

  Handle<GameXiZachManager> gameXizach;
  Handle<EffectControl> Effect;
  bool isEmpty = true;
  bool live = false;
  Handle<SceneObject> rect;  // parent of the flying deal cards
  Handle<OderCards> OtherPlayerCardsShowing;
  // objHost is the dealer mark.
  Handle<Sprite> objResult;
  Handle<SceneObject> imgDan;  // stand mark
  std::vector<Handle<SceneObject>> spriteResult;  // own badges by badge index
  Handle<Label> betMoney;
  Handle<SceneObject> ObjbetMoney;
  XZCardViews cards;
  int opened = 0;
  std::shared_ptr<const TemplateAsset> objCard;
  Handle<SceneObject> objCardInHands;
  XZCardViews cardInHands;
  XZCardViews cardShows;
  int plCoins = 0;
  std::string idAvatar;
  int64_t money = 0;  // what txtUserMoney shows
  int64_t bet = 0;    // what betMoney shows

  bool IsEmpty() const { return isEmpty; }
  const XZCardViews& Cards() const { return cards; }
  const XZCardViews& CardInHands() const { return cardInHands; }

  virtual void SetPlayer(const std::string& /*id*/, int /*order*/) {}
  void Init();
  void UpdatePlayerInfo(const std::string& name, int coins, const std::string& avatarId);
  void SetUserInfo(const std::string& moneyText, const std::string& name, const std::optional<SpriteAsset>& avatar);
  void SetMoney(int64_t amount);
  void SetBet(int64_t amount);
  void ActivePlayer(bool active);
  void SetViewerColor();
  void SetPlayerIsCai();  // the dealer mark, as SetPlayerIsHost
  void Reset();
  void Deal();
  void StartTimeToThink();
  void StopTimeToThink();
  void ShowbetMoney(int64_t bet);
  void DeactiveDieCard();
  void SetResult(int) {}
  // The name label's text.
  std::string ShownName() const;

 protected:
  void OnWake() override;
};

class XZMyPlayer : public XiZachPlayer {
 public:
  void SetPlayer(const std::string& id, int order) override;
  void onLeft() {}
  void onRight() {}
  void CreateCardInHands(const std::vector<int>& ids);
  void DealCardDone();
  void CREATE_AFTER_DEAL(const std::vector<int>& ids);
  void SortCardInHands();
  [[nodiscard]] Routine RESET_MY_CARDS();

  // The slot of card i in a hand of n.
  static float SlotX(int i, int n) { return (n - 1) * -0.5f * 110 + 100.f * i; }

  const MethodTable* Methods() const override;

 private:
  // Card views of `ids` under objCardInHands at their slots, shown or hidden.
  void BuildHand(const std::vector<int>& ids, bool shown);
  void FaceHand();
};

class XZOpponent : public XiZachPlayer {
 public:
  void SetPlayer(const std::string& id, int order) override;
};

}  // namespace velmora
