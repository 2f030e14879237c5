#pragma once
// PhomUtility: the four-seat rotation the Phỏm, Tiến lên and Xì Dách tables share. The
// Phỏm table adds its meld searches to the same namespace (tables/phom/phom_rules.h).

namespace velmora::PhomUtility {

// The local seat of server order `yourOrder` on a four-seat table: (yourOrder - myOrder
// + 4) mod 4, 0 being the own seat. Always 0..3, whatever the orders.
constexpr int GetPositionPlayerOnDeck(int myOrder, int yourOrder) { return ((yourOrder - myOrder) % 4 + 4) % 4; }

}  // namespace velmora::PhomUtility
