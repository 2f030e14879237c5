/*
 * Builds the table's outgoing requests: a sender fills a KeyValueObject and passes it with its
 * command to the local Send, the single way out to the connection. The Put call chooses the type
 * on the wire and the order of calls sets the order of the keys, so changing either changes the
 * protocol. Arguments are sent as given, without range or length checks.
 */
#include "tables/maubinh/maubinh_request.h"

#include <string_view>

#include "platform/gameclient/key_value_object.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"

namespace velmora::SendMessageGS {

namespace {

using K = KeyGSObject;
using C = GSCommands;

// Differs from the "isFinishs" key of the server's own finish message, which carries a list.
constexpr std::string_view kIsFinish = "isFinish";

void Send(const KeyValueObject& params, std::string_view command) { GameServerConnection::SendReadyMsg(params, command); }

}  // namespace

void SendReady(int order, bool isReady) {
  KeyValueObject params;
  params.PutInt(K::ORDER, order);
  params.PutBool(K::IS_READY, isReady);
  Send(params, C::MAUBINH_READY);
}

void SendFinish(const std::vector<int>& card, bool isFinish, int order) {
  KeyValueObject params;
  // Copies the ids into the int32_t array the object takes, keeping slot order.
  params.PutIntArray(K::ID_CARD, std::vector<int32_t>(card.begin(), card.end()));
  params.PutBool(kIsFinish, isFinish);
  params.PutInt(K::ORDER, order);
  Send(params, C::MAUBINH_FINISH);
}

// Shares its command with SendFinish, so leaving out isFinish is the only difference in the
// payload; adding the key would erase it.
void SendMoveCard(const std::vector<int>& card, int order) {
  KeyValueObject params;
  params.PutIntArray(K::ID_CARD, std::vector<int32_t>(card.begin(), card.end()));
  params.PutInt(K::ORDER, order);
  Send(params, C::MAUBINH_FINISH);
}

void SendPing() { Send(KeyValueObject(), C::PING); }

void SendSetting(int64_t money, const std::string& password, int num) {
  KeyValueObject params;
  // Put as a long to keep the full 64-bit amount.
  params.PutLong(K::MONEY, money);
  params.PutText(K::PASSWORD, password);
  params.PutInt(K::MAX_MEMBER, num);
  Send(params, C::MAUBINH_SETTING);
}

void SendLeaveRoom() { Send(KeyValueObject(), C::PLAYER_LEAVE_ROOM); }
void SendGetStateAllPlayer() { Send(KeyValueObject(), C::MAUBINH_STATE_PLAYER); }

void SendKickPlayer(int index) {
  KeyValueObject params;
  params.PutInt(K::IndexKick, index);
  Send(params, C::KICK);
}

void GetInforRoom() { Send(KeyValueObject(), C::CMD_GET_INFOR_ROOM); }

}  // namespace velmora::SendMessageGS
