#pragma once
// Test support for the Xì Dách table: the real table scene opened from a room snapshot on a
// logged-in session against the game-server peer, with the web-service peer answering the
// player records, and helpers that read what the player sees (floating messages, flying
// money, the hand, the card panels).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "platform/runtime/scene_object.h"
#include "session/card_table_test_support.h"
#include "session/turn_ring.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_check_panel.h"
#include "tables/xidach/xidach_player.h"
#include "tables/xidach/xidach_scene.h"
#include "ui/alert_dialog.h"

namespace velmora::testing {

class XiDachTableTest : public CardTableTest {
 protected:
  XiDachTableTest() {
    RegisterXiDachScene(rt.rt());
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  static KeyValueObject Room(int myOrder, int orderCai, const std::vector<Seated>& players, bool started = false,
                             std::vector<int> locks = {}, int64_t money = 1000, int time = 15) {
    KeyValueObject room = RoomSnapshotOf(myOrder, 0, players, started, std::move(locks),
                                         {.money = money, .time = time, .gameKind = 10});
    room.PutInt("OrderCai", orderCai);
    return room;
  }
  static KeyValueObject CreatedRoom(const std::vector<Seated>& players) {
    KeyValueObject room = Room(0, 0, players);
    room.PutBool("IsCreate", true);
    room.Remove("OrderCai");
    return room;
  }

  // Logged in, the home screen gone, the table opened by its join name from `room`; the
  // player records of the seated players have arrived.
  void OpenTable(const KeyValueObject& room, size_t records = 0) {
    OpenScene(room, 10, "XIDACH");
    table = GameXiZachManager::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
    if (records > 0) {
      ASSERT_TRUE(rt.PumpUntil([&] { return RecordRequests() >= records; }, kWatchdog));
    }
    rt.PumpUntil([] { return false; }, std::chrono::milliseconds(150));
  }

  XiZachPlayer* Seat(int order) { return table->GetPlayerInRoomBy(order); }
  OderCards* Panel(int order) { return Seat(order)->OtherPlayerCardsShowing.Get(); }

  // The floating messages on screen, oldest first.
  std::vector<std::string> Floating() const {
    std::vector<std::string> texts;
    AlertDialog* dialog = AlertDialog::instance.Get();
    if (dialog == nullptr) return texts;
    for (SceneObject* made : dialog->Object().Children()) {
      if (made->IsDestroying() || made->Name() == "popupCover" || made->Name() == "panelAlerDialog") continue;
      SceneObject* first = made->Child(0);
      auto* text = first != nullptr ? first->GetComponent<canvas::Text>() : nullptr;
      if (text != nullptr) texts.push_back(text->Content());
    }
    return texts;
  }
  bool Floats(const std::string& text) const {
    for (const std::string& t : Floating()) {
      if (t == text) return true;
    }
    return false;
  }

  // The flying amounts over a seat.
  static std::vector<std::string> FlyingMoney(XiZachPlayer* seat) {
    std::vector<std::string> texts;
    for (SceneObject* child : seat->Object().Children()) {
      if (child->IsDestroying() || child->Name().rfind("FlyingMoney", 0) != 0) continue;
      texts.push_back(child->Find("Text")->GetComponent<Label>()->text());
    }
    return texts;
  }

  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (const auto& c : me->cardInHands) ids.push_back(c->id);
    return ids;
  }
  static std::vector<int> OpenIds(OderCards* panel) {
    std::vector<int> ids;
    for (const auto& c : panel->PlayercardShows) ids.push_back(c->id);
    return ids;
  }
  // The badge shown on the own seat or on a panel, or -1.
  static int ShownBadge(const std::vector<Handle<SceneObject>>& badges) {
    for (size_t i = 0; i < badges.size(); ++i) {
      if (badges[i]->ActiveSelf()) return static_cast<int>(i);
    }
    return -1;
  }
  // Taps another seat's card panel.
  void TapPanel(int order) { Panel(order)->Object().Find("Tap")->GetComponent<Button>()->Trigger(); }

  GameXiZachManager* table = nullptr;
  XZMyPlayer* me = nullptr;
};

}  // namespace velmora::testing
