/*
 * Drags a card around a table with simulated touches and checks where it ends up, who is told, and
 * how it glides or springs back. CardRig puts a clipping panel and a dealer on the table and the
 * card beneath it, since the card looks for its clip from its parent upwards. Momentum is off in
 * the rig so that drops are exact; the glide test turns it on. Positions are the card's centre, so
 * the clip leaves it x 130 to 470 and y 140 to 460.
 */
#include "platform/widgets/draggable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/sprite.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// Keeps press and release calls in one list, so their order and touch ids can be compared
// together.
class Dealer : public Component {
 public:
  std::vector<std::string> seen;
  void OnCardPressed(int touch) { seen.push_back("press " + std::to_string(touch)); }
  void OnCardReleased(int touch) { seen.push_back("release " + std::to_string(touch)); }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods())
                                         .Add("OnCardPressed", &Dealer::OnCardPressed)
                                         .Add("OnCardReleased", &Dealer::OnCardReleased);
    return &table;
  }
};

// The table's clip is x 100..500, y 100..500; the 60 x 80 card starts centred at (200, 200).
struct CardRig {
  TestRuntime t;
  Dealer* dealer = nullptr;
  Draggable* card = nullptr;

  CardRig() {
    SceneObject* table = t->CreateObject("Table");
    table->AddComponent<Panel>()->SetClip({100, 100, 400, 400});
    dealer = table->AddComponent<Dealer>();
    SceneObject* o = t->CreateObject("Card", table);
    o->SetLocalPosition({200, 200, 0});
    o->AddComponent<Sprite>()->SetSize(60, 80);
    card = o->AddComponent<Draggable>();
    card->SetMomentumEnabled(false);
    card->press_targets().Add(table, "OnCardPressed");
    card->release_targets().Add(table, "OnCardReleased");
  }
  Vec2 At() const { return {card->Object().Position().x, card->Object().Position().y}; }
};

TEST(Draggable, WithoutMomentumTheDropIsExactAndStaysInsideThePanel) {
  struct Case {
    const char* name;
    Vec2 to;
    Vec2 want;
  };
  // Half the card is 30 by 40. Dropped at x 600 it stops at 500 - 30 = 470, and dropped at (0,
  // -50) it stops at (130, 140). A drop exactly on the limit is left alone.
  for (const Case& c : {Case{"inside", {321, 287}, {321, 287}}, Case{"past the right edge", {600, 300}, {470, 300}},
                        Case{"past the bottom-left corner", {0, -50}, {130, 140}},
                        Case{"onto the edge", {470, 460}, {470, 460}}}) {
    CardRig r;
    UiInput::Current().Drag({200, 200}, c.to, 7);
    EXPECT_EQ(r.At(), c.want) << c.name;
    r.t.Step(30);
    EXPECT_EQ(r.At(), c.want) << c.name << ": no glide";
  }
}

TEST(Draggable, ReportsPressAndReleaseWithTheTouchThatHoldsIt) {
  CardRig r;
  std::vector<std::string> handled;
  // The handler notes the card's position at the moment of release, which shows whether the last
  // movement came first.
  r.card->SetOnRelease([&](int touch) { handled.push_back("release " + std::to_string(touch) + " at " +
                                                          std::to_string(static_cast<int>(r.At().x))); });
  UiInput& in = UiInput::Current();
  in.Press({200, 200}, 3);
  EXPECT_EQ(r.card->touch_id(), 3);
  in.Press({210, 200}, 4);  // a second finger cannot take it
  in.Move({260, 200}, 3);
  in.Move({300, 200}, 4);
  // Touch 3 moved by 60 and so did the card; the move of touch 4 left no trace.
  EXPECT_EQ(r.At(), (Vec2{260, 200}));
  // The release point lies 20 further on, so the card must reach 280 before the handler runs.
  in.Release({280, 200}, 3);
  in.Release({300, 200}, 4);
  EXPECT_EQ(r.dealer->seen, (std::vector<std::string>{"press 3", "release 3"}));
  EXPECT_EQ(handled, (std::vector<std::string>{"release 3 at 280"})) << "released after the last move";
  EXPECT_EQ(r.card->touch_id(), -1);
  EXPECT_FALSE(r.card->IsDragging());
}

TEST(Draggable, MomentumGlidesOnAndStopsAtTheEdge) {
  CardRig r;
  r.card->SetMomentumEnabled(true);
  UiInput::Current().Drag({200, 200}, {300, 200}, 4);
  ASSERT_GT(r.card->momentum().x, 0);
  r.t.Step();
  EXPECT_GT(r.At().x, 300);
  ASSERT_TRUE(r.t.RunUntil([&] { return r.card->momentum() == Vec2{}; }, 5));
  float rest = r.At().x;
  EXPECT_LE(rest, 470);
  EXPECT_FLOAT_EQ(r.At().y, 200);

  // A hard flick ends at the edge, not past it.
  UiInput::Current().Drag({rest, 200}, {rest + 20, 200}, 1);
  // Glide distance is about speed divided by decay: 900 pixels per second covers 100 pixels at a
  // decay of 9 but 1800 at 0.5, far more than the table has room for. The edge has to end this
  // one.
  r.card->SetMomentumDecay(0.5f);
  ASSERT_TRUE(r.t.RunUntil([&] { return r.card->momentum() == Vec2{}; }, 20));
  EXPECT_FLOAT_EQ(r.At().x, 470);
}

TEST(Draggable, UnrestrictedItMayLeaveAndSpringsBackWhenAsked) {
  CardRig r;
  r.card->SetRestrictWithinPanel(false);
  UiInput::Current().Drag({200, 200}, {700, 200}, 5);
  EXPECT_EQ(r.At(), (Vec2{700, 200}));
  // Centred at 700 the card's right side is at 730, which is 230 past the clip's edge at 500.
  EXPECT_EQ(r.card->RestrictOffset(), (Vec2{-230, 0}));
  ASSERT_TRUE(r.card->RestrictWithinPanel(false));
  auto* spring = r.card->Object().GetComponent<SpringPanel>();
  ASSERT_NE(spring, nullptr);
  // The spring works over several frames, so the final position is read after it has stopped.
  ASSERT_TRUE(r.t.RunUntil([&] { return !spring->IsMoving(); }, 5));
  EXPECT_EQ(r.At(), (Vec2{470, 200}));
  // Already inside, so there is nothing to correct and the call reports false.
  EXPECT_FALSE(r.card->RestrictWithinPanel(true));
}

}  // namespace
}  // namespace velmora
