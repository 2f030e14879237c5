// The Tiến lên protocol: every sender's typed object and key order, every server command
// decoded, malformed ones logged and ignored, the -1 values the protocol sends on purpose,
// and the dispatcher's effect of each command on the table.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/widgets/touch_area.h"
#include "session/chat_controller.h"
#include "tables/tienlen/tlmn_messages.h"
#include "tables/tienlen/tlmn_protocol.h"
#include "tables/tienlen/tlmn_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::Id;
using testing::O;
using testing::TLMNTableTest;
using KT = std::pair<std::string, ValueType>;
namespace M = TLMNMessage;

// Thirteen consecutive ids starting at from, the length the decoder demands of a deck. Deck(0) is
// 0 to 12 and Deck(39) ends at 51, the last valid card id, so a start above 39 would make a
// malformed deck.
std::vector<int> Deck(int from) {
  std::vector<int> ids;
  for (int k = 0; k < 13; ++k) ids.push_back(from + k);
  return ids;
}

// Sends through the real senders and then reads back what was recorded. SentKeys compares key
// names, value types and their order together, so writing the same fields in another order fails
// here too.
TEST_F(TLMNTableTest, SendersWriteTheirTypedObjectsInOrder) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}));
  TLMNRequestManager::SendReady(1);
  TLMNRequestManager::SendBoReady(1);
  TLMNRequestManager::SendStart(1);
  TLMNRequestManager::SendPass(1);
  // The cards are given as 6, 4, 5, 3 on purpose. The hand's constructor works out the type, and
  // testing for a straight sorts the cards, so what goes out is 3, 4, 5, 6. Four cards give the
  // type value 3 + 4 = 7, and the name takes the 3 off again: "Straight4".
  TLMNRequestManager::SendHand(TLMNHand({TLMNCardOfId(Id(6, 1)), TLMNCardOfId(Id(4, 2)), TLMNCardOfId(Id(5, 3)),
                                         TLMNCardOfId(Id(3, 4))}),
                               1);
  // A second hand under the same command, read back below with index 1. A pair is recognised
  // before any test that sorts, so this one shows the type name without depending on the order of
  // the cards.
  TLMNRequestManager::SendHand(TLMNHand({TLMNCardOfId(Id(15, 1)), TLMNCardOfId(Id(15, 2))}), 1);
  TLMNRequestManager::SendLeaveRoom(1, "u-1001");
  // The order and user id differ from those of the leave above, so the Kick check below cannot be
  // met by values left over from another sender.
  TLMNRequestManager::SendKick(3, "u-4");
  TLMNRequestManager::SendJoinRoom();

  EXPECT_THAT(SentKeys("TLMNReady"), ElementsAre(KT{"Order", ValueType::Int}));
  EXPECT_THAT(SentKeys("TLMNBoReady"), ElementsAre(KT{"Order", ValueType::Int}));
  EXPECT_THAT(SentKeys("TLMNStart"), ElementsAre(KT{"Order", ValueType::Int}));
  EXPECT_EQ(Sent("TLMNStart")->GetInt("Order"), 1);
  EXPECT_THAT(SentKeys("TLMNPass"), ElementsAre(KT{"OrderPlayer", ValueType::Int}));
  EXPECT_THAT(SentKeys("TLMNPutHand"), ElementsAre(KT{"TLMNHand", ValueType::IntArray}, KT{"OrderPlayer", ValueType::Int},
                                                   KT{"TLMNPutHandType", ValueType::Text}));
  KeyValueObjectPtr straight = Sent("TLMNPutHand", 0);
  EXPECT_EQ(straight->GetText("TLMNPutHandType"), "Straight4");
  EXPECT_THAT(straight->GetIntArray("TLMNHand"), ElementsAre(Id(3, 4), Id(4, 2), Id(5, 3), Id(6, 1)))
      << "the ids in the hand's order";
  EXPECT_EQ(Sent("TLMNPutHand", 1)->GetText("TLMNPutHandType"), "Pair");
  EXPECT_THAT(SentKeys("PlayerLeaveRoom"), ElementsAre(KT{"OrderPlayer", ValueType::Int}, KT{"IdUser", ValueType::Text}));
  EXPECT_THAT(SentKeys("Kick"), ElementsAre(KT{"Order", ValueType::Int}, KT{"IdUser", ValueType::Text}));
  EXPECT_EQ(Sent("Kick")->GetText("IdUser"), "u-4");
  // Joining carries no parameters at all, so the recorded object has to be empty.
  EXPECT_TRUE(SentKeys("TLMNJoinRoom").empty());
}

// --- The decoder ----------------------------------------------------------------------

TEST(TLMNMessages, EveryCommandDecodes) {
  ::velmora::testing::TestRuntime rt;
  // Wraps the decoder so that the object can be built in the call. The decoder gets a pointer to a
  // temporary, which lives until the call has returned; the message is only read afterwards, so it
  // must not point back into the parameters.
  auto decode = [](std::string_view cmd, const KeyValueObject& o) { return DecodeTLMNMessage(cmd, &o); };
  auto ready = decode("TLMNReady", O([](auto& o) {
                        o.PutBool("EnoughMoney", false);
                        o.PutInt("Order", 2);
                      }));
  ASSERT_TRUE(ready);
  EXPECT_EQ(std::get<M::Ready>(*ready).order, 2);
  EXPECT_FALSE(std::get<M::Ready>(*ready).enoughMoney);
  // Start has nothing to read, so a null parameter object is accepted here. A command that needs a
  // field refuses null, as the last check of the malformed test shows with TLMNPass.
  EXPECT_TRUE(std::holds_alternative<M::Start>(*DecodeTLMNMessage("TLMNStart", nullptr)));

  // Decks are optional one by one: a missing key or a wrong type leaves that seat empty and the
  // deal stands. A deck that is present as an int array is held to its rules, and a bad id or
  // length refuses the whole command (see the malformed cases).
  auto deal = decode("TLMNDeal", O([](auto& o) {
                       o.PutIntArray("TLMNPlayerDeck0", Deck(0));
                       o.PutIntArray("TLMNPlayerDeck2", Deck(13));
                       o.PutText("TLMNPlayerDeck3", "wrong type");
                     }));
  ASSERT_TRUE(deal);
  const auto& decks = std::get<M::Deal>(*deal).decks;
  EXPECT_EQ(decks[0], Deck(0));
  EXPECT_TRUE(decks[1].empty()) << "a missing deck reads as none";
  EXPECT_EQ(decks[2], Deck(13));
  EXPECT_TRUE(decks[3].empty()) << "a deck of the wrong type reads as none";

  // The card is left out because it is optional. The -1 that stands in for it is the same value
  // CheckPlay takes as "no card demanded".
  auto first = decode("TLMNFirstTurn", O([](auto& o) { o.PutInt("TLMNGoFirstPlayer", 3); }));
  ASSERT_TRUE(first);
  EXPECT_EQ(std::get<M::FirstTurn>(*first).goFirstCard, -1) << "another seat's first turn has no card";

  // Seat 1 gets an int where a long is expected and reads as 0 without failing the message.
  // TLMNSuperWin is stricter: there an int in "TLMNMoney" refuses the command.
  auto money = decode("TLMNResultMoney", O([](auto& o) {
                        o.PutLong("OrderPlayer0", 500);
                        o.PutInt("OrderPlayer1", 7);
                        o.PutLong("OrderPlayer-1", 9);
                      }));
  ASSERT_TRUE(money);
  EXPECT_THAT(std::get<M::ResultMoney>(*money).moneys, ElementsAre(500, 0, 0, 0))
      << "a wrong type reads as 0; the key of an empty seat names no seat";

  // The value, not the key's number, names the dead seat: "OrderPlayer1" holding 3 means that
  // order 3 died. Entries of -1 are dropped, so one order is left out of four keys.
  auto die = decode("TLMNDie", O([](auto& o) {
                      o.PutInt("OrderPlayer0", -1);
                      o.PutInt("OrderPlayer1", 3);
                      o.PutInt("OrderPlayer2", -1);
                      o.PutInt("OrderPlayer-1", -1);
                    }));
  ASSERT_TRUE(die);
  EXPECT_THAT(std::get<M::Die>(*die).orders, ElementsAre(3));

  // The -1 order comes with a result of 0, and both pass when no seat is named.
  auto end = decode("TLMNEnd", O([](auto& o) {
                      o.PutBool("TLMNDieGame", false);
                      o.PutInt("TLMNResult", 0);
                      o.PutInt("OrderPlayer", -1);
                    }));
  ASSERT_TRUE(end) << "an end naming no seat still ends the hand";
  EXPECT_EQ(std::get<M::End>(*end).order, -1);

  // With a dead player the rank is not looked at, so 99 passes and the code becomes 6. The same
  // kind of out-of-range rank without a dead player is refused in the malformed test.
  auto win = decode("TLMNWin", O([](auto& o) {
                      o.PutInt("OrderPlayer", 0);
                      o.PutInt("TLMNResult", 99);
                      o.PutBool("TLMNHasDiePlayer", true);
                    }));
  ASSERT_TRUE(win);
  EXPECT_EQ(std::get<M::Win>(*win).code, 6) << "a win over a dead seat whatever the rank";

  // A host of -1 is a legal value for this command and is passed on as it came; 5 in the same
  // field of TLMNLeaveRoomIdle is an error.
  auto leave = decode("TLMNLeaveRoomStarted", O([](auto& o) {
                        o.PutInt("OrderPlayer", 2);
                        o.PutInt("Host", -1);
                      }));
  ASSERT_TRUE(leave);
  EXPECT_EQ(std::get<M::LeaveStarted>(*leave).host, -1);
  // A chat command gives no table message, but it is not an error either. Its order of 9 would be
  // out of range, yet nothing is logged, because its fields are not checked here.
  EXPECT_FALSE(decode("PlayerChatting", O([](auto& o) { o.PutInt("Order", 9); })));
  // Covers the whole test: the missing deck, the wrong types and the -1 values above were all
  // tolerated silently.
  EXPECT_EQ(rt.log().Count(LogLevel::Warning), 0u) << rt.log().Text();
}

// Table-driven: each case breaks one rule and names a part of the text that has to be logged. A
// refusal must return nothing and add exactly one warning, so a decoder that goes on after the
// first error and logs a second one fails as well.
TEST(TLMNMessages, MalformedCommandsAreLoggedAndIgnored) {
  ::velmora::testing::TestRuntime rt;
  struct Case {
    std::string cmd;
    KeyValueObject params;
    std::string logged;
  };
  const Case cases[] = {
      {"TLMNReady", O([](auto& o) { o.PutBool("EnoughMoney", true); }), "no \"Order\""},
      {"TLMNReady", O([](auto& o) {
         o.PutBool("EnoughMoney", true);
         // The first value past the end: seat orders run from 0 to 3.
         o.PutInt("Order", 4);
       }),
       "seat order 4 of \"Order\" outside 0..3"},
      {"TLMNPass", O([](auto& o) { o.PutInt("OrderPlayer", -1); }), "seat order -1"},
      {"TLMNDeal", O([](auto& o) {
         std::vector<int> ids = Deck(0);
         // One bad id among thirteen refuses the whole deal. 52 is the nearest value above the
         // range, so a check written with <= instead of < would be caught.
         ids[3] = 52;
         o.PutIntArray("TLMNPlayerDeck1", ids);
       }),
       "card id 52 of \"TLMNPlayerDeck1\" outside 0..51"},
      {"TLMNDeal", O([](auto& o) { o.PutIntArray("TLMNPlayerDeck0", {1, 2, 3}); }), "TLMNPlayerDeck0: 3 and 13 entries"},
      {"TLMNPutHand", O([](auto& o) {
         // Present and of the right type, but empty: a played hand needs at least one card, unlike
         // a deck, which may be missing.
         o.PutIntArray("TLMNHand", {});
         o.PutInt("OrderPlayer", 1);
         o.PutBool("TLMNAutoPutThreeSpade", false);
       }),
       "a hand of 0 cards"},
      {"TLMNPutHand", O([](auto& o) {
         o.PutIntArray("TLMNHand", {-2});
         o.PutInt("OrderPlayer", 1);
         o.PutBool("TLMNAutoPutThreeSpade", false);
       }),
       "card id -2"},
      {"TLMNFirstTurn", O([](auto& o) {
         o.PutInt("TLMNGoFirstPlayer", 1);
         o.PutInt("TLMNGoFirstCard", 60);
       }),
       "card id 60"},
      {"TLMNDie", O([](auto& o) { o.PutInt("OrderPlayer2", 7); }), "seat order 7 of \"OrderPlayer2\""},
      {"TLMNWin", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         // Just above the top rank of 8. The flag below has to be false, since a true one would
         // replace the rank by 6 before its range mattered.
         o.PutInt("TLMNResult", 9);
         o.PutBool("TLMNHasDiePlayer", false);
       }),
       "result 9 outside 1..8"},
      {"TLMNEnd", O([](auto& o) {
         o.PutBool("TLMNDieGame", false);
         o.PutInt("TLMNResult", 2);
         // Only -1 means "no seat" here; other negative orders are still errors.
         o.PutInt("OrderPlayer", -5);
       }),
       "seat order -5"},
      {"TLMNLeaveRoomIdle", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutInt("Host", 5);
       }),
       "seat order 5 of \"Host\""},
      {"SettingRoom", O([](auto& o) {
         // Two locks, the first valid, so the check has to reach the second entry to find the 8.
         o.PutIntArray("IndexLock", {2, 8});
         o.PutInt("Time", 20);
         o.PutLong("Money", 5000);
       }),
       "seat order 8 of \"IndexLock\""},
      {"TLMNSuperWin", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutInt("TLMNMoney", 5);
       }),
       "\"TLMNMoney\" is not a long"},
      {"TLMNCountDown", KeyValueObject(), "no \"OrderPlayer\""},
  };
  for (const Case& c : cases) {
    // The log is not cleared between cases and several cases share a command, so the count taken
    // before the call is what ties one new warning to this case.
    size_t before = rt.log().Count(LogLevel::Warning);
    EXPECT_FALSE(DecodeTLMNMessage(c.cmd, &c.params)) << c.cmd << " " << c.logged;
    EXPECT_TRUE(rt.log().Contains(c.cmd + ": ")) << c.cmd;
    EXPECT_TRUE(rt.log().Contains(c.logged)) << c.logged << "\n" << rt.log().Text();
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), before + 1) << c.cmd;
  }
  EXPECT_FALSE(DecodeTLMNMessage("TLMNPass", nullptr)) << "no parameters";
}

// --- The dispatcher on the table ------------------------------------------------------

KeyValueObject Started4() {
  // The own player is order 0 and also the host. Orders 0 to 2 are ready and order 3 is not, so a
  // deal for the first three leaves a fourth seat that is occupied but not playing.
  return TLMNTableTest::Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}, {2, "u-host", true}, {3, "u-4", false}});
}

// Gives order k the ids 13k to 13k + 12, so order 2 holds 26 to 38. No card is dealt twice, and
// orders 0 to 3 stay within 0 to 51. Orders left out get no key and decode as empty decks.
KeyValueObject DealOf(std::initializer_list<int> orders) {
  KeyValueObject o;
  for (int order : orders) o.PutIntArray("TLMNPlayerDeck" + std::to_string(order), Deck(13 * order));
  return o;
}

// The own player sits at order 1 with order 0 as host. The same command is sent for another order
// and then for the own one, to show which notices open a popup and which are passed over. The
// steps build on each other: popup texts and ready flags carry over from one to the next.
TEST_F(TLMNTableTest, RefusalsAndNoticesReachOnlyWhomTheyConcern) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", false}}));
  Press(table->btnReady);
  Server("PlayerChatting", O([](auto& o) { o.PutInt("Order", 2); }));
  EXPECT_FALSE(Loading()) << "any command turns the overlay off";
  EXPECT_TRUE(Shown(table->btnReady));

  Server("TLMNReady", O([](auto& o) {
           o.PutBool("EnoughMoney", false);
           o.PutInt("Order", 2);
         }));
  EXPECT_FALSE(Shown(hub->SmallPOPUP)) << "another seat's refusal shows nothing";
  EXPECT_FALSE(Seat(2)->ready);
  Server("TLMNReady", O([](auto& o) {
           o.PutBool("EnoughMoney", false);
           o.PutInt("Order", 1);
         }));
  EXPECT_EQ(Text(hub->Title), "Sẵn Sàng !");
  EXPECT_EQ(Text(hub->Content), "Bạn không đủ tiền chơi bàn này");
  Server("TLMNCantDeal", O([](auto& o) { o.PutBool("EnoughMoney", true); }));
  EXPECT_EQ(Text(hub->Title), "Nguoi Choi");
  EXPECT_EQ(Text(hub->Content), "Đối thủ chưa sẵn sàng.");
  Server("TLMNCantDeal", O([](auto& o) { o.PutBool("EnoughMoney", false); }));
  EXPECT_EQ(Text(hub->Content), "Bạn không đủ tiền chơi bàn này.");

  Server("TLMNReady", O([](auto& o) {
           o.PutBool("EnoughMoney", true);
           o.PutInt("Order", 2);
         }));
  EXPECT_TRUE(Shown(Seat(2)->imgReady));
  // Order 3 is locked while the own order is 1, so the lock belongs to the seat 3 - 1 = 2 counted
  // from the own player, and to index 1 of the markers, which leave out the own seat. Time and
  // money go to the texts, but only the time also reaches the table's own field.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {3});
           o.PutInt("Time", 20);
           o.PutLong("Money", 5000);
         }));
  EXPECT_EQ(Text(table->txtRoomMoney), "5.000");
  EXPECT_EQ(Text(table->txtRoomTime), "20") << "the notice writes the time without \"s\"";
  EXPECT_EQ(table->roomTime, 20);
  EXPECT_EQ(table->roomMoney, 2000) << "the stake read at start stays";
  EXPECT_EQ(Text(hub->Title), "Setting !!!");
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[1])) << "order 3 sits at seat 2";
  EXPECT_FALSE(Shown(Seat(2)->imgReady)) << "ready marks hidden";
  EXPECT_TRUE(Seat(2)->ready) << "the ready flags stay";
  // The mark was already hidden by the settings notice, so only the flag can show that taking back
  // ready worked.
  Server("TLMNBoReady", O([](auto& o) { o.PutInt("Order", 2); }));
  EXPECT_FALSE(Seat(2)->ready);

  // A malformed command changes nothing.
  Server("TLMNPass", O([](auto& o) { o.PutInt("OrderPlayer", 9); }));
  // The dispatcher gets the same refusal as a direct call of the decoder: the reason is in the log
  // and the table is not driven.
  EXPECT_TRUE(rt.log().Contains("TLMNPass: seat order 9"));
}

// The own player joins as order 3 while a hand is running. Order 0 was ready and counts as
// playing, order 1 was not and is greyed like a watcher. The end names no seat, yet it must still
// lead to the restart, or the joiner would never be offered the ready button.
TEST_F(TLMNTableTest, AJoinerOfARunningHandWaitsForTheRestart) {
  OpenTable(Room(3, 0, {{0, "u-host", true}, {1, "u-3", false}, {3, "u-1001", false}}, true));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  for (const auto* b : {&table->btnReady, &table->btnStart, &table->btnPut, &table->btnPass, &table->btnSetting}) {
    EXPECT_FALSE(Shown(*b));
  }
  EXPECT_EQ(Seat(0)->imgAvatar->color(), Color::White()) << "playing";
  EXPECT_NE(Seat(1)->imgAvatar->color(), Color::White()) << "watching";
  Server("TLMNEnd", O([](auto& o) {
           o.PutBool("TLMNDieGame", false);
           o.PutInt("TLMNResult", 0);
           o.PutInt("OrderPlayer", -1);
         }));
  EXPECT_TRUE(rt.log().Contains("HANG : -1"));
  // A restart comes 5 s after an end; the extra 0.1 s covers the steps of 0.05 s in which time
  // advances.
  rt.RunFor(5.1, 0.05);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->btnReady));
}

// Follows one hand through a death, a win over the dead, an instant win and two ends. The order
// matters: the death and win marks are read before any restart clears the table, and the later
// timings count from the moment the instant win and the first end are sent.
TEST_F(TLMNTableTest, InstantWinsDeathsAndTwoEnds) {
  OpenTable(Started4());
  Server("TLMNDeal", DealOf({0, 1, 2}));
  rt.RunFor(1.5, 0.01);
  ASSERT_EQ(HandIds().size(), 13u);
  EXPECT_EQ(table->playerPlayings.size(), 3u) << "order 3 was not ready";

  Server("TLMNDie", O([](auto& o) {
           // Order 0 is the own player, so this death has to hide the own cards as well as set the
           // mark.
           o.PutInt("OrderPlayer0", 0);
           o.PutInt("OrderPlayer1", -1);
           o.PutInt("OrderPlayer2", -1);
           o.PutInt("OrderPlayer-1", -1);
         }));
  EXPECT_EQ(MarkOf(me->imgResult1), "die") << "codes 4 to 6 show the picture that got the sprite";
  EXPECT_FALSE(Card(0)->Object().ActiveSelf()) << "a dead own hand is hidden";
  Server("TLMNWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("TLMNResult", 1);
           // This flag turns rank 1 into code 6. ResultOnSecondPicture sends 4 to 6 to the second
           // picture, which is why the win is looked for in imgResult1.
           o.PutBool("TLMNHasDiePlayer", true);
         }));
  EXPECT_EQ(MarkOf(Seat(1)->imgResult1), "win");
  Server("TLMNSuperWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           // Has to be a long, or the decoder refuses the command. The alert shows what ShownMoney
           // leaves of it: 1000 / 100 * 97 = 970.
           o.PutLong("TLMNMoney", 1000);
         }));
  EXPECT_EQ(Seat(2)->CARDLOSESHOW->ChildCount(), 13u) << "the winner's cards revealed";
  EXPECT_THAT(MoneyAlerts(Seat(2)), ElementsAre("+ 970"));

  // Two ends: two restarts, 5 s after each; the instant win's 6 s later still.
  Server("TLMNEnd", O([](auto& o) {
           o.PutBool("TLMNDieGame", true);
           o.PutInt("TLMNResult", 2);
           o.PutInt("OrderPlayer", 1);
         }));
  EXPECT_EQ(MarkOf(Seat(1)->imgResult), "") << "a dead game sets no rank";
  // Puts the ends 1 s apart. Counted from the first end, its restart is due at 5 s and the second
  // end's at 6 s; the instant win's 6 s also run out then.
  rt.RunFor(1, 0.05);
  Server("TLMNEnd", O([](auto& o) {
           o.PutBool("TLMNDieGame", false);
           o.PutInt("TLMNResult", 4);
           o.PutInt("OrderPlayer", 1);
         }));
  // Reaches 4.8 s, just before the first restart; the 0.4 s that follow lead to 5.2 s, just after
  // it.
  rt.RunFor(3.8, 0.05);
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(0.4, 0.05);
  EXPECT_EQ(table->gameState, GameState::Idle) << "the first end's restart";
  // Set back by hand, since a restart on an idle table would leave nothing to see. At 6.2 s the
  // state must have fallen to Idle once more.
  table->SetGAMESTATE(GameState::Started);
  rt.RunFor(1.0, 0.05);
  EXPECT_EQ(table->gameState, GameState::Idle) << "the second end's restart, with the instant win's";
}

// The own player is order 1 and the host order 2, so neither the host nor the own player can stand
// in for the missing order 0. Both the flight of the cards and the final counts are checked, since
// a deal that skipped its animation could still end with full hands.
TEST_F(TLMNTableTest, ADealWithoutOrderZeroStillDealsEverySeat) {
  // Order 0 (where the deal starts) is empty: the deal starts at the first playing seat.
  OpenTable(Room(1, 2, {{1, "u-1001", true}, {2, "u-host", true}, {3, "u-3", true}}));
  Server("TLMNDeal", DealOf({1, 2, 3}));
  ASSERT_EQ(table->playerPlayings.size(), 3u);
  size_t flying = 0;
  // Samples half a second in steps of 10 ms and keeps the maximum, because the flying cards are
  // children of the seats only for a while and a single look could miss them.
  for (int step = 0; step < 50; ++step) {
    rt.RunFor(0.01, 0.01);
    size_t now = 0;
    for (TLMNPlayer* seat : table->PlayingSeats()) now += seat->EmotionPlace->ChildCount();
    flying = std::max(flying, now);
  }
  EXPECT_EQ(flying, 39u) << "3 x 13 cards in the air";
  rt.RunFor(1.5, 0.01);
  EXPECT_EQ(HandIds().size(), 13u);
  // 13 is the first id of order 1's deck.
  EXPECT_TRUE(Card(13)->Object().ActiveSelf()) << "the own hand is revealed";
  for (TLMNPlayer* seat : table->PlayingSeats()) EXPECT_EQ(ChildText(seat->CardsLeft, "CardsNumber"), "13");
}

// The room time is 10 s, the last argument of Room, and the bar is measured against it. The test
// then goes through the next turn, a late joiner and a room time of 0 on the same running hand.
TEST_F(TLMNTableTest, TheTurnBarAndTheCountingSound) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}}, false, {}, 10));
  Server("TLMNDeal", DealOf({0, 1}));
  rt.RunFor(1.4, 0.01);
  Server("TLMNFirstTurn", O([](auto& o) { o.PutInt("TLMNGoFirstPlayer", 1); }));
  EXPECT_FALSE(Shown(table->btnPut)) << "another seat's turn";
  TLMNPlayer* other = Seat(1);
  Server("TLMNCountDown", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("TLMNTimeToThink", 9);
         }));
  EXPECT_FALSE(other->turnRing->IsRunning()) << "only the full time starts the bar";
  Server("TLMNCountDown", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("TLMNTimeToThink", 10);
         }));
  EXPECT_TRUE(other->turnRing->IsRunning());
  EXPECT_TRUE(Shown(other->HasTurnImage));
  // 5 s of the 10 s are gone, so the bar should be half full; the tolerance allows for the frame
  // steps.
  rt.RunFor(5, 0.02);
  EXPECT_NEAR(other->imgTimeBar->fill_amount(), 0.5, 0.03);
  Server("TLMNNextTurn", O([](auto& o) {
           o.PutInt("TLMNNextPlayer", 0);
           o.PutBool("TLMNNewRound", true);
         }));
  EXPECT_FALSE(other->turnRing->IsRunning());
  EXPECT_TRUE(Shown(table->btnPut));
  EXPECT_FALSE(Shown(table->btnPass)) << "no pass at a round's start";

  // A player who joins during the hand watches: grey, no buttons offered.
  Server("PlayerJoinRoom", O([](auto& o) {
           o.PutText("IdUser", "u-4");
           o.PutInt("Order", 2);
         }));
  TLMNPlayer* joiner = Seat(2);
  ASSERT_NE(joiner, nullptr);
  EXPECT_TRUE(Shown(joiner->ui));
  EXPECT_EQ(joiner->state, PlayerState::None);
  EXPECT_NE(joiner->imgAvatar->color(), Color::White());
  EXPECT_FALSE(Shown(table->btnStart)) << "the host's start waits for the restart";
  EXPECT_EQ(SentCount("TLMNJoinRoom"), 1u);

  // A room time of 0: the bar shows empty, nothing divides by zero.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutInt("Time", 0);
           o.PutLong("Money", 100);
         }));
  Server("TLMNCountDown", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           // 0 equals the room time just set, so the condition that starts the bar is met and the
           // fill is worked out against a time of 0.
           o.PutInt("TLMNTimeToThink", 0);
         }));
  EXPECT_FLOAT_EQ(me->imgTimeBar->fill_amount(), 0);
  EXPECT_FALSE(me->turnRing->IsRunning());
}

// Uses the real touch components on one dealt hand. The deal and the sorting out of the cards get
// about 2 s first, since slots are compared by exact position. Later parts start from the state
// the earlier ones leave, so the card must be back down before it is dragged.
TEST_F(TLMNTableTest, CardsTapDragAndTheEmotionBubble) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}}));
  Server("TLMNDeal", DealOf({0, 1}));
  rt.RunFor(1.4, 0.01);
  rt.RunFor(0.6, 0.02);
  std::vector<int> before = HandIds();
  TLMNCard* card = Card(before[2]);
  // One tap toggles once, through the real input path.
  SceneObject& object = card->Object();
  PointerEvent e;
  // Down and up with no time between them count as a tap. If both the touch area and the drag
  // handler acted on it, the card would toggle twice and be Idle again, and the check below would
  // fail.
  object.GetComponent<TouchArea>()->OnPointerDown(e);
  object.GetComponent<TouchArea>()->OnPointerUp(e);
  EXPECT_EQ(card->state, TLMNCardState::OnHand);
  object.GetComponent<TouchArea>()->OnPointerDown(e);
  object.GetComponent<TouchArea>()->OnPointerUp(e);
  EXPECT_EQ(card->state, TLMNCardState::Idle);
  rt.RunFor(0.5, 0.02);
  EXPECT_FLOAT_EQ(object.LocalPosition().y, 0);

  // A long press drags the card two slots to the right; each card goes to its own slot.
  auto* handler = object.GetComponent<TLMNCardEventHandler>();
  handler->OnPointerDown(e);
  // Holding for 1.1 s is enough to turn the press into a drag; released earlier, it would be a
  // tap.
  rt.RunFor(1.1, 0.02);
  ASSERT_TRUE(handler->isDrag);
  PointerEvent drag;
  // Slots are 70 apart, so two slots are 140. The move of 125 stops 15 short, and the card still
  // has to settle in slot 4.
  drag.delta = {140 - 15, 0};
  handler->OnDrag(drag);
  handler->OnPointerUp(e);
  rt.RunFor(0.5, 0.02);
  std::vector<int> after = HandIds();
  // The dragged card goes from slot 2 to slot 4, and the two cards it passed each move one slot to
  // the left. Nothing is swapped.
  EXPECT_EQ(after[4], before[2]);
  EXPECT_EQ(after[2], before[3]);
  EXPECT_EQ(after[3], before[4]);
  for (int k = 0; k < 13; ++k) {
    // Slot 0 is at -420, slot 6 at 0 and slot 12 at 420, so thirteen cards are centred. Moved and
    // unmoved cards are both checked for a leftover offset.
    EXPECT_FLOAT_EQ(Card(after[k])->Object().LocalPosition().x, -420.f + 70 * k) << k;
  }

  // The bubble: strict id parse, gate unchanged when nothing shows.
  ChatController* chat = ChatController::instance.Get();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(table->EmotionSeats().size(), 4u);
  // "3x" begins with a valid number, so a parser that stops at the first bad character would
  // accept it as 3. It has to be refused whole, with the gate left open.
  table->StartRoutine(table->EmotionSeats()[1]->EmotionShow("3x"));
  rt.Step(2);
  EXPECT_TRUE(chat->CanCreateEmotion);
  table->StartRoutine(table->EmotionSeats()[1]->EmotionShow("31"));
  rt.Step(2);
  EXPECT_FALSE(chat->CanCreateEmotion);
  // The gate closes when a bubble shows and opens again when it is gone, which must have happened
  // within these 4.1 s.
  rt.RunFor(4.1, 0.05);
  EXPECT_TRUE(chat->CanCreateEmotion);
}

// The deal starts the hand, and that is what makes Back ask first. Leaving takes three steps: the
// popup, the request after OK, and the server's notice, which alone closes the table. Another
// seat's notice comes in between to show that it empties only that seat.
TEST_F(TLMNTableTest, TheBackButtonAsksDuringAHand) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}}));
  Server("TLMNDeal", DealOf({0, 1}));
  buttons->OnClickButtonBack();
  EXPECT_EQ(Text(hub->BTitle), "Thoát game");
  EXPECT_EQ(SentCount("PlayerLeaveRoom"), 0u);
  PressBigPopupOk();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetInt("OrderPlayer"), 0);
  ASSERT_NE(GameTLMN::Instance(), nullptr) << "the table stays until the server's notice";
  Server("TLMNLeaveRoomStarted", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("Host", -1);
         }));
  EXPECT_FALSE(Shown(table->players[1]->ui));
  // The markers leave out the own seat, so index 0 belongs to seat 1.
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));
  Server("TLMNLeaveRoomStarted", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutInt("Host", -1);
         }));
  // The table is gone only after frames have run, so the instance is looked up after two steps.
  rt.Step(2);
  EXPECT_EQ(GameTLMN::Instance(), nullptr);
}

}  // namespace
}  // namespace velmora
