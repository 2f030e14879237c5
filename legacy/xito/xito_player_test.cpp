/*
 * Checks how the seats look over time: the fan of cards, the hidden-card countdown, the floating
 * text and the player details. Each test opens the same three-player table, acts on it directly or
 * through a server message, then runs the test clock in small frames and compares positions, fill
 * amounts or alpha. The time spans are chosen to fall just before or just after an expected
 * change, so altering a duration in the table code means altering them too.
 */
#include "legacy/xito/xito_player.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "legacy/xito/xito_test_support.h"

namespace velmora {
namespace {

class XiToSeats : public testing::XiToTableTest {
 protected:
  // The own user has order 1, which is why the deal below gives "UserPosition" 1; seat indexes
  // count from the own seat, so seat 0 is the own one.
  void Open() { OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", true}})); }

  // Adds to the cards already held, so a test that needs an exact count must empty the holder
  // first.
  SceneObject* AddCards(int seat, int n) {
    for (int i = 0; i < n; ++i) table->NewCard(seat);
    return Holder(seat);
  }
};

TEST_F(XiToSeats, CardFansSpreadByCountAndTheOwnHolderTwiceAsWide) {
  Open();
  const float w = table->width;
  ASSERT_FLOAT_EQ(w, 100);
  // x offsets from the holder after the first card was put 7 to the right; the own holder
  // ("Cards0") spreads twice as wide; a single card does not move.
  struct Case {
    int n;
    std::vector<float> own, other;
  };
  // Offsets for a width of 100. Two cards at another seat lie at 20, which is w / 5, and three at
  // 40, which is w / 2.5, the figure the timing check below uses again.
  const Case cases[] = {
      {1, {7}, {7}},
      {2, {-40, 40}, {-20, 20}},
      {3, {-83.333f, 0, 83.333f}, {-40, 0, 40}},
      {4, {-120, -40, 40, 120}, {-62.5f, -20, 20, 62.5f}},
      {5, {-165, -83.333f, 0, 83.333f, 165}, {-80, -40, 0, 40, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    for (int seat : {0, 1}) {
      for (SceneObject* card : Holder(seat)->Children()) rt->Destroy(card);
    }
    // Lets the destroyed cards leave their holders before new ones are added; otherwise the count
    // checked below would include them.
    rt.Step(2);
    for (auto [seat, expected] : {std::pair{0, &c.own}, std::pair{1, &c.other}}) {
      SceneObject* holder = AddCards(seat, c.n);
      // The shift shows whether a card was moved: a single card must still be 7 off, while in a
      // larger fan the first card must reach its own place.
      holder->Children()[0]->SetPosition(holder->Position() + Vec3{7, 0, 0});
      table->ReSortCards(holder);
      // Just longer than the 0.3 s the outer cards take.
      rt.RunFor(0.35);
      ASSERT_EQ(holder->Children().size(), expected->size());
      for (size_t i = 0; i < expected->size(); ++i) {
        EXPECT_NEAR(holder->Children()[i]->Position().x - holder->Position().x, (*expected)[i], 0.01f)
            << "seat " << seat << " card " << i;
      }
      EXPECT_EQ(holder->Children().back()->GetComponent<Sprite>()->depth(), c.n) << "the last card on top";
    }
  }
  // Three cards: the middle one reaches the holder in 0.2 s, the outer ones in 0.3 s.
  SceneObject* three = AddCards(4, 3);
  // Moved away from its target, so that its arrival after 0.2 s can be seen.
  three->Children()[1]->SetPosition(three->Position() + Vec3{50, 0, 0});
  table->ReSortCards(three);
  rt.RunFor(0.21, 0.01);
  EXPECT_NEAR(three->Children()[1]->Position().x, three->Position().x, 0.01f);
  // The left card ends 40 to the left; being more than 0.5 short of that proves it arrives later
  // than the middle one.
  EXPECT_GT(three->Children()[0]->Position().x, three->Position().x - w / 2.5f + 0.5f) << "still moving";
  rt.RunFor(0.1, 0.01);
  EXPECT_NEAR(three->Children()[0]->Position().x, three->Position().x - w / 2.5f, 0.01f);
  // Six cards: nothing moves.
  SceneObject* six = AddCards(2, 6);
  for (SceneObject* card : six->Children()) card->SetPosition(six->Position() + Vec3{7, 0, 0});
  table->ReSortCards(six);
  rt.RunFor(0.4);
  for (SceneObject* card : six->Children()) EXPECT_FLOAT_EQ(card->Position().x, six->Position().x + 7);
}

TEST_F(XiToSeats, TheHiddenCardCountdownTakesEightyOneStepsOfAFiftiethSecond) {
  Open();
  KeyValueObject deal;
  deal.PutInt("UserPosition", 1);
  deal.PutIntArray("Players", {1});
  deal.PutIntArray("NotReadyList", {});
  deal.PutInt("Card0", 30);
  deal.PutInt("Card1", 33);
  deal.PutInt("Time", 10);
  Server("XiToFristDeal", deal);
  rt.RunFor(0.8, 0.05);  // two cards 0.4 s apart; the countdown starts as the deal ends
  Sprite* clock = table->TwoFristCardsPopup->Children()[2]->GetComponent<Sprite>();
  ASSERT_TRUE(Shown(table->TwoFristCardsPopup));
  const float start = clock->fill_amount();
  rt.RunFor(1.0, 0.05);
  // One second holds 20 steps of 0.05 s, each taking 0.0125 of the ring, so 0.25 in all. The
  // tolerance is a little over one step, for a tick that falls on the edge of the span. A full
  // ring takes 80 steps, about 4 s, which the checks at 3.9 s and 4.2 s enclose.
  EXPECT_NEAR(start - clock->fill_amount(), 20 * 0.0125f, 0.0126f);
  rt.RunFor(2.9, 0.05);
  EXPECT_TRUE(Shown(table->TwoFristCardsPopup)) << "3.9 s in";
  rt.RunFor(0.3, 0.05);
  EXPECT_FALSE(Shown(table->TwoFristCardsPopup)) << "4.2 s in";
  EXPECT_FLOAT_EQ(clock->fill_amount(), 0);
  // No button was pressed, so this request comes from the countdown running out.
  EXPECT_EQ(Sent("XiToSelectHiddenCard")->GetInt("HiddenCard"), 1);
}

TEST_F(XiToSeats, TheFloatingTextRisesTenStepsThenFadesInTwoAndGoes) {
  Open();
  SceneObject* o = rt->Instantiate(*table->NotifyTemplate, Vec3{0, 0, 0});
  TextNotify* notify = o->GetComponent<TextNotify>();
  notify->time = 1;
  notify->frame = 10;
  // The handle turns empty when the object is destroyed, which the raw pointer cannot show.
  Handle<SceneObject> handle = o;
  notify->SetNotify("+ 1.000", Color{1, 0.92f, 0.016f, 1}, {0, 2, 0}, 1);
  // Each wait ends on the frame after its 0.1 s: ten steps take a little over a second.
  rt.RunFor(1.15, 0.01);
  EXPECT_NEAR(o->Position().y, 2.f, 0.001f) << "ten steps 0.1 s apart";
  EXPECT_FLOAT_EQ(notify->text->alpha(), 1);
  // Long enough for both fading steps: each moves 0.2 further, from 2.0 to 2.4, and the second
  // sets alpha to 1 - 5 / 10.
  rt.RunFor(0.2, 0.01);
  EXPECT_NEAR(o->Position().y, 2.4f, 0.001f) << "12 tenths of the movement in all";
  EXPECT_FLOAT_EQ(notify->text->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(o->LocalScale().x, 1) << "scale 1 keeps the size";
  rt.RunFor(0.6, 0.01);
  EXPECT_FALSE(handle);
}

TEST_F(XiToSeats, ARecordWithAvatarZeroKeepsTheAvatarAndTheSeatShowsTheCoins) {
  Open();
  XiToPlayer* seat = Seat(1);
  const std::string before = seat->imgAvatar->sprite_name();
  seat->UpdatePlayerInfo("Tuan", 1234567, "0");
  EXPECT_EQ(seat->imgAvatar->sprite_name(), before);
  EXPECT_EQ(seat->plCoins, 1234567);
  EXPECT_EQ(Text(seat->txtUserName), "Tuan");
  EXPECT_EQ(Money(1), Utility::ConvertMoneyFormat(1234567));
}

}  // namespace
}  // namespace velmora
