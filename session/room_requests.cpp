/*
 * Builds and sends the requests to create or join a room, and remembers which join came from an
 * invitation. SendInvitationJoin stores the room in g_invitedRoom, SendCreateRoom and
 * JoinOfferedRoom clear it, and AnswersInvitation compares a reply with it. Code that sends
 * another join or create by itself must call ForgetAcceptedInvitation first, or a reply for the
 * same room would still count as the invitation's.
 */
#include "session/room_requests.h"

#include <optional>

#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/play_state.h"
#include "web/account_state.h"

namespace velmora {

namespace {

// The room of the invitation accepted last, while its join is the last one sent.
std::optional<int> g_invitedRoom;

}  // namespace

// Returns a reference, so the empty fallback is static; a temporary would dangle. The other branch
// refers into the USER_INFO record, so copy the text if it must outlive that record.
const std::string& PlayerId() {
  static const std::string kNone;
  return AccountState::USER_INFO ? AccountState::USER_INFO->userID : kNone;
}

const std::string& PlayerName() {
  static const std::string kNone;
  return AccountState::USER_INFO ? AccountState::USER_INFO->userName : kNone;
}

// Only builds the object; sending it is left to the caller. With GAMEKIND 3 it carries game kind
// 3, room type 0 and the player's id, which is empty before a player record exists.
KeyValueObject QuickGameRequest() {
  KeyValueObject params;
  params.PutInt(KeyGSObject::GAME_KIND, PlayState::GAMEKIND);
  params.PutInt(KeyGSObject::ROOM_TYPE, 0);
  params.PutText(KeyGSObject::ID_USER, PlayerId());
  return params;
}

KeyValueObject CreateRoomRequest() {
  KeyValueObject params;
  params.PutInt(KeyGSObject::GAME_KIND, PlayState::GAMEKIND);
  params.PutInt(KeyGSObject::ROOM_TYPE, 0);
  params.PutText(KeyGSObject::ID_USER, PlayerId());
  params.PutText(KeyGSObject::PASSWORD, "");
  params.PutText(KeyGSObject::NAME_USER, PlayerName());
  return params;
}

void SendCreateRoom() {
  ForgetAcceptedInvitation();
  GameServerConnection::SendReadyMsg(CreateRoomRequest(), GSCommands::CREATE_ROOM);
}

bool JoinOfferedRoom(const KeyValueObject& offer) {
  // A refused offer returns before ForgetAcceptedInvitation, so an invitation accepted earlier
  // stays remembered.
  if (!KeyGSObject::HasAll(offer, {KeyGSObject::ID_ROOM, KeyGSObject::GAME_KIND, KeyGSObject::ROOM_TYPE})) {
    Log::Error("RequestQuickGame: the offered room lacks IdRoom, GameKind or RoomType; ignored");
    return false;
  }
  KeyValueObject join;
  // Room, kind and type come from the offer, not from PlayState, which this function leaves
  // unchanged.
  join.PutInt(KeyGSObject::ID_ROOM, offer.GetInt(KeyGSObject::ID_ROOM));
  join.PutInt(KeyGSObject::GAME_KIND, offer.GetInt(KeyGSObject::GAME_KIND));
  join.PutInt(KeyGSObject::ROOM_TYPE, offer.GetInt(KeyGSObject::ROOM_TYPE));
  join.PutText(KeyGSObject::ID_USER, PlayerId());
  join.PutText(KeyGSObject::NAME_USER, PlayerName());
  join.PutText(KeyGSObject::PASSWORD, "");
  ForgetAcceptedInvitation();
  GameServerConnection::SendReadyMsg(join, GSCommands::PLAYER_JOIN_ROOM);
  return true;
}

void JoinInvitedRoom(int gameKind, int roomId) {
  // The play state is written before the record check, so it holds the invitation's kind and room
  // even when nothing is sent.
  PlayState::GAMEKIND = gameKind;
  PlayState::ROOMID = roomId;
  if (!AccountState::USER_INFO) {
    Log::Warning("OnOkInvite: no player record, nothing sent");
    return;
  }
  KeyValueObject params;
  params.PutInt("IdRoom", PlayState::ROOMID);
  params.PutInt("GameKind", PlayState::GAMEKIND);
  params.PutInt("RoomType", 0);
  params.PutText("Password", "");
  params.PutText("IdUser", AccountState::USER_INFO->userID);
  params.PutText("NameUser", AccountState::USER_INFO->userName);
  SendInvitationJoin(params);
}

void SendInvitationJoin(const KeyValueObject& join) {
  // Stored before sending, so the room is already known when the reply comes.
  g_invitedRoom = join.GetInt(KeyGSObject::ID_ROOM);
  GameServerConnection::SendReadyMsg(join, GSCommands::PLAYER_JOIN_ROOM);
}

void ForgetAcceptedInvitation() { g_invitedRoom.reset(); }

// After accepting room 12, a reply with room 12 matches and one with room 15 does not. The match
// does not clear the stored room, so asking again gives the same result.
bool AnswersInvitation(const KeyValueObject& reply) {
  return g_invitedRoom && reply.Has(KeyGSObject::ID_ROOM) && reply.GetInt(KeyGSObject::ID_ROOM) == *g_invitedRoom;
}

}  // namespace velmora
