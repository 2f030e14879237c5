#include "session/room_requests.h"

#include "home/carousel_game.h"
#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "web/account_state.h"

namespace velmora {

const std::string& PlayerId() {
  static const std::string kNone;
  return AccountState::USER_INFO ? AccountState::USER_INFO->userID : kNone;
}

const std::string& PlayerName() {
  static const std::string kNone;
  return AccountState::USER_INFO ? AccountState::USER_INFO->userName : kNone;
}

void SendCreateRoom() { GameServerConnection::SendReadyMsg(CreateRoomRequest(), GSCommands::CREATE_ROOM); }

bool JoinOfferedRoom(const KeyValueObject& offer) {
  if (!KeyGSObject::HasAll(offer, {KeyGSObject::ID_ROOM, KeyGSObject::GAME_KIND, KeyGSObject::ROOM_TYPE})) {
    Log::Error("RequestQuickGame: the offered room lacks IdRoom, GameKind or RoomType; ignored");
    return false;
  }
  KeyValueObject join;
  join.PutInt(KeyGSObject::ID_ROOM, offer.GetInt(KeyGSObject::ID_ROOM));
  join.PutInt(KeyGSObject::GAME_KIND, offer.GetInt(KeyGSObject::GAME_KIND));
  join.PutInt(KeyGSObject::ROOM_TYPE, offer.GetInt(KeyGSObject::ROOM_TYPE));
  join.PutText(KeyGSObject::ID_USER, PlayerId());
  join.PutText(KeyGSObject::NAME_USER, PlayerName());
  join.PutText(KeyGSObject::PASSWORD, "");
  GameServerConnection::SendReadyMsg(join, GSCommands::PLAYER_JOIN_ROOM);
  return true;
}

}  // namespace velmora
