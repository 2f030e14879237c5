#include "ui/hud_message.h"

#include <stdexcept>

#include "platform/codec/digest.h"
#include "platform/runtime/runtime.h"

namespace velmora {

Handle<HudMessage> HudMessage::instance;

void HudMessage::OnWake() { GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst); }

std::string HudMessage::XuLiMd5Key(std::string_view text) { return GetMd5Hash(text); }

std::string HudMessage::GetMd5Hash(std::string_view input) {
  std::string digest = Md5Hex(input);
  // An MD5 digest is never empty; empty means the hasher failed.
  if (digest.empty()) throw std::runtime_error("MD5 hashing failed");
  return digest;
}

}  // namespace velmora
