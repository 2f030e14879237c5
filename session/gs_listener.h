#pragma once
// How a screen or table component listens on a game-server client: the handler reaches the
// component through a handle, so a handler left on the shared client after the component is
// gone does nothing. Registering the same (component, event, name) twice is harmless.

#include <string_view>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/handle.h"

namespace velmora {

template <class T>
void AddGSListener(GameClient& client, T* component, GameEvent type, std::string_view name,
                   void (T::*handler)(const KeyValueObject&)) {
  Handle<T> self(component);
  client.AddHandler(type, component, name, [self, handler](const KeyValueObject& event) {
    if (T* live = self.Get()) (live->*handler)(event);
  });
}

}  // namespace velmora
