/*
 * Names each command once, so that senders and dispatchers agree on the exact text. A sender
 * passes a constant to GameServerConnection::SendReadyMsg, and a dispatcher compares the command
 * of a response with the constants one by one. Several values are prefixes of others and some
 * pairs are equal, so comparisons must cover the whole text, and the table that receives a command
 * can matter as much as its name.
 */
#pragma once
// GSCommands: the game-server command names. They are the wire format: sent and compared
// exactly as written, case included, misspellings included ("Reconnet", "SendNotifycation",
// "ConnectSever", "XidachIDleOut"). Two constants may carry the same command.

#include <string_view>

namespace velmora {

class GSCommands {
 public:
  // The class only scopes the constants; they are used as GSCommands::KICK and no object can be
  // made.
  GSCommands() = delete;

  // Session and lobby.
  static constexpr std::string_view CONNECT_SEVER = "ConnectSever";
  // "UserReconnect" in RESERVED is a separate command, not the corrected spelling of this one.
  static constexpr std::string_view RECONNECT = "Reconnet";
  static constexpr std::string_view IS_HAS_DISCONNECT = "IsHasDisconnect";
  static constexpr std::string_view PLAYER_ONLINE = "PlayerOnline";
  static constexpr std::string_view SEND_NOTIFICATION = "SendNotifycation";
  static constexpr std::string_view TX_TIME_TABLE = "TaiXiuTimeTable";

  // Rooms.
  static constexpr std::string_view REQUEST_QUICK_GAME = "RequestQuickGame";
  static constexpr std::string_view GET_LIST_ROOM = "GetListRoom";
  static constexpr std::string_view CREATE_ROOM = "CreateRoom";
  static constexpr std::string_view PLAYER_JOIN_ROOM = "PlayerJoinRoom";
  static constexpr std::string_view PLAYER_LEAVE_ROOM = "PlayerLeaveRoom";
  static constexpr std::string_view SETTING_ROOM = "SettingRoom";
  // Room settings go by several names: "SettingRoom", this one and "MauBinh_Setting". A handler
  // for one does not receive the others.
  static constexpr std::string_view XIDACH_SETTING_ROOM = "XidachSettingRoom";
  // GameManager::SendKick sends this name with "Order" as an int and "IdUser" as text.
  static constexpr std::string_view KICK = "Kick";
  static constexpr std::string_view PLAYER_STATE = "PlayerState";
  static constexpr std::string_view PLAYER_READY = "PlayerReady";
  // Also the beginning of "StartGameMauBinh", so a prefix test would take that command for this
  // one.
  static constexpr std::string_view START_GAME = "StartGame";
  static constexpr std::string_view RESET_GAME = "ResetGame";
  // Distinct from "PhomDealCard" and "CatteDealCard"; the text before "DealCard" is all that
  // separates the three.
  static constexpr std::string_view PLAY_DEAL_CARD = "PlayDealCard";
  static constexpr std::string_view CMD_READY = "Ready";
  // Equal to CMD_READY, so in one chain of comparisons the second of the two branches can never
  // run. Code that needs to tell them apart has to do it by table.
  static constexpr std::string_view CAO_READY = "Ready";
  static constexpr std::string_view CMD_GET_INFOR_ROOM = "GetInforRoom";
  static constexpr std::string_view PING = "Ping";
  static constexpr std::string_view PLAYER_DISCONNECT = "PlayerDisconnect";

  // Chat, invitations, friends and notices.
  static constexpr std::string_view PLAYER_CHATTING = "PlayerChatting";
  static constexpr std::string_view PLAYER_BUZZ = "PlayerBuzz";
  static constexpr std::string_view PLAYER_FREE = "PlayerFree";
  static constexpr std::string_view INVITE_USER_JOIN_ROOM = "InviteUserJoinRoom";
  static constexpr std::string_view ADD_FRIEND = "AddFriend";
  static constexpr std::string_view MESSAGE_JOIN_TOURNAMENT = "MessageJoinTournament";
  // The constant is spelled TOUNAMENT but the value has "Tournament"; correcting the constant's
  // name must not touch the text.
  static constexpr std::string_view JOIN_ROOM_TOUNAMENT = "JoinRoomTournament";

  // Money, events and history.
  static constexpr std::string_view SEND_MONEY = "SendMoneyToUser";
  static constexpr std::string_view EVENT_INGAME = "EventInGame";
  static constexpr std::string_view HISTORY = "History";
  // Unlike TX_TIME_TABLE, the value carries no game prefix, so the bare word "Time" in a log or
  // message does not show whether it is the command or the key.
  static constexpr std::string_view TX_TIME = "Time";  // also a key

  // Phỏm.
  static constexpr std::string_view PHOM_READY = "PhomReady";
  static constexpr std::string_view PHOM_START = "PhomStart";
  static constexpr std::string_view PHOM_HIT_CARD = "PhomHitCard";
  static constexpr std::string_view PHOM_TAKE_CARD = "PhomTakeCard";
  static constexpr std::string_view PHOM_CATCH_CARD = "PhomCatchCard";
  static constexpr std::string_view PHOM_CREATE_PHOM = "PhomCreatePhom";
  static constexpr std::string_view PHOM_SHOW_PHOM = "PhomShowPhom";
  static constexpr std::string_view PHOM_SEND_CARD = "PhomSendCard";
  static constexpr std::string_view PHOM_DEAL_CARD = "PhomDealCard";
  static constexpr std::string_view PHOM_NEXT_PLAYER = "PhomNextPlayer";
  static constexpr std::string_view PHOM_PLAYER_FIRST = "PhomPlayerFirst";
  // Shares "PhomPlayerFir" with PHOM_PLAYER_FIRST and differs only in the ending, "e" against
  // "st"; the two are easily swapped.
  static constexpr std::string_view PHOM_PLAYER_FIRE = "PhomPlayerFire";
  static constexpr std::string_view PHOM_RESULT = "PhomResult";
  static constexpr std::string_view PHOM_PLAYER_U = "PhomPlayerU";
  static constexpr std::string_view PHOM_PLAYER_WIN = "PhomPlayerWin";
  static constexpr std::string_view PHOM_TIME_DOWN = "PhomTimeDown";

  // Mậu Binh.
  static constexpr std::string_view MAUBINH_READY = "ReadyMauBinh";
  // The game's name comes last in some of these values and first in others ("FinishMauBinh",
  // "MauBinh_TimeThink"), with or without an underscore. They cannot be built from a common prefix
  // and have to be written out.
  static constexpr std::string_view MAUBINH_FINISH = "FinishMauBinh";
  static constexpr std::string_view MAUBINH_STATE = "StateMauBinh";
  static constexpr std::string_view MAUBINH_StartGameMauBinh = "StartGameMauBinh";
  static constexpr std::string_view MAUBINH_COMPLETE = "CompleteMauBinh";
  static constexpr std::string_view MAUBINH_TIMETHINK = "MauBinh_TimeThink";
  static constexpr std::string_view MAUBINH_SETTING = "MauBinh_Setting";
  // Not an extension of MAUBINH_STATE, whose value is "StateMauBinh"; the two share words but
  // neither begins with the other.
  static constexpr std::string_view MAUBINH_STATE_PLAYER = "MauBinhStatePlayer";
  static constexpr std::string_view MAUBINH_ERRO = "MauBinhErro";

  // Catte.
  static constexpr std::string_view CATTE_HIT_CARD = "CatteHitCard";
  static constexpr std::string_view CATTE_SHOW_CARD = "CatteShowCard";
  static constexpr std::string_view CATTE_DEAL_CARD = "CatteDealCard";
  static constexpr std::string_view CATTE_NEXT_PLAYER = "CatteNextPlayer";
  static constexpr std::string_view CATTE_BEGIN_ROUND = "CatteBeginRound";
  static constexpr std::string_view CATTE_PLAYER_FIRST = "CattePlayerFirst";
  static constexpr std::string_view CATTE_RESULT = "CatteResult";
  static constexpr std::string_view CATTE_PLAYER_WIN_WHITE = "CattePlayerWinWhite";
  // "CattePlayerWinWhite" begins with this whole text. An exact comparison keeps the two apart in
  // either order, while a prefix test would take both.
  static constexpr std::string_view CATTE_PLAYER_WIN = "CattePlayerWin";
  static constexpr std::string_view CATTE_KILL_ALL = "CatteKillAll";
  static constexpr std::string_view CATTE_READY = "READY";  // reserved; not "Ready"

  // Cào.
  static constexpr std::string_view CAO_FLIP_CARD = "CaoFlipCard";
  static constexpr std::string_view CAO_FLIP_ALL_CARD = "CaoFlipAllCard";
  static constexpr std::string_view CAO_RESULT = "CaoResult";
  static constexpr std::string_view CAO_WIN = "CaoWin";

  // Xì Dách.
  static constexpr std::string_view XIDACH_READY = "XidachReady";
  static constexpr std::string_view XIDACH_CANCEL_READY = "XidachCancelReady";
  // The value ends in "StartGame" though the constant says only START; "XidachStartedOut" below is
  // a different command that shares "XidachStart".
  static constexpr std::string_view XIDACH_START = "XidachStartGame";
  static constexpr std::string_view XIDACH_UP_CAI = "XidachUpCai";
  static constexpr std::string_view XIDACH_DOWN_CAI = "XidachDownCai";
  // The value has a capital "I" and "D", while the reserved "ChanIdleOut" has "Idle"; case counts,
  // so neither spelling can serve as a pattern for the other.
  static constexpr std::string_view XIDACH_IDLE_OUT = "XidachIDleOut";
  static constexpr std::string_view XIDACH_STARTED_OUT = "XidachStartedOut";
  // The value has neither "Get" nor "2", so a search of message logs must use "XidachCards".
  static constexpr std::string_view XIDACH_GET_2_CARDS = "XidachCards";
  // A prefix of XIDACH_GET_CARD_RESULT and also contained in "XidachStopGetCard", so a prefix or
  // substring test would confuse three commands.
  static constexpr std::string_view XIDACH_GET_CARD = "XidachGetCard";
  static constexpr std::string_view XIDACH_GET_CARD_RESULT = "XidachGetCardResult";
  static constexpr std::string_view XIDACH_STOP_GET_CARD = "XidachStopGetCard";
  static constexpr std::string_view XIDACH_XET_BAI = "XidachXetBai";
  // The value says "Open" where the constant says FLIP, and it puts "Cai" last; XIDACH_FLIP_CARD
  // does use "Flip".
  static constexpr std::string_view XIDACH_FLIP_CAI_CARDS = "XidachOpenCardsCai";
  static constexpr std::string_view XIDACH_FLIP_CARD = "XidachFlipCard";
  // Separate from the plain "ResetGame" of RESET_GAME, so handling one does not cover the other.
  static constexpr std::string_view XIDACH_RESET_GAME = "XidachResetGame";

  // Command names kept free for the server's chess, Chắn, tournament and older
  // commands, which nothing here sends or handles.
  static constexpr std::string_view RESERVED[] = {
      // chess
      "CoTuongReady", "CoTuongStartGame", "CoTuongMoveChess", "GetChess", "StateGame",
      "MoveAi", "TimeOut", "UpdateTime", "CauHoa", "XinThua", "EndGame",
      // Chắn
      "ChanSettingRoom", "ChanReady", "ChanCancelReady", "ChanStartGame", "ChanListCards",
      "ChanTurn", "ChanBocCai", "ChanBocNoc", "ChanAn", "ChanDuoi", "ChanDanh", "ChanChiu",
      "ChanTraCua", "ChanBaoThienU", "ChanXuong", "ChanDraw", "ChanResetGame",
      "ChanStartedOut", "ChanIdleOut",
      // tournaments
      "CreateTourmanent", "RegisterTourmanent", "GetListTourmanent", "AddTournament",
      "RemoveTournament", "CreateRountTournament", "GetListPlayerTournament",
      "GetListGameTournament", "SetFrameTimeTournament", "CheckIsTournament",
      "ScoreTournament", "WinTournament", "QuickJoinTournament", "UpdateTournament",
      "GetInforTournament", "SetResurltValueGame", "CreateGameTournament",
      // older commands
      "UserReconnect", "UpdateListRoom", "Error", "Finish", "MauBinhQuict", "XidachStartedDis",
      "XidachFlipAllCard", "RemoveUserDisconnect", "PlayerInGame",
  };
};

}  // namespace velmora
