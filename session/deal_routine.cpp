/*
 * Deals as a coroutine: it waits before each card, passes the receiving seat's index to a
 * callback, wraps round the table, then pauses and reports the end; plan and callbacks are taken
 * by value so they outlive the caller's frame.
 */
#include "session/deal_routine.h"

namespace velmora {

Routine DealCards(DealPlan plan, std::function<void(int)> deal, PhomDelayToDo done) {
  const bool firstPlays = plan.startIndex >= 0 && plan.startIndex < plan.seatCount;
  const int start = firstPlays ? plan.startIndex : 0;
  const int round = plan.seatCount > 0 ? plan.cardsEach * plan.seatCount : 0;
  // 4 seats with 9 cards each and an extra card give 37 steps; without a first player the last
  // step waits but deals nothing.
  const int steps = round + (plan.extraToFirst ? 1 : 0);
  int index = start;
  for (int i = 0; i < steps; ++i) {
    co_await Seconds(plan.step);
    if (i < round) {
      if (deal) deal(index);
      index = index + 1 < plan.seatCount ? index + 1 : 0;
    } else if (firstPlays && deal) {
      deal(start);
    }
  }
  co_await Seconds(plan.finalWait);
  if (done) done();
}

}  // namespace velmora
