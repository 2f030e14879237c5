#pragma once
// The deal of a card table: flying cards handed round the playing seats, one every `step`
// seconds, starting at the first player's seat; an extra card for the first player when
// the game gives one; then a wait and the done callback (the own hand is revealed).

#include <functional>

#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "session/phom_delay.h"

namespace velmora {

struct DealPlan {
  int seatCount = 0;   // playing seats
  int startIndex = 0;  // the first player's index among them; -1 when not among them
  int cardsEach = 0;
  bool extraToFirst = false;  // one more card for the first player, after the round
  double step = 0.01;         // seconds before each card
  double finalWait = 1;       // seconds after the last card, before `done`
};

// A routine for the caller to run on its table: `deal(index)` for each card, by index of
// the playing seat. A first player who is not among the playing seats gets no extra card
// and the deal starts at index 0.
[[nodiscard]] Routine DealCards(DealPlan plan, std::function<void(int)> deal, PhomDelayToDo done);

// The `deal` of a table whose cards go to its `playerPlayings` (handles of seats with a
// Deal()): the seat at that index, while the table and the seat live, takes its card.
template <class Table>
std::function<void(int)> DealToPlayingSeat(Handle<Table> table) {
  return [table](int index) {
    Table* t = table.Get();
    if (t == nullptr || index < 0 || index >= static_cast<int>(t->playerPlayings.size())) return;
    if (auto* seat = t->playerPlayings[static_cast<size_t>(index)].Get()) seat->Deal();
  };
}

}  // namespace velmora
