#pragma once
// HudMessage: the persistent UI hub. This header holds the parts of it that need no scene:
// the language tables of the login and home screens and the MD5 digest with which the
// web-service client signs its requests. The hub component itself (popups, overlay, panel
// effect, invitations, music) joins them here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class HudMessage : public Component {
 public:
  // The first hub keeps the instance; later ones are destroyed.
  static Handle<HudMessage> instance;

  // Configuration of the hub's object, sent in this order by the all-data request.
  std::string Platform;
  std::string GameVersion;

  // Slots per language table; entries past the filled ones stay empty.
  static constexpr std::size_t kLanguageSlots = 100;
  using LanguageTable = std::array<std::string, kLanguageSlots>;

  // The screens copy entry i into their i-th label (the home screen entry i + 18).
  // `vietnam` is filled at 0..65, `english` and `khmer` at 0..75; `khmer` holds the Khmer
  // text of the English entry of the same index. From index 30 on the Vietnamese text of
  // English entry i stands at i - 10: the Vietnamese table has no lucky-wheel entries.
  static inline LanguageTable vietnam;
  static inline LanguageTable english;
  static inline LanguageTable khmer;

  // Builds the three tables anew. Vietnamese entry 25 ends with the fan page's short
  // link, the setting "links.fanpage_short", read at each call.
  static void CreateLanguage();

  // The MD5 digest of the UTF-8 bytes of `text` as 32 lower-case hex digits. Throws
  // std::runtime_error when hashing fails, so a request is never signed with a bad digest.
  static std::string XuLiMd5Key(std::string_view text);
  // The hashing step behind XuLiMd5Key; each call uses a fresh hasher.
  static std::string GetMd5Hash(std::string_view input);

 protected:
  void OnWake() override;
};

}  // namespace velmora
