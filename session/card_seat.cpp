#include "session/card_seat.h"

#include "session/table_views.h"

namespace velmora {

void CardSeat::SetPlayerIsHost() {
  ready = true;
  ShowHostMark(objHost, objReady);
}

void CardSeat::SetPlayerState(bool state) {
  ready = state;
  SetShown(objReady, state);
}

}  // namespace velmora
