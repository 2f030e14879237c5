#pragma once
// MyGSParams: the argument keys of the game-server client's events.

#include <string_view>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

class MyGSParams {
 public:
  MyGSParams() = delete;

  static constexpr std::string_view PARAM_CMD = "cmd";               // extension response: text
  static constexpr std::string_view PARAM_DATA = "params";           // extension response: object
  static constexpr std::string_view PARAM_SUCCESS = "success";       // connection: bool
  static constexpr std::string_view PARAM_REASON = "reason";         // connection lost: text
  static constexpr std::string_view PARAM_ERR_MGS = "errorMessage";  // login error: text
  static constexpr std::string_view PARAM_USER = "user";
  static constexpr std::string_view PARAM_ROOM = "room";

  struct Argument {
    std::string_view key;
    ValueType type;  // None where the client never sends the key
  };
  static constexpr Argument kArguments[] = {
      {PARAM_CMD, ValueType::Text},     {PARAM_DATA, ValueType::Object},
      {PARAM_SUCCESS, ValueType::Bool}, {PARAM_REASON, ValueType::Text},
      {PARAM_ERR_MGS, ValueType::Text}, {PARAM_USER, ValueType::None},
      {PARAM_ROOM, ValueType::None},
  };
};

}  // namespace velmora
