#pragma once
// EmotionSeat: what the in-table chat needs of a seat view, its chat bubble. The chat
// starts the returned routine on itself; every seat's bubble follows the one contract of
// ChatController::SeatEmotion (one bubble on the whole table at a time, 4 s each).

#include <string>

#include "platform/runtime/routine.h"

namespace velmora {

class EmotionSeat {
 public:
  virtual ~EmotionSeat() = default;
  // `sprite` is the emotion id as received; see ChatController::SeatEmotion.
  [[nodiscard]] virtual Routine EmotionShow(std::string sprite) = 0;
};

}  // namespace velmora
