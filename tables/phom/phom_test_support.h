#pragma once
// Test support for the Phỏm table: the real table scene opened from a room snapshot on a
// logged-in session against the game-server peer (session/card_table_test_support.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/card_table_test_support.h"
#include "session/turn_ring.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_scene.h"

namespace velmora::testing {

class PhomTableTest : public CardTableTest {
 protected:
  PhomTableTest() {
    RegisterPhomScene(rt.rt());
    GamePhom::cardReadyHits.clear();
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}) {
    return CardTableTest::Room(4, myOrder, host, std::move(players), started, std::move(locks));
  }

  // Logged in, the home screen gone (it removed every listener), the table opened by its
  // join name from `room`.
  void OpenTable(const KeyValueObject& room) {
    OpenScene(room, 4, "PHOM");
    table = GamePhom::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
  }

  void Tap(int id) {
    PhomCard* card = me->GetCardInHandBy(id);
    ASSERT_NE(card, nullptr) << "card " << id << " is not in the hand";
    PointerEvent e;
    card->OnPointerDown(e);
  }

  PhomPlayer* Seat(int order) { return table->GetPlayerInRoomBy(order); }

  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (const auto& c : me->cardInHands) ids.push_back(c->id);
    return ids;
  }
  static std::vector<std::string> MoneyAlerts(PhomPlayer* seat) {
    return CardTableTest::MoneyAlerts(seat->flyingMoney.Get());
  }

  GamePhom* table = nullptr;
  PhomMyPlayer* me = nullptr;
};

}  // namespace velmora::testing
