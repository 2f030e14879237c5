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

// The table shows no overlay of its own, but the room-settings dialog turns it on: the
// next command takes it down, as at the other tables.
class XiPeGSResponse : public TableResponse<XiPeGSResponse, &DecodeXiPeMessage> {
 public:
  static void Apply(const XiPeMessage::Any& message, GameXiPe& table);
};

}  // namespace velmora
