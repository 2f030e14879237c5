// The pieces the Catte table shares with the Xì Dách and XiPe tables: the five-seat
// rotation, the card scales, the delayed callbacks and the money alert as sent.

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/catte_constants.h"
#include "session/catte_delay.h"
#include "session/catte_utility.h"
#include "session/flying_money.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

class Host : public Component {};

TEST(CattePieces, FiveSeatRotation) {
  struct Case {
    int mine, order, seat;
  };
  const Case cases[] = {{2, 2, 0}, {2, 3, 1}, {2, 1, 4}, {4, 0, 1}, {0, 4, 4}, {3, 3, 0}, {1, 0, 4}};
  for (const Case& c : cases) EXPECT_EQ(CatteUtility::ParseOrderByMe(c.mine, c.order), c.seat) << c.mine << " " << c.order;
  // An own order not known yet (-1): order 4 sits at seat 0, order k at seat k + 1.
  EXPECT_EQ(CatteUtility::ParseOrderByMe(-1, 4), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(CatteUtility::ParseOrderByMe(-1, k), k + 1);
  // Every own order puts each of the five orders on its own seat.
  for (int mine = 0; mine < 5; ++mine) {
    bool taken[5] = {};
    for (int order = 0; order < 5; ++order) {
      int seat = CatteUtility::ParseOrderByMe(mine, order);
      ASSERT_GE(seat, 0);
      ASSERT_LT(seat, 5);
      EXPECT_FALSE(taken[seat]);
      taken[seat] = true;
    }
  }
  // Far-off ints do not overflow.
  EXPECT_EQ(CatteUtility::ParseOrderByMe(INT32_MIN, INT32_MAX), static_cast<int>((5LL - INT32_MIN + INT32_MAX) % 5));
}

TEST(CattePieces, CardScales) {
  EXPECT_EQ(CatteConstants::MY_SCALE_CARD, (Vec3{1, 1, 1}));
  EXPECT_EQ(CatteConstants::SCALE_CARD, (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(CatteConstants::SCALE_CATTE, CatteConstants::SCALE_CARD);
}

TEST(CattePieces, DelayedDestroyAndDoneCallbacks) {
  TestRuntime rt;
  Host* host = rt->CreateObject("Seat")->AddComponent<Host>();
  Handle<SceneObject> card = rt->CreateObject("Card");
  CatteDelayToDestroy destroy = &DestroyObject;
  host->StartRoutine(DelayToDestroy(destroy, 1, card.Get()));
  int done = 0;
  CatteDelayToDo dealt = [&] { ++done; };
  rt.RunFor(0.9);
  EXPECT_TRUE(card);
  rt.RunFor(0.2);
  EXPECT_FALSE(card);
  dealt();
  EXPECT_EQ(done, 1);
}

TEST(CattePieces, MoneyAlertAsSentMovesTheCoinsByTheMagnitude) {
  TestRuntime rt;
  rt->Assets().AddTemplate({"Table/FlyingMoney", "FlyingMoney", true, [](SceneObject& root) {
                              root.GetRuntime().CreateObject("MONEY", &root)->AddComponent<Label>();
                            }});
  auto tmpl = rt->Assets().Template("Table/FlyingMoney");
  struct Case {
    int64_t money;
    bool increase;
    std::string alert, coins;
  };
  const Case cases[] = {
      {2500, true, "+ 2.500", "12.500"},
      {-700, false, "-700", "9.300"},  // a loss sent negative
      {700, false, "700", "9.300"},    // a loss sent positive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Host* host = rt->CreateObject("Seat")->AddComponent<Host>();
    SceneObject* anchor = rt->CreateObject("flyingMoney", &host->Object());
    Label* coins = rt->CreateObject("Coins", &host->Object())->AddComponent<Label>();
    coins->SetText("10.000");
    ShowFlyingMoneyAsSent(tmpl.get(), anchor, coins, c.money, c.increase, *host);
    ASSERT_EQ(anchor->ChildCount(), 1u);
    Label* alert = anchor->Child(0)->Find("MONEY")->GetComponent<Label>();
    EXPECT_EQ(alert->text(), c.alert);
    EXPECT_EQ(alert->color(), c.increase ? (Color{1, 1, 0, 1}) : (Color{1, 0, 0, 1}));
    rt.RunFor(1);
    EXPECT_EQ(coins->text(), c.coins);
    rt.RunFor(2.1);
    EXPECT_EQ(anchor->ChildCount(), 0u);
  }
}

}  // namespace
}  // namespace velmora
