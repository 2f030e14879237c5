/*
 * Builds a slotHistory from one reply row by copying texts; FromRow has no failure path of its
 * own.
 */
#include "web/slot_history.h"

#include "web/json.h"

namespace velmora {

Expected<slotHistory> slotHistory::FromRow(const JSON& row) {
  slotHistory spin;
  spin.SlotID = row.ToString("id");
  spin.SlotLines = row.ToString("ln");
  spin.SlotBet = row.ToString("pet");
  spin.SlotWin = row.ToString("win");
  spin.SlotResult = row.ToString("rs");
  spin.SlotTime = row.ToString("created");
  return spin;
}

}  // namespace velmora
