/*
 * Drives the count-up, the fades and the moves on a hand-stepped TestRuntime and reads back what
 * the label, image or object shows. Seat bundles a runtime, a host component and a coin label, and
 * Watch turns a run into a list of distinct texts with their times. The fade and move tests build
 * a fresh runtime for each case, so no case sees another's clock or objects. Time bounds are given
 * in frames of kFrame, because a wait can only end on a frame.
 */
#include "ui/effect_simple.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"
#include "ui/utility.h"

namespace velmora {
namespace {

using testing::kFrame;
using testing::TestRuntime;

// A seat with a coin label, hosting the count-ups.
struct Seat {
  explicit Seat(const std::string& shown) {
    label = t->CreateObject("Coins")->AddComponent<Label>();
    label->SetText(shown);
  }
  // The label's texts as they change over `seconds`, with the time of each change.
  std::vector<std::pair<double, std::string>> Watch(double seconds) {
    // The text already on show is entry 0. The first count-up step shows before Watch is called,
    // so it is this entry and not a change.
    std::vector<std::pair<double, std::string>> seen{{0, label->text()}};
    const double start = t->Clock().game_time;
    while (t->Clock().game_time - start < seconds) {
      t.Step();
      // Comparing with the last entry folds the frames between two updates into one, so the list
      // holds steps and not frames.
      if (label->text() != seen.back().second) seen.emplace_back(t->Clock().game_time - start, label->text());
    }
    return seen;
  }

  // Stays the first member: the initializer of host uses it, and members are destroyed in reverse
  // order, so it also goes last.
  TestRuntime t;
  Component* host = t->CreateObject("Seat")->AddComponent<Component>();
  Label* label = nullptr;
  EffectSimple effect;
};

TEST(EffectSimple, CountUpMovesNineteenGrowingStepsThenLandsOnTheExactAmount) {
  Seat s("100.000");
  s.effect.EffectChangeValueMoney(true, s.label, 30000, s.host);
  EXPECT_EQ(s.label->text(), "100.100") << "the first step shows at once";
  auto seen = s.Watch(1.5);

  std::vector<std::string> texts;
  for (const auto& [time, text] : seen) texts.push_back(text);
  std::vector<std::string> expected;
  // The unit step is 30000 / 300 = 100 and update i adds 100 x i, so after update i the sum is 100
  // x i(i + 1) / 2: 100, 300, 600 and so on up to 19000.
  for (int i = 1; i <= 19; ++i) expected.push_back(Utility::ConvertMoneyFormat(100000 + 100LL * i * (i + 1) / 2));
  expected.push_back("130.000");
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(texts[2], "100.600");
  // 100 x 190 = 19000 after the last growing step, so the exact amount is a final jump of 11000.
  EXPECT_EQ(texts[18], "119.000");
  // 19 waits of 0.04 s before the exact amount.
  EXPECT_GE(seen.back().first, 0.76 - 1e-9);
  // Each wait may run over to the next frame, and the overruns add up; 19 waits and one more frame
  // give the slack of 20.
  EXPECT_LE(seen.back().first, 0.76 + 20 * kFrame);
}

TEST(EffectSimple, CountEndsOnTheExactResultEitherWay) {
  struct Case {
    const char* shown;
    bool increase;
    int64_t add;
    const char* result;
  };
  // The steps are 1000, 0, 10 and 2. The first case falls by 190 x 1000 to 810.000 before the jump
  // to 700.000; the last goes down through -380 to -600, so a count may cross or leave zero.
  const Case cases[] = {
      {"1.000.000", false, 300000, "700.000"},
      {"5.000", true, 299, "5.299"},  // a step of 0: the start value stays until the end
      {"-5.000", true, 3000, "-2.000"},
      {"0", false, 600, "-600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Seat s(c.shown);
    s.effect.EffectChangeValueMoney(c.increase, s.label, c.add, s.host);
    auto seen = s.Watch(1.5);
    EXPECT_EQ(seen.back().second, c.result);
    if (c.add < 300) {
      // The two entries are the start text and the result.
      EXPECT_EQ(seen.size(), 2u) << "no change until the exact result";
    }
  }
}

TEST(EffectSimple, ALabelWithoutAnAmountIsLeftAlone) {
  // Without its dot the text is "15K", which is no whole number. Reading only the leading digits
  // would have started a count from 15.
  Seat s("1.5K");
  s.effect.EffectChangeValueMoney(true, s.label, 30000, s.host);
  s.t.RunFor(1);
  EXPECT_EQ(s.label->text(), "1.5K");
  EXPECT_TRUE(s.t.log().Contains(LogLevel::Warning, "1.5K"));
}

TEST(EffectSimple, CountStopsWithItsHostAndOutlivesNoLabel) {
  Seat s("100.000");
  s.effect.EffectChangeValueMoney(true, s.label, 30000, s.host);
  s.t.RunFor(0.2);
  // At 0.2 s about five of the nineteen updates have shown, so the count is cut well before its
  // end.
  s.t->Destroy(&s.host->Object());
  s.t.Step();
  const std::string stopped = s.label->text();
  s.t.RunFor(1);
  EXPECT_EQ(s.label->text(), stopped);
  EXPECT_NE(stopped, "130.000");

  // A count hosted elsewhere whose label goes stops quietly.
  Component* table = s.t->CreateObject("Table")->AddComponent<Component>();
  // Called directly, the count takes its start value from the argument and not from the label's
  // text, which is part-way through the earlier count here.
  table->StartRoutine(s.effect.EffectChangeMoney(true, s.label, 100000, 30000));
  s.t->Destroy(&s.label->Object());
  s.t.RunFor(1);
  EXPECT_EQ(s.t.log().Count(LogLevel::Error), 0u) << s.t.log().Text();
}

TEST(EffectSimple, FadesWaitHalfASecondStepTheAlphaAndEndOnWhite) {
  struct Case {
    const char* name;
    bool in;
    Color end;
  };
  const Case cases[] = {{"fade in", true, {1, 1, 1, 1}}, {"fade out", false, {1, 1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    SceneObject* object = t->CreateObject("Banner");
    auto* image = object->AddComponent<canvas::Image>();
    // Half-transparent red differs from both end colours and from both starting alphas, so a kept
    // colour, a fade from 0 or 1 and the final white can be told apart.
    image->SetColor({1, 0, 0, 0.5f});
    Component* host = object->AddComponent<Component>();
    EffectSimple effect;
    host->StartRoutine(c.in ? effect.EffectIncreaseAlpha(image) : effect.EffectReduceAlpha(image));

    t.RunFor(0.45);
    EXPECT_EQ(image->BaseColor(), (Color{1, 0, 0, 0.5f})) << "nothing before 0.5 s";
    std::vector<float> alphas;
    bool started = false;
    while (t->Clock().game_time < 2) {
      t.Step();
      Color now = image->BaseColor();
      // The end colour has green 1 and the fading colours have green 0, so this cannot stop the
      // loop on a fade step.
      if (now == c.end) break;
      // Once set it stays set, so a later step whose alpha happens to be 0.5 again still counts.
      started = started || now != Color{1, 0, 0, 0.5f};
      if (!started) continue;
      EXPECT_EQ(now.g, 0) << "the colour is kept while it fades";
      if (alphas.empty() || alphas.back() != now.a) alphas.push_back(now.a);
    }
    EXPECT_EQ(image->BaseColor(), c.end);
    // The ten alphas run from 0.1 to 1 or from 0.9 to 0; the last is seen while the image is still
    // red, before white is set.
    ASSERT_EQ(alphas.size(), 10u) << ::testing::PrintToString(alphas);
    EXPECT_NEAR(alphas.front(), c.in ? 0.1f : 0.9f, 1e-6);
    // Allows 0.04 s for a step of 0.02 s, since each wait is rounded up to whole frames.
    EXPECT_LE(t->Clock().game_time, 0.5 + 10 * 0.04 + 2 * kFrame);
  }
}

TEST(EffectSimple, MovesReachTheirEndsInTheirTimes) {
  struct Case {
    const char* name;
    std::function<void(EffectSimple&, SceneObject*)> move;
    double seconds;
    Vec3 half;  // where it stands halfway
    Vec3 end;
  };
  // From (10, 20), MoveUp ends at y 20 + 50 = 70 and is at 45 halfway. The eased move covers -40
  // and +40, and three quarters of that gives (10 - 30, 20 + 30) = (-20, 50).
  const std::vector<Case> cases = {
      {"MoveUp", [](EffectSimple& e, SceneObject* o) { e.MoveUp(o); }, 2, {10, 45, 0}, {10, 70, 0}},
      {"MoveToLinear", [](EffectSimple& e, SceneObject* o) { e.MoveToLinear(o, {110, 220, 0}); }, 2,
       {60, 120, 0}, {110, 220, 0}},
      // Easing out: three quarters of the way at half time.
      {"MoveToOldPosition", [](EffectSimple& e, SceneObject* o) { e.MoveToOldPosition(o, {-30, 60, 0}); }, 0.3,
       {-20, 50, 0}, {-30, 60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    SceneObject* card = t->CreateObject("Card");
    card->SetLocalPosition({10, 20, 0});
    EffectSimple effect;
    c.move(effect, card);
    t.RunFor(c.seconds / 2);
    EXPECT_NEAR(card->Position().x, c.half.x, 0.5);
    EXPECT_NEAR(card->Position().y, c.half.y, 0.5);
    // Two spare frames carry the move past its duration; the end is then compared exactly, so
    // stopping close to it is not enough.
    t.RunFor(c.seconds / 2 + 2 * kFrame);
    EXPECT_EQ(card->Position(), c.end);
  }
}

}  // namespace
}  // namespace velmora
