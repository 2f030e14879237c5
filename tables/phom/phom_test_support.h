#pragma once
// Test support for the Phỏm table: the real table scene opened from a room snapshot on a
// logged-in session against the game-server peer (session/card_table_test_support.h), and
// the Phỏm seats' and cards' helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
    GamePhom::cardReadyHits.clear();
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}) {
    return RoomSnapshotOf(myOrder, host, players, started, std::move(locks), {.gameKind = 4});
  }

  // Logged in, the home screen gone (it removed every listener), the table opened by its
  // join name from `room`.
  void OpenTable(const KeyValueObject& room) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    MainMenu::GAMEKIND = 4;
    rt->LoadScene("PHOM");
    rt.Step(2);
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

  std::string Content(const Handle<SceneObject>& button) {
    SceneObject* c = button ? button->Find("Content") : nullptr;
    return c ? c->GetComponent<Label>()->text() : "<none>";
  }

  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (const auto& c : me->cardInHands) ids.push_back(c->id);
    return ids;
  }
  static std::vector<std::string> MoneyAlerts(PhomPlayer* seat) { return MoneyAlertsUnder(seat->flyingMoney); }

  GamePhom* table = nullptr;
  PhomMyPlayer* me = nullptr;
};

}  // namespace velmora::testing
