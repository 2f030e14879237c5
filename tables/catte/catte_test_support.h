#pragma once
// Test support for the Catte table: the real table scene opened from a room snapshot on a
// logged-in session against the game-server peer (session/card_table_test_support.h), the
// deck's card faces, and the Catte seats' and cards' helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/card_table_test_support.h"
#include "tables/catte/catte_controller.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/catte_scene.h"
#include "tables/catte/game_catte.h"

namespace velmora::testing {

// The server id of a card by number (2..14, ace 14) and suit 1..4.
constexpr int CardId(int number, int suite) { return 4 * (number == 14 ? 0 : number - 1) + suite - 1; }

class CatteTableTest : public CardTableTest {
 protected:
  CatteTableTest() {
    records["u-5"] = {"Binh", 7000};
    RegisterCatteScene(rt.rt());
    for (int n = 1; n <= 52; ++n) {
      rt->Assets().AddSprite({"Deck/NewDeck/" + std::to_string(n), "Deck/NewDeck", std::to_string(n), 80, 110});
    }
    GameCatte::cardReadyHits.clear();
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}, int time = 15) {
    return RoomSnapshotOf(myOrder, host, players, started, std::move(locks),
                          {.idRoom = 6, .roomType = 0, .money = 2000, .time = time, .gameKind = 8});
  }

  // Logged in, the home screen gone (it removed every listener), the table opened by its
  // join name from `room`; the players' records have come.
  void OpenTable(const KeyValueObject& room) {
    OpenScene(room, 8, "CATTE");
    table = GameCatte::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
    size_t expected = room.GetObjectArray("Players").size();
    ASSERT_TRUE(rt.PumpUntil([&] { return web.RequestCount() >= expected; }, kWatchdog));
    rt.RunFor(0.2);
  }

  void Tap(int id) {
    CatteCard* card = me->GetCardInHand(id);
    ASSERT_NE(card, nullptr) << "card " << id << " is not in the hand";
    PointerEvent e;
    card->OnPointerDown(e);
  }

  CattePlayer* Seat(int order) { return table->GetPlayerInRoomBy(order); }

  std::string ReadyCaption() {
    SceneObject* c = table->btnReady ? table->btnReady->Find("Label") : nullptr;
    return c ? c->GetComponent<Label>()->text() : "<none>";
  }
  static bool MarkShown(const Handle<Sprite>& mark) { return mark && mark->Object().ActiveSelf(); }

  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (CatteCard* c : LiveCards(me->cardInHands)) ids.push_back(c->id);
    return ids;
  }
  static std::vector<std::string> MoneyAlerts(CattePlayer* seat) { return MoneyAlertsUnder(seat->flyingMoney); }

  GameCatte* table = nullptr;
  CatteMyPlayer* me = nullptr;
};

}  // namespace velmora::testing
