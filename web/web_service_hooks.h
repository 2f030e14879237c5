#pragma once
// What the web-service client asks of the screens above it. The screens set these when
// they are built (the hub, the home screen); each looks its screen up at the call, so a
// hook outliving its screen does nothing. Unset, a hook does nothing and the texts are
// empty, as when no screen exists.

#include <functional>
#include <string>

namespace velmora {

struct WebServiceHooks {
  // The home screen's no-connection popup, whose OK asks again.
  static inline std::function<void()> showNoConnection;
  // The hub's big popup with a refusal of the service.
  static inline std::function<void(const std::string& title, const std::string& message)> showRefusal;
  // The client's platform and version texts that the bootstrap request carries.
  static inline std::function<std::string()> platform;
  static inline std::function<std::string()> gameVersion;
};

}  // namespace velmora
