#pragma once
// MainMenu: the home screen. Its statics hold the play state every screen reads; only
// the part the web-service client needs is here so far.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "web/user_data.h"

namespace velmora {

class MainMenu : public Component {
 public:
  // The signed-in player's record; none until the first bootstrap reply.
  static std::optional<UserData> USER_INFO;
  // The constant the web service's digests end with, set when the home screen starts;
  // the two credit requests sign with it.
  static std::string PUBLICKEY;
};

}  // namespace velmora
