#pragma once
// MauBinhPlayer: a seat view of the Mậu Binh table: name, coins, avatar, host and ready
// marks, the arrange state, the own board (seat 0) or another seat's revealed board, the
// per-chi marks and results of the reveal, the total and the money. Its chat bubble is the
// shared one (Player::EmotionShow).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "session/phom_delay.h"
#include "session/player.h"
#include "tables/maubinh/maubinh_rules.h"

namespace velmora {

class CardMauBinh;
class GameMauBinh;
class Sprite;

// The type marks of the reveal, shared by the table and the seats: entry `index` of a list
// of type sprites (none past its end), and a mark given that sprite (kept as it is
// without one).
const std::optional<SpriteAsset>& TypeSprite(const std::vector<std::optional<SpriteAsset>>& list, size_t index);
void SetTypeMark(const Handle<Sprite>& mark, const std::optional<SpriteAsset>& sprite);

// A seat's board cards, by slot.
using MauBinhHand = std::vector<Handle<CardMauBinh>>;
// Runs when the deal is done.
using MauBinhDelayToDo = PhomDelayToDo;

class MauBinhPlayer : public Player {
 public:
  bool isReady = false;
  bool isFinish = false;
  bool isPlayGame = false;
  bool isHost = false;
  bool isSpectator = false;
  bool ready = false;
  bool isShowResult = false;
  Handle<SceneObject> objCheck, imgHost, ShowLimbsCard, objUI, objSap3Chi, objMauBinh, resultBG, flyingMoney,
      objCardInHands;
  Handle<Label> txtState;
  Handle<Sprite> objLimbs1, objLimbs2, objLimbs3;
  int64_t plCoins = 0;
  std::string idAvatar;
  Handle<GameMauBinh> gameMauBinh;

  MauBinhHand cardInHands;  // the own board
  // The revealed board: card ids by slot and their values.
  std::vector<int> playerCard;
  MauBinhBoard playerBoard{};
  std::vector<Handle<CardMauBinh>> OpponentCards;
  bool CREATEDCARDS = false;
  int numLoseLimbs = 0;

  bool HasRevealedBoard() const { return playerCard.size() == kMauBinhBoardCards; }

  void SetIsReady(bool value);
  void SetIsHost(bool value);
  void SetIsSpectator(bool value);
  void SetIsFinish(bool value);
  void SetIsShowResult(bool value);
  void ShowReady();
  void SetPlayer(const std::string& id, int order);
  void CreatePlayer(const std::string& id, int order, bool ready);
  void UpdatePlayerInfo(const std::string& name, int64_t coins, const std::string& avatarId);
  void SetPlayerState(bool state);
  void SetPlayerIsHost();
  void ActivePlayer(bool active);
  void ShowUI(bool shown);

  // The own board.
  void CreateCardInHands(const std::vector<int>& ids);
  void Deal();
  void DealCardDone();
  void ResetPlayer();

  // The reveal.
  void SetRevealedBoard(const std::vector<int>& ids);
  void ShowCard(int win, int limbs);
  void CREATEOPPOCARDS();
  void ShowLimbs(int win, int limbs);
  void CloseAllLimb();
  void CheckAll(int total, int chiAt, bool isChiAt);
  void ShowAlertMoney(int64_t money, bool increase);

 private:
  void SetStateText(const std::string& text, Color color);
  void ClearBoard();
};

}  // namespace velmora
