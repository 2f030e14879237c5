#pragma once
// PhomRequest: the leave request the card tables share ("PlayerLeaveRoom" with "IdUser").
// The Phỏm table adds its other senders to the same namespace (tables/phom/phom_protocol.h).

#include <string>

namespace velmora::PhomRequest {

// Sent through GameServerConnection::SendReadyMsg; no answer is awaited.
void SendLeaveRoom(const std::string& idUser);

}  // namespace velmora::PhomRequest
