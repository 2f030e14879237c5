/*
 * Checks the turn marker, the fixed notice text and the typed lookup of the current table,
 * including what remains reachable after the table scene is replaced. The OutGameTest cases call
 * OpenTable first because they need a live table scene, while the last test builds a bare runtime
 * of its own.
 */
#include "session/out_game_play_manager.h"

#include <gtest/gtest.h>

#include "session/dealer_seat_table.h"
#include "session/in_table_test_support.h"

namespace velmora {
namespace {

class OutGameTest : public testing::InTableTest {};

TEST_F(OutGameTest, TheTurnMarkerStartsHiddenAndFollowsTheTurn) {
  OpenTable();
  ASSERT_NE(manager, nullptr);
  SceneObject* marker = manager->EFFHASTURN.Get();
  EXPECT_FALSE(marker->ActiveSelf());
  manager->EnableTurn(true, {120, -40, 0});
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(marker->Position(), (Vec3{120, -40, 0}));
  manager->EnableTurn(false, {0, 0, 0});
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(OutGameTest, AnInTableNoticeAlwaysSaysNotEnoughMoney) {
  OpenTable();
  KeyValueObject notice;
  notice.PutText("Title", "Thông báo");
  // The message differs from the expected alert on purpose: the test would fail if the server's
  // text were displayed.
  notice.PutText("Message", "anything the server says");
  Send("SendNotifycation", notice, [&] { return hub->messageAlert->text() == "Khong du tien cuoc"; });
}

TEST_F(OutGameTest, TheTypedInstanceIsEmptyAtAnotherGamesTable) {
  OpenTable();
  EXPECT_EQ(GameManager::InstanceAs<testing::SeatTable>(), table);
  EXPECT_EQ(GameManager::InstanceAs<testing::OtherTable>(), nullptr);
  EXPECT_EQ(GameManager::InstanceAs<DealerSeatTable>(), nullptr) << "no dealer seat at this table";
  rt->LoadScene("ConnectRoom");
  // The lookups are checked after one step of the runtime, once the scene change has taken effect.
  rt.Step();
  EXPECT_EQ(GameManager::InstanceAs<testing::SeatTable>(), nullptr) << "the closed table is not reachable";
  EXPECT_EQ(OutGamePlayManager::instance.Get(), nullptr);
  EXPECT_EQ(ChatController::instance.Get(), nullptr);
}

// Inherits both bases separately, so the lookup has to get from the GameManager object to its
// DealerSeatTable side.
class BareDealerTable : public GameManager, public DealerSeatTable {};

TEST(TableContracts, ADealerTableIsFoundThroughItsContractAndTheBaseAsksNothing) {
  testing::TestRuntime rt;
  auto* table = rt->CreateObject("Table")->AddComponent<BareDealerTable>();
  // Set through the concrete type and read back below through the contract pointer, which shows
  // that both refer to one object.
  table->AM_I_CAI = true;
  DealerSeatTable* dealer = GameManager::InstanceAs<DealerSeatTable>();
  ASSERT_EQ(dealer, table);
  EXPECT_TRUE(dealer->AM_I_CAI);
  EXPECT_TRUE(table->EmotionSeats().empty());
  table->SetInfoUser("u-1");  // nothing in the base
}

}  // namespace
}  // namespace velmora
