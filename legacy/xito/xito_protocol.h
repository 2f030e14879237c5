#pragma once
// The Xì Tố table's side of the game-server protocol: the command names (XiToCommand), the
// senders (XitoGSRequest) and the dispatcher (XiToGSResponse).
//
// Two send paths: "Ready", the second "XiToStartGame" and "XiToCheckReady" go through
// GameServerConnection::SendReadyMsg (sent, then logged); the first "XiToStartGame", the
// hidden-card choice, the opening of the own fifth card and the ping go straight to the
// shared client, without a log line.
//
// The dispatcher logs "cmd = <command>", has DecodeXiToMessage check the message and
// drives the table with what it accepts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "legacy/xito/xito_messages.h"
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
  static constexpr std::string_view XITO_FRIST_DEAL = "XiToFristDeal";
  static constexpr std::string_view XITO_SELECT_HIDDEN_CARD = "XiToSelectHiddenCard";
  static constexpr std::string_view XITO_OPEN_FRIST_CARD = "XiToOpenFristCard";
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


// The table shows no overlay of its own, but the room-settings dialog turns it on: the
// next command takes it down, as at the other tables.
class XiToGSResponse : public TableResponse<XiToGSResponse, &DecodeXiToMessage> {
 public:
  // Drives the table with one checked message.
  static void Apply(const XiToMessage::Any& message, GameXiTo& table);
};

}  // namespace velmora
