#pragma once
// The Cào table's side of the game-server protocol: the senders of CaoGSRequest and the
// dispatcher CaoGSResponse. Every response first logs "cmd = <command>" and turns the
// loading overlay off, whatever the command; DecodeCaoMessage checks it; a checked command
// drives the table, a malformed one is logged and ignored.

#include <string>

#include "session/gs_response.h"
#include "tables/cao/cao_messages.h"

namespace velmora {

class GameCao;

namespace CaoGSRequest {

void SendReady(int order);
void SendStartGame();
// The own order of the current table goes with the hand position.
void SendFlipCard(int index);
void SendFlipAllCard();
void SendLeaveRoom(const std::string& idUser);

}  // namespace CaoGSRequest

class CaoGSResponse : public TableResponse<CaoGSResponse, &DecodeCaoMessage> {
 public:
  static void Apply(const CaoMessage::Any& message, GameCao& table);
};

}  // namespace velmora
