// Whole Catte hands against the game-server peer on the virtual clock: the room snapshot,
// ready, start, the deal, four rounds of hits, the show round, the result with its money at
// +3 s and the reset at +5 s.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/widgets/sprite.h"
#include "session/chat_controller.h"
#include "session/out_game_play_manager.h"
#include "session/player_info_ingame.h"
#include "session/turn_ring.h"
#include "tables/catte/catte_test_support.h"

namespace velmora::testing {
namespace {

// Names a player by order at the table, the base of most server messages here. Order is not the
// screen seat: the own player sits at screen seat 0, so the two agree only when the own order is
// 0.
KeyValueObject Order(int order) {
  KeyValueObject o;
  o.PutInt("OrderPlayer", order);
  return o;
}
// One shape serves both CatteHitCard and CatteShowCard: who played, and the one card that was
// played.
KeyValueObject OrderAndCard(int order, int idCard) {
  KeyValueObject o = Order(order);
  o.PutInt("IdCard", idCard);
  return o;
}
// The order here is the round's leader. CattePlayerFirst carries it for round 1, CatteBeginRound
// for the later ones.
KeyValueObject OrderAndRound(int order, int round) {
  KeyValueObject o = Order(order);
  o.PutInt("CatteRound", round);
  return o;
}
// An accepted start. `ids` is the own hand and `orders` lists who plays, so the two arrays are not
// parallel and may differ in length. `firstGo` need not be in `orders`; some tests use that on
// purpose.
KeyValueObject Start(int firstGo, std::vector<int> ids, std::vector<int> orders) {
  KeyValueObject o;
  o.PutBool("Success", true);
  o.PutInt("CatteOrderFirstGo", firstGo);
  o.PutIntArray("IdCard", std::move(ids));
  o.PutIntArray("Order", std::move(orders));
  return o;
}

// The own six: (7,2) (14,1) (3,1) (13,3) (10,2) (2,4), as (number, suit).
const std::vector<int> kOwnHand = {CardId(7, 2), CardId(14, 1), CardId(3, 1),
                                   CardId(13, 3), CardId(10, 2), CardId(2, 4)};

// Shortcuts for playing a hand from both ends: Press and Tap act as the own player, Server
// delivers a message as the game server would, and Sent and NotSent look at what went out. Nothing
// answers a request by itself, so a test that presses a button must also deliver the reply.
class CatteGame : public CatteTableTest {
 protected:
  // Own order 1, the host at 0, "u-3" at 3; a hand started with the own six and dealt.
  void SeatAndDeal(int firstGo = 3) {
    // The own order is 1 and the table has five seats, so order 3 lands on screen seat 2 and order
    // 0 wraps round to screen seat 4.
    OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}));
    Press(table->btnReady);
    Sent("PlayerReady");
    KeyValueObject ready = Order(1);
    ready.PutBool("Success", true);
    ready.PutBool("PlayerState", true);
    Server("PlayerReady", ready);
    Server("StartGame", Start(firstGo, kOwnHand, {3, 0, 1}));
    Server("CatteDealCard", KeyValueObject());
    // Two seconds cover the whole deal: the flying cards are gone and the own six are shown and
    // sorted, so a test may tap them right after this.
    rt.RunFor(2);
  }

  // `order` plays `id` in rounds 1 to 4, after the server gave it the turn.
  void Hit(int order, int id, bool turn = true) {
    if (turn) Server("CatteNextPlayer", Order(order));
    // No button is involved: another seat's move reaches the table purely as server messages.
    Server("CatteHitCard", OrderAndCard(order, id));
  }
  // A full own turn with its reply. `id` must be in the own hand and nothing may be lifted
  // beforehand: a card already lifted would spoil the first press and, being lifted first, would
  // be sent in place of `id`.
  void OwnHit(int id) {
    Server("CatteNextPlayer", Order(1));
    Press(table->btnHitCard);  // nothing lifted: the alert, nothing sent
    Tap(id);
    Press(table->btnHitCard);
    // The press only asks; this reply is what puts the card on the table, so leaving it out would
    // keep the round open on the own turn.
    Server("CatteHitCard", OrderAndCard(1, id));
  }

  // The sprite name tells which side is up: "back" for a face-down card, otherwise the name FaceOf
  // gives.
  static std::string SpriteOf(CatteCard* card) { return card->View()->sprite_name(); }
  // Face sprites are numbered from 1 and card ids from 0, so id 0 reads "1".
  static std::string FaceOf(int id) { return std::to_string(id + 1); }
};

// One long hand seen by a guest, where later steps lean on what earlier ones left: a seat's
// cardHits grows by one card a round, so index 0 is its round 1 card, and four hits bring the own
// hand from six cards to the two the show round needs.
TEST_F(CatteGame, AWholeHandFromTheSnapshotToTheReset) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}));
  // Seats: own order 1 at screen seat 0; order 3 at seat 2; the host (order 0) at seat 4.
  EXPECT_EQ(table->objPlayers[0]->idUser, "u-1001");
  EXPECT_EQ(table->objPlayers[2]->idUser, "u-3");
  EXPECT_EQ(table->objPlayers[4]->idUser, "u-host");
  EXPECT_TRUE(table->objPlayers[1]->isEmpty);
  // The markers leave out the own screen seat, so the index is the screen seat less one. Index 1
  // is hidden because order 3 sits at screen seat 2, and index 3 because the host sits at screen
  // seat 4.
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));   // seat 1
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[1]));  // seat 2
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[2]));   // seat 3
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[3]));  // seat 4
  // Seat() looks a player up by order, while objPlayers is indexed by screen seat: Seat(0) is the
  // host, objPlayers[0] the own player.
  EXPECT_TRUE(Shown(Seat(0)->objHost));
  EXPECT_EQ(Text(table->txtRoomIndex), "Bàn 7");
  EXPECT_EQ(Text(table->txtRoomMoney), "2.000");
  EXPECT_EQ(Text(table->txtRoomTime), "15s");
  EXPECT_EQ(Text(Seat(3)->txtUserName), "Tuan");
  EXPECT_EQ(Text(me->txtUserMoney), "50.000");
  EXPECT_EQ(MainMenu::MAXPLAYER, 5);
  EXPECT_FALSE(Shown(table->btnStartGame));
  EXPECT_EQ(ReadyCaption(), "Sẵn Sàng");

  // Ready.
  Press(table->btnReady);
  // The press itself changes no ready state. It raises the overlay, and the server's message both
  // lowers it and applies the new state.
  EXPECT_TRUE(Loading());
  EXPECT_EQ(Sent("PlayerReady")->GetInt("OrderPlayer"), 1);
  KeyValueObject ready = Order(1);
  ready.PutBool("Success", true);
  ready.PutBool("PlayerState", true);
  Server("PlayerReady", ready);
  EXPECT_FALSE(Loading());
  // The caption names what the next press would do, so a ready player reads the words for taking
  // it back.
  EXPECT_EQ(ReadyCaption(), "Bỏ Sẵn Sàng");
  EXPECT_TRUE(Shown(me->objReady));

  // Start: six cards, hidden until the deal is done.
  Server("StartGame", Start(3, kOwnHand, {3, 0, 1}));
  // The state is held twice, in the table and as a static in MainMenu, and both must change
  // together.
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_EQ(MainMenu::GAMESTATE, GameState::Started);
  EXPECT_FALSE(Shown(table->btnReady));
  // An ASSERT, because the loop below would pass on an empty hand without checking a card.
  ASSERT_EQ(HandIds().size(), 6u);
  for (CatteCard* c : LiveCards(me->cardInHands)) EXPECT_FALSE(c->Object().ActiveSelf());

  // The deal: 18 cards from order 3 round the playing seats, then the own hand sorted.
  Server("CatteDealCard", KeyValueObject());
  EXPECT_TRUE(Shown(table->objDeck));
  EXPECT_FALSE(Shown(me->objReady)) << "every non-host seat is unready at the deal";
  rt.RunFor(0.5);
  // Counts the face-down cards on their way to a seat. They carry a negative id, which keeps them
  // apart from the real cards in the own hand; cards already being destroyed are still children
  // for a moment and are left out.
  auto flying = [](CattePlayer* seat) {
    size_t n = 0;
    for (SceneObject* child : seat->objCardInHands->Children()) {
      CatteCard* card = child->GetComponent<CatteCard>();
      if (!child->IsDestroying() && card != nullptr && card->id < 0) ++n;
    }
    return n;
  };
  // Half a second in, all 18 cards have left the deck and none has reached the end of its 1 s
  // life, so each of the three playing seats holds 6.
  EXPECT_EQ(flying(Seat(3)), 6u);
  EXPECT_EQ(flying(Seat(0)), 6u);
  EXPECT_EQ(flying(me), 6u);
  // Taken by screen seat, since no player sits at order 2 for Seat() to find.
  EXPECT_EQ(flying(table->objPlayers[1].Get()), 0u);
  rt.RunFor(1.5);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_EQ(flying(Seat(3)), 0u) << "a flying card lives 1 s";
  EXPECT_FALSE(Shown(table->objDeck));
  // Sorted by suit first and by number within a suit, with 14 as the high card: (3,1) before
  // (14,1), then suit 2 with 7 before 10, then (13,3) and (2,4).
  EXPECT_EQ(HandIds(), (std::vector<int>{CardId(3, 1), CardId(14, 1), CardId(7, 2), CardId(10, 2), CardId(13, 3),
                                         CardId(2, 4)}));
  std::vector<float> xs;
  for (CatteCard* c : LiveCards(me->cardInHands)) {
    EXPECT_TRUE(c->Object().ActiveSelf());
    EXPECT_EQ(SpriteOf(c), FaceOf(c->id));
    xs.push_back(c->Object().LocalPosition().x);
  }
  // Cards lie 100 apart and centred on 0. With six of them card i sits at (i - 2.5) * 100, so the
  // first is at -250 and the last at 250.
  EXPECT_EQ(xs, (std::vector<float>{-250, -150, -50, 50, 150, 250}));

  // Round 1: order 3 leads (9,2) face up; order 0's (5,1) stays face down; the own (10,2)
  // beats the (9,2).
  Server("CattePlayerFirst", OrderAndRound(3, 1));
  EXPECT_TRUE(Shown(table->ROUND));
  EXPECT_EQ(table->ROUND->GetComponent<Label>()->text(), "ROUND 1");
  EXPECT_TRUE(Seat(3)->turnRing->IsRunning());
  EXPECT_FALSE(Shown(table->btnHitCard));
  Server("CatteHitCard", OrderAndCard(3, CardId(9, 2)));
  // A hit ends the turn of the seat that played, before the server names the next player.
  EXPECT_FALSE(Seat(3)->turnRing->IsRunning());
  ASSERT_EQ(Seat(3)->cardHits.size(), 1u);
  EXPECT_EQ(SpriteOf(Seat(3)->cardHits[0].Get()), FaceOf(CardId(9, 2)));
  Hit(0, CardId(5, 1));
  // A card beats the strongest one only in the same suit with a higher number. (5,1) is not of the
  // suit of (9,2), so it is laid face down.
  EXPECT_EQ(SpriteOf(Seat(0)->cardHits[0].Get()), "back");
  Server("CatteNextPlayer", Order(1));
  EXPECT_TRUE(Shown(table->btnHitCard));
  Press(table->btnHitCard);
  EXPECT_EQ(AlertText(), "Vui lòng chọn bài để đánh!");
  EXPECT_TRUE(NotSent("CatteHitCard"));
  Tap(CardId(10, 2));
  // Taps are kept in order: after (10,2) and (7,2) the list holds both, tapping (7,2) again takes
  // it out, and a further tap puts it back behind (10,2). The hit then sends the front of the
  // list.
  Tap(CardId(7, 2));
  rt.RunFor(0.5);
  // A lifted card rests at y 40; the half second before this gives it time to get there.
  EXPECT_EQ(me->GetCardInHand(CardId(10, 2))->Object().LocalPosition().y, 40);
  Tap(CardId(7, 2));  // dropped again
  EXPECT_EQ(GameCatte::cardReadyHits, (std::vector<int>{CardId(10, 2)}));
  Tap(CardId(7, 2));
  Press(table->btnHitCard);
  KeyValueObjectPtr hit = Sent("CatteHitCard");
  EXPECT_EQ(hit->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(hit->GetInt("IdCard"), CardId(10, 2)) << "the card lifted first";
  Server("CatteHitCard", OrderAndCard(1, CardId(10, 2)));
  EXPECT_FALSE(Shown(table->btnHitCard));
  // The reply empties the whole list, including (7,2), which was lifted but not played. Were it
  // kept, the next press would send (7,2) instead of the card tapped for round 2.
  EXPECT_TRUE(GameCatte::cardReadyHits.empty());
  EXPECT_EQ(HandIds().size(), 5u);
  ASSERT_EQ(me->cardHits.size(), 1u);
  // The strongest card is held as the card object on the table, not just as a value, which is what
  // lets the next round's start put the winner's mark on it.
  EXPECT_EQ(table->cardStrongest.Get(), me->cardHits[0].Get());

  // Round 2, led by the own player: live, the round-1 winner marked.
  Server("CatteBeginRound", OrderAndRound(1, 2));
  EXPECT_TRUE(me->live);
  EXPECT_TRUE(me->cardHits[0]->objStrongest->ActiveSelf());
  // Beginning a round also gives its leader the turn, so no CatteNextPlayer is sent for the first
  // hit of a round.
  EXPECT_TRUE(Shown(table->btnHitCard));
  EXPECT_EQ(table->ROUND->GetComponent<Label>()->text(), "ROUND 2");
  Tap(CardId(3, 1));
  Press(table->btnHitCard);
  Server("CatteHitCard", OrderAndCard(1, CardId(3, 1)));
  Hit(3, CardId(8, 1));
  EXPECT_EQ(SpriteOf(Seat(3)->cardHits[1].Get()), FaceOf(CardId(8, 1))) << "(8,1) beats (3,1)";
  Hit(0, CardId(4, 3));
  EXPECT_EQ(SpriteOf(Seat(0)->cardHits[1].Get()), "back");

  // Round 3 led by order 3; round 4 too; the host, never live, is out in round 4.
  Server("CatteBeginRound", OrderAndRound(3, 3));
  EXPECT_TRUE(Seat(3)->live);
  // Index 1 is the round 2 card, (8,1). The mark goes to the winner of the round just ended, not
  // to a card of the round now starting.
  EXPECT_TRUE(Seat(3)->cardHits[1]->objStrongest->ActiveSelf());
  Server("CatteHitCard", OrderAndCard(3, CardId(12, 4)));
  Hit(0, CardId(5, 4));
  EXPECT_FALSE(MarkShown(Seat(0)->objChayBai)) << "nobody is out before round 4";
  OwnHit(CardId(14, 1));
  EXPECT_EQ(SpriteOf(me->cardHits.back().Get()), FaceOf(CardId(14, 1))) << "own cards show face up";
  // The own (14,1) has the higher number but another suit, so (12,4) stays the strongest although
  // the own card is face up.
  EXPECT_EQ(table->strongest, (CatteCardValue{12, 4}));
  Server("CatteBeginRound", OrderAndRound(3, 4));
  Server("CatteHitCard", OrderAndCard(3, CardId(11, 3)));
  Hit(0, CardId(6, 3));
  // Two things meet here: (6,3) does not beat (11,3), and the host has led no round. Without a
  // lead, failing in round 4 puts a player out at once, with no wait for the show round.
  EXPECT_TRUE(MarkShown(Seat(0)->objChayBai));
  OwnHit(CardId(13, 3));
  EXPECT_EQ(table->strongest, (CatteCardValue{13, 3}));
  // The own player led round 2 and is live, and (13,3) beats (11,3) as well.
  EXPECT_FALSE(MarkShown(me->objChayBai));

  // The show round, led by the own player: show (7,2), keep (2,4).
  Server("CatteBeginRound", OrderAndRound(1, 5));
  EXPECT_EQ(table->round, 5);
  EXPECT_TRUE(Shown(table->btnShowCard));
  EXPECT_FALSE(Shown(table->btnHitCard));
  Press(table->btnShowCard);
  EXPECT_TRUE(NotSent("CatteShowCard")) << "nothing lifted: the toast, nothing sent";
  Tap(CardId(7, 2));
  Press(table->btnShowCard);
  EXPECT_EQ(Sent("CatteShowCard")->GetInt("IdCard"), CardId(7, 2));
  Server("CatteShowCard", OrderAndCard(1, CardId(7, 2)));
  // The message names just the shown card, yet both leave the hand: the table takes the one
  // remaining card as the kept one.
  EXPECT_TRUE(HandIds().empty());
  ASSERT_EQ(me->cardCattes.size(), 2u);
  EXPECT_EQ(me->cardCattes[0]->id, CardId(2, 4)) << "the kept card first";
  EXPECT_EQ(me->cardCattes[1]->id, CardId(7, 2));
  Server("CatteNextPlayer", Order(3));
  Server("CatteShowCard", OrderAndCard(3, CardId(9, 4)));
  ASSERT_EQ(Seat(3)->cardCattes.size(), 2u);
  // The server has not yet said what order 3 kept, so a face-down card stands in for it until the
  // result brings the id.
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[0].Get()), "back");
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[1].Get()), FaceOf(CardId(9, 4)));

  // The result: the own player wins; losers are sent negative.
  KeyValueObject result;
  // Three parallel arrays, one entry per player: index 1 is order 1, who kept (2,4) and gains
  // 4000. The own id must match the card kept above.
  result.PutIntArray("Order", {0, 1, 3});
  result.PutIntArray("IdCard", {CardId(5, 2), CardId(2, 4), CardId(6, 1)});
  result.PutLongArray("Money", {-2000, 4000, -2000});
  result.PutInt("CatteOrderPlayerWin", 1);
  Server("CatteResult", result);
  // The alert comes with the message, but the flying amounts and the balances wait for the 3 s
  // mark.
  EXPECT_EQ(AlertText(), "Tiền Thắng 4.000");
  EXPECT_TRUE(me->cardCattes[0]->objStrongest->ActiveSelf());
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[0].Get()), FaceOf(CardId(6, 1))) << "the kept card laid open";
  EXPECT_FALSE(Seat(3)->cardCattes[0]->objStrongest->ActiveSelf());
  EXPECT_EQ(MarkOf(me->objResult), "win");
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "lose");
  EXPECT_TRUE(MarkShown(Seat(0)->objChayBai));
  // The checks bracket the 3 s mark: nothing at 2.5 s, the amounts at 3.1 s.
  rt.RunFor(2.5);
  EXPECT_TRUE(MoneyAlerts(me).empty());
  rt.RunFor(0.6);
  // A winner's amount gets "+ " with a space in front; a loser's is printed as it was sent, here
  // with its own minus.
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"+ 4.000"}));
  EXPECT_EQ(MoneyAlerts(Seat(0)), (std::vector<std::string>{"-2.000"}));
  EXPECT_EQ(MoneyAlerts(Seat(3)), (std::vector<std::string>{"-2.000"}));
  rt.RunFor(1);
  // By 4.1 s the balances have moved: 50.000 + 4.000 for the own player, and 2.000 less for each
  // of the others.
  EXPECT_EQ(Text(me->txtUserMoney), "54.000");
  EXPECT_EQ(Text(Seat(0)->txtUserMoney), "118.000");
  EXPECT_EQ(Text(Seat(3)->txtUserMoney), "6.000");
  EXPECT_EQ(table->gameState, GameState::Started) << "the reset waits 5 s";

  // The reset.
  rt.RunFor(1.2);
  // 5.3 s after the result, so past the reset. The hand's cards and marks are gone and the ready
  // states cleared, while the host mark stays.
  EXPECT_EQ(table->gameState, GameState::Ready);
  EXPECT_TRUE(table->cardOnTables.empty());
  EXPECT_EQ(table->round, 0);
  EXPECT_FALSE(MarkShown(me->objResult));
  EXPECT_FALSE(MarkShown(Seat(0)->objChayBai));
  EXPECT_FALSE(me->live);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(ReadyCaption(), "Sẵn Sàng");
  EXPECT_FALSE(Shown(table->btnHitCard));
  EXPECT_FALSE(Shown(table->btnShowCard));
  EXPECT_TRUE(Shown(Seat(0)->objHost));
  EXPECT_FALSE(Seat(3)->ready);
}

// The part shared by the messages that end a hand with a sum for each player. Order and Money are
// parallel. CatteResult also needs IdCard and the instant win its card lists, which the callers
// add.
KeyValueObject Ends(std::vector<int> orders, std::vector<int64_t> moneys, int winner) {
  KeyValueObject o;
  o.PutIntArray("Order", std::move(orders));
  o.PutLongArray("Money", std::move(moneys));
  o.PutInt("CatteOrderPlayerWin", winner);
  return o;
}

// The server may send a loss as a positive or a negative number. Here the losses are positive, so
// who lost has to come from the winner's order and not from the sign.
TEST_F(CatteGame, AKillAllWithLosersSentPositive) {
  SeatAndDeal();
  Server("CatteKillAll", Ends({0, 1, 3}, {3000, 3000, 6000}, 3));
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "win");
  EXPECT_TRUE(MarkShown(Seat(0)->objChayBai));
  EXPECT_TRUE(MarkShown(me->objChayBai));
  EXPECT_EQ(Text(hub->Rs_Title), "Thua !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thua 3.000");
  rt.RunFor(3.1);
  // A positive loss flies without a sign, unlike the "-2.000" of a loss sent negative.
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"3.000"}));
  EXPECT_EQ(MoneyAlerts(Seat(3)), (std::vector<std::string>{"+ 6.000"}));
  rt.RunFor(1);
  EXPECT_EQ(Text(me->txtUserMoney), "47.000") << "a loss moves the coins down, whatever its sign";
  EXPECT_EQ(Text(Seat(0)->txtUserMoney), "117.000");
  EXPECT_EQ(Text(Seat(3)->txtUserMoney), "14.000");
  rt.RunFor(1.1);
  EXPECT_EQ(table->gameState, GameState::Ready);
}

TEST_F(CatteGame, AnOwnLossSentNegativeReadsItsSizeAndFliesWithItsSign) {
  SeatAndDeal();
  // The same kind of loss as in the test above, now with a minus sign: the alert must not show a
  // double negative, and the balance must still go down, from 50.000 to 48.000.
  KeyValueObject result = Ends({0, 1, 3}, {-2000, -2000, 4000}, 3);
  result.PutIntArray("IdCard", {CardId(5, 2), CardId(2, 4), CardId(6, 1)});
  Server("CatteResult", result);
  EXPECT_EQ(AlertText(), "Tiền Thua 2.000") << "the word carries the sign, the amount its size";
  rt.RunFor(3.1);
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"-2.000"})) << "the flying amount as sent";
  rt.RunFor(1);
  EXPECT_EQ(Text(me->txtUserMoney), "48.000");
  rt.RunFor(1.2);
  ASSERT_EQ(table->gameState, GameState::Ready);

  // A second hand on the same table, to reach the other kind of ending. No ready press is needed,
  // since the table starts a hand whenever the server says so.
  Server("StartGame", Start(3, kOwnHand, {3, 0, 1}));
  Server("CatteDealCard", KeyValueObject());
  rt.RunFor(2);
  Server("CatteKillAll", Ends({0, 1, 3}, {-3000, -3000, 6000}, 3));
  EXPECT_EQ(Text(hub->Rs_Title), "Thua !!");
  // The same text as for a loss of 3000 sent positive: the popup drops the sign, while the flying
  // amount below keeps it.
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thua 3.000");
  rt.RunFor(3.1);
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"-3.000"}));
}

TEST_F(CatteGame, OnePlayerLeftWinsAlone) {
  SeatAndDeal();
  Server("CattePlayerFirst", OrderAndRound(3, 1));
  Server("CatteHitCard", OrderAndCard(3, CardId(9, 2)));
  // Gives the own player the turn, so that the hit button is up when the win arrives and has to be
  // taken down.
  Server("CatteNextPlayer", Order(1));
  KeyValueObject win;
  win.PutInt("CatteOrderPlayerWin", 1);
  win.PutLong("CatteMoneyAdd", 2000);
  Server("CattePlayerWin", win);
  // This ending sets End and clears the table at once, where CatteResult leaves the state at
  // Started until the reset. The reset to Ready still comes at 5 s.
  EXPECT_EQ(table->gameState, GameState::End);
  EXPECT_FALSE(Shown(table->objDeck));
  EXPECT_FALSE(Shown(table->btnHitCard));
  EXPECT_TRUE(table->cardOnTables.empty());
  EXPECT_EQ(MarkOf(me->objResult), "win");
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), "Tiền thắng 2.000");
  rt.RunFor(3.1);
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"+ 2.000"}));
  // The message names the winner and the gain alone, so no loser has an amount to show.
  EXPECT_TRUE(MoneyAlerts(Seat(3)).empty());
  rt.RunFor(2);
  EXPECT_EQ(table->gameState, GameState::Ready);
  EXPECT_TRUE(Shown(table->btnReady));
}

TEST_F(CatteGame, AnInstantWinLaysTheCardsOpenWithTheirMarks) {
  SeatAndDeal();
  KeyValueObject white = Ends({3, 1, 0}, {8000, -4000, -4000}, 3);
  // Parallel to Order, which is 3, 1, 0 here: the 7 belongs to order 3, the 0 to the own player,
  // who gets no mark, and the 16 to order 0.
  white.PutIntArray("CatteWinWhite", {7, 0, 16});
  const std::vector<int> fours = {CardId(9, 1), CardId(9, 2), CardId(9, 3), CardId(9, 4), CardId(4, 1), CardId(5, 1)};
  // The number in the key is the place in the Order array, not a player's order: IdCard0 holds the
  // cards of order 3, IdCard2 those of the host.
  white.PutIntArray("IdCard0", fours);
  white.PutIntArray("IdCard1", {CardId(14, 1), CardId(3, 1)});
  white.PutIntArray("IdCard2", {});
  Server("CattePlayerWinWhite", white);
  ASSERT_EQ(Seat(3)->cardHits.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(SpriteOf(Seat(3)->cardHits[i].Get()), FaceOf(fours[i]));
  EXPECT_EQ(me->cardHits.size(), 2u) << "the own cards move to the table";
  EXPECT_EQ(HandIds().size(), 6u) << "and stay in the hand";
  EXPECT_TRUE(Seat(0)->cardHits.empty());
  EXPECT_EQ(MarkOf(Seat(3)->imgWhite), "tuquy");
  EXPECT_EQ(MarkOf(Seat(0)->imgWhite), "thungphasanh");
  EXPECT_FALSE(MarkShown(me->imgWhite));
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "win");
  // Hiding switches the cards off but keeps them in the list; it is the reset below that empties
  // it.
  Seat(3)->HideAllCard();
  for (CatteCard* c : LiveCards(Seat(3)->cardHits)) EXPECT_FALSE(c->Object().ActiveSelf());
  rt.RunFor(3.1);
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"-4.000"}));
  rt.RunFor(2);
  EXPECT_EQ(table->gameState, GameState::Ready);
  EXPECT_FALSE(MarkShown(Seat(3)->imgWhite));
  EXPECT_TRUE(Seat(3)->cardHits.empty());
}

TEST_F(CatteGame, TheHostsTableRefusalsJoinSettingsKickAndLeave) {
  // The own player is the host at order 0, so order and screen seat agree throughout this test.
  KeyValueObject room = Room(0, 0, {{0, "u-1001", false}});
  room.PutBool("IsCreate", true);
  OpenTable(room);
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(MainMenu::IS_HOST);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_TRUE(Shown(table->btnSetting));
  EXPECT_FALSE(Shown(table->btnReady));
  for (const auto& lock : table->seatMarkers.objLockPlayers) EXPECT_FALSE(Shown(lock));

  // Refused starts.
  Press(table->btnStartGame);
  EXPECT_TRUE(Loading());
  // The start request has no fields: the hand, the players and who goes first all come back in the
  // server's answer.
  EXPECT_TRUE(Sent("StartGame")->Empty());
  KeyValueObject refused;
  refused.PutBool("Success", false);
  // The code picks the reason shown: 1 for a player who is not ready, 2 for too little money to
  // cover the stake.
  refused.PutInt("AlertContent", 1);
  Server("StartGame", refused);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(Text(hub->Title), "Start Game");
  EXPECT_EQ(Text(hub->Content), "Đối thủ chưa sẵn sàng. !!");
  refused.PutInt("AlertContent", 2);
  Server("StartGame", refused);
  EXPECT_EQ(Text(hub->Title), "Start Game !!");
  EXPECT_EQ(Text(hub->Content), "Ban Khong Du Tien Cuoc !!");
  EXPECT_NE(table->gameState, GameState::Started);

  // A join at order 2 (screen seat 2); a refused ready of another player still marks it.
  KeyValueObject join;
  join.PutInt("Order", 2);
  join.PutText("IdUser", "u-4");
  Server("PlayerJoinRoom", join);
  ASSERT_NE(Seat(2), nullptr);
  EXPECT_TRUE(Shown(Seat(2)->objUI));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[1]));
  // The join brings just an order and a user id, so the seat appears at once but the name comes
  // later from a lookup. Hence the wait on a condition instead of a fixed step.
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(Seat(2)->txtUserName) == "Hoa"; }, kWatchdog));
  KeyValueObject ready = Order(2);
  ready.PutBool("Success", false);
  ready.PutBool("PlayerState", true);
  Server("PlayerReady", ready);
  EXPECT_TRUE(Shown(Seat(2)->objReady));

  // Settings from the host: no message, locks and stake applied, everyone else unready.
  hub->Title->SetText("");
  KeyValueObject setting;
  setting.PutIntArray("IndexLock", {4});
  setting.PutInt("Time", 20);
  setting.PutLong("Money", 5000);
  Server("SettingRoom", setting);
  EXPECT_EQ(Text(hub->Title), "");
  // Locks are sent by order: order 4 is screen seat 4, so marker index 3. A locked seat shows its
  // lock in place of the empty marker.
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[3]));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[3]));
  EXPECT_EQ(Text(table->txtRoomMoney), "5.000");
  EXPECT_EQ(Text(table->txtRoomTime), "20s");
  EXPECT_FALSE(Shown(Seat(2)->objReady));
  EXPECT_EQ(table->countLock(), 1);

  // Any command turns the overlay off, also one the table does not know.
  hub->ENABLE_LOADING(true);
  Server("SomethingElse", KeyValueObject());
  EXPECT_FALSE(Loading());

  // The kick names the player whose info panel is open.
  Press(table->btnKick);
  EXPECT_TRUE(NotSent("PlayerLeaveRoom")) << "no seat pressed yet";
  // Stands in for a click on the seat, which opens the info panel and so sets the player the kick
  // will name.
  rt->SendMessage(&Seat(2)->Object(), "onPressPlayer");
  PlayerInfoIngame* info = OutGamePlayManager::instance->Info_Player.Get();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->Object().ActiveSelf());
  EXPECT_EQ(info->ShownId(), "u-4");
  ASSERT_TRUE(rt.PumpUntil([&] { return !Loading(); }, kWatchdog)) << "the panel's answer turns the overlay off";
  Press(table->btnKick);
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-4");

  // The server's leave empties the seat.
  Server("PlayerLeaveRoom", Order(2));
  EXPECT_EQ(Seat(2), nullptr);
  EXPECT_FALSE(Shown(table->objPlayers[2]->objUI));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[1]));
  Press(table->btnKick);
  // The 1 allows for the kick already sent above; this second press must add nothing.
  EXPECT_TRUE(NotSent("PlayerLeaveRoom", 1)) << "the player is gone";
}

TEST_F(CatteGame, AfterAHandTheHostActsOnSeatsAgainAndKicksOnlyBetweenHands) {
  KeyValueObject room = Room(0, 0, {{0, "u-1001", true}});
  room.PutBool("IsCreate", true);
  OpenTable(room);
  KeyValueObject join;
  join.PutInt("Order", 3);
  join.PutText("IdUser", "u-3");
  Server("PlayerJoinRoom", join);
  Server("StartGame", Start(0, kOwnHand, {0, 3}));
  // The button is hidden during a hand, so the check below calls Kick() directly: the controller
  // has to refuse on its own, not rely on the button being out of reach.
  EXPECT_FALSE(Shown(table->btnKick));
  PlayerInfoIngame* info = OutGamePlayManager::instance->Info_Player.Get();
  ASSERT_NE(info, nullptr);
  rt->SendMessage(&Seat(3)->Object(), "onPressPlayer");
  EXPECT_FALSE(info->Object().ActiveSelf()) << "no seat actions while a hand runs";
  // Set by hand, since the panel did not open. With a seated player named and the own player as
  // host, the running hand is the one reason left to refuse.
  table->controller->idPlayerInfo = "u-3";
  table->controller->Kick();
  EXPECT_TRUE(NotSent("PlayerLeaveRoom"));
  KeyValueObject win;
  win.PutInt("CatteOrderPlayerWin", 0);
  win.PutLong("CatteMoneyAdd", 1000);
  Server("CattePlayerWin", win);
  rt.RunFor(5.2);
  ASSERT_EQ(MainMenu::GAMESTATE, GameState::Ready);
  // Cleared so that the kick at the end can get its id solely from the seat press below, not from
  // the value set by hand.
  table->controller->idPlayerInfo.clear();
  rt->SendMessage(&Seat(3)->Object(), "onPressPlayer");
  EXPECT_TRUE(info->Object().ActiveSelf()) << "Ready, after a hand, is idle";
  EXPECT_EQ(info->ShownId(), "u-3");
  Press(table->btnKick);
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-3");
}

TEST_F(CatteGame, AGuestsRefusalSettingsMessageHostChangeAndRemoval) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}));
  EXPECT_FALSE(MainMenu::IS_HOST);
  KeyValueObject ready = Order(1);
  // A refusal for the own order brings a message and leaves the caption as it was, whereas a
  // refused ready of another player still follows its PlayerState.
  ready.PutBool("Success", false);
  Server("PlayerReady", ready);
  EXPECT_EQ(Text(hub->Title), " Sẵn Sàng !!!");
  EXPECT_EQ(Text(hub->Content), "Bạn không đủ tiền chơi bàn này");
  EXPECT_EQ(ReadyCaption(), "Sẵn Sàng");

  // Only which seats are locked changes: no message, the locks still applied.
  hub->Title->SetText("");
  KeyValueObject setting;
  // Starts from the values the room opened with, 15 s and 2.000 with no locks, so nothing differs
  // and no message is due.
  setting.PutIntArray("IndexLock", {});
  setting.PutInt("Time", 15);
  setting.PutLong("Money", 2000);
  Server("SettingRoom", setting);
  EXPECT_EQ(Text(hub->Title), "");
  setting.PutIntArray("IndexLock", {2});
  setting.PutInt("Time", 20);
  setting.PutLong("Money", 5000);
  Server("SettingRoom", setting);
  EXPECT_EQ(Text(hub->Title), "Setting !!");
  EXPECT_EQ(Text(hub->Content), "Chủ phòng thay đổi cai dat phong ! \n Thời gian : 20s! .Tiền cược : 5.000 !");
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[0])) << "order 2 sits at screen seat 1";
  hub->Title->SetText("");
  // The lock moves from order 2 to order 3 while the count stays at 1. The message depends on the
  // count, but the locks are still redrawn, so the one at screen seat 1 goes away.
  setting.PutIntArray("IndexLock", {3});
  Server("SettingRoom", setting);
  EXPECT_EQ(Text(hub->Title), "") << "the same number of locks, time and stake";
  EXPECT_FALSE(Shown(table->seatMarkers.objLockPlayers[0]));

  // The host leaves and hands the table to the own player.
  KeyValueObject leave = Order(0);
  // Host is the order of the new host. Being the own order, it swaps the guest's ready button for
  // the host's start button at once.
  leave.PutInt("Host", 1);
  Server("PlayerLeaveRoom", leave);
  EXPECT_TRUE(MainMenu::IS_HOST);
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(Shown(me->objHost));
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_FALSE(Shown(table->btnReady));

  // Removed: the home screen.
  Server("PlayerLeaveRoom", Order(1));
  // The scene change takes effect on a later frame, so the runtime is stepped before the scene is
  // read.
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

// The press during a hand; the next test has the press between hands. StartGame alone is enough
// here, as the question depends on the game state and not on dealt cards.
TEST_F(CatteGame, TheBackButtonLeavesAtOnceBetweenHandsAndAsksDuringOne) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}));
  SceneObject* back = rt->FindObject("GameCatte/BtnBack");
  ASSERT_NE(back, nullptr);
  Server("StartGame", Start(0, kOwnHand, {0, 1}));
  back->GetComponent<Button>()->Trigger();
  EXPECT_EQ(Text(hub->BTitle), "Thoát game");
  EXPECT_EQ(Text(hub->BContent), "Bạn có muốn thoát không?");
  EXPECT_TRUE(NotSent("PlayerLeaveRoom"));
  PressBigPopupOk();
  // The leave goes out once the popup is confirmed and carries the own user id. It is the same
  // message a kick sends, only with another player's id.
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-1001");
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

TEST_F(CatteGame, TheBackButtonBetweenHands) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}));
  rt->FindObject("GameCatte/BtnBack")->GetComponent<Button>()->Trigger();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-1001");
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

TEST_F(CatteGame, JoiningARunningHand) {
  // The last argument opens the room with a hand already running. The own player, at order 2,
  // watches and is greyed until the reset.
  OpenTable(Room(2, 0, {{0, "u-host", true}, {1, "u-3", true}, {2, "u-1001", false}}, true));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(table->btnStartGame));
  EXPECT_EQ(me->imgAvatar->color(), (Color{0.5f, 0.5f, 0.5f, 1})) << "not in the running hand";
  EXPECT_EQ(Seat(1)->imgAvatar->color(), Color::White());
  KeyValueObject result = Ends({0, 1}, {1000, -1000}, 0);
  result.PutIntArray("IdCard", {CardId(2, 1), CardId(2, 2)});
  Server("CatteResult", result);
  EXPECT_EQ(AlertText(), "Tiền Thua 0") << "the own order is not in the result";
  // The reset clears the watcher's state too: the notice goes, the avatar gets its colour back and
  // the ready button appears for the next hand.
  rt.RunFor(5.2);
  EXPECT_FALSE(Shown(table->objGamePlaying));
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(me->imgAvatar->color(), Color::White());
}

TEST_F(CatteGame, MessagesNamingMissingSeatsOrCards) {
  // The first player is not among the playing orders: the deal starts at the first.
  SeatAndDeal(4);
  EXPECT_EQ(table->orderFirstGo, 4);

  // No leader's card yet: the next card shows face up and leads.
  Server("CattePlayerFirst", OrderAndRound(3, 1));
  Hit(0, CardId(5, 1));
  EXPECT_EQ(SpriteOf(Seat(0)->cardHits[0].Get()), FaceOf(CardId(5, 1)));
  EXPECT_EQ(table->strongest, (CatteCardValue{5, 1}));

  // Order 3 leaves mid-hand: its hits still count for the round.
  Server("PlayerLeaveRoom", Order(3));
  Server("CatteBeginRound", OrderAndRound(3, 2));
  Server("CatteHitCard", OrderAndCard(3, CardId(12, 2)));
  EXPECT_EQ(table->strongest, (CatteCardValue{12, 2}));
  Hit(0, CardId(6, 2));
  EXPECT_EQ(SpriteOf(Seat(0)->cardHits[1].Get()), "back");

  // An own hit for a card not in the hand moves nothing.
  Server("CatteNextPlayer", Order(1));
  Server("CatteHitCard", OrderAndCard(1, CardId(9, 4)));
  EXPECT_EQ(HandIds().size(), 6u);
  EXPECT_TRUE(me->cardHits.empty());

  // A result naming the seat that left still ends the hand; the own player has no kept
  // card to lay open.
  me->live = true;
  KeyValueObject result = Ends({0, 1, 3}, {-1000, 2000, -1000}, 1);
  result.PutIntArray("IdCard", {CardId(2, 1), CardId(2, 2), CardId(2, 3)});
  Server("CatteResult", result);
  EXPECT_TRUE(me->cardCattes.empty());
  EXPECT_EQ(MarkOf(me->objResult), "win");
  rt.RunFor(5.2);
  EXPECT_EQ(table->gameState, GameState::Ready);
}

TEST_F(CatteGame, TheDealStartsAtTheFirstPlayerOrAtTheFirstSeat) {
  struct Case {
    int firstGo;
    int firstDealt;  // order
  };
  // When firstGo is not playing, as with 4 and -7, the deal starts at order 0. That is the lowest
  // playing order, not the head of the sent list, which begins with 3.
  for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{4, 0}, Case{-7, 0}}) {
    SCOPED_TRACE(c.firstGo);
    // The table is opened for the first case and reused for the rest, so each further case also
    // depends on the reset leaving no trace of the hand before.
    if (table == nullptr) {
      OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", true}, {3, "u-3", true}}));
    }
    Server("StartGame", Start(c.firstGo, kOwnHand, {3, 0, 1}));
    Server("CatteDealCard", KeyValueObject());
    // After a single step just one card has left the deck, so the seat that has it is where the
    // deal began.
    rt.Step(1);
    for (int order : {0, 1, 3}) {
      size_t n = 0;
      for (SceneObject* child : Seat(order)->objCardInHands->Children()) n += child->GetComponent<CatteCard>()->id < 0;
      EXPECT_EQ(n, order == c.firstDealt ? 1u : 0u) << order;
    }
    rt.RunFor(1.5);
    // Ends the hand so that the next case can start. The amounts do not matter; the 5.2 s that
    // follow carry the table past its reset.
    Server("CatteKillAll", Ends({0, 1, 3}, {1, 1, 1}, 0));
    rt.RunFor(5.2);
  }
}

// Nobody is out after round 4 here (every card beats the strongest); the show round's start
// alone marks out every playing seat that never led a round, the own one with its hand
// hidden. The round-5 leader becomes live first.
TEST_F(CatteGame, TheShowRoundAloneMarksOutWhoNeverLed) {
  struct Case {
    int leader;             // of round 5
    std::vector<int> outs;  // by order
  };
  // Order 3 leads rounds 1 to 4 and is live in every case. Of orders 0 and 1, whoever leads round
  // 5 is saved by that lead: leader 0 leaves {1} out, leader 1 leaves {0}, leader 3 leaves both.
  const Case cases[] = {{0, {1}}, {1, {0}}, {3, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "round 5 led by " << c.leader);
    if (table == nullptr) {
      SeatAndDeal();
    } else {
      Server("StartGame", Start(3, kOwnHand, {3, 0, 1}));
      Server("CatteDealCard", KeyValueObject());
      rt.RunFor(2);
    }
    Server("CattePlayerFirst", OrderAndRound(3, 1));
    Server("CatteBeginRound", OrderAndRound(3, 2));
    Server("CatteBeginRound", OrderAndRound(3, 3));
    Server("CatteBeginRound", OrderAndRound(3, 4));
    // Rising cards of one suit, 4, 9 and 13, so each player beats the one before and round 4 puts
    // nobody out.
    Server("CatteHitCard", OrderAndCard(3, CardId(4, 3)));
    Hit(0, CardId(9, 3));
    OwnHit(CardId(13, 3));
    // Must hold before round 5 begins, or a mark left by round 4 would pass for the work of the
    // show round.
    for (int order : {0, 1, 3}) ASSERT_FALSE(MarkShown(Seat(order)->objChayBai)) << order;
    Server("CatteBeginRound", OrderAndRound(c.leader, 5));
    for (int order : {0, 1, 3}) {
      const bool out = std::find(c.outs.begin(), c.outs.end(), order) != c.outs.end();
      EXPECT_EQ(MarkShown(Seat(order)->objChayBai), out) << order;
      EXPECT_EQ(Seat(order)->live, !out) << order;
    }
    const bool ownOut = std::find(c.outs.begin(), c.outs.end(), 1) != c.outs.end();
    // The own cards stay in the hand when the player is out; they are just switched off.
    for (CatteCard* card : LiveCards(me->cardInHands)) EXPECT_EQ(card->Object().ActiveSelf(), !ownOut);
    EXPECT_EQ(Shown(table->btnShowCard), c.leader == 1);
    Server("CatteKillAll", Ends({0, 1, 3}, {1, 1, 1}, 0));
    rt.RunFor(5.2);
    ASSERT_EQ(table->gameState, GameState::Ready);
  }
}

TEST_F(CatteGame, TheOwnShowWithNoCardToKeepAndAThinkTimeOfZero) {
  // The last argument is the think time: 0 seconds.
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", true}}, false, {}, 0));
  // A hand of one card. The show round needs two, one to show and one to keep, so the server's
  // show below finds nothing to keep and moves nothing, leaving the card in the hand.
  Server("StartGame", Start(1, {CardId(7, 2)}, {0, 1}));
  Server("CatteDealCard", KeyValueObject());
  rt.RunFor(1.5);
  Server("CatteBeginRound", OrderAndRound(1, 5));
  EXPECT_TRUE(MarkShown(me->imgTime));
  EXPECT_EQ(me->imgTime->fill_amount(), 0) << "no think time: the ring shows empty";
  EXPECT_FALSE(me->turnRing->IsRunning());
  Server("CatteShowCard", OrderAndCard(1, CardId(7, 2)));
  EXPECT_EQ(HandIds(), (std::vector<int>{CardId(7, 2)}));
  EXPECT_TRUE(me->cardCattes.empty());
}

TEST_F(CatteGame, SeatsShowTheSharedEmotionBubble) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}));
  std::vector<EmotionSeat*> seats = table->EmotionSeats();
  // All five seats are listed, empty ones included, with the own seat first.
  ASSERT_EQ(seats.size(), 5u);
  EXPECT_EQ(seats[0], me);
  ChatController* chat = ChatController::instance.Get();
  ASSERT_NE(chat, nullptr);
  chat->StartRoutine(me->EmotionShow("31"));
  rt.Step(1);
  ASSERT_EQ(me->EmotionPlace->ChildCount(), 1u);
  // The code "31" stands for a chat phrase, shown as text: the first entry of simpleChats.
  EXPECT_EQ(me->EmotionPlace->Child(0)->GetComponent<Label>()->text(), ChatController::simpleChats[0]);
  chat->StartRoutine(Seat(0)->EmotionShow("2"));
  rt.Step(1);
  EXPECT_EQ(Seat(0)->EmotionPlace->ChildCount(), 0u) << "one bubble on the whole table";
  // Outlasts the bubble. Its end must also set CanCreateEmotion again, or no seat could show
  // another one.
  rt.RunFor(4.2);
  EXPECT_EQ(me->EmotionPlace->ChildCount(), 0u);
  EXPECT_TRUE(chat->CanCreateEmotion);
}

}  // namespace
}  // namespace velmora::testing
