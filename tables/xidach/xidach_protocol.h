#pragma once
// The Xì Dách table's side of the game-server protocol: the senders of XZRequestManager
// (the leave request every card table shares is PhomRequest::SendLeaveRoom) and the
// dispatcher XiZachGSResponse. Every response first logs "cmd = <command>" and turns the
// loading overlay off, whatever the command; DecodeXiDachMessage checks it; a checked
// command drives the table, a malformed one is logged and ignored.

#include <cstdint>
#include <string>

#include "session/gs_response.h"
#include "tables/xidach/xidach_messages.h"

namespace velmora {

class GameXiZachManager;

namespace XZRequestManager {

void SendReady(int64_t bet);     // "XidachReady" {"Money"}
void SendBoReady();              // "XidachCancelReady"
void SendStart();                // "XidachStartGame"
void Send_Get_Card(int order);   // "XidachGetCard" {"OrderPlayer"}
void Send_Dan(int order);        // "XidachStopGetCard" {"OrderPlayer"}
void Send_Up_Host();             // "XidachUpCai"
void Send_Down_Host();           // "XidachDownCai"
void Send_Xet_Bai(int order);    // "XidachXetBai" {"OrderPlayer"}: the player to check
void SendFlipCard(int index);    // "XidachFlipCard" {"OrderPlayer": own order, "Index"}
// Nothing at the table sends these three.
void SendJoinRoom();                          // "XZJoinRoom"
void SendLeaveRoom(const std::string& id);    // "PlayerLeaveRoom" {"IdUser"}
void Send_Get_2_Cards();                      // "XidachCards"

}  // namespace XZRequestManager

class XiZachGSResponse : public TableResponse<XiZachGSResponse, &DecodeXiDachMessage> {
 public:
  // Drives the table with one checked message.
  static void Apply(const XiDachMessage::Any& message, GameXiZachManager& table);
};

}  // namespace velmora
