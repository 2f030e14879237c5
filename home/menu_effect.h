#pragma once
// MenuEffect: the home screen's lobby world chat. So far only the connect call the
// start-up makes: the first call marks the chat as connecting, later calls do nothing.
// The broker connection, topic and messages join it with the lobby chat.

#include "platform/runtime/component.h"

namespace velmora {

class MenuEffect : public Component {
 public:
  // Set by the first ConnectToChat; one connection per chat object.
  bool isConnect = false;

  void ConnectToChat();
};

}  // namespace velmora
