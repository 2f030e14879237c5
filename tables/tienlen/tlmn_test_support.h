#pragma once
// Test support for the Tiến lên table: the real table scene opened from a room snapshot on
// a logged-in session against the game-server peer, the web-service peer answering every
// player-record request, and small helpers that make a hand read like a transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/card_table_test_support.h"
#include "session/turn_ring.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_btn_controller.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/tienlen/tlmn_scene.h"

namespace velmora::testing {

// The id of a card by its Tiến lên number (3..15) and suit (1..4).
inline int Id(int number, int suite) {
  const int face = number == 14 ? 0 : number == 15 ? 1 : number - 1;
  return 4 * face + suite - 1;
}

class TLMNTableTest : public CardTableTest {
 public:
  // Own order, host, the seated players, the state of the hand, locked orders, think time.
  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}, int time = 15) {
    return RoomSnapshotOf(myOrder, host, players, started, std::move(locks),
                          RoomOptions{.idRoom = 6, .roomType = 2, .money = 2000, .time = time, .gameKind = 3});
  }

 protected:
  TLMNTableTest() { RegisterTLMNScene(rt.rt()); }

  // Logged in, the home screen gone (it removed every listener), the table opened from
  // `room` by its scene name.
  void OpenTable(const KeyValueObject& room) {
    OpenScene(room, 3, HudMessage::TIENLENMIENNAM);
    table = GameTLMN::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
    buttons = table->btnPut->Parent()->GetComponent<TLMNBtnController>();
  }

  TLMNCard* Card(int id) const {
    for (TLMNCard* card : me->CardViews()) {
      if (card->id == id) return card;
    }
    return nullptr;
  }
  void Tap(int id) {
    TLMNCard* card = Card(id);
    ASSERT_NE(card, nullptr) << "card " << id << " is not in the hand";
    PointerEvent e;
    card->OnPointerDown(e);
  }
  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (TLMNCard* card : me->CardViews()) ids.push_back(card->id);
    return ids;
  }
  std::vector<int> Selected() const {
    std::vector<int> ids;
    for (const TLMNCardData& c : me->GetOnHandCard()) ids.push_back(c.id);
    return ids;
  }

  TLMNPlayer* Seat(int order) { return table->SeatOfOrder(order); }

  static std::string ChildText(const Handle<SceneObject>& parent, const std::string& child) {
    SceneObject* c = parent ? parent->Find(child) : nullptr;
    Label* label = c != nullptr ? c->GetComponent<Label>() : nullptr;
    return label != nullptr ? label->text() : "<none>";
  }
  static std::vector<std::string> MoneyAlerts(TLMNPlayer* seat) { return MoneyAlertsUnder(seat->flyingMoney); }

  GameTLMN* table = nullptr;
  TLMNMyPlayer* me = nullptr;
  TLMNBtnController* buttons = nullptr;
};

}  // namespace velmora::testing
