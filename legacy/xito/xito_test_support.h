#pragma once
// Test support for the Xì Tố table: the real scene opened from a room snapshot on a
// logged-in session against the game-server peer, the web-service peer answering the
// player records, and helpers that make a hand read like a transcript.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "legacy/xito/game_xito.h"
#include "legacy/xito/xito_player.h"
#include "legacy/xito/xito_scene.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/card.h"
#include "session/card_table_test_support.h"
#include "ui/utility.h"

namespace velmora::testing {

class XiToTableTest : public CardTableTest {
 protected:
  XiToTableTest() {
    records["u-3"] = {"Tuan", 80000};
    RegisterXiToScene(rt.rt());
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}, bool create = false) {
    return RoomSnapshotOf(myOrder, host, players, started, std::move(locks),
                          RoomOptions{.idRoom = 0, .gameKind = 6, .isCreate = create, .maxMember = 5, .password = ""});
  }

  // Logged in, the table opened by its scene name from `room`, the seat records in.
  void OpenTable(const KeyValueObject& room) {
    OpenScene(room, 6, "XITO");
    table = GameXiTo::Instance();
    ASSERT_NE(table, nullptr);
    const size_t seated = room.GetObjectArray("Players").size();
    ASSERT_TRUE(rt.PumpUntil([&] { return web.RequestCount() >= seated && RecordsIn(); }, kWatchdog));
  }

  bool RecordsIn() const {
    for (XiToPlayer* seat : table->playerInRooms.Seats()) {
      if (seat->nameUser.empty()) return false;
    }
    return true;
  }

  XiToPlayer* Seat(int seat) const { return table->SeatView(seat); }
  SceneObject* Holder(int seat) const { return table->ReturnPlayer(seat); }
  size_t CardCount(int seat) const { return Holder(seat) ? Holder(seat)->Children().size() : 0; }
  std::string Money(int seat) const { return Text(Seat(seat)->txtUserMoney); }
  std::string Action(int seat) const { return Text(Seat(seat)->actionText); }
  // The floating texts now on the table.
  std::vector<std::string> Notes() {
    std::vector<std::string> texts;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
      if (o->IsDestroying()) return;
      if (TextNotify* n = o->GetComponent<TextNotify>(); n != nullptr && n->text) texts.push_back(n->text->text());
      for (SceneObject* child : o->Children()) walk(child);
    };
    for (SceneObject* root : rt->Roots()) walk(root);
    return texts;
  }

  GameXiTo* table = nullptr;
};

}  // namespace velmora::testing
