/*
 * Resets a seat for its next player and sets its marks. TakeSeat hides both marks but leaves ready
 * unchanged, so SetPlayerIsHost or SetPlayerState settles it afterwards.
 */
#include "session/card_seat.h"

#include "session/table_views.h"
#include "session/turn_ring.h"

namespace velmora {

void CardSeat::TakeSeat(const std::string& id, int seatOrder) {
  if (TurnRing* ring = turnRing.Get()) {
    ring->StopTimeToThink();
  } else {
    SetShown(imgTime, false);
  }
  SetShown(objHost, false);
  SetShown(objReady, false);
  idUser = id;
  order = seatOrder;
}

void CardSeat::SetPlayerIsHost() {
  ready = true;
  ShowHostMark(objHost, objReady);
}

void CardSeat::SetPlayerState(bool state) {
  ready = state;
  SetShown(objReady, state);
}

}  // namespace velmora
