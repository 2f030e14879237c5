#include "session/out_game_play_manager.h"

namespace velmora {

void OutGamePlayManager::OPEN_INFO_PLAYER(const std::string&, int) {
  // The player-info panel comes with the in-table services.
}

}  // namespace velmora
