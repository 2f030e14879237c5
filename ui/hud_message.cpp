#include "ui/hud_message.h"

#include "platform/codec/digest.h"
#include "platform/runtime/runtime.h"

namespace velmora {

Handle<HudMessage> HudMessage::instance;

std::string HudMessage::XuLiMd5Key(std::string_view _xulistring) { return Md5Hex(_xulistring); }

void HudMessage::OnWake() { GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst); }

}  // namespace velmora
