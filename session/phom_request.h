#pragma once
// PhomRequest: the requests the card tables share: the leave request ("PlayerLeaveRoom"
// with "IdUser") and the plain shapes of a table's own commands, the player's order alone
// or with a card. The Phỏm table adds its other senders to the same namespace
// (tables/phom/phom_protocol.h).

#include <string>
#include <string_view>

namespace velmora::PhomRequest {

// Sent through GameServerConnection::SendReadyMsg; no answer is awaited.
void SendLeaveRoom(const std::string& idUser);
// `command` with "OrderPlayer" alone.
void SendOrder(std::string_view command, int order);
// `command` with "OrderPlayer" and the card "IdCard".
void SendOrderAndCard(std::string_view command, int order, int idCard);

}  // namespace velmora::PhomRequest
