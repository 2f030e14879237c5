#pragma once
// The Tiến lên table's side of the game-server protocol: the senders of TLMNRequestManager
// and the dispatcher TLMNGSResponse. Every response first logs "cmd = <command>" and turns
// the loading overlay off, whatever the command; DecodeTLMNMessage checks it; a checked
// command drives the table, a malformed one is logged and ignored.

#include <string>

#include "session/gs_response.h"
#include "tables/tienlen/tlmn_messages.h"
#include "tables/tienlen/tlmn_rules.h"

namespace velmora {

class GameTLMN;

namespace TLMNRequestManager {

void SendReady(int order);
void SendBoReady(int order);
void SendStart(int order);
void SendPass(int order);
// "TLMNHand" the ids in the hand's order, "OrderPlayer", "TLMNPutHandType" the type's name.
void SendHand(const TLMNHand& hand, int order);
void SendLeaveRoom(int order, const std::string& idUser);
// The host's kick at every table (GameManager::SendKick).
void SendKick(int order, const std::string& idUser);
void SendJoinRoom();

}  // namespace TLMNRequestManager

class TLMNGSResponse : public TableResponse<TLMNGSResponse, &DecodeTLMNMessage> {
 public:
  // Drives the table with one checked message.
  static void Apply(const TLMNMessage::Any& message, GameTLMN& table);
};

}  // namespace velmora
