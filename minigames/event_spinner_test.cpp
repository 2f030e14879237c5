// The event wheel against the game-server peer on the virtual clock: the award report
// with every key, the stop windows inside the named segment, the prize box and the
// failure box with their timing, and the fixed prize and weighting tables.

#include "minigames/event_spinner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/random.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "session/session_test_support.h"

namespace velmora {
namespace {

using testing::kWatchdog;

// Logs in and builds the wheel by hand, with the handles that OnFrame and the two box routines
// use. Both boxes start inactive, so a test that finds one active knows a routine opened it.
class EventSpinnerTest : public testing::LobbyTest {
 protected:
  void SetUp() override {
    LogIn();
    SceneObject* root = rt->CreateObject("EventSpinner");
    spinner = root->AddComponent<EventSpinner>();
    spinner->eventId = 9;
    spinner->gameKey = "TLMN";
    spinner->eventType = 2;
    spinner->circleParent = rt->CreateObject("Circle", root);
    spinner->circleMain = rt->CreateObject("Wheel", spinner->circleParent.Get());
    spinner->boxSpinner = rt->CreateObject("BoxSpinner", root, false);
    spinner->boxFail = rt->CreateObject("BoxFail", root, false);
    spinner->txtMoneySpinner = rt->CreateObject("Money", spinner->boxSpinner.Get())->AddComponent<Label>();
    spinner->spinButton = rt->CreateObject("BtnSpin", root)->AddComponent<Button>();
    rt.Step();
  }

  float WheelAngle() const { return spinner->circleMain->LocalRotation().z; }
  // Stays true while the wheel creeps at one degree a frame; the stop itself brings the speed to
  // zero.
  bool Spinning() const { return spinner->speed > 0; }
  // Frames until the wheel stops; false when it never does within a minute of frames.
  bool RunToStop() { return rt.RunUntil([&] { return !Spinning(); }, 60); }

  EventSpinner* spinner = nullptr;
};

TEST_F(EventSpinnerTest, TheAwardIsReportedAtOnceWithEveryKey) {
  spinner->StartGame(6);
  EXPECT_FALSE(spinner->spinButton->clickable());
  EXPECT_FLOAT_EQ(spinner->circleParent->LocalRotation().z, -45);
  // Random::Range(3, 22) leaves out 22, so 21 is the largest offset.
  EXPECT_GE(spinner->random, 3);
  EXPECT_LE(spinner->random, 21);
  std::optional<PeerMessage> got = peer.AwaitRequest("EventInGame", kWatchdog);
  ASSERT_TRUE(got);
  // Listed in the order SendSpinAward puts them; the comparison covers order and type as well as
  // name.
  const std::vector<std::pair<std::string, ValueType>> keys = {
      {"IdUser", ValueType::Text},    {"EventID", ValueType::Int},   {"EventType", ValueType::Int},
      {"GameKey", ValueType::Text},   {"EventWard", ValueType::Int}, {"NameUser", ValueType::Text}};
  EXPECT_EQ(got->ParamKeysAndTypes(), keys);
  KeyValueObjectPtr p = got->Params();
  EXPECT_EQ(p->GetText("IdUser"), "u-1001");
  EXPECT_EQ(p->GetInt("EventID"), 9);
  EXPECT_EQ(p->GetInt("EventType"), 2);
  EXPECT_EQ(p->GetText("GameKey"), "TLMN");
  EXPECT_EQ(p->GetInt("EventWard"), 6);
  EXPECT_EQ(p->GetText("NameUser"), "Lan");
  // The logged line holds the segment, the prize of element 7 in thousands, a tab and the drawn
  // offset.
  EXPECT_TRUE(rt.log().Contains("6 1000\t" + std::to_string(spinner->random)));
}

TEST_F(EventSpinnerTest, TheWheelStopsInsideItsSegmentPastTheOffset) {
  struct Case {
    int segment;
    int random;  // -1: the drawn one
    float from, to;
  };
  // A stop needs more than `random` whole degrees inside the segment, hence the extra one: segment
  // 4 with 21 stops at 120 + 22 = 142 or later, and before 150. Rows with a drawn offset get a
  // window wide enough for the whole range of draws.
  const Case cases[] = {
      {0, -1, 3, 30}, {11, -1, 333, 360}, {4, 21, 120 + 22, 150}, {4, 3, 120 + 4, 150}, {0, 21, 22, 30},
  };
  for (uint32_t seed : {1u, 2u, 3u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "segment " << c.segment << " random " << c.random << " seed " << seed);
      // Seeding before each case makes the drawn offset repeatable from the seed in the trace.
      Random::Seed(seed);
      spinner->StartGame(c.segment);
      // OnFrame reads the offset at the stop check, long after the start, so replacing it here
      // still takes effect.
      if (c.random >= 0) spinner->random = c.random;
      ASSERT_TRUE(RunToStop());
      const float at = WheelAngle();
      EXPECT_GE(at, c.from);
      EXPECT_LT(at, c.to);
      // The exact lower limit, which also holds the drawn offsets to account where the window
      // above is wide.
      EXPECT_GE(at - 30 * c.segment, spinner->random + 1);
      // The stop has started ShowBoxSpinner, whose last step hides the spinner; left running, it
      // could do so in the middle of the next case.
      spinner->StopAllRoutines();
    }
  }
}

TEST_F(EventSpinnerTest, ItSlowsForElevenHundredFramesThenCreepsAtOneDegree) {
  spinner->StartGame(0);
  rt.Step(1000);
  // A thousand frames take off 8 and leave 2; the tolerance covers the rounding summed over them.
  EXPECT_NEAR(spinner->speed, 10 - 0.008f * 1000, 0.01f);
  rt.Step(130);  // about 67 degrees past zero here: far from the stop yet
  EXPECT_FLOAT_EQ(spinner->speed, 1);
  ASSERT_TRUE(RunToStop());
}

// The checks fall 0.9, 1.1, 4.9, 5.1 and 7.2 seconds after the stop: on both sides of the box
// opening at 1 and closing at 5, then past the hiding at 7.
TEST_F(EventSpinnerTest, ThePrizeBoxShowsAfterASecondThenTheWheelHides) {
  spinner->StartGame(6);
  ASSERT_TRUE(RunToStop());
  rt.RunFor(0.9);
  EXPECT_FALSE(spinner->boxSpinner->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_TRUE(spinner->boxSpinner->ActiveSelf());
  EXPECT_EQ(spinner->txtMoneySpinner->text(), "1.000.000 Tcoin");
  rt.RunFor(3.8);
  EXPECT_TRUE(spinner->boxSpinner->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(spinner->boxSpinner->ActiveSelf());
  EXPECT_TRUE(spinner->Object().ActiveSelf());
  rt.RunFor(2.1);
  EXPECT_FALSE(spinner->Object().ActiveSelf());
  // Shown again, the button stays as the start left it.
  spinner->Object().SetActive(true);
  EXPECT_FALSE(spinner->spinButton->clickable());
}

// Each pass lasts 4.1 seconds, just past the box closing at 4, so no routine of one value runs
// into the next.
TEST_F(EventSpinnerTest, AFailureOrASegmentTheWheelHasNotShowsTheFailureBoxAndSendsNothing) {
  for (int part : {-1, 12, -2, 99}) {
    SCOPED_TRACE(part);
    spinner->StartGame(part);
    EXPECT_FALSE(Spinning());
    rt.RunFor(0.9);
    EXPECT_FALSE(spinner->boxFail->ActiveSelf());
    rt.RunFor(0.2);
    EXPECT_TRUE(spinner->boxFail->ActiveSelf());
    rt.RunFor(2.8);
    EXPECT_TRUE(spinner->boxFail->ActiveSelf());
    rt.RunFor(0.2);
    EXPECT_FALSE(spinner->boxFail->ActiveSelf());
    EXPECT_FALSE(spinner->boxSpinner->ActiveSelf());
  }
  // The first report to arrive is the one of the real spin that follows.
  spinner->StartGame(3);
  std::optional<PeerMessage> got = peer.AwaitRequest("EventInGame", kWatchdog);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Params()->GetInt("EventWard"), 3);
}

TEST(EventSpinnerTables, PrizesAndTheWeighting) {
  // Elements count from one, so 0 and 13 are the nearest values outside the table.
  const std::pair<int, const char*> prizes[] = {{1, "50"},  {4, "200"}, {7, "1000"}, {10, "500"},
                                                {12, "100"}, {0, "0"},   {13, "0"},    {-1, "0"}};
  for (const auto& [element, amount] : prizes) EXPECT_EQ(EventSpinner::ShowMoney(element), amount) << element;

  // The draws sit on both sides of the bounds, such as 69 and 70, so a bound moved by one shows up
  // here.
  const std::pair<int, int> draws[] = {{0, 11},  {69, 11},  {70, 0},   {119, 0},  {120, 4},  {169, 4},
                                       {170, 8}, {219, 8},  {220, 1},  {240, 5},  {260, 2},  {270, 7},
                                       {280, 10}, {290, 9}, {294, 9},  {295, 3},  {296, 3},  {297, 6}, {299, 6}};
  for (const auto& [u, segment] : draws) EXPECT_EQ(EventSpinner::SegmentOfDraw(u), segment) << u;
}

}  // namespace
}  // namespace velmora
