// Whole Catte hands against the game-server peer on the virtual clock: the room snapshot,
// ready, start, the deal, four rounds of hits, the show round, the result with its money at
// +3 s and the reset at +5 s.

#include <gtest/gtest.h>

#include "platform/widgets/sprite.h"
#include "session/turn_ring.h"
#include "tables/catte/catte_test_support.h"

namespace velmora::testing {
namespace {

KeyValueObject Order(int order) {
  KeyValueObject o;
  o.PutInt("OrderPlayer", order);
  return o;
}
KeyValueObject OrderAndCard(int order, int idCard) {
  KeyValueObject o = Order(order);
  o.PutInt("IdCard", idCard);
  return o;
}
KeyValueObject OrderAndRound(int order, int round) {
  KeyValueObject o = Order(order);
  o.PutInt("CatteRound", round);
  return o;
}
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

class CatteGame : public CatteTableTest {
 protected:
  // Own order 1, the host at 0, "u-3" at 3; a hand started with the own six and dealt.
  void SeatAndDeal(int firstGo = 3) {
    OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}));
    Press(table->btnReady);
    Sent("PlayerReady");
    KeyValueObject ready = Order(1);
    ready.PutBool("Success", true);
    ready.PutBool("PlayerState", true);
    Server("PlayerReady", ready);
    Server("StartGame", Start(firstGo, kOwnHand, {3, 0, 1}));
    Server("CatteDealCard", KeyValueObject());
    rt.RunFor(2);
  }

  // `order` plays `id` in rounds 1 to 4, after the server gave it the turn.
  void Hit(int order, int id, bool turn = true) {
    if (turn) Server("CatteNextPlayer", Order(order));
    Server("CatteHitCard", OrderAndCard(order, id));
  }
  void OwnHit(int id) {
    Server("CatteNextPlayer", Order(1));
    Press(table->btnHitCard);  // nothing lifted: the alert, nothing sent
    Tap(id);
    Press(table->btnHitCard);
    Server("CatteHitCard", OrderAndCard(1, id));
  }

  static std::string SpriteOf(CatteCard* card) { return card->View()->sprite_name(); }
  static std::string FaceOf(int id) { return std::to_string(id + 1); }
};

TEST_F(CatteGame, AWholeHandFromTheSnapshotToTheReset) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}));
  // Seats: own order 1 at screen seat 0; order 3 at seat 2; the host (order 0) at seat 4.
  EXPECT_EQ(table->objPlayers[0]->idUser, "u-1001");
  EXPECT_EQ(table->objPlayers[2]->idUser, "u-3");
  EXPECT_EQ(table->objPlayers[4]->idUser, "u-host");
  EXPECT_TRUE(table->objPlayers[1]->isEmpty);
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));   // seat 1
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[1]));  // seat 2
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[2]));   // seat 3
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[3]));  // seat 4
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
  EXPECT_TRUE(Loading());
  EXPECT_EQ(Sent("PlayerReady")->GetInt("OrderPlayer"), 1);
  KeyValueObject ready = Order(1);
  ready.PutBool("Success", true);
  ready.PutBool("PlayerState", true);
  Server("PlayerReady", ready);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(ReadyCaption(), "Bỏ Sẵn Sàng");
  EXPECT_TRUE(Shown(me->objReady));

  // Start: six cards, hidden until the deal is done.
  Server("StartGame", Start(3, kOwnHand, {3, 0, 1}));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_EQ(MainMenu::GAMESTATE, GameState::Started);
  EXPECT_FALSE(Shown(table->btnReady));
  ASSERT_EQ(HandIds().size(), 6u);
  for (CatteCard* c : LiveCards(me->cardInHands)) EXPECT_FALSE(c->Object().ActiveSelf());

  // The deal: 18 cards from order 3 round the playing seats, then the own hand sorted.
  Server("CatteDealCard", KeyValueObject());
  EXPECT_TRUE(Shown(table->objDeck));
  EXPECT_FALSE(Shown(me->objReady)) << "every non-host seat is unready at the deal";
  rt.RunFor(0.5);
  auto flying = [](CattePlayer* seat) {
    size_t n = 0;
    for (SceneObject* child : seat->objCardInHands->Children()) {
      CatteCard* card = child->GetComponent<CatteCard>();
      if (!child->IsDestroying() && card != nullptr && card->id < 0) ++n;
    }
    return n;
  };
  EXPECT_EQ(flying(Seat(3)), 6u);
  EXPECT_EQ(flying(Seat(0)), 6u);
  EXPECT_EQ(flying(me), 6u);
  EXPECT_EQ(flying(table->objPlayers[1].Get()), 0u);
  rt.RunFor(1.5);
  EXPECT_EQ(flying(Seat(3)), 0u) << "a flying card lives 1 s";
  EXPECT_FALSE(Shown(table->objDeck));
  EXPECT_EQ(HandIds(), (std::vector<int>{CardId(3, 1), CardId(14, 1), CardId(7, 2), CardId(10, 2), CardId(13, 3),
                                         CardId(2, 4)}));
  std::vector<float> xs;
  for (CatteCard* c : LiveCards(me->cardInHands)) {
    EXPECT_TRUE(c->Object().ActiveSelf());
    EXPECT_EQ(SpriteOf(c), FaceOf(c->id));
    xs.push_back(c->Object().LocalPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{-250, -150, -50, 50, 150, 250}));

  // Round 1: order 3 leads (9,2) face up; order 0's (5,1) stays face down; the own (10,2)
  // beats the (9,2).
  Server("CattePlayerFirst", OrderAndRound(3, 1));
  EXPECT_TRUE(Shown(table->ROUND));
  EXPECT_EQ(table->ROUND->GetComponent<Label>()->text(), "ROUND 1");
  EXPECT_TRUE(Seat(3)->turnRing->IsRunning());
  EXPECT_FALSE(Shown(table->btnHitCard));
  Server("CatteHitCard", OrderAndCard(3, CardId(9, 2)));
  EXPECT_FALSE(Seat(3)->turnRing->IsRunning());
  ASSERT_EQ(Seat(3)->cardHits.size(), 1u);
  EXPECT_EQ(SpriteOf(Seat(3)->cardHits[0].Get()), FaceOf(CardId(9, 2)));
  Hit(0, CardId(5, 1));
  EXPECT_EQ(SpriteOf(Seat(0)->cardHits[0].Get()), "back");
  Server("CatteNextPlayer", Order(1));
  EXPECT_TRUE(Shown(table->btnHitCard));
  Press(table->btnHitCard);
  EXPECT_EQ(AlertText(), "Vui lòng chọn bài để đánh!");
  EXPECT_TRUE(NotSent("CatteHitCard"));
  Tap(CardId(10, 2));
  Tap(CardId(7, 2));
  rt.RunFor(0.5);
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
  EXPECT_TRUE(GameCatte::cardReadyHits.empty());
  EXPECT_EQ(HandIds().size(), 5u);
  ASSERT_EQ(me->cardHits.size(), 1u);
  EXPECT_EQ(table->cardStrongest.Get(), me->cardHits[0].Get());

  // Round 2, led by the own player: live, the round-1 winner marked.
  Server("CatteBeginRound", OrderAndRound(1, 2));
  EXPECT_TRUE(me->live);
  EXPECT_TRUE(me->cardHits[0]->objStrongest->ActiveSelf());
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
  EXPECT_TRUE(Seat(3)->cardHits[1]->objStrongest->ActiveSelf());
  Server("CatteHitCard", OrderAndCard(3, CardId(12, 4)));
  Hit(0, CardId(5, 4));
  EXPECT_FALSE(MarkShown(Seat(0)->objChayBai)) << "nobody is out before round 4";
  OwnHit(CardId(14, 1));
  EXPECT_EQ(SpriteOf(me->cardHits.back().Get()), FaceOf(CardId(14, 1))) << "own cards show face up";
  EXPECT_EQ(table->strongest, (CatteCardValue{12, 4}));
  Server("CatteBeginRound", OrderAndRound(3, 4));
  Server("CatteHitCard", OrderAndCard(3, CardId(11, 3)));
  Hit(0, CardId(6, 3));
  EXPECT_TRUE(MarkShown(Seat(0)->objChayBai));
  OwnHit(CardId(13, 3));
  EXPECT_EQ(table->strongest, (CatteCardValue{13, 3}));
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
  EXPECT_TRUE(HandIds().empty());
  ASSERT_EQ(me->cardCattes.size(), 2u);
  EXPECT_EQ(me->cardCattes[0]->id, CardId(2, 4)) << "the kept card first";
  EXPECT_EQ(me->cardCattes[1]->id, CardId(7, 2));
  Server("CatteNextPlayer", Order(3));
  Server("CatteShowCard", OrderAndCard(3, CardId(9, 4)));
  ASSERT_EQ(Seat(3)->cardCattes.size(), 2u);
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[0].Get()), "back");
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[1].Get()), FaceOf(CardId(9, 4)));

  // The result: the own player wins; losers are sent negative.
  KeyValueObject result;
  result.PutIntArray("Order", {0, 1, 3});
  result.PutIntArray("IdCard", {CardId(5, 2), CardId(2, 4), CardId(6, 1)});
  result.PutLongArray("Money", {-2000, 4000, -2000});
  result.PutInt("CatteOrderPlayerWin", 1);
  Server("CatteResult", result);
  EXPECT_EQ(AlertText(), "Tiền Thắng 4.000");
  EXPECT_TRUE(me->cardCattes[0]->objStrongest->ActiveSelf());
  EXPECT_EQ(SpriteOf(Seat(3)->cardCattes[0].Get()), FaceOf(CardId(6, 1))) << "the kept card laid open";
  EXPECT_FALSE(Seat(3)->cardCattes[0]->objStrongest->ActiveSelf());
  EXPECT_EQ(MarkOf(me->objResult), "win");
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "lose");
  EXPECT_TRUE(MarkShown(Seat(0)->objChayBai));
  rt.RunFor(2.5);
  EXPECT_TRUE(MoneyAlerts(me).empty());
  rt.RunFor(0.6);
  EXPECT_EQ(MoneyAlerts(me), (std::vector<std::string>{"+ 4.000"}));
  EXPECT_EQ(MoneyAlerts(Seat(0)), (std::vector<std::string>{"-2.000"}));
  EXPECT_EQ(MoneyAlerts(Seat(3)), (std::vector<std::string>{"-2.000"}));
  rt.RunFor(1);
  EXPECT_EQ(Text(me->txtUserMoney), "54.000");
  EXPECT_EQ(Text(Seat(0)->txtUserMoney), "118.000");
  EXPECT_EQ(Text(Seat(3)->txtUserMoney), "6.000");
  EXPECT_EQ(table->gameState, GameState::Started) << "the reset waits 5 s";

  // The reset.
  rt.RunFor(1.2);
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

}  // namespace
}  // namespace velmora::testing
