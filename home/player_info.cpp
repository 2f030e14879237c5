#include "home/player_info.h"

#include <utility>

namespace velmora {
namespace {

Routine RefreshHeader(Handle<PlayerInfo> info, std::string id, std::string name, std::string coin) {
  PlayerInfo* profile = info.Get();
  if (profile == nullptr) co_return;
  if (Label* label = profile->Name_Label.Get()) label->SetText(std::move(name));
  if (Label* label = profile->Coin_Label.Get()) label->SetText(std::move(coin));
  if (Label* label = profile->ID_Label.Get()) label->SetText(std::move(id));
}

}  // namespace

Routine PlayerInfo::ShowALL(std::string id, std::string name, std::string coin, std::string /*cash*/,
                            std::string /*email*/, std::string /*phone*/, std::string /*exp*/,
                            std::string /*level*/, bool /*coinChanged*/) {
  return RefreshHeader(Handle<PlayerInfo>(this), std::move(id), std::move(name), std::move(coin));
}

void PlayerInfo::OnWake() { instance = Handle<PlayerInfo>(this); }

}  // namespace velmora
