#pragma once
// HudMessage: the one process-wide UI hub. Only what the web-service client uses of it
// is here so far: the first hub keeps `instance`, the configured words that the all-data
// request sends, and the MD5 function that signs requests.

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class HudMessage : public Component {
 public:
  static Handle<HudMessage> instance;

  // Configuration of the hub's object, sent in this order by the all-data request.
  std::string Platform;
  std::string GameVersion;

  // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits. Keeps no state,
  // so it also serves before a hub exists.
  static std::string XuLiMd5Key(std::string_view _xulistring);

 protected:
  void OnWake() override;
};

}  // namespace velmora
