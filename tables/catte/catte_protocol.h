#pragma once
// The Catte table's side of the game-server protocol: the senders of CatteGSRequest and the
// dispatcher CatteGSResponse. Every response first logs "cmd = <command>" and turns the
// loading overlay off, whatever the command; DecodeCatteMessage checks it; a checked
// command drives the table, a malformed one is logged and ignored.

#include <string>

#include "session/gs_response.h"
#include "tables/catte/catte_messages.h"

namespace velmora {

class GameCatte;

namespace CatteGSRequest {

// Each builds a new object and sends it through GameServerConnection::SendReadyMsg; no
// answer is awaited.
void SendReady(int order);
void SendStartGame();
void SendHitCard(int orderPlayer, int idCard);
void SendShowCard(int orderPlayer, int idCard);
void SendLeaveRoom(const std::string& idUser);

}  // namespace CatteGSRequest

class CatteGSResponse : public TableResponse<CatteGSResponse, &DecodeCatteMessage> {
 public:
  // Drives the table with one checked message.
  static void Apply(const CatteMessage::Any& message, GameCatte& table);
};

}  // namespace velmora
