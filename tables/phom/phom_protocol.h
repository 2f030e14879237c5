#pragma once
// The Phỏm table's side of the game-server protocol: the senders of PhomRequest (the leave
// request every card table shares is in session/phom_request.h) and the dispatcher
// PhomGSResponse. Every response first logs "cmd = <command>" and turns the loading
// overlay off, whatever the command; DecodePhomMessage checks it; a checked command drives
// the table, a malformed one is logged and ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "session/gs_response.h"
#include "session/phom_request.h"
#include "tables/phom/phom_messages.h"

namespace velmora {

class GamePhom;

namespace PhomRequest {

void SendReady(int order);
void SendSettingRoom(int64_t money, int time, const std::string& password, int maxMember);
void SendStartGame();
void SendTakeCard(int order);
void SendHitCard(int order, int idCard);
void SendCatchCard(const std::vector<int>& idCards, int order);
void SendCreatePhom(const std::vector<int>& idCards, int order);
void SendShowPhom(int order);
void SendSendCard(int order);

}  // namespace PhomRequest

class PhomGSResponse : public TableResponse<PhomGSResponse, &DecodePhomMessage> {
 public:
  // Drives the table with one checked message.
  static void Apply(const PhomMessage::Any& message, GamePhom& table);
};

}  // namespace velmora
