#pragma once
// The Xì Tố table's side of the game-server protocol: the command names (XiToCommand), the
// senders (XitoGSRequest) and the dispatcher (XiToGSResponse).
//
// Two send paths: "Ready", the second "XiToStartGame" and "XiToCheckReady" go through
// GameServerConnection::SendReadyMsg (sent, then logged); the first "XiToStartGame", the
// hidden-card choice, the opening of the own fifth card and the ping go straight to the
// shared client, without a log line.
//
// The dispatcher is where server data enters: every order is checked against the five
// seats, every card id against the 32-card deck (24..55; "CardId" -1 of the fifth-card
// deal passes, it means no card for the own seat), parallel arrays against each other. A
// message that fails is logged and ignored; the handlers behind it trust their arguments.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "session/gs_response.h"

namespace velmora {

class GameXiTo;

class XiToCommand {
 public:
  XiToCommand() = delete;
  static constexpr std::string_view XITO_START_GAME = "XiToStartGame";
  static constexpr std::string_view XITO_USER_READY = "XiToUserReady";
  static constexpr std::string_view XITO_USER_UNREADY = "XiToUserUnReady";
  static constexpr std::string_view XITO_CHECK_READY = "XiToCheckReady";
  static constexpr std::string_view XITO_ROOM_INFO = "XiToRoomInfo";
  static constexpr std::string_view XITO_FIRST_DEAL = "XiToFristDeal";
  static constexpr std::string_view XITO_SELECT_HIDDEN_CARD = "XiToSelectHiddenCard";
  static constexpr std::string_view XITO_OPEN_FIRST_CARD = "XiToOpenFristCard";
  static constexpr std::string_view XITO_BAT_DAU_TO = "XiToBatDauTo";
  static constexpr std::string_view XITO_TO = "XiToTo";
  static constexpr std::string_view XITO_NEXT_TURN = "XiToNextTurn";
  static constexpr std::string_view XITO_FOLLOW_NEXT_TURN = "XiToFollowNextTurn";
  static constexpr std::string_view XITO_FOLLOW_FINAL_TURN = "XiToFollowFinalTurn";
  static constexpr std::string_view XITO_FOLLOW = "XiToFollow";
  static constexpr std::string_view XITO_DEAL_NORMAL_CARD = "XiToDealNormalCard";
  static constexpr std::string_view XITO_DEAL_FINAL_CARD = "XiToDealFinalCard";
  static constexpr std::string_view XITO_OPEN_FINAL_CARD = "XiToOpenFinalCard";
  static constexpr std::string_view XITO_NHUONG_TO = "XiToNhuongTo";
  static constexpr std::string_view XITO_UP_BO = "XiToUpBo";
  static constexpr std::string_view XITO_FINAL_RESULT = "XiToFinalResult";
  static constexpr std::string_view XITO_USER_EXIT_GAME = "XiToUserExitGame";
  static constexpr std::string_view XITO_LEAVE_ROOM = "XiToLeaveRoom";
  static constexpr std::string_view XITO_LEAVE_ROOM_NOT_PLAYING = "XiToLeaveRoomNotPlaying";
  static constexpr std::string_view XITO_UPDATE_MONEY = "XiToUpdateMoney";
  static constexpr std::string_view XITO_PING = "XiToPing";
  static constexpr std::string_view XITO_GAME_IS_PLAYING = "XiToGameIsPlaying";
  static constexpr std::string_view XITO_RESET_GAME = "XiToResetGame";
  static constexpr std::string_view XITO_KICK_PLAYER = "XiToKickPlayer";
  static constexpr std::string_view XITO_SPECIAL_DEAL = "XiToSpecialDeal";
  static constexpr std::string_view XITO_ORDER = "TargetPosition";
  static constexpr std::string_view XITO_HIDDENCARD = "HiddenCard";
};

// The card ids of the 32-card deck, and the fifth-card deal's "no card for you".
inline constexpr int kXiToFirstCardId = 24;
inline constexpr int kXiToLastCardId = 55;
inline constexpr int kXiToNoCard = -1;

class XitoGSRequest : public Component {
 public:
  static void SendReady(int order);
  // One press: "XiToStartGame" straight to the client, then "XiToStartGame" and
  // "XiToCheckReady" through the logged path, each with an empty object.
  static void SendStartGame();
  // The button's choice carries no card; the countdown's carries "HiddenCard" 1.
  static void SendSelectHiddenCard();
  static void SendHiddenCardByCountdown();
  static void SendOpenFinalCard();
  static void SendPing();
};

// The checked server messages, one a command. `me` is "UserPosition", the order the
// message's other orders are relative to.
namespace XiToMessage {
struct RoomInfo {
  int me, host;
  std::vector<int> users;
  std::vector<bool> ready;
  std::vector<int> locks;
  std::vector<std::string> ids;
};
struct FirstDeal {
  int me;
  std::vector<int> players, notReady;
  int card0, card1, time;
};
struct OpenFirstCard {
  int me, target, card;
};
struct StartTo {
  int me, strongest;
};
struct Turn {
  int action, me, target, before;
};
struct NhuongTo {
  int me, target, before;
};
struct DealNormal {
  int me, target, card;
};
struct DealFinal {
  int me;
  std::vector<int> players;
  int card;  // kXiToNoCard: none for the own seat
  bool isUserTo;
  int userTo;
};
struct OpenFinal {
  int me, target, card;
};
struct UpBo {
  int me, target, nextTurn;
  bool finished;
  std::vector<int> users;  // when finished, with their amounts
  std::vector<int64_t> money;
};
struct FinalResult {
  int me, strongest;
  std::vector<int> players, hidden, last;
  std::vector<int64_t> money;
  std::vector<int> users;
};
struct SpecialDeal {
  int me, winner;
  std::vector<int> players, users, cards, hidden;
  std::vector<int64_t> remaining;
};
struct UpdateMoney {
  int me, target;
  int64_t remaining, follow, total;
};
struct Leave {
  int me, target;
  bool finished;
  bool isHost;    // the leaver hosted
  int nextHost;   // -1 when none is named
  int winner;     // -1 when none is named
  int64_t moneyWin;
};
struct GameIsPlaying {
  int me;
  std::vector<int> notReady;
};
struct SettingRoom {
  int me;
  std::vector<int> locks;
  int64_t money;
  int time;
  std::string password;
};
}  // namespace XiToMessage

class XiToGSResponse : public GSResponse {
 public:
  void ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& gameManager) override;

  // The commands the table handles (the dispatcher's switch).
  static const std::vector<std::string_view>& Commands();
};

}  // namespace velmora
