// Whole Cào hands against the game-server peer on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "session/card_table_test_support.h"
#include "session/chat_controller.h"
#include "session/turn_ring.h"
#include "tables/cao/cao_controller.h"
#include "tables/cao/cao_player.h"
#include "tables/cao/cao_scene.h"
#include "tables/cao/game_cao.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::CardTableTest;
using testing::Seated;

using testing::O;

class CaoTableTest : public CardTableTest {
 protected:
  CaoTableTest() { RegisterCaoScene(rt.rt()); }

  void OpenTable(int myOrder, int host, std::vector<Seated> players, bool started = false,
                 std::vector<int> locks = {}, bool created = false) {
    KeyValueObject room = Room(9, myOrder, host, std::move(players), started, std::move(locks));
    room.PutBool("IsCreate", created);
    OpenScene(room, 9, "CAO");
    table = GameCao::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
  }

  CaoPlayer* Seat(int order) { return table->GetPlayerInRoomBy(order); }
  void Tap(int index) {
    ASSERT_LT(static_cast<size_t>(index), me->cardInHands.size());
    PointerEvent e;
    me->cardInHands[index]->OnPointerDown(e);
  }
  static std::vector<std::string> Labels(SceneObject* anchor) { return MoneyAlerts(anchor); }
  static std::vector<int> Open(const CaoPlayer* seat) {
    std::vector<int> ids;
    for (const auto& c : seat->cardInHands) ids.push_back(c->isShow ? c->id : -1);
    return ids;
  }

  void Start(std::vector<int> orders) {
    Server("StartGame", O([&](auto& o) {
             o.PutBool("Success", true);
             o.PutIntArray("Order", orders);
           }));
    Server("PlayDealCard", KeyValueObject());
    rt.RunFor(0.01 * 3 * orders.size() + 1.05, 0.005);
  }

  GameCao* table = nullptr;
  CaoMyPlayer* me = nullptr;
};

// Own order 1; the host at order 0 (local seat 4), Tuan at order 3 (local seat 2).
//   own hand 5♠ 6♠ 7♠ (16, 20, 24) scores 8; Tuan's J Q K (40, 44, 48) is Ba Cào;
//   the host's 10 J Q (36, 41, 45) is Bù.
TEST_F(CaoTableTest, AWholeHandFromTheSnapshotToTheReset) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}, false, {2});
  ExpectDefaultRoomLabels(*table);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(Content(table->btnReady), "Sẵn Sàng");
  EXPECT_FALSE(Shown(table->btnStartGame));
  EXPECT_FALSE(Shown(table->btnSettingRoom));
  CaoPlayer* host = Seat(0);
  CaoPlayer* tuan = Seat(3);
  ASSERT_EQ(host, table->objPlayers[4].Get());
  ASSERT_EQ(tuan, table->objPlayers[2].Get());
  EXPECT_TRUE(Shown(host->objHost));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[3])) << "the host's seat is taken";
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[0])) << "order 2 sits at local 1 and is locked";
  // The three records answer in any order.
  ASSERT_TRUE(rt.PumpUntil([&] {
    return Text(host->txtUserName) == "Minh" && Text(me->txtUserName) == "Lan" && !Text(tuan->txtUserMoney).empty();
  }));
  EXPECT_EQ(Text(tuan->txtUserMoney), "8.000");

  PressReadyConfirmed(table->btnReady, "PlayerReady", 1);
  EXPECT_TRUE(Shown(me->objReady));
  EXPECT_EQ(Content(table->btnReady), "Bỏ Sẵn Sàng");

  // The start: every playing seat pays the stake; the deal of three, by ascending order.
  Server("StartGame", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {3, 1, 0});
         }));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(me->objReady));
  for (CaoPlayer* seat : std::vector<CaoPlayer*>{me, host, tuan}) EXPECT_THAT(Labels(seat->flyingMoney.Get()), ElementsAre("-1.000"));
  ASSERT_EQ(table->playerPlayings.size(), 3u);
  EXPECT_EQ(table->playerPlayings[0]->order, 0);
  EXPECT_EQ(table->playerPlayings[2]->order, 3);
  Server("PlayDealCard", KeyValueObject());
  EXPECT_TRUE(Shown(table->objDeck));
  rt.RunFor(0.045, 0.005);
  EXPECT_EQ(host->cardInHands.size(), 2u) << "0, 1, 3, 0, 1, 3, ...";
  EXPECT_EQ(me->cardInHands.size(), 1u);
  rt.RunFor(1.0, 0.005);
  EXPECT_FALSE(Shown(table->btnFlipCard)) << "the flip-all button waits 1 s after the ninth card";
  rt.RunFor(0.06, 0.005);
  ExpectLaidOut(me->objCardInHands.Get());
  for (CaoPlayer* seat : std::vector<CaoPlayer*>{me, host, tuan}) ASSERT_EQ(seat->cardInHands.size(), 3u);
  EXPECT_TRUE(Shown(table->btnFlipCard));
  EXPECT_FALSE(Shown(table->objDeck));
  EXPECT_FLOAT_EQ(me->cardInHands[0]->localPos.x, -110);
  EXPECT_FLOAT_EQ(me->cardInHands[2]->localPos.x, 110);
  EXPECT_TRUE(table->imgTime->IsRunning());

  // A tap turns one own card; a tap on an open card sends nothing.
  Tap(0);
  auto flip = Sent("CaoFlipCard");
  EXPECT_EQ(flip->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(flip->GetInt("Index"), 0);
  const KeyValueObject flipped = O([](auto& o) {
    o.PutBool("Success", true);
    o.PutInt("OrderPlayer", 1);
    o.PutInt("Index", 0);
    o.PutInt("IdCard", 16);
  });
  Server("CaoFlipCard", flipped);
  EXPECT_EQ(me->opened, 1);
  EXPECT_THAT(Open(me), ElementsAre(16, -1, -1));
  Tap(0);
  EXPECT_TRUE(NotSent("CaoFlipCard", 1));
  // A repeated flip of an open card changes nothing.
  Server("CaoFlipCard", flipped);
  EXPECT_EQ(me->opened, 1);

  // Tuan turns all three: his score shows at once.
  Server("CaoFlipAllCard", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 3);
           o.PutIntArray("IdCard", {40, 44, 48});
         }));
  EXPECT_THAT(Open(tuan), ElementsAre(40, 44, 48));
  EXPECT_THAT(Labels(tuan->objCardShows.Get()), ElementsAre("Ba Cào"));

  // The own flip-all turns the two closed cards; the fan 0.4 s later, the score 0.5 s after.
  Press(table->btnFlipCard);
  EXPECT_EQ(Sent("CaoFlipAllCard")->GetInt("OrderPlayer"), 1);
  Server("CaoFlipAllCard", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 1);
           o.PutIntArray("IdCard", {16, 20, 24});
         }));
  EXPECT_EQ(me->opened, 3);
  EXPECT_THAT(Open(me), ElementsAre(16, 20, 24));
  EXPECT_FALSE(Shown(table->btnFlipCard));
  rt.RunFor(0.45, 0.01);
  EXPECT_EQ(me->cardInHands[0]->Object().Parent(), me->objCardShows.Get());
  EXPECT_TRUE(Labels(me->objCardShows.Get()).empty());
  rt.RunFor(0.5, 0.01);
  EXPECT_THAT(Labels(me->objCardShows.Get()), ElementsAre("8 Điểm"));

  // The result: the own seat had all open, so the host's closed cards stay closed.
  Server("CaoResult", O([](auto& o) {
           o.PutIntArray("Order", {0, 1, 3});
           o.PutIntArray("CaoResult", {-1, 1, 0});
           o.PutIntArray("CaoScore", {0, 8, 10});
           o.PutLongArray("Money", {-1000, 1900, 0});
           o.PutIntArray("IdCard0", {36, 41, 45});
           o.PutIntArray("IdCard1", {16, 20, 24});
           o.PutIntArray("IdCard2", {40, 44, 48});
         }));
  EXPECT_THAT(Open(host), ElementsAre(-1, -1, -1));
  EXPECT_FALSE(table->imgTime->IsRunning());
  rt.RunFor(1.45, 0.01);
  EXPECT_EQ(MarkOf(me->objResult), "win");
  EXPECT_EQ(MarkOf(host->objResult), "lose");
  EXPECT_EQ(MarkOf(tuan->objResult), "draw");
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 1.900");
  rt.RunFor(3, 0.01);
  EXPECT_THAT(Labels(me->flyingMoney.Get()), ElementsAre("+ 1.900"));
  EXPECT_TRUE(Labels(host->flyingMoney.Get()).empty()) << "a loss code floats no amount";
  EXPECT_THAT(Labels(tuan->flyingMoney.Get()), ElementsAre("")) << "0 keeps the template's text";

  // The reset, 5 s after the marks: Ready, cards gone, the buttons again.
  rt.RunFor(1.5, 0.01);
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(0.5, 0.01);
  EXPECT_EQ(table->gameState, GameState::Ready);
  EXPECT_TRUE(table->cardOnTables.empty());
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_EQ(MarkOf(me->objResult), "");
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(Content(table->btnReady), "Sẵn Sàng");
}

TEST_F(CaoTableTest, AHandEndedByTheResultTurnsWhatIsStillClosed) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", true}});
  Start({0, 1});
  Server("CaoResult", O([](auto& o) {
           o.PutIntArray("Order", {0, 1});
           o.PutIntArray("CaoResult", {1, 2});
           o.PutIntArray("CaoScore", {0, 0});
           o.PutLongArray("Money", {900, -1000});
           o.PutIntArray("IdCard0", {36, 41, 45});
           o.PutIntArray("IdCard1", {0, 33, 48});
         }));
  EXPECT_THAT(Open(Seat(0)), ElementsAre(36, 41, 45));
  EXPECT_THAT(Labels(Seat(0)->objCardShows.Get()), ElementsAre("Bù"));
  rt.RunFor(1.45, 0.01);
  EXPECT_EQ(Text(hub->Rs_Title), "Thua !!");
  EXPECT_EQ(MarkOf(me->objResult), "lose");
  rt.RunFor(3, 0.01);
  EXPECT_THAT(Labels(me->flyingMoney.Get()), ElementsAre("-1.000")) << "result 2 is a loss with its amount";
}

TEST_F(CaoTableTest, TheHostsTableJoinsKicksLeavesAndSettings) {
  OpenTable(0, 0, {{0, "u-1001", true}, {2, "u-3", false}}, false, {}, true);
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_EQ(Content(table->btnStartGame), "Bắt đầu");
  EXPECT_TRUE(Shown(table->btnSettingRoom));
  EXPECT_FALSE(Shown(table->btnReady));

  // A join seats the player and asks for the record.
  Server("PlayerJoinRoom", JoinOf(4, "u-4"));
  ASSERT_NE(Seat(4), nullptr);
  EXPECT_TRUE(Shown(Seat(4)->objUI));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[3]));
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(Seat(4)->txtUserName) == "Hoa"; }));

  // A refused start tells why.
  Press(table->btnStartGame);
  Sent("StartGame");
  Server("StartGame", O([](auto& o) {
           o.PutBool("Success", false);
           o.PutInt("AlertContent", 0);
         }));
  EXPECT_EQ(Text(hub->Content), "Đối thủ chưa sẵn sàng.");
  Server("StartGame", O([](auto& o) {
           o.PutBool("Success", false);
           o.PutInt("AlertContent", 1);
         }));
  EXPECT_EQ(Text(hub->Title), "Sẵn Sàng");
  EXPECT_EQ(Text(hub->Content), "Bạn không đủ tiền chơi bàn này");
  EXPECT_EQ(table->gameState, GameState::Idle);

  // The kick names the seat the host pressed; without one nothing goes out.
  CaoController* controller = table->controller.Get();
  controller->Kick();
  EXPECT_TRUE(NotSent("PlayerLeaveRoom"));
  rt->SendMessage(&me->Object(), "onPressSeat");
  controller->Kick();
  EXPECT_TRUE(NotSent("PlayerLeaveRoom")) << "never the own seat";
  rt->SendMessage(&Seat(2)->Object(), "onPressSeat");
  controller->Kick();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-3");
  Server("PlayerLeaveRoom", O([](auto& o) { o.PutInt("OrderPlayer", 2); }));
  EXPECT_EQ(Seat(2), nullptr);
  EXPECT_FALSE(Shown(table->objPlayers[2]->objUI));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[1]));
  controller->Kick();
  EXPECT_TRUE(NotSent("PlayerLeaveRoom", 1)) << "the kicked player is gone";

  // Settings from the own host: no message, the room as set.
  hub->CALLSMALLMESSAGE("", "");
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {1});
           o.PutInt("Time", 20);
           o.PutLong("Money", 5000);
         }));
  EXPECT_EQ(Text(hub->Content), "");
  EXPECT_EQ(Text(table->txtRoomMoney), "5.000");
  EXPECT_EQ(Text(table->txtRoomTime), "20s");
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[0]));

  // Malformed commands and unseated orders change nothing.
  Server("CaoFlipCard", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 4);
           o.PutInt("Index", 3);
           o.PutInt("IdCard", 16);
         }));
  EXPECT_TRUE(rt.log().Contains("CaoFlipCard: \"Index\" outside 0..2; message ignored"));
  Server("CaoWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 7);
           o.PutLong("Money", 5);
         }));
  EXPECT_TRUE(rt.log().Contains("message ignored"));
  Server("CaoFlipAllCard", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 3);
           o.PutIntArray("IdCard", {1, 2, 3});
         }));
  EXPECT_EQ(table->gameState, GameState::Idle);

  // The host removes the own player.
  Server("PlayerLeaveRoom", O([](auto& o) { o.PutInt("OrderPlayer", 0); }));
  EXPECT_TRUE(GameConfig::isBeKick);
  ASSERT_TRUE(rt.RunUntil([&] { return rt->CurrentSceneName() == "ConnectRoom"; }, 2));
}

TEST_F(CaoTableTest, AGuestSeesTheHostsSettingsAndTakesOverTheHost) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}});
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutInt("Time", 30);
           o.PutLong("Money", 2000);
         }));
  EXPECT_EQ(Text(hub->Title), "Setting");
  EXPECT_EQ(Text(hub->Content), "Chủ phòng thay đổi tiền cược 2.000!") << "the last message stays";

  // The host leaves and names the own player.
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutInt("Host", 1);
         }));
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(MainMenu::IS_HOST);
  EXPECT_TRUE(Shown(me->objHost));
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_FALSE(Shown(table->btnReady));

  // A chat bubble: a number shows, anything else shows nothing and leaves the gate open.
  ChatController* chat = ChatController::instance.Get();
  ASSERT_NE(chat, nullptr);
  chat->MultiGameChat(0, "x1");
  EXPECT_EQ(me->EmotionPlace->ChildCount(), 0u);
  EXPECT_TRUE(chat->CanCreateEmotion);
  chat->MultiGameChat(0, "31");
  EXPECT_EQ(me->EmotionPlace->ChildCount(), 1u);
  EXPECT_FALSE(chat->CanCreateEmotion);
}

TEST_F(CaoTableTest, AJoinDuringAHandWaitsForTheNextOne) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}, true);
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  for (auto* button : {&table->btnReady, &table->btnStartGame, &table->btnSettingRoom, &table->btnFlipCard}) {
    EXPECT_FALSE(Shown(*button));
  }
  EXPECT_FALSE(Seat(1)->ready);
  Server("CaoWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutLong("Money", 900);
         }));
  EXPECT_EQ(MarkOf(Seat(0)->objResult), "win");
  rt.RunFor(3.05, 0.01);
  EXPECT_THAT(Labels(Seat(0)->flyingMoney.Get()), ElementsAre("+ 900"));
  rt.RunFor(2, 0.01);
  EXPECT_FALSE(Shown(table->objGamePlaying));
  EXPECT_TRUE(Shown(table->btnReady));
}

// Own order 1; the host at order 0, Tuan at order 3. Every hand takes the stake off each
// playing seat's coins at the start; the end adds each amount whose result code is 0 or
// more. After the reset the records bring the coins back.
TEST_F(CaoTableTest, TheCoinLabelsCountTheStakeAndTheAmountsOfEachEnding) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", true}, {3, "u-3", true}});
  CaoPlayer* host = Seat(0);
  CaoPlayer* tuan = Seat(3);
  auto coins = [&] { return std::vector<std::string>{Text(host->txtUserMoney), Text(me->txtUserMoney), Text(tuan->txtUserMoney)}; };
  const std::vector<std::string> records = {"120.000", "50.000", "8.000"};
  auto result = [](std::vector<int> codes, std::vector<int64_t> money) {
    return O([&](auto& o) {
      o.PutIntArray("Order", {0, 1, 3});
      o.PutIntArray("CaoResult", codes);
      o.PutIntArray("CaoScore", {0, 0, 0});
      o.PutLongArray("Money", money);
      o.PutIntArray("IdCard0", {36, 41, 45});
      o.PutIntArray("IdCard1", {16, 20, 24});
      o.PutIntArray("IdCard2", {40, 44, 48});
    });
  };
  struct Ending {
    const char* name;
    const char* command;
    KeyValueObject params;
    double settle;                       // until the last amount has been counted
    std::vector<std::string> coins;      // host, own, Tuan
    std::optional<std::string> popup;    // the own result's text
  };
  const Ending endings[] = {
      {"an own win, a loss code and a draw", "CaoResult", result({-1, 1, 0}, {-1000, 1900, 0}), 5.3,
       {"119.000", "50.900", "7.000"}, " .\n Tiền thắng 1.900"},
      {"the host wins, the own loss has code 2", "CaoResult", result({1, 2, -1}, {2700, -1000, -1000}), 5.3,
       {"121.700", "48.000", "7.000"}, " .\n Tiền thua -1.000"},
      {"Tuan wins the hand alone", "CaoWin", O([](auto& o) {
         o.PutInt("OrderPlayer", 3);
         o.PutLong("Money", 1800);
       }),
       3.9, {"119.000", "49.000", "8.800"}, std::nullopt},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(rt.PumpUntil([&] { return coins() == records; }));
    Start({3, 1, 0});
    EXPECT_EQ(coins(), (std::vector<std::string>{"119.000", "49.000", "7.000"})) << "the stake off every stack";
    Server(e.command, e.params);
    rt.RunFor(e.settle, 0.01);
    EXPECT_EQ(coins(), e.coins);
    if (e.popup) EXPECT_EQ(Text(hub->Rs_Content), *e.popup);
    rt.RunFor(6.5 - e.settle, 0.01);
    ASSERT_EQ(table->gameState, GameState::Ready);
  }
}

// Orders 4, 0, 2 with the own order 2 and the host at 4: the deal starts at the lowest
// order, one card every 0.01 s, whoever hosts and wherever the own seat is.
TEST_F(CaoTableTest, TheDealGoesRoundByAscendingOrderFromTheLowest) {
  OpenTable(2, 4, {{4, "u-host", true}, {2, "u-1001", true}, {0, "u-3", true}});
  Server("StartGame", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {4, 0, 2});
         }));
  Server("PlayDealCard", KeyValueObject());
  const int dealt[] = {0, 2, 4, 0, 2, 4, 0, 2, 4};
  std::map<int, size_t> expected = {{0, 0}, {2, 0}, {4, 0}};
  rt.Step(1, 0.005);
  for (int card = 0; card < 9; ++card) {
    SCOPED_TRACE(card);
    rt.Step(1, 0.01);
    ++expected[dealt[card]];
    for (const auto& [order, count] : expected) EXPECT_EQ(Seat(order)->cardInHands.size(), count) << "order " << order;
  }
  rt.RunFor(0.99, 0.005);
  EXPECT_FALSE(Shown(table->btnFlipCard));
  rt.RunFor(0.01, 0.005);
  EXPECT_TRUE(Shown(table->btnFlipCard)) << "1 s after the ninth card";
}

// Another seat's score shows the moment its third card is open; the own hand fans out 2.4 s
// after the third own card is turned by taps and shows its score 0.5 s later.
TEST_F(CaoTableTest, ThirdCardsShowTheScoreAndThreeTapsFanTheOwnHand) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", true}});
  Start({0, 1});
  CaoPlayer* host = Seat(0);
  auto flip = [](int order, int index, int id) {
    return O([=](auto& o) {
      o.PutBool("Success", true);
      o.PutInt("OrderPlayer", order);
      o.PutInt("Index", index);
      o.PutInt("IdCard", id);
    });
  };
  // The host's 5, 6, 7 one by one: 8 points at the third only.
  const int hostIds[] = {16, 20, 24};
  for (int i = 0; i < 3; ++i) {
    Server("CaoFlipCard", flip(0, i, hostIds[i]));
    if (i < 2) {
      EXPECT_TRUE(Labels(host->objCardShows.Get()).empty()) << i + 1 << " cards open";
    } else {
      EXPECT_THAT(Labels(host->objCardShows.Get()), ElementsAre("8 Điểm"));
    }
  }
  // The own J, Q, K by taps; two open cards neither fan nor hide the flip-all button.
  const int ownIds[] = {40, 44, 48};
  for (int i = 0; i < 2; ++i) {
    Tap(i);
    EXPECT_EQ(Sent("CaoFlipCard", i)->GetInt("Index"), i);
    Server("CaoFlipCard", flip(1, i, ownIds[i]));
    rt.RunFor(2.5, 0.01);
    EXPECT_TRUE(Shown(table->btnFlipCard)) << i + 1 << " own cards open";
    EXPECT_EQ(me->cardInHands[0]->Object().Parent(), me->objCardInHands.Get());
  }
  Tap(2);
  EXPECT_EQ(Sent("CaoFlipCard", 2)->GetInt("Index"), 2);
  Server("CaoFlipCard", flip(1, 2, ownIds[2]));
  EXPECT_FALSE(Shown(table->btnFlipCard));
  rt.RunFor(2.35, 0.01);
  EXPECT_EQ(me->cardInHands[0]->Object().Parent(), me->objCardInHands.Get()) << "not yet at 2.35 s";
  rt.RunFor(0.1, 0.01);
  for (const auto& card : me->cardInHands) EXPECT_EQ(card->Object().Parent(), me->objCardShows.Get());
  EXPECT_TRUE(Labels(me->objCardShows.Get()).empty());
  rt.RunFor(0.4, 0.01);
  EXPECT_TRUE(Labels(me->objCardShows.Get()).empty()) << "not yet at 2.85 s";
  rt.RunFor(0.1, 0.01);
  EXPECT_THAT(Labels(me->objCardShows.Get()), ElementsAre("Ba Cào"));
}

}  // namespace
}  // namespace velmora
