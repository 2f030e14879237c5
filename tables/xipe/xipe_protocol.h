#pragma once
// The XiPe table's side of the game-server protocol: the senders of XiPeSendMessageGS and
// the dispatcher XiPeGSResponse. Every response logs "cmd = <command>"; DecodeXiPeMessage
// checks it; a checked command drives the table, a malformed one is logged and ignored.
// The table shows no loading overlay around its requests.

#include <string>

#include "session/gs_response.h"
#include "tables/xipe/xipe_messages.h"

namespace velmora {

class GameXiPe;

namespace XiPeSendMessageGS {

void SendReady(int order, bool isReady);
void SendOpenTwoFirstCard(int indexCard, int orderPlayer);
void SendTo(int typeTo, int orderPlayer);
void SendLeaveRoom();
void SendKickPlayer(int orderPlayer);
// With the own order of the current table.
void SendOpenCard(int indexCard);

}  // namespace XiPeSendMessageGS

class XiPeGSResponse : public GSResponse {
 public:
  void ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& gameManager) override;

  static void Apply(const XiPeMessage::Any& message, GameXiPe& table);
};

}  // namespace velmora
