#pragma once
// The delayed callbacks of the Catte and Xì Dách seats: CatteDelayToDo runs when a deal is
// done, CatteDelayToDestroy gets a scene object after a wait (a dealt card's flying copy).
// They are the card tables' one pair of callback types (session/phom_delay.h), so the
// waits of phom_delay.h run them: DelayToDestroy(&DestroyObject, 1, card).

#include "session/phom_delay.h"

namespace velmora {

using CatteDelayToDo = PhomDelayToDo;
using CatteDelayToDestroy = PhomDelayToDestroy;

}  // namespace velmora
