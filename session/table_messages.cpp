/*
 * Reads three server messages into plain records; the checked fields go through MessageCheck,
 * which remembers a fault for the caller to test afterwards.
 */
#include "session/table_messages.h"

#include "session/key_gs_object.h"
#include "session/message_check.h"

namespace velmora::TableMessage {

using K = KeyGSObject;

Join ReadJoin(MessageCheck& check) { return Join{check.Order(K::ORDER), check.Text(K::ID_USER)}; }

Ready ReadReady(MessageCheck& check, const KeyValueObject& params) {
  Ready m{check.Order(K::ORDER_PLAYER), check.Bool(K::SUCCESS), false};
  // Read past the check, so that a refusal without this key is not a fault.
  if (check) m.playerState = params.GetBool(K::PLAYER_STATE);
  return m;
}

SettingRoom ReadSettingRoom(MessageCheck& check) {
  return SettingRoom{check.Orders(K::INDEX_LOCK), check.Int(K::TIME), check.Stake(K::MONEY)};
}

}  // namespace velmora::TableMessage
