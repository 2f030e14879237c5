#pragma once
// slotHistory: one past spin of the slot machine; every field is the service's text.

#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class slotHistory {
 public:
  std::string SlotID;      // "id"
  std::string SlotLines;   // "ln", lines played
  std::string SlotBet;     // "pet", bet per line
  std::string SlotWin;     // "win", coins won
  std::string SlotResult;  // "rs", the spin's result text
  std::string SlotTime;    // "created"

  static Expected<slotHistory> FromRow(const JSON& row);

  friend bool operator==(const slotHistory&, const slotHistory&) = default;
};

}  // namespace velmora
