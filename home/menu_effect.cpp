#include "home/menu_effect.h"

#include "platform/runtime/log.h"

namespace velmora {

void MenuEffect::ConnectToChat() {
  if (isConnect) return;
  isConnect = true;
  Log::Info("ConnectToChat");
}

}  // namespace velmora
