#pragma once
// SendMessageGS: the Mậu Binh table's requests. Each builds its key/value object with the
// keys in the order the server reads them and sends it through
// GameServerConnection::SendReadyMsg; no answer is awaited (answers arrive as commands).

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::SendMessageGS {

// "ReadyMauBinh": "Order", "IsReady".
void SendReady(int order, bool isReady);
// "FinishMauBinh": "IdCard" (the 13 board ids in slot order), "isFinish", "Order".
void SendFinish(const std::vector<int>& card, bool isFinish, int order);
// "FinishMauBinh" without "isFinish".
void SendMoveCard(const std::vector<int>& card, int order);
void SendPing();
// "MauBinh_Setting": "Money", "Password", "MaxMember".
void SendSetting(int64_t money, const std::string& password, int num);
// "PlayerLeaveRoom" with no keys.
void SendLeaveRoom();
void SendGetStateAllPlayer();
// "Kick": "IndexKick".
void SendKickPlayer(int index);
void GetInforRoom();

}  // namespace velmora::SendMessageGS
