// Whole Tiến lên hands against the game-server peer on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "session/setting_game_card.h"
#include "tables/tienlen/tlmn_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;
using testing::Id;
using testing::O;
using testing::TLMNTableTest;

// This one key is all that TLMNPass and TLMNLock need.
KeyValueObject OrderPlayer(int order) {
  return O([&](auto& o) { o.PutInt("OrderPlayer", order); });
}
// With newRound true the table forgets the hand to beat and takes down the pass marks; with false
// both stay.
KeyValueObject Next(int order, bool newRound) {
  return O([&](auto& o) {
    o.PutInt("TLMNNextPlayer", order);
    o.PutBool("TLMNNewRound", newRound);
  });
}
// The three-of-spades flag has to be there even when false, because the decoder reads it as a
// required key and drops the command without it.
KeyValueObject Put(int order, std::vector<int> ids) {
  return O([&](auto& o) {
    o.PutIntArray("TLMNHand", ids);
    o.PutInt("OrderPlayer", order);
    o.PutBool("TLMNAutoPutThreeSpade", false);
  });
}
KeyValueObject Count(int order, int seconds) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutInt("TLMNTimeToThink", seconds);
  });
}

// Own order 1; the host at order 0 (local seat 3), Tuan at order 2 (local seat 1); order
// 3 empty. The own hand holds the pairs 5 5 6 6 7 7 8 8.
const std::vector<int> kOwn = {Id(12, 3), Id(5, 1), Id(3, 1), Id(5, 2), Id(6, 1), Id(15, 1), Id(6, 2),
                               Id(7, 1),  Id(7, 2), Id(8, 1), Id(8, 2), Id(10, 3), Id(14, 4)};
const std::vector<int> kHost = {Id(3, 2),  Id(4, 1),  Id(4, 2),  Id(9, 1),  Id(9, 2),  Id(11, 1), Id(13, 1),
                                Id(13, 2), Id(14, 1), Id(15, 3), Id(15, 4), Id(10, 1), Id(12, 1)};
const std::vector<int> kTuan = {Id(3, 3),  Id(4, 3),  Id(6, 3),  Id(7, 3),  Id(8, 3),  Id(9, 3), Id(10, 2),
                                Id(11, 2), Id(12, 2), Id(13, 3), Id(14, 2), Id(5, 3),  Id(11, 3)};

// Each block starts from the state the one before it left, so the blocks cannot be reordered or
// taken out alone. Server() plays a command into the table and Sent() reads what the client sent;
// the client's own presses change little until the matching server command comes back.
TEST_F(TLMNTableTest, AWholeHandFromTheSnapshotToTheRestart) {
  // A set drops duplicates, so a card listed in two decks would bring the count below 3 * 13 = 39.
  std::set<int> all(kOwn.begin(), kOwn.end());
  all.insert(kHost.begin(), kHost.end());
  all.insert(kTuan.begin(), kTuan.end());
  ASSERT_EQ(all.size(), 39u) << "the script deals distinct cards";

  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", false}}));

  // The waiting table.
  EXPECT_EQ(Text(table->txtRoomId), "Bàn 7");
  EXPECT_EQ(Text(table->txtRoomType), "VIP");
  EXPECT_EQ(Text(table->txtRoomMoney), "2.000");
  EXPECT_EQ(Text(table->txtRoomTime), "15s");
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_EQ(MainMenu::MAXPLAYER, 4);
  EXPECT_EQ(MainMenu::MY_CURRENT_ORDER, 1);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(ChildText(table->btnReady, "Content"), "Sẵn Sàng");
  EXPECT_FALSE(Shown(table->btnStart));
  EXPECT_FALSE(Shown(table->btnSetting));
  // Seat() takes a server order, while table->players is indexed by local seat, which counts from
  // the own place: (order - own + 4) % 4. With own order 1, order 0 gives 3, order 2 gives 1 and
  // order 3 gives 2.
  TLMNPlayer* host = Seat(0);
  TLMNPlayer* tuan = Seat(2);
  ASSERT_EQ(host, table->players[3].Get()) << "order 0 sits at local seat 3 for own order 1";
  ASSERT_EQ(tuan, table->players[1].Get());
  EXPECT_EQ(Seat(3), nullptr) << "nobody holds order 3";
  EXPECT_TRUE(Shown(host->imgHost));
  EXPECT_TRUE(host->ready) << "the host counts as ready";
  EXPECT_TRUE(Shown(host->ui));
  // The markers cover the three opponents only, so their index is the local seat less one: seat 1
  // has marker 0, seat 2 has marker 1.
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[0]));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[1])) << "order 3 (seat 2) is empty";
  // Names come from web answers that arrive some time after the table opens, so the test pumps
  // until all three are there instead of checking at once.
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(host->txtUserName) == "Minh" && Text(me->txtUserName) == "Lan" &&
                                        Text(tuan->txtUserName) == "Tuan"; }))
      << rt.log().Text();
  EXPECT_EQ(Text(host->txtUserMoney), "120.000");
  ASSERT_TRUE(AwaitWebArrived());
  // One record request for each seated user.
  EXPECT_EQ(RecordRequests(), 3u);

  // Ready.
  Press(table->btnReady);
  EXPECT_EQ(Sent("TLMNReady")->GetInt("Order"), 1);
  // The loading cover stays up until the server answers; the ready mark and the button swap wait
  // for that answer too.
  EXPECT_TRUE(Loading());
  Server("TLMNReady", O([](auto& o) {
           o.PutBool("EnoughMoney", true);
           o.PutInt("Order", 1);
         }));
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Shown(me->imgReady));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_TRUE(Shown(table->btnBoReady));
  // The same command for another order marks that seat and leaves the own buttons as they are.
  Server("TLMNReady", O([](auto& o) {
           o.PutBool("EnoughMoney", true);
           o.PutInt("Order", 2);
         }));
  EXPECT_TRUE(Shown(tuan->imgReady));

  // The host starts; the deal of 3 x 13 cards.
  Server("TLMNStart", KeyValueObject());
  // The digit in each key is the server order, not the local seat. No deck comes for order 3, so
  // only three seats take part in the hand.
  Server("TLMNDeal", O([](auto& o) {
           o.PutIntArray("TLMNPlayerDeck0", kHost);
           o.PutIntArray("TLMNPlayerDeck1", kOwn);
           o.PutIntArray("TLMNPlayerDeck2", kTuan);
         }));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_EQ(table->playerPlayings.size(), 3u);
  EXPECT_TRUE(Shown(table->objDeck));
  EXPECT_FALSE(Shown(table->btnBoReady));
  EXPECT_FALSE(Shown(me->imgReady));
  ASSERT_EQ(HandIds().size(), 13u);
  // The card objects exist as soon as the deck is read, but they stay inactive until the dealing
  // animation is over.
  EXPECT_FALSE(Card(kOwn[0])->Object().ActiveSelf()) << "the hand waits for the deal";
  // Looks for one of the host's ids followed by a comma, the form it would have in a printed list
  // of ids.
  EXPECT_FALSE(rt.log().Contains(std::to_string(kHost[5]) + ",")) << "no deck is logged";
  rt.RunFor(0.2, 0.005);
  EXPECT_GT(tuan->EmotionPlace->ChildCount(), 0u) << "cards fly to the opponents";
  // Together with the 0.2 s above this makes 1.5 s since the deal, by which time the pile is gone
  // and the own hand is laid out.
  rt.RunFor(0.25 + 1.05, 0.005);
  EXPECT_FALSE(Shown(table->objDeck));
  // The expected order is built from Value(), which ranks by number and then suit. The cards are
  // distinct, so there are no ties and the unstable sort gives one result.
  std::vector<int> sorted = kOwn;
  std::sort(sorted.begin(), sorted.end(), [](int a, int b) {
    TLMNCardData x = TLMNCardOfId(a), y = TLMNCardOfId(b);
    return x.Value() < y.Value();
  });
  EXPECT_THAT(HandIds(), ElementsAreArray(sorted)) << "sorted by number, then suit";
  ASSERT_EQ(table->savePosition.size(), 13u);
  for (int k = 0; k < 13; ++k) {
    TLMNCard* card = me->CardViews()[k];
    EXPECT_TRUE(card->Object().ActiveSelf());
    // localPos is the slot a card belongs to, not where it is at this moment. Slot 0 is at -420,
    // slot 6 at 0 and slot 12 at 420, and savePosition must hold the same values because dragging
    // looks slots up there.
    EXPECT_FLOAT_EQ(card->localPos.x, -420.f + 70 * k);
    EXPECT_FLOAT_EQ(table->savePosition[k].x, -420.f + 70 * k);
  }
  // Gives the cards time to reach their slots; only then does the object's real position equal
  // localPos.
  rt.RunFor(0.6, 0.02);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_FLOAT_EQ(Card(sorted[0])->Object().LocalPosition().x, -420.f);
  EXPECT_EQ(ChildText(tuan->CardsLeft, "CardsNumber"), "13");
  EXPECT_TRUE(Shown(host->CardsLeft));

  // The first turn is the own one, with the three of spades demanded.
  Server("TLMNFirstTurn", O([](auto& o) {
           o.PutInt("TLMNGoFirstPlayer", 1);
           o.PutInt("TLMNGoFirstCard", Id(3, 1));
         }));
  EXPECT_TRUE(Shown(table->btnPut));
  EXPECT_FALSE(Shown(table->btnPass)) << "no pass when leading";
  EXPECT_EQ(table->goFirstCard, Id(3, 1));
  // The turn command sets the buttons, and the countdown starts the ring of the seat it names.
  Server("TLMNCountDown", Count(1, 15));
  EXPECT_TRUE(me->turnRing->IsRunning());
  // A lone five can be played as such, but it lacks the demanded three, so the client itself has
  // to refuse it without asking the server.
  Tap(Id(5, 1));
  // The raise is a tween, so the height is right only after some time has passed.
  rt.RunFor(0.5, 0.02);
  EXPECT_FLOAT_EQ(Card(Id(5, 1))->Object().LocalPosition().y, 50) << "a tap raises the card";
  Press(table->btnPut);
  EXPECT_EQ(Text(hub->Title), "ĐI SAI");
  EXPECT_TRUE(Selected().empty()) << "a refused play lowers the selection";
  EXPECT_EQ(table->goFirstCard, Id(3, 1)) << "the demand stays";
  EXPECT_EQ(SentCount("TLMNPutHand"), 0u);
  Tap(Id(3, 1));
  Press(table->btnPut);
  KeyValueObjectPtr play = Sent("TLMNPutHand");
  EXPECT_THAT(play->GetIntArray("TLMNHand"), ElementsAre(Id(3, 1)));
  // ElementsAre also checks the order, so this fixes the names, types and sequence of the keys
  // sent.
  EXPECT_THAT(SentKeys("TLMNPutHand"),
              ElementsAre(std::pair<std::string, ValueType>{"TLMNHand", ValueType::IntArray},
                          std::pair<std::string, ValueType>{"OrderPlayer", ValueType::Int},
                          std::pair<std::string, ValueType>{"TLMNPutHandType", ValueType::Text}));
  EXPECT_EQ(play->GetText("TLMNPutHandType"), "Single");
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(Shown(table->btnPut));
  EXPECT_EQ(HandIds().size(), 13u) << "nothing moves before the server says so";

  // The server's echo is what takes the card out of the hand: 13 - 1 = 12, on the counter as well
  // as in the list.
  Server("TLMNPutHand", Put(1, {Id(3, 1)}));
  EXPECT_EQ(HandIds().size(), 12u);
  EXPECT_EQ(ChildText(me->CardsLeft, "CardsNumber"), "12");
  EXPECT_EQ(table->onTableCardPosition->ChildCount(), 1u);
  EXPECT_EQ(table->CurrentHand.Type(), TLMNHandType::Single);
  // The turn change stops the old ring; the new one waits for its own countdown.
  Server("TLMNNextTurn", Next(2, false));
  EXPECT_FALSE(me->turnRing->IsRunning());
  EXPECT_FALSE(Shown(table->btnPut));
  Server("TLMNCountDown", Count(2, 15));
  EXPECT_TRUE(tuan->turnRing->IsRunning());

  // Tuan and the host beat it; the own pass; a new round for the host.
  Server("TLMNPutHand", Put(2, {Id(4, 3)}));
  // Tuan's count falls from 13 to 12, and the own three that lay on the table becomes
  // PreviousHand.
  EXPECT_EQ(ChildText(tuan->CardsLeft, "CardsNumber"), "12");
  EXPECT_FALSE(table->PreviousHand.empty());
  Server("TLMNNextTurn", Next(0, false));
  EXPECT_FALSE(tuan->turnRing->IsRunning());
  Server("TLMNPutHand", Put(0, {Id(14, 1)}));
  Server("TLMNNextTurn", Next(1, false));
  // Now there is an ace to beat, so passing is offered, unlike on the opening turn.
  EXPECT_TRUE(Shown(table->btnPut));
  EXPECT_TRUE(Shown(table->btnPass));
  // Raised on purpose, so that the empty selection checked after the pass shows that the pass
  // lowered it.
  Tap(Id(8, 1));
  Press(table->btnPass);
  EXPECT_EQ(Sent("TLMNPass")->GetInt("OrderPlayer"), 1);
  // The press hides the button at once, but the pass mark and the lowered cards come with the
  // server's echo.
  EXPECT_FALSE(Shown(table->btnPass));
  Server("TLMNPass", OrderPlayer(1));
  EXPECT_TRUE(Shown(me->imgPass));
  EXPECT_TRUE(Selected().empty()) << "passing drops the raised cards";
  Server("TLMNNextTurn", Next(2, false));
  Server("TLMNPass", OrderPlayer(2));
  // Both others have passed, so the host leads again and CurrentHand goes back to None.
  Server("TLMNNextTurn", Next(0, true));
  EXPECT_FALSE(Shown(me->imgPass));
  EXPECT_FALSE(Shown(tuan->imgPass));
  EXPECT_EQ(table->CurrentHand.Type(), TLMNHandType::None);

  // The host leads a pair of twos: the own four consecutive pairs are picked; a card of
  // them raised beforehand stays raised.
  Tap(Id(5, 1));
  // A pair of twos is cut by four consecutive pairs. The five raised before is one of the eight
  // cards: a pick that toggled every card would lower it and leave only seven selected.
  Server("TLMNPutHand", Put(0, {Id(15, 3), Id(15, 4)}));
  EXPECT_TRUE(Shown(table->GO_CardsEfftct[0])) << "the pair-of-twos banner";
  EXPECT_THAT(Selected(), UnorderedElementsAre(Id(5, 1), Id(5, 2), Id(6, 1), Id(6, 2), Id(7, 1), Id(7, 2), Id(8, 1),
                                               Id(8, 2)));
  EXPECT_TRUE(rt.log().Contains("CO 4 DOI THONG"));
  // Just past the banner's 3 s.
  rt.RunFor(3.1, 0.05);
  EXPECT_FALSE(Shown(table->GO_CardsEfftct[0])) << "the banner goes after 3 s";
  Server("TLMNNextTurn", Next(2, false));
  Server("TLMNPass", OrderPlayer(2));
  Server("TLMNNextTurn", Next(1, false));
  Press(table->btnPut);
  // Index 1 is the second play sent in this test, after the single three. Nothing was tapped since
  // the pick, so the eight cards sent are the ones the table selected.
  KeyValueObjectPtr superCut = Sent("TLMNPutHand", 1);
  EXPECT_EQ(superCut->GetText("TLMNPutHandType"), "SuperCut");
  EXPECT_EQ(superCut->GetIntArray("TLMNHand").size(), 8u);
  Server("TLMNPutHand",
         Put(1, {Id(5, 1), Id(5, 2), Id(6, 1), Id(6, 2), Id(7, 1), Id(7, 2), Id(8, 1), Id(8, 2)}));
  // 12 - 8 = 4 cards left.
  EXPECT_EQ(HandIds().size(), 4u);
  EXPECT_TRUE(Shown(table->GO_CardsEfftct[2])) << "the SuperCut banner";
  EXPECT_FALSE(table->PreviousHand.front()->Object().ActiveSelf() &&
               table->PreviousHand.front()->id == Id(15, 3))
      << "the previous play is hidden";

  // The end: Tuan is locked, the own seat wins, the host is third of three.
  Server("TLMNLock", OrderPlayer(2));
  // The lock has its own picture, imgResult1, apart from the imgResult that shows a rank.
  EXPECT_EQ(MarkOf(tuan->imgResult1), "lock");
  Server("TLMNWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           // Rank 1 becomes code 0, the first picture. The rank counts only because
           // TLMNHasDiePlayer is false; when true, the code is 6.
           o.PutInt("TLMNResult", 1);
           o.PutBool("TLMNHasDiePlayer", false);
         }));
  EXPECT_EQ(MarkOf(me->imgResult), "first");
  Server("TLMNEnd", O([](auto& o) {
           o.PutBool("TLMNDieGame", false);
           // Rank 3 decodes to code 2, the number logged below. With three players the third is
           // also the last, and the picture is chosen for that case.
           o.PutInt("TLMNResult", 3);
           o.PutInt("OrderPlayer", 0);
         }));
  EXPECT_EQ(MarkOf(host->imgResult), "second") << "third of three shows the second's picture";
  // The host was dealt 13 cards and played an ace and two twos, so 13 - 3 = 10 are shown.
  EXPECT_EQ(host->CARDLOSESHOW->ChildCount(), 10u) << "the host's cards not played are revealed";
  std::vector<int> revealed;
  for (SceneObject* c : host->CARDLOSESHOW->Children()) revealed.push_back(c->GetComponent<TLMNCard>()->id);
  EXPECT_THAT(revealed, UnorderedElementsAre(Id(3, 2), Id(4, 1), Id(4, 2), Id(9, 1), Id(9, 2), Id(11, 1), Id(13, 1),
                                             Id(13, 2), Id(10, 1), Id(12, 1)));
  EXPECT_TRUE(rt.log().Contains("HANG : 2"));
  Server("TLMNResultMoney", O([](auto& o) {
           o.PutLong("OrderPlayer0", -1000);
           o.PutLong("OrderPlayer1", 3000);
           o.PutLong("OrderPlayer2", -2000);
           // The decoder builds its keys from orders 0 to 3, so this entry is never read and must
           // not show up at any seat.
           o.PutLong("OrderPlayer-1", 500);
         }));
  // A gain is shown less 3 %: 3000 * 0.97 = 2910. Losses are shown in full.
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 2.910"));
  EXPECT_THAT(MoneyAlerts(host), ElementsAre("-1.000"));
  EXPECT_THAT(MoneyAlerts(tuan), ElementsAre("-2.000"));
  EXPECT_TRUE(MoneyAlerts(table->players[2].Get()).empty()) << "the empty seat shows nothing";
  // The coin labels count by the amounts shown: up for the gain, down for the losses.
  ASSERT_TRUE(AwaitWebArrived());
  // Taken once all earlier answers are in, so that the requests made after the hand can be told
  // from the old ones.
  const size_t records = RecordRequests();
  rt.RunFor(1, 0.05);
  // 2.910 above 50.000: the label counts by the reduced gain, not by the 3000 sent.
  EXPECT_EQ(Text(me->txtUserMoney), "52.910");
  EXPECT_EQ(Text(host->txtUserMoney), "119.000");
  EXPECT_EQ(Text(tuan->txtUserMoney), "6.000");

  // The restart 5 s after the end.
  rt.RunFor(3.8, 0.05);
  // About 1 + 3.8 = 4.8 s after the end the result still stands; the next 0.3 s pass the 5 s mark.
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(0.3, 0.05);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(MarkOf(me->imgResult), "");
  EXPECT_TRUE(HandIds().empty());
  // The child counts are read one frame after the table was cleared.
  rt.Step(1);
  EXPECT_EQ(table->onTableCardPosition->ChildCount(), 0u);
  EXPECT_EQ(host->CARDLOSESHOW->ChildCount(), 0u);
  EXPECT_FALSE(Shown(host->CardsLeft));
  // Three more requests, one for each user still seated.
  ASSERT_TRUE(rt.PumpUntil([&] { return RecordRequests() >= records + 3; })) << "coins refreshed after the hand";

  // A join, then the host leaves and the own seat becomes host.
  Server("PlayerJoinRoom", O([](auto& o) {
           o.PutText("IdUser", "u-4");
           o.PutInt("Order", 3);
         }));
  // Looked up only now, because Seat(3) was null until the join filled it.
  TLMNPlayer* hoa = Seat(3);
  ASSERT_NE(hoa, nullptr);
  EXPECT_TRUE(Shown(hoa->ui));
  EXPECT_EQ(SentCount("TLMNJoinRoom"), 1u);
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(hoa->txtUserName) == "Hoa"; }));
  Server("TLMNLeaveRoomIdle", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutText("IdUser", "u-host");
           // The new host's order, here the own one. Both the table's flag and the static one in
           // MainMenu have to follow, as must the host's buttons.
           o.PutInt("Host", 1);
         }));
  EXPECT_FALSE(Shown(host->ui));
  // Order 0 sits at local seat 3, so its marker is index 2.
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[2])) << "the host's seat is empty again";
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(MainMenu::IS_HOST);
  EXPECT_TRUE(Shown(me->imgHost));
  EXPECT_TRUE(Shown(table->btnStart));
  EXPECT_TRUE(Shown(table->btnSetting));

  // The own leave: sent at once while idle; the scene changes on the server's notice.
  Press(table->btnSetting);  // the settings dialog opens
  EXPECT_TRUE(table->PanelSetting->Object().ActiveInHierarchy());
  // Back leaves the room even with the settings dialog open.
  buttons->OnClickButtonBack();
  KeyValueObjectPtr leave = Sent("PlayerLeaveRoom");
  EXPECT_EQ(leave->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(leave->GetText("IdUser"), "u-1001");
  // Set by the press itself, before the server has answered.
  EXPECT_TRUE(table->isUserLeft);
  Server("TLMNLeaveRoomIdle", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutText("IdUser", "u-1001");
           o.PutInt("Host", 2);
         }));
  // Frames for the scene change that the server's notice starts.
  rt.Step(2);
  EXPECT_EQ(GameTLMN::Instance(), nullptr) << "the table is gone: the home screen is loaded";
}

}  // namespace
}  // namespace velmora
