/*
 * Plays hands at a table by delivering server messages, moving time by hand, and comparing cards,
 * texts, buttons, badges, money and outgoing requests with worked values. The fixture opens a room
 * and sends the two deals that several tests share, and the free helpers build the messages that
 * recur. Steps inside a test build on one another: a message acts on the cards, stake, clocks and
 * money left by those before it, so reordering them changes the expected numbers. Messages name
 * server orders while checks name seats; with own order 1, order 0 sits at seat 4, order 1 at seat
 * 0 and order 2 at seat 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "legacy/xito/xito_test_support.h"
#include "session/flying_money.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "ui/utility.h"

namespace velmora {
namespace {

using testing::kWatchdog;
using testing::Seated;

// Expected amounts pass through the shared money formatter, so a check compares values and does
// not fix how an amount is written.
std::string F(int64_t money) { return Utility::ConvertMoneyFormat(money); }

// The order in `before` has just acted and gets the action label; the order in `target` has the
// turn now. With me = 1, Turn(5, 1, 2, 1) says that the own seat called and seat 1 is to act.
KeyValueObject Turn(int action, int me, int target, int before) {
  KeyValueObject m;
  m.PutInt("Action", action);
  m.PutInt("UserPosition", me);
  m.PutInt("TargetPosition", target);
  m.PutInt("BeforePosition", before);
  return m;
}

// One shape serves two messages: a dealt third or fourth card, and the opening of a player's fifth
// card.
KeyValueObject Deal(int me, int target, int card) {
  KeyValueObject m;
  m.PutInt("UserPosition", me);
  m.PutInt("TargetPosition", target);
  m.PutInt("CardId", card);
  return m;
}

// Holds the table setups and deals that several tests repeat, always with the own player at order
// 1. Cards are addressed by seat and by child index under the seat's holder, which follows the
// deal: child 0 is the hidden card, child 1 the first open one, child 4 the fifth card of a full
// hand.
class XiToGame : public testing::XiToTableTest {
 protected:
  // Own order 1; the host at order 0 (seat 4), Tuan at order 2 (seat 1).
  void OpenThreeSeats() {
    // The first two arguments are the own order and the host's order. Each player entry is order,
    // user id and ready mark, so the own player is the one who still has to press Ready.
    OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", true}}));
  }
  bool Visible(const Handle<SceneObject>& o) const { return Shown(o); }
  Sprite* CardSprite(int seat, size_t child) const { return Holder(seat)->Children()[child]->GetComponent<Sprite>(); }
  Card* CardAt(int seat, size_t child) const { return Holder(seat)->Children()[child]->GetComponent<Card>(); }

  // The own order 1 and Tuan dealt five each at once, order 1 the winner.
  void SpecialDeal() {
    KeyValueObject special;
    special.PutIntArray("PlayerList", {1, 2});
    special.PutIntArray("UserList", {1, 2});
    // The cards come in blocks of five in the order of PlayerList: the first five are for order 1,
    // the rest for order 2. Ids run four to a rank, 28 to 31 being the eights, so 24 29 34 39 40
    // is 7 8 9 10 J and 25 28 33 37 41 is the same straight. HiddenCardsList names the first card
    // of each block.
    special.PutIntArray("CardsList", {24, 29, 34, 39, 40, 25, 28, 33, 37, 41});
    special.PutIntArray("HiddenCardsList", {24, 25});
    // These are whole stacks after the hand, parallel to UserList, not amounts to add: order 1
    // ends on 60000 whatever it held before.
    special.PutLongArray("MoneyRemainingList", {60000, 70000});
    special.PutInt("UserPosition", 1);
    special.PutInt("Winner", 1);
    Server("XiToSpecialDeal", special);
  }

  void FirstDeal(int time = 10) {
    KeyValueObject deal;
    deal.PutInt("UserPosition", 1);
    deal.PutIntArray("Players", {0, 1, 2});
    deal.PutIntArray("NotReadyList", {});
    deal.PutInt("Card0", 44);
    deal.PutInt("Card1", 33);
    // This becomes the turn time for the betting clocks of the hand and replaces the room's.
    deal.PutInt("Time", time);
    Server("XiToFristDeal", deal);
  }
};

// Follows one hand through its messages in the order a server sends them, so each block relies on
// the table the previous one left. The own cards end as 44 33 28 29 45, which is Q 9 8 8 Q; Tuan's
// as 26 34 50 51 52, which is 7 9 K K A.
TEST_F(XiToGame, AWholeHandFromTheReadyMarkToTheResetAgainstTheServer) {
  OpenThreeSeats();
  EXPECT_TRUE(Visible(table->ReadyBtn));
  EXPECT_FALSE(Visible(table->StartGameBtn));
  EXPECT_EQ(Text(table->RoomNumberText), "Bàn 1");
  EXPECT_EQ(Text(table->TimeTurnText), "15s");
  EXPECT_EQ(Text(table->RoomTypeText), "Đại gia");
  EXPECT_EQ(Money(0), F(50000));
  EXPECT_EQ(Text(Seat(1)->txtUserName), "Tuan");
  EXPECT_TRUE(Seat(4)->objHost->ActiveSelf());

  // The room information names the same three players.
  KeyValueObject info;
  info.PutInt("UserPosition", 1);
  info.PutInt("HostPosition", 0);
  // Ready and UserIdList run parallel to UserList: entry 1 is order 1, "u-1001", not ready, which
  // is why the Ready button must still be offered afterwards.
  info.PutIntArray("UserList", {0, 1, 2});
  info.PutBoolArray("Ready", {true, false, true});
  info.PutIntArray("LockArray", {});
  info.PutTextArray("UserIdList", {"u-host", "u-1001", "u-3"});
  Server("XiToRoomInfo", info);
  EXPECT_TRUE(rt.log().Contains("User: 1--Host: 0"));
  EXPECT_TRUE(Visible(table->ReadyBtn));

  // Ready, through the logged path.
  Press(table->ReadyBtn);
  EXPECT_EQ(Sent("Ready")->GetInt("OrderPlayer"), 1);
  KeyValueObject ready;
  ready.PutInt("TargetPosition", 1);
  Server("XiToUserReady", ready);
  EXPECT_TRUE(Visible(table->UnReadyBtn));
  EXPECT_FALSE(Visible(table->ReadyBtn));
  EXPECT_TRUE(Seat(0)->objReady->ActiveSelf());

  // The first deal: two rounds of three cards 0.4 s apart, the ante off every stack.
  FirstDeal();
  // The first card falls at once and the sixth after 5 x 0.4 = 2.0 s. The check at 0.3 s therefore
  // sees one card, and the one at 2.5 s sees all six and the popup for the hidden card.
  rt.RunFor(0.3);
  EXPECT_EQ(CardCount(4) + CardCount(0) + CardCount(1), 1u) << "one card every 0.4 s";
  rt.RunFor(2.2);
  EXPECT_EQ(CardCount(4), 2u);
  EXPECT_EQ(CardCount(0), 2u);
  EXPECT_EQ(CardCount(1), 2u);
  // The stake is 1000, so the own 50000 becomes 49000, Tuan's 80000 becomes 79000, and three antes
  // make a pot of 3000.
  EXPECT_EQ(Money(0), F(49000));
  EXPECT_EQ(Money(1), F(79000));
  EXPECT_EQ(Text(table->TotalMoney), F(3000));
  EXPECT_EQ(Text(table->FollowMoney), "Theo: " + F(1000));
  EXPECT_FALSE(table->isResetted);
  ASSERT_TRUE(Visible(table->TwoFristCardsPopup));
  EXPECT_EQ(table->TwoFristCardsPopup->Children()[0]->GetComponent<Card>()->id, 44);

  // A tap chooses at once (no card named); the countdown still sends its own choice.
  table->TwoFristCardsPopup->Children()[0]->GetComponent<Button>()->Trigger();
  // An empty message is the tap's choice. The popup stays open after it, because the countdown
  // alone closes it and then sends a second message that does name a choice.
  EXPECT_TRUE(Sent("XiToSelectHiddenCard")->Keys().empty());
  EXPECT_TRUE(Visible(table->TwoFristCardsPopup));
  rt.RunFor(1.6);
  EXPECT_TRUE(Visible(table->TwoFristCardsPopup));
  rt.RunFor(2.6);
  EXPECT_FALSE(Visible(table->TwoFristCardsPopup));
  EXPECT_FALSE(Visible(table->BlackBackground));
  // Index 1 is the second message of this name; the first was the tap's. Its single key has to be
  // an Int on the wire, so the type is checked as well as the value.
  KeyValueObjectPtr timed = Sent("XiToSelectHiddenCard", 1);
  EXPECT_EQ(timed->Keys().size(), 1u);
  EXPECT_EQ(timed->TypeOf("HiddenCard"), ValueType::Int);
  EXPECT_EQ(timed->GetInt("HiddenCard"), 1);
  EXPECT_EQ(rt.log().Count("XiToSelectHiddenCard"), 0u) << "the choice goes without the log line";

  // Each player opens one card: the second of the seat.
  for (auto [target, card] : {std::pair{0, 36}, std::pair{1, 33}, std::pair{2, 34}}) {
    // The own player opens 33, which leaves 44 hidden at child 0. The badge is worked out from the
    // open cards alone, and a single 9 gives the lowest category.
    KeyValueObject open;
    open.PutInt("UserPosition", 1);
    open.PutInt("TargetPosition", target);
    open.PutInt("IdOpenCard", card);
    Server("XiToOpenFristCard", open);
  }
  EXPECT_EQ(CardAt(0, 1)->id, 33);
  EXPECT_EQ(CardAt(1, 1)->id, 34);
  EXPECT_EQ(MarkOf(table->Labels[0]), "bai_cao");

  // Betting opens on the own seat: raise, leave it, fold.
  KeyValueObject start;
  start.PutInt("UserPosition", 1);
  start.PutInt("StrongestUserPosition", 1);
  Server("XiToBatDauTo", start);
  EXPECT_TRUE(Visible(table->ToBtn));
  EXPECT_TRUE(Visible(table->NhuongToBtn));
  EXPECT_TRUE(Visible(table->UpBoBtn));
  EXPECT_FALSE(Visible(table->TheoBtn));

  // Every action code, each on the seat that acted.
  const char* labels[] = {"Tố", "Tố gấp đôi", "Tố 1/4", "Tố 1/2", "Tố tất cả", "Theo", "Chơi tới bến", ""};
  for (int action = 0; action <= 7; ++action) {
    // Even actions are made by the own seat and pass the turn to Tuan; odd ones are made by Tuan
    // and pass it back. So the label moves between seats 0 and 1, and the call button is visible
    // after each odd action. Code 7 has no label and must leave the text empty.
    const int before = action % 2 == 0 ? 1 : 2;
    const int target = action % 2 == 0 ? 2 : 1;
    Server("XiToNextTurn", Turn(action, 1, target, before));
    EXPECT_EQ(Action(before == 1 ? 0 : 1), labels[action]) << action;
    EXPECT_EQ(Visible(table->TheoBtn), target == 1) << "the turn offer follows the turn";
  }
  EXPECT_TRUE(Seat(1)->imgTime->Object().ActiveSelf() == false) << "the other clock left seat 1";
  // The loop ended on action 7 with the turn on the own seat, so seat 1's ring was off. This turn
  // gives it to Tuan, which starts the ring and takes the own betting buttons away.
  Server("XiToNextTurn", Turn(0, 1, 2, 1));
  EXPECT_TRUE(Seat(1)->imgTime->Object().ActiveSelf()) << "seat 1's ring drains";
  EXPECT_FALSE(Visible(table->ToBtn));

  // Money and chips.
  KeyValueObject money;
  money.PutInt("UserPosition", 1);
  money.PutInt("TargetPosition", 2);
  money.PutLong("UserRemainingMoney", 70000);
  // The chips come from this amount: 2000 to call at a stake of 1000 starts two, which with the
  // template makes three children.
  money.PutLong("FollowMoney", 2000);
  money.PutLong("TotalMoney", 9000);
  Server("XiToUpdateMoney", money);
  EXPECT_EQ(Money(1), F(70000));
  EXPECT_EQ(Text(table->FollowMoney), "Theo: " + F(2000));
  EXPECT_EQ(Text(table->TotalMoney), F(9000));
  rt.RunFor(0.4);
  EXPECT_EQ(table->ChipCollection->Children().size(), 3u) << "the template and two chips";

  Server("XiToFollowNextTurn", Turn(5, 1, 1, 2));
  EXPECT_FALSE(Visible(table->TheoBtn)) << "a call closes the round";

  // Third and fourth cards.
  for (auto [target, card] : {std::pair{0, 27}, std::pair{1, 28}, std::pair{2, 50}}) Server("XiToDealNormalCard", Deal(1, target, card));
  rt.RunFor(0.6);
  KeyValueObject pass;
  pass.PutInt("UserPosition", 1);
  // Here too the acting player is the one in BeforePosition: order 0 passed, so the label goes to
  // seat 4 and the own seat is offered the turn.
  pass.PutInt("TargetPosition", 1);
  pass.PutInt("BeforePosition", 0);
  Server("XiToNhuongTo", pass);
  EXPECT_EQ(Action(4), "Nhường tố");
  EXPECT_TRUE(Visible(table->NhuongToBtn));
  for (auto [target, card] : {std::pair{0, 37}, std::pair{1, 29}, std::pair{2, 51}}) Server("XiToDealNormalCard", Deal(1, target, card));
  rt.RunFor(0.6);
  EXPECT_EQ(CardCount(0), 4u);
  EXPECT_EQ(table->playerCardsList.size(), 3u);
  EXPECT_EQ(MarkOf(table->Labels[0]), "doi") << "9 8 8: a pair";

  // The host folds; the turn passes to the own seat with a call that cannot be pressed.
  KeyValueObject fold;
  fold.PutInt("UserPosition", 1);
  // In a fold TargetPosition is the player who folds and NextTurn the one to act, unlike the turn
  // messages, where the target is the one to act.
  fold.PutInt("TargetPosition", 0);
  fold.PutInt("NextTurn", 1);
  fold.PutBool("IsFinishGame", false);
  Server("XiToUpBo", fold);
  EXPECT_EQ(Action(4), "Úp bỏ");
  EXPECT_EQ(CardSprite(4, 1)->sprite_name(), "back");
  EXPECT_TRUE(Visible(table->TheoBtn));
  EXPECT_FALSE(table->TheoBtn->GetComponent<Button>()->clickable());
  EXPECT_TRUE(Visible(table->ToBtn));
  EXPECT_TRUE(Visible(table->UpBoBtn));
  Server("XiToFollowFinalTurn", Turn(5, 1, 2, 1));

  // The fifth card; the own one is tapped open.
  KeyValueObject fifth;
  fifth.PutInt("UserPosition", 1);
  fifth.PutIntArray("Players", {1, 2});
  // CardId is the own fifth card only. It is dealt showing its back while its Card already carries
  // id 45, so the tap can turn it over without asking for the id.
  fifth.PutInt("CardId", 45);
  fifth.PutBool("IsUserTo", true);
  fifth.PutInt("UserTo", 1);
  Server("XiToDealFinalCard", fifth);
  rt.RunFor(0.9);
  ExpectLaidOut(table->objPlayers[0]->cardHolder.Get());
  ASSERT_EQ(CardCount(0), 5u);
  EXPECT_EQ(CardAt(0, 4)->id, 45);
  EXPECT_EQ(CardSprite(0, 4)->sprite_name(), "back");
  EXPECT_TRUE(Visible(table->ToBtn));
  PointerEvent press;
  ASSERT_TRUE(Holder(0)->Children()[4]->GetComponent<FinalCardClick>()->OnPointerDown(press));
  EXPECT_TRUE(Sent("XiToOpenFinalCard")->Keys().empty());
  EXPECT_EQ(rt.log().Count("XiToOpenFinalCard"), 0u);
  Server("XiToOpenFinalCard", Deal(1, 2, 52));
  EXPECT_EQ(CardAt(1, 4)->id, 52);

  // The showdown: hidden and last cards face up, badges, the combination lit.
  KeyValueObject result;
  result.PutInt("UserPosition", 1);
  result.PutInt("StrongestUserPosition", 2);
  result.PutIntArray("Players", {1, 2});
  // Two pairs of parallel lists: HiddenCards and LastCards go with Players, while MoneyList goes
  // with UserList, which has its own order. Here Players is {1, 2} and UserList {2, 1}.
  result.PutIntArray("HiddenCards", {44, 26});
  result.PutIntArray("LastCards", {45, 52});
  result.PutLongArray("MoneyList", {4000, 4000});
  result.PutIntArray("UserList", {2, 1});
  std::vector<SeatMoney> told;
  // The listener writes to the local `told`, so it has to be removed before that vector goes out
  // of scope; otherwise a later result would write to a dead object.
  SetSeatMoneyListener([&told](const SeatMoney& money) { told.push_back(money); });
  Server("XiToFinalResult", result);
  EXPECT_EQ(CardAt(0, 0)->id, 44);
  EXPECT_EQ(MarkOf(table->Labels[0]), "hai_doi");
  EXPECT_EQ(MarkOf(table->Labels[1]), "doi");
  EXPECT_FLOAT_EQ(table->Labels[1]->Object().LocalScale().x, 0.7f) << "the own seat did not win";
  // Own hand Q 9 8 8 Q: both pairs bright, the nine dim.
  for (size_t c = 0; c < 5; ++c) {
    const bool paired = CardAt(0, c)->number != 9;
    EXPECT_EQ(CardSprite(0, c)->color().r, paired ? 1.f : 120.f / 255.f) << c;
  }
  // The results replace the category badges about two seconds after the showdown, so the checks
  // before this line read the badges and those after it the money and the win and lose marks.
  rt.RunFor(2.1);
  SetSeatMoneyListener({});
  // The result in words, for whoever follows the hand without seeing it.
  ASSERT_EQ(told.size(), 2u);
  for (const SeatMoney& money : told) {
    EXPECT_EQ(money.amount, 4000);
    EXPECT_EQ(money.gain, money.id == table->SeatView(1)->idUser) << money.id;
  }
  EXPECT_NE(told[0].id, told[1].id);
  const std::vector<std::string> notes = Notes();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "+ " + F(4000)), notes.end());
  EXPECT_NE(std::find(notes.begin(), notes.end(), "- " + F(4000)), notes.end());
  // The winner's 4000 is added to the stack: 70000 + 4000 = 74000. The loser's stack is not
  // reduced again and stays at 49000, as it was after the ante.
  EXPECT_EQ(Money(1), F(74000));
  EXPECT_EQ(Money(0), F(49000)) << "a loser's money stays";
  EXPECT_EQ(MarkOf(table->Results[1]), "win");
  EXPECT_EQ(MarkOf(table->Results[0]), "lose");
  EXPECT_FLOAT_EQ(table->Results[1]->Object().LocalScale().x, 1.2f);
  EXPECT_EQ(MarkOf(table->Labels[0]), "") << "the category badges go with the results";

  // The host leaves; the own seat hosts next.
  KeyValueObject leave;
  leave.PutInt("UserPosition", 1);
  leave.PutInt("TargetPosition", 0);
  leave.PutBool("IsFinished", false);
  leave.PutBool("IsHost", true);
  // NextHost is an order, not a seat: order 1 is the own player, who from here on gets the host's
  // mark and, after the reset, the start button in place of Ready.
  leave.PutInt("NextHost", 1);
  Server("XiToLeaveRoom", leave);
  EXPECT_FALSE(Seat(4)->Seated());
  EXPECT_EQ(CardCount(4), 0u);
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(Seat(0)->objHost->ActiveSelf());

  // The reset clears the table and offers the start to the new host.
  Server("XiToResetGame", KeyValueObject());
  // An object being destroyed can still be listed among its parent's children, so frames have to
  // pass before the holders are counted as empty.
  rt.Step(2);
  EXPECT_EQ(CardCount(0), 0u);
  EXPECT_EQ(CardCount(1), 0u);
  EXPECT_TRUE(table->playerCardsList.empty());
  EXPECT_TRUE(table->isResetted);
  EXPECT_FALSE(table->isPlaying);
  EXPECT_EQ(MarkOf(table->Results[1]), "");
  EXPECT_TRUE(Visible(table->StartGameBtn));
  EXPECT_FALSE(Visible(table->ReadyBtn));
  EXPECT_EQ(Action(0), "");

  // Settings changes float their news; the lock lands on its seat.
  KeyValueObject setting;
  setting.PutIntArray("IndexLock", {4});
  setting.PutInt("UserPosition", 1);
  setting.PutLong("Money", 2000);
  setting.PutInt("Time", 20);
  setting.PutText("Password", "");
  Server("SettingRoom", setting);
  const std::vector<std::string> news = Notes();
  EXPECT_NE(std::find(news.begin(), news.end(), "Số tiền cược đã được thay đổi: " + F(2000)), news.end());
  EXPECT_NE(std::find(news.begin(), news.end(), "Thời gian đã được thay đổi: 20s"), news.end());
  EXPECT_EQ(Text(table->TimeTurnText), "20s");
  EXPECT_EQ(table->roomMoney, 2000);
  // Locks are sent as orders: order 4 is seat (4 - 1 + 5) mod 5 = 3. The marks cover seats 1 to 4
  // only, so seat 3 is at index 2.
  EXPECT_TRUE(table->seatMarkers.objLockPlayers[2]->ActiveSelf()) << "order 4 is seat 3";

  // The ping: every 3 s from 1 s after the start, without the log line.
  ASSERT_TRUE(rt.PumpUntil([&] { return SentCount("XiToPing") >= 2; }, kWatchdog));
  EXPECT_EQ(rt.log().Count("XiToPing"), 0u);
  EXPECT_EQ(Sent("XiToPing")->Keys().size(), 0u);
}

// Runs two hands at one table. The third and fourth cards are left out, so the fifth card lies at
// child 2 behind the two first ones. The first hand opens it by a tap; in the second the player
// folds first, and the same tap must find nothing to press.
TEST_F(XiToGame, TheOwnerSeesTheOwnHiddenAndFifthCardsAndAFoldEndsTheTap) {
  OpenThreeSeats();
  // Gives the picture name a face-up card shows, or the id as text when the deck card has no
  // picture, so a failed comparison still tells which card was meant.
  auto face = [&](int id) {
    const Card* card = table->DeckCard(id);
    return card != nullptr && card->image ? card->image->name : std::to_string(id);
  };
  auto openFirst = [&](int target, int card) {
    KeyValueObject open;
    open.PutInt("UserPosition", 1);
    open.PutInt("TargetPosition", target);
    open.PutInt("IdOpenCard", card);
    Server("XiToOpenFristCard", open);
  };
  auto dealFifth = [&](int card) {
    KeyValueObject fifth;
    fifth.PutInt("UserPosition", 1);
    fifth.PutIntArray("Players", {1, 2});
    fifth.PutInt("CardId", card);
    fifth.PutBool("IsUserTo", false);
    fifth.PutInt("UserTo", 2);
    Server("XiToDealFinalCard", fifth);
    rt.RunFor(0.9);
  };

  // The first deal gives 44 and 33; the own player opens 33, so 44 is the hidden one.
  FirstDeal();
  // Seven seconds cover the 2 s of dealing and the whole countdown, so the hidden-card popup has
  // closed before a card is opened.
  rt.RunFor(7);
  ASSERT_FALSE(Visible(table->TwoFristCardsPopup));
  openFirst(1, 33);
  openFirst(2, 34);
  EXPECT_EQ(CardSprite(0, 1)->sprite_name(), face(33));
  EXPECT_EQ(CardSprite(0, 0)->sprite_name(), face(44)) << "the owner sees the own hidden card";
  EXPECT_EQ(CardAt(0, 0)->id, 44);
  EXPECT_EQ(CardSprite(1, 0)->sprite_name(), "back") << "another seat's hidden card stays the back";
  EXPECT_EQ(table->playerCardsList.size(), 1u) << "the own badge still counts only the open cards";

  // The own fifth card, tapped where it is drawn, opens for its owner.
  dealFifth(45);
  ASSERT_EQ(CardCount(0), 3u);
  EXPECT_EQ(CardSprite(0, 2)->sprite_name(), "back");
  ASSERT_TRUE(UiInput::Current().ClickObject(Holder(0)->Children()[2]));
  EXPECT_TRUE(Sent("XiToOpenFinalCard")->Keys().empty());
  EXPECT_EQ(CardSprite(0, 2)->sprite_name(), face(45)) << "the tap shows the card at once";
  Server("XiToOpenFinalCard", Deal(1, 1, 45));
  EXPECT_EQ(CardSprite(0, 2)->sprite_name(), face(45));
  rt.Step();
  EXPECT_FALSE(UiInput::Current().ClickObject(Holder(0)->Children()[2])) << "one opening a hand";

  // Next hand: the own player folds before tapping the fifth card, which then takes no tap.
  Server("XiToResetGame", KeyValueObject());
  rt.Step(2);
  FirstDeal();
  rt.RunFor(7);
  openFirst(1, 44);
  // The deal gave the same 44 and 33 as before, but now 44 is opened and takes child 1, so child 0
  // has to show 33. The hidden card is whichever of the two was not opened, not the first one
  // dealt.
  EXPECT_EQ(CardSprite(0, 0)->sprite_name(), face(33)) << "the other card is the hidden one now";
  dealFifth(46);
  KeyValueObject fold;
  fold.PutInt("UserPosition", 1);
  fold.PutInt("TargetPosition", 1);
  fold.PutInt("NextTurn", 2);
  fold.PutBool("IsFinishGame", false);
  Server("XiToUpBo", fold);
  EXPECT_EQ(CardSprite(0, 0)->sprite_name(), "back") << "a fold turns the own cards over";
  rt.Step();
  EXPECT_FALSE(UiInput::Current().ClickObject(Holder(0)->Children()[2]));
  // Index 1 would be a second request. The one from the first hand is index 0 and is expected to
  // be there.
  EXPECT_TRUE(NotSent("XiToOpenFinalCard", 1));
  EXPECT_EQ(CardSprite(0, 2)->sprite_name(), "back");
}

TEST_F(XiToGame, TheStartButtonSendsThreeRequestsAndTheMoneyCheckReadsTheCoins) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}}, false, {}, true));
  EXPECT_TRUE(Visible(table->StartGameBtn));
  EXPECT_TRUE(Visible(table->SettingBtn));
  EXPECT_FALSE(Visible(table->ReadyBtn));
  // 50.000 against a stake of 10.000: not enough for ten stakes.
  table->roomMoney = 10000;
  // Ten stakes of 10000 are 100000, so 99000 is refused and exactly 100000, set below, is enough.
  Seat(0)->plCoins = 99000;
  Press(table->StartGameBtn);
  EXPECT_EQ(AlertText(), "Bạn không đủ tiền chơi ván này!");
  Seat(0)->plCoins = 100000;
  table->isResetted = false;
  Press(table->StartGameBtn);
  rt.Step();
  EXPECT_EQ(SentCount("XiToStartGame"), 0u) << "the buttons wait for the reset";
  table->isResetted = true;
  // The host counts as ready, so nobody else being ready still starts.
  Seat(0)->ready = false;
  Press(table->StartGameBtn);
  EXPECT_EQ(AlertText(), "Đối thủ chưa sẵn sàng!");
  Sent("XiToCheckReady");
  // The whole list of requests is compared, so the peer must have received everything first. The
  // exact list also shows that the press made while the table was not reset sent nothing later.
  CatchUpWithPeer();
  std::vector<std::string> order;
  for (const PeerMessage& m : peer.Messages()) {
    if (m.Command() == "XiToStartGame" || m.Command() == "XiToCheckReady") {
      order.push_back(m.Command());
      EXPECT_TRUE(m.Params()->Keys().empty());
    }
  }
  // All three requests come from the single accepted press, and their order is part of the check.
  EXPECT_EQ(order, (std::vector<std::string>{"XiToStartGame", "XiToStartGame", "XiToCheckReady"}));
  EXPECT_EQ(rt.log().Count("XiToStartGame"), 1u) << "one of the two starts is logged";
  EXPECT_EQ(rt.log().Count("XiToCheckReady"), 1u);
}

// Works with the limits of a signed 64-bit amount and a 32-bit time. The stake set by one step is
// the one the next step uses, so the small, the large and the largest stake have to come in this
// order.
TEST_F(XiToGame, AmountsAtTheEdgesOfTheirTypeNeitherTrapNorWrap) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  OpenThreeSeats();
  auto setting = [](int64_t money) {
    KeyValueObject m;
    m.PutIntArray("IndexLock", {});
    m.PutInt("UserPosition", 1);
    m.PutLong("Money", money);
    m.PutInt("Time", 15);
    m.PutText("Password", "");
    return m;
  };
  // A negative stake is refused where it enters; the table keeps its stake.
  const int64_t stake = table->roomMoney;
  const size_t ignored = rt.log().Count("message ignored");
  Server("SettingRoom", setting(-1));
  EXPECT_EQ(rt.log().Count("message ignored"), ignored + 1);
  EXPECT_EQ(table->roomMoney, stake);

  // The most negative amounts: the chips are counted by a division that cannot trap.
  KeyValueObject money;
  money.PutInt("UserPosition", 1);
  money.PutInt("TargetPosition", 2);
  money.PutLong("UserRemainingMoney", kMin);
  money.PutLong("FollowMoney", kMin);
  money.PutLong("TotalMoney", kMax);
  Server("XiToUpdateMoney", money);
  EXPECT_EQ(Money(1), F(kMin));
  EXPECT_EQ(Text(table->FollowMoney), "Theo: " + F(kMin));

  // Ten stakes beyond the type are more than any coins.
  Server("SettingRoom", setting(kMax / 10 + 1));
  Press(table->ReadyBtn);
  EXPECT_EQ(AlertText(), "Bạn không đủ tiền chơi ván này!");

  // The pot and the seats' money stop at the type's limits; a think time beyond the
  // clock's steps is no fault.
  Server("SettingRoom", setting(kMax));
  // At twenty clock steps a second, a time of 2147483647 s is about 43 billion steps, more than a
  // 32-bit count can hold.
  FirstDeal(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Text(table->TotalMoney), F(kMax));
  rt.RunFor(3);
  // Seat 1 already holds the lowest value, so taking the ante leaves it there. For the own seat
  // 50000 - kMax is still in range and is shown exactly.
  EXPECT_EQ(Money(1), F(kMin));
  EXPECT_EQ(Money(0), F(50000 - kMax));
}

TEST_F(XiToGame, AFoldThatEndsTheHandShowsTheResultsAfterThreeSeconds) {
  OpenThreeSeats();
  FirstDeal();
  rt.RunFor(7);
  KeyValueObject fold;
  fold.PutInt("UserPosition", 1);
  fold.PutInt("TargetPosition", 2);
  fold.PutInt("NextTurn", 1);
  fold.PutBool("IsFinishGame", true);
  // The list holds order 3, which nobody occupies, to show that its entry is passed over without
  // shifting the others. The own seat gets 2000 on top of the 49000 left by the ante, which gives
  // 51000.
  fold.PutIntArray("UserList", {1, 2, 3});
  fold.PutLongArray("UserMoneyList", {2000, 1000, 1000});
  Server("XiToUpBo", fold);
  EXPECT_EQ(Action(1), "Úp bỏ");
  rt.RunFor(2.5);
  EXPECT_EQ(MarkOf(table->Results[0]), "");
  rt.RunFor(0.6);
  EXPECT_EQ(MarkOf(table->Results[0]), "win");
  EXPECT_FLOAT_EQ(table->Results[0]->Object().LocalScale().x, 1.5f);
  EXPECT_EQ(Money(0), F(51000));
  EXPECT_EQ(MarkOf(table->Results[1]), "lose");
  EXPECT_EQ(MarkOf(table->Results[2]), "") << "order 3 holds no seat: skipped";
}

TEST_F(XiToGame, TheSpecialDealHandsOutEveryCardThenTheRemainingMoney) {
  OpenThreeSeats();
  SpecialDeal();
  // Cards fall at 0, 0.2 and 0.4 s, so three are down by 0.5 s. The tenth falls at 1.8 s, before
  // the next check at 2.1 s.
  rt.RunFor(0.5);
  EXPECT_EQ(CardCount(0), 3u) << "the own five first, 0.2 s apart";
  EXPECT_EQ(CardCount(1), 0u);
  rt.RunFor(1.6);
  EXPECT_EQ(CardCount(0), 5u);
  EXPECT_EQ(CardCount(1), 5u);
  EXPECT_EQ(MarkOf(table->Labels[0]), "sanh");
  rt.RunFor(3.1);
  EXPECT_EQ(MarkOf(table->Labels[0]), "");
  // The remaining money replaces the stack, so no ante or gain has to be added up here.
  EXPECT_EQ(Money(0), F(60000));
  EXPECT_EQ(Money(1), F(70000));
  EXPECT_EQ(MarkOf(table->Results[0]), "win");
  EXPECT_EQ(MarkOf(table->Results[1]), "lose");
}

TEST_F(XiToGame, AFifthCardOfMinusOneCannotBeTappedAndAJoinerIntoARunningHandWaits) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", false}}, true));
  EXPECT_TRUE(Visible(table->objGamePlaying));
  EXPECT_FALSE(Visible(table->ReadyBtn));
  EXPECT_FALSE(Visible(table->StartGameBtn));
  EXPECT_EQ(Seat(1)->imgAvatar->color().r, 0.5f);
  EXPECT_EQ(Seat(4)->imgAvatar->color().r, 1.f);
  KeyValueObject playing;
  playing.PutInt("UserPosition", 1);
  playing.PutIntArray("NotReadyList", {1});
  Server("XiToGameIsPlaying", playing);
  EXPECT_EQ(Text(table->GamePlayingText), "Bàn đang chơi, vui lòng chờ...");
  EXPECT_EQ(Seat(0)->infoPanel->Children()[1]->GetComponent<Sprite>()->color().r, 0.5f);

  KeyValueObject fifth;
  fifth.PutInt("UserPosition", 1);
  fifth.PutIntArray("Players", {1});
  // With -1 there is no card to show: the object is dealt but keeps id 0, gets no touch area, and
  // its click handler refuses a direct press as well.
  fifth.PutInt("CardId", -1);
  fifth.PutBool("IsUserTo", false);
  fifth.PutInt("UserTo", 2);
  Server("XiToDealFinalCard", fifth);
  rt.RunFor(0.5);
  ASSERT_EQ(CardCount(0), 1u);
  EXPECT_EQ(CardAt(0, 0)->id, 0);
  EXPECT_EQ(Holder(0)->Children()[0]->GetComponent<TouchArea>(), nullptr);
  PointerEvent press;
  EXPECT_FALSE(Holder(0)->Children()[0]->GetComponent<FinalCardClick>()->OnPointerDown(press));
  EXPECT_FALSE(Visible(table->ToBtn));
}

// One chip for every stake in the amount to call, at most four; after the chips have
// landed, a pot of more than six children (the template and more than five chips) becomes
// one bundle and keeps only the template.
TEST_F(XiToGame, AMoneyUpdateStartsUpToFourChipsAndMoreThanFiveMakeABundle) {
  OpenThreeSeats();
  SceneObject* pot = table->ChipCollection.Get();
  SceneObject* bundles = table->BundleCollection.Get();
  // Counts only children that are staying, since chips merged into a bundle may remain in the list
  // while they are being destroyed.
  auto live = [](SceneObject* o) {
    size_t n = 0;
    for (SceneObject* c : o->Children()) n += !c->IsDestroying();
    return n;
  };
  struct Case {
    const char* name;
    int64_t stake, follow;
    size_t chips;                // started by the update
    size_t pot, bundles;         // children 0.3 s later, templates included
  };
  // The rows are one running story. The pot starts at 1, the template: + 3 = 4, + 2 = 6, + 1 = 7,
  // which is over six and collapses to 1 with one more bundle. Then min(7, 4) gives 5, 999 / 1000
  // gives no chip, and 4999 / 1000 = 4 makes 9, which collapses again. A stake of 0 starts none.
  const Case cases[] = {
      {"3 stakes", 1000, 3000, 3, 4, 1},
      {"2 more: exactly 6 children stay", 1000, 2000, 2, 6, 1},
      {"a seventh child: one bundle", 1000, 1000, 1, 1, 2},
      {"7 stakes make 4", 1000, 7000, 4, 5, 2},
      {"less than one stake", 1000, 999, 0, 5, 2},
      {"4 stakes and a part", 1000, 4999, 4, 1, 3},
      {"a stake of 0", 0, 5000, 0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (table->roomMoney != c.stake) {
      KeyValueObject setting;
      setting.PutIntArray("IndexLock", {});
      setting.PutInt("UserPosition", 1);
      setting.PutLong("Money", c.stake);
      setting.PutInt("Time", 15);
      setting.PutText("Password", "");
      Server("SettingRoom", setting);
    }
    const size_t before = live(pot);
    KeyValueObject money;
    money.PutInt("UserPosition", 1);
    money.PutInt("TargetPosition", 2);
    money.PutLong("UserRemainingMoney", 70000);
    money.PutLong("FollowMoney", c.follow);
    // The total is kept far from the amount to call, so a count taken from it would show: in the
    // 999 row it is 10990, which would start four chips instead of none.
    money.PutLong("TotalMoney", 10 * c.follow + 1000);
    Server("XiToUpdateMoney", money);
    // Read straight after the update, while the new chips are still on their way and before a full
    // pot can be merged.
    EXPECT_EQ(live(pot), before + c.chips);
    rt.RunFor(0.35);
    EXPECT_EQ(live(pot), c.pot);
    EXPECT_EQ(live(bundles), c.bundles);
  }
}

// The own clock loses 1 / (20 x the turn time) every 0.05 s, the first step at once, and
// stays empty; the turn time is the room's until the first deal gives its own.
TEST_F(XiToGame, TheOwnClockDrainsInTwentyStepsASecondAndAResetRefillsIt) {
  OpenThreeSeats();
  Sprite* clock = table->TimeOfTurnObject.Get();
  struct Case {
    const char* name;
    int dealTime;  // 0: no deal
    int seconds;
  };
  const Case cases[] = {{"the room's 15 s", 0, 15}, {"the first deal's 10 s", 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The deal is not waited for: its time has to apply to a clock that starts right after the
    // message.
    if (c.dealTime > 0) FirstDeal(c.dealTime);
    KeyValueObject start;
    start.PutInt("UserPosition", 1);
    start.PutInt("StrongestUserPosition", 1);
    Server("XiToBatDauTo", start);
    ASSERT_TRUE(clock->Object().ActiveSelf());
    const int steps = 20 * c.seconds;
    int frames = 0;
    for (int at : {0, 9, steps - 2, steps - 1, steps + 40}) {
      rt.Step(at - frames, 0.05);
      frames = at;
      // One step is taken at the start, hence at + 1. For 15 s there are 300 steps: after 0 frames
      // 299/300 is left, after 9 frames 290/300, after 298 frames 1/300 and after 299 frames
      // nothing. At 340 frames the formula would go below zero, so it is held at 0.
      const float expected = std::max(0.f, 1.f - static_cast<float>(at + 1) / static_cast<float>(steps));
      EXPECT_NEAR(clock->fill_amount(), expected, 1e-4) << "after " << at << " frames of 0.05 s";
    }
    Server("XiToNextTurn", Turn(5, 1, 2, 1));
    rt.Step(5, 0.05);
    EXPECT_FLOAT_EQ(clock->fill_amount(), 1) << "another seat's turn refills the own clock";
  }
}

// The category and win/lose badges take their picture's size; their scale is the own one
// (1 and 1.5) on every seat when the own seat wins, the other one (0.7 and 1.2) otherwise.
TEST_F(XiToGame, TheShowdownBadgesTakeTheirPicturesSizeAndTheWinnersScale) {
  const char* names[] = {"bai_cao", "doi", "hai_doi", "bo_ba_la", "sanh", "dong_chat",
                         "cu_lu",   "tu_quy", "thung_pha_sanh", "win", "lose"};
  std::map<std::string, std::pair<int, int>> sizes;
  for (int i = 0; i < 11; ++i) {
    // Every picture gets its own size, for example 140 x 48 for "sanh" and 190 x 58 for "win", so
    // a badge that kept an earlier picture's size is noticed. They are registered before the table
    // opens, which has to find them when it loads.
    sizes[names[i]] = {100 + 10 * i, 40 + 2 * i};
    rt->Assets().AddSprite(SpriteAsset{std::string("XiTo/") + names[i], "XiTo", names[i], 100 + 10 * i, 40 + 2 * i});
  }
  OpenThreeSeats();
  SpecialDeal();
  rt.RunFor(5.5);
  auto expectBadge = [&](const Handle<Sprite>& badge, float scale) {
    // An ASSERT inside a lambda leaves only the lambda. A missing badge is reported and the test
    // goes on to the next one.
    ASSERT_TRUE(badge && badge->Object().ActiveSelf());
    ASSERT_TRUE(sizes.count(badge->sprite_name())) << badge->sprite_name();
    const auto [w, h] = sizes.at(badge->sprite_name());
    EXPECT_EQ(badge->width(), w) << badge->sprite_name();
    EXPECT_EQ(badge->height(), h) << badge->sprite_name();
    EXPECT_FLOAT_EQ(badge->Object().LocalScale().x, scale);
    EXPECT_FLOAT_EQ(badge->Object().LocalScale().y, scale);
  };
  struct Case {
    const char* name;
    int strongest;
    float label, result;
    int winSeat, loseSeat;
  };
  const Case cases[] = {{"the own seat wins", 1, 1.f, 1.5f, 0, 1}, {"Tuan wins", 2, 0.7f, 1.2f, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueObject result;
    result.PutInt("UserPosition", 1);
    result.PutInt("StrongestUserPosition", c.strongest);
    result.PutIntArray("Players", {1, 2});
    // The hidden and last cards repeat the ones the special deal gave, so both hands stay the
    // straight from 7 to J and only the winner changes between the two cases.
    result.PutIntArray("HiddenCards", {24, 25});
    result.PutIntArray("LastCards", {40, 41});
    result.PutLongArray("MoneyList", {4000, 4000});
    result.PutIntArray("UserList", {1, 2});
    Server("XiToFinalResult", result);
    for (int seat : {0, 1}) expectBadge(table->Labels[seat], c.label);
    rt.RunFor(2.1);
    for (int seat : {0, 1}) expectBadge(table->Results[seat], c.result);
    EXPECT_EQ(MarkOf(table->Results[c.winSeat]), "win");
    EXPECT_EQ(MarkOf(table->Results[c.loseSeat]), "lose");
  }
}

}  // namespace
}  // namespace velmora
