/*
 * Checks the table base class together with the path a server command takes to it. OpenTable logs
 * in, stores a room snapshot and loads the scene, whose OnStart reads that snapshot and registers
 * on the shared client. Send then has the peer issue a command, which passes through
 * OnExtensionResponse to TestGSResponse::ExcuteCMD, and pumps until the effect shows. The shared
 * client, the snapshot, the MainMenu fields and GameConfig::gameKind are static, so they outlive a
 * scene and the snapshot must be stored before the scene loads. The GameManagerState tests use a
 * bare GameManager without a server.
 */
#include "session/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "session/gs_response.h"
#include "session/key_gs_object.h"
#include "session/session_test_support.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

// Sizes `hands` and is also the limit given to SeatOf, so a seat that passes the check can index
// the array; valid orders run 0..3.
constexpr int kSeats = 4;
// The hands expected below fit four consecutive ids per number: id 17 gives 17 / 4 + 1 = 5, id 51
// gives 51 / 4 + 1 = 13.
constexpr std::array<int, 13> kNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// A four-seat table following the framework's contract, with a dispatcher for one
// command: "TestDeal" {"OrderPlayer": int, "IdCard": int array} gives the seat its cards.
class TestTable : public GameManager {
 public:
  std::array<std::vector<int>, kSeats> hands;  // card numbers by screen seat
  // Counts commands other than "TestDeal"; a malformed "TestDeal" is logged and leaves this alone,
  // so a test can tell the two outcomes apart.
  int unknown_commands = 0;

  void OnExtensionResponse(const KeyValueObject& event) override;

 protected:
  void OnStart() override {
    KeyValueObjectPtr room = GameServerConnection::PersistentData();
    if (!room) {
      // Leaving before CreateGS means a table without a snapshot registers no listener and writes
      // no play state.
      GetRuntime().LoadScene("MainMenu_new");
      return;
    }
    CreateGS();
    deck = std::make_shared<Deck>();
    deck->LoadDeck(kNumbers);
    // The own order must be set before SetOrderHost, which derives isHost by comparing with it.
    // With order 1 and host 3 isHost becomes false; with 1 and 1 it becomes true. A creator gets 0
    // for both and so is the host.
    myOrder = room->GetBool("IsCreate") ? 0 : room->GetInt("OrderPlayer");
    SetOrderHost(room->GetBool("IsCreate") ? 0 : room->GetInt("Host"));
    MainMenu::MY_CURRENT_ORDER = myOrder;
    MainMenu::IS_HOST = isHost;
  }
};

// Lives for one response only, since OnExtensionResponse makes a new one each time; whatever must
// outlast the response is stored on the table.
class TestGSResponse : public GSResponse {
 public:
  void ExcuteCMD(KeyValueObjectPtr data, const std::string& cmd, GameManager& manager) override {
    // The cast is unchecked. It holds because TestTable::OnExtensionResponse, which passes itself,
    // is where this dispatcher is created.
    auto& table = static_cast<TestTable&>(manager);
    if (cmd != "TestDeal") {
      ++table.unknown_commands;
      return;
    }
    // Both keys are checked before either is read, so a missing or wrongly typed value ends in a
    // logged line and not in a default seat or an empty hand.
    if (!data || !KeyGSObject::HasAll(*data, {KeyGSObject::ORDER_PLAYER, KeyGSObject::ID_CARD})) {
      Ignore(cmd, "no seat or cards");
      return;
    }
    // Turns the server order into a screen seat, or logs and returns none when the order is
    // outside 0..3. For own order 1, order 3 becomes seat 2.
    std::optional<int> seat = SeatOf(table, cmd, data->GetInt("OrderPlayer"), kSeats);
    if (!seat) return;
    std::vector<int> numbers;
    for (int id : data->GetIntArray("IdCard")) {
      Card* card = CardOf(table, cmd, id);
      if (card == nullptr) return;  // nothing of the message is applied
      numbers.push_back(card->number);
    }
    // Reached once every id has resolved, so the seat's earlier hand is replaced whole or not at
    // all.
    table.hands[*seat] = numbers;
  }
};

void TestTable::OnExtensionResponse(const KeyValueObject& event) {
  TestGSResponse response;
  GSResponse::Dispatch(response, event, *this);
}

// IsCreate is false, so OnStart takes the own order and the host from the arguments and not the
// creator's 0 and 0.
KeyValueObject Snapshot(int myOrder, int host) {
  KeyValueObject room;
  room.PutBool("Success", true);
  room.PutBool("IsCreate", false);
  room.PutInt("OrderPlayer", myOrder);
  room.PutInt("Host", host);
  room.PutInt("GameKind", 4);
  return room;
}

KeyValueObject Deal(int order, std::vector<int> ids) {
  KeyValueObject deal;
  deal.PutInt("OrderPlayer", order);
  deal.PutIntArray("IdCard", std::move(ids));
  return deal;
}

class TableFramework : public testing::LobbyTest {
 protected:
  TableFramework() {
    Scenes::RegisterTableScene(rt.rt(), "GamePhom", [](Runtime& runtime) {
      runtime.CreateObject("GamePhom")->AddComponent<TestTable>();
    });
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  // Logged in, the home screen closed (its closing removed every listener), and the
  // table opened from the snapshot.
  TestTable* OpenTable(int myOrder = 1, int host = 3) {
    // The order matters: LogIn provides the shared client whose handlers are removed next, and the
    // snapshot has to be in place before OnStart runs during the steps. The result is null when no
    // TestTable opened, so callers assert on it.
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(Snapshot(myOrder, host)));
    rt->LoadScene("PHOM");
    rt.Step(2);
    return GameManager::InstanceAs<TestTable>();
  }

  // The server sends `command` to the table; pumps until `done` holds.
  void Send(std::string_view command, const KeyValueObject& params, const std::function<bool()>& done) {
    // ASSERT_TRUE needs a void function and on a timeout leaves only this helper; the calling test
    // goes on. `done` should therefore name an effect that is not there before the send.
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil(done, kWatchdog)) << command;
  }
};

TEST_F(TableFramework, ServerCommandsReachTheTablesDispatcherWhichChecksSeatsAndCards) {
  TestTable* table = OpenTable(/*myOrder=*/1, /*host=*/1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->myOrder, 1);
  EXPECT_TRUE(table->isHost);
  EXPECT_EQ(MainMenu::MY_CURRENT_ORDER, 1);

  // Server order 3 sits at screen seat 2 for own order 1; id 0 is the ace, 51 the king.
  Send("TestDeal", Deal(3, {0, 51, 17}), [&] { return !table->hands[2].empty(); });
  EXPECT_EQ(table->hands[2], (std::vector<int>{1, 13, 5}));

  struct Bad {
    const char* what;
    KeyValueObject deal;
    const char* logged;
  };
  KeyValueObject no_cards;
  no_cards.PutInt("OrderPlayer", 2);
  KeyValueObject wrong_type = Deal(2, {1});
  wrong_type.PutText("OrderPlayer", "2");
  // Each row has one fault and the log text it must cause. {3, 52} starts with a valid id, which
  // shows that a good card before a bad one is dropped as well.
  const Bad bad[] = {
      {"seat order past the table", Deal(4, {1}), "seat order 4 outside 0..3"},
      {"negative seat order", Deal(-1, {1}), "seat order -1 outside 0..3"},
      {"card id past the deck", Deal(2, {3, 52}), "no card 52 in the deck"},
      {"negative card id", Deal(2, {-1}), "no card -1 in the deck"},
      {"no cards", no_cards, "no seat or cards"},
      {"seat order as text", wrong_type, "no seat or cards"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    Send("TestDeal", b.deal, [&] { return rt.log().Contains(b.logged); });
    EXPECT_TRUE(rt.log().Contains(LogLevel::Warning, "TestDeal: " + std::string(b.logged)));
  }
  rt.Step();
  // Order 2 would land on screen seat 1 for own order 1, so a bad deal that was applied after all
  // would show up here.
  for (int seat : {0, 1, 3}) EXPECT_TRUE(table->hands[seat].empty()) << seat;
  EXPECT_EQ(table->hands[2], (std::vector<int>{1, 13, 5})) << "ignored messages changed nothing";

  // A response whose command is not text matches no command.
  KeyValueObject odd;
  odd.PutInt("cmd", 5);
  // Called directly and not through the peer, so the count can be checked at once without pumping.
  table->OnExtensionResponse(odd);
  EXPECT_EQ(table->unknown_commands, 1);

  // The seat views' kick goes out through the request path.
  table->SendKick(2, "u-2");
  std::optional<PeerMessage> kick = peer.AwaitRequest("Kick", kWatchdog);
  ASSERT_TRUE(kick);
  // ElementsAre also fixes the order of the keys, so "Order" has to be written before "IdUser".
  EXPECT_THAT(kick->ParamKeysAndTypes(), ElementsAre(Pair("Order", ValueType::Int), Pair("IdUser", ValueType::Text)));
  EXPECT_EQ(kick->Params()->GetInt("Order"), 2);
  EXPECT_EQ(kick->Params()->GetText("IdUser"), "u-2");
}

TEST_F(TableFramework, ALostConnectionAtATableGoesStraightBackToLogin) {
  TestTable* table = OpenTable();
  ASSERT_NE(table, nullptr);
  // Unlike Cut in the next test, Drop carries a reason, which must appear unchanged in the loss
  // line.
  peer.Drop(session, "server restart");
  ASSERT_TRUE(rt.PumpUntil([&] { return rt->CurrentSceneName() == "LoginScene"; }, kWatchdog));
  EXPECT_TRUE(rt.log().Contains("Connection was lost, Reason: server restart"));
  EXPECT_FALSE(GameServerConnection::IsInitialized());
  EXPECT_FALSE(Shown(hub->BigPopup)) << "no message at a table";
  EXPECT_EQ(GameManager::instance.Get(), nullptr) << "the closed table is not reachable any more";
}

TEST_F(TableFramework, AConnectionCutAtATableNamesItsCauseInTheLossLine) {
  ASSERT_NE(OpenTable(), nullptr);
  peer.Cut(session);
  ASSERT_TRUE(rt.PumpUntil([&] { return rt->CurrentSceneName() == "LoginScene"; }, kWatchdog));
  // The count must be exactly one: the loss is reported, and not reported twice, though the peer
  // gave no reason of its own.
  const size_t named = rt.log().Count("Connection was lost, Reason: network error: ");
  EXPECT_EQ(named, 1u) << rt.log().Text();
}

TEST_F(TableFramework, ClosingATableRemovesTheListenersOfEveryScreen) {
  TestTable* table = OpenTable();
  ASSERT_NE(table, nullptr);
  int other_screen = 0;
  GameServerConnection::gameServer->AddHandler(GameEvent::ExtensionResponse,
                                               [&](const KeyValueObject&) { ++other_screen; });
  // Waiting on the extra listener proves that it was live before the table closes; without that,
  // its unchanged count later would show nothing.
  Send("TestDeal", Deal(1, {2}), [&] { return other_screen == 1; });

  rt->LoadScene("ConnectRoom");
  rt.Step();
  EXPECT_EQ(GameManager::instance.Get(), nullptr);
  // The room list registers its own listener; only it hears the next response.
  int room_list = 0;
  GameServerConnection::gameServer->AddHandler(GameEvent::ExtensionResponse,
                                               [&](const KeyValueObject&) { ++room_list; });
  // The wait ends when the new listener has heard the response, so the delivery has happened by
  // the time the older count is checked.
  Send("TestDeal", Deal(1, {2}), [&] { return room_list == 1; });
  EXPECT_EQ(other_screen, 1);
  EXPECT_EQ(rt.log().Count("cmd = TestDeal"), 0u) << "the lobby handler went with the home screen";
}

TEST_F(TableFramework, ATableWithoutASharedClientRegistersNothingAndWithoutASnapshotGoesHome) {
  // LogIn is not called, so there is a snapshot but no shared client; CreateGS must cope with that
  // and the table still opens.
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(Snapshot(0, 0)));
  rt->LoadScene("GamePhom");
  rt.Step(3);
  ASSERT_NE(GameManager::InstanceAs<TestTable>(), nullptr);
  EXPECT_FALSE(GameServerConnection::IsInitialized());

  GameServerConnection::persistentData.reset();
  rt->LoadScene("GamePhom");
  rt.Step(3);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

TEST(GameManagerState, SettersKeepThePlayStateInStep) {
  testing::TestRuntime rt;
  auto* table = rt->CreateObject("Table")->AddComponent<GameManager>();
  // No frame has been stepped yet, so `instance` is set while the component is being added.
  EXPECT_EQ(GameManager::instance.Get(), table);
  EXPECT_EQ(table->myOrder, -1);

  table->SetOrderHost(2);
  EXPECT_FALSE(table->isHost) << "the own order is not known yet";
  table->SetOrderHost(-1);
  EXPECT_TRUE(table->isHost) << "-1 equals the unknown own order";
  table->myOrder = 2;
  table->SetOrderHost(2);
  EXPECT_TRUE(table->isHost);
  EXPECT_EQ(table->OrderHost(), 2);

  table->SetGAMESTATE(GameState::Started);
  EXPECT_EQ(MainMenu::GAMESTATE, GameState::Started);
  table->SetRoomType(2);
  EXPECT_EQ(MainMenu::ROOMTYPE, 2);
  table->SetGameKind(9);
  EXPECT_EQ(MainMenu::GAMEKIND, 9);
  // These setters wrote MainMenu statics, which the TestRuntime does not own; without the reset
  // the values would carry over into later tests.
  testing::ResetSessionState();
}

TEST(GameManagerState, ConverOrderPlayerUsesTheSeatCountOfTheGameKind) {
  testing::TestRuntime rt;
  auto* table = rt->CreateObject("Table")->AddComponent<GameManager>();
  table->myOrder = 1;
  struct Case {
    int kind;
    int order;
    int seat;
  };
  // The expected seat is (order - myOrder + seats) % seats with own order 1. With four seats order
  // 0 gives (0 - 1 + 4) % 4 = 3, and with five it gives 4.
  const Case cases[] = {
      {1, 0, 1},  {1, 1, 0},  {1, 2, -1},                // two seats
      {3, 0, 3},  {4, 3, 2},  {5, 4, -1},                // four seats
      {8, 0, 4},  {9, 4, 3},  {12, 1, 0},  {0, 5, -1},   // five seats
      {4, -1, -1}, {4, -7, -7},                          // negative orders as they are
  };
  for (const Case& c : cases) {
    GameConfig::gameKind = c.kind;
    EXPECT_EQ(table->ConverOrderPlayer(c.order), c.seat) << "kind " << c.kind << " order " << c.order;
  }
  // The own order is checked too: 9 does not fit four seats, so even the valid order 0 gives -1.
  table->myOrder = 9;
  GameConfig::gameKind = 4;
  EXPECT_EQ(table->ConverOrderPlayer(0), -1) << "an own order past the seats";
  testing::ResetSessionState();
}

}  // namespace
}  // namespace velmora
