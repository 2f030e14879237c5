#pragma once
// GameResultModel: one game's results in the older portal's user record (and, with its
// labels, the view of one result row).

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"

namespace velmora {

class GameResultModel : public Component {
 public:
  int32_t score = 0;
  int32_t gameKind = 0;
  std::string nameGame;
  int32_t elo = 0;
  int32_t numberWin = 0;
  int32_t numberLose = 0;
  int32_t numberDraw = 0;
  int32_t numberGiveup = 0;
};

}  // namespace velmora
