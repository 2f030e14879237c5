#pragma once
// DealerSeatTable: what the in-table menu reads of a table whose dealer seat a player holds
// (Xì Dách): whether the own player holds it. Such a table derives from GameManager and
// from this, sets AM_I_CAI from the room snapshot ("IsCreate") and changes it with its
// take-dealer and give-up-dealer answers; the menu finds it with
// GameManager::InstanceAs<DealerSeatTable>(), which is empty at any other table.

namespace velmora {

class DealerSeatTable {
 public:
  virtual ~DealerSeatTable() = default;
  bool AM_I_CAI = false;
};

}  // namespace velmora
