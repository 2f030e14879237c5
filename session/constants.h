#pragma once
// Constants: the sound service's preference keys.

#include <string_view>

namespace velmora {

class Constants {
 public:
  Constants() = delete;

  static constexpr std::string_view ENABLE_SOUND = "EnableSound";
  static constexpr std::string_view ENABLE_MUSIC = "EnableMusic";
  static constexpr std::string_view ENABLE_VIBRATE = "EnableVibrate";
};

}  // namespace velmora
