#pragma once
// The avatar sprite name the player chose last, a static of the home screen's play state
// that the avatar picker writes. It stands beside MainMenu until MainMenu carries it.

#include <string>

namespace velmora {

struct MainMenuAvatar {
  static inline std::string PlayerAvatarName;
};

}  // namespace velmora
