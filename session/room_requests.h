#pragma once
// The room requests that the lobby and the room list both send, and the signed-in player
// they carry (AccountState::USER_INFO; empty before the first record).

#include <string>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

const std::string& PlayerId();
const std::string& PlayerName();

// The request objects of the home screen's Play and Create buttons, from the play state.
KeyValueObject QuickGameRequest();
KeyValueObject CreateRoomRequest();

// "CreateRoom" for PlayState::GAMEKIND, room type 0, without a password.
void SendCreateRoom();
// "PlayerJoinRoom" for the room a quick-game answer offers; false (logged, nothing sent)
// when the offer lacks an int "IdRoom", "GameKind" or "RoomType".
bool JoinOfferedRoom(const KeyValueObject& offer);
// Writes an accepted invitation's kind and room to the play state and sends
// "PlayerJoinRoom" for it (room type 0, no password); without a player record nothing is
// sent (logged).
void JoinInvitedRoom(int gameKind, int roomId);
// Sends "PlayerJoinRoom" with `join` as the answer to an invitation, which remembers its
// "IdRoom" until another join or create is sent (ForgetAcceptedInvitation).
void SendInvitationJoin(const KeyValueObject& join);
void ForgetAcceptedInvitation();
// Whether a join answer answers the invitation accepted last: a join of the same room, with
// no other join or create sent since. Answers arrive in the order of their requests.
bool AnswersInvitation(const KeyValueObject& reply);

}  // namespace velmora
