#pragma once
// GameTaiXiuManager: the live dice room of game kind 7. The server runs the rounds; the
// room shows the countdown, the dice, every player's chips and the totals per cell, and
// sends three requests: a bet, the withdrawal of all own bets, and leaving. Server
// commands are read by TaiXiuGSResponse (through the checked decoder of
// minigames/tai_xiu_messages.h) and applied here.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "session/game_state.h"

namespace velmora {

class SceneObject;
class TweenTrack;

struct TaiXiuPlayer {
  std::vector<Handle<SceneObject>> listChip;
  std::vector<Handle<SceneObject>>& ListChip() { return listChip; }
};

class GameTaiXiuManager : public GameManager {
 public:
  static GameTaiXiuManager* Instance() { return InstanceAs<GameTaiXiuManager>(); }

  Handle<Label> textUserMoney;
  Handle<Label> textUserSumBet;
  Handle<Label> textUserSumWin;
  Handle<Label> textWarningBet;
  Handle<Label> textRoomId;
  Handle<Label> textRoomKind;
  Handle<Label> textTimeTable;
  Handle<Sprite> imgCircleTime;
  Handle<SceneObject> boxDice;  // children 1..3 the dice, 4 the bowl; a scale track
  Handle<SceneObject> fieldCreateChip;
  std::vector<std::shared_ptr<const TemplateAsset>> listChipToBet;
  std::vector<Handle<SceneObject>> listBetValue;  // child 0 of each holds its total's label
  std::vector<std::string> listSpriteDice;        // die face n is entry n - 1
  std::optional<ClipAsset> audioTimeCount;
  std::shared_ptr<const TemplateAsset> templateGSResponse;

  int betValue = 10;
  int maxTime = 0;
  std::map<std::string, TaiXiuPlayer> listPlayer;
  std::array<int, 3> diceResult{};
  bool hasDice = false;       // dice of this round have arrived
  bool awaitingDice = false;  // the betting time ended before them
  GameState gameTXState = GameState::Idle;
  int curentTime = 0;

  int BetValue() const { return betValue; }
  GameState GameTXState() const { return gameTXState; }
  std::map<std::string, TaiXiuPlayer>& ListPlayer() { return listPlayer; }
  int CurentTime() const { return curentTime; }
  int MaxTime() const { return maxTime; }

  void Init();
  void AddBotPlayer();
  void AddPlayer(const std::string& id);  // a new entry unless the id has one
  void ResetGame();
  void GetInfoUser();
  void SetInfoRoom();

  void SendBetValueToGS(int cell);
  void SendDeleteAllBet();
  void SendLeaveRoom();
  void SendDataToGS(const KeyValueObject& data, const std::string& command);

  void OnExtensionResponse(const KeyValueObject& event) override;

  void CreateChipToTable(const std::string& idPlayer, int cell, int chip);
  Vec3 PositionChipCreate(int cell) const;
  void ViewSumBetPlayer(int64_t sum);
  void DeleteAllChipInTable();
  void ViewAllSumBet(int64_t big, int64_t small, const std::vector<int64_t>& sums);
  void ShowMoneyWinMoneyPlayer(int64_t win, int64_t lose);
  void SetViewCircleTime(int current, int max);
  void ShowDiceRoll(bool show);
  void DeleteChipBetOfPlayer(const std::string& idPlayer);
  void SetDiceRollResult(int d1, int d2, int d3);
  void StartCountDownTime();
  void CountDownTimeBet();
  void CountDownTimeResult();
  void EffectShowResult(int, int, int) {}
  void OnFinishRoll(SceneObject* bowl);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void PlayTick();
  static void SetText(const Handle<Label>& label, const std::string& text);
};

}  // namespace velmora
