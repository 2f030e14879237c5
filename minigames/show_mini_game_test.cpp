// The mini-game menu: the arc's positions, and the hub's round button opening it and
// its games opening their panels.

#include "minigames/show_mini_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/quayso_content.h"
#include "minigames/tai_xiu_mini.h"
#include "ui/hud_test_support.h"

namespace velmora {
namespace {

TEST(ShowMiniGameArcTest, ButtonsSpreadFromAngleMaxToAngleMin) {
  struct Case {
    int i, n;
    float x, y;
  };
  // angleMin 0, angleMax 180, radius 100.
  const Case cases[] = {
      {0, 3, -100, 0}, {1, 3, 0, 100}, {2, 3, 100, 0},  // 180, 90, 0 degrees
      {0, 2, -100, 0}, {1, 2, 100, 0},                  // both ends
      {0, 1, -100, 0},                                  // a single button at angleMax
      {1, 5, -70.7107f, 70.7107f},                      // 135 degrees
  };
  for (const Case& c : cases) {
    const Vec3 p = ShowMiniGame::ArcPosition(c.i, c.n, 0, 180, 100);
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.i << " of " << c.n;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.i << " of " << c.n;
    EXPECT_EQ(p.z, 0);
  }
}

class MiniGameMenuTest : public hud_test::HubTest {
 protected:
  void SetUp() override {
    StartHub();
    hub().MiniGameButton->SetActive(true);  // shown once the game server has the player
    menu = At("MiniGameButton/Menu")->GetComponent<ShowMiniGame>();
    ASSERT_NE(menu, nullptr);
  }
  ShowMiniGame* menu = nullptr;
};

TEST_F(MiniGameMenuTest, TheRoundButtonTogglesTheArcAndTheGamesOpenTheirPanels) {
  ASSERT_TRUE(Click("MiniGameButton"));
  EXPECT_TRUE(menu->isOpen);
  rt_.RunFor(0.4);
  // The last button at angleMin, the first at angleMax, on the radius.
  auto onArc = [&](const char* name, float degrees) {
    const Vec3 p = At(std::string("MiniGameButton/Menu/") + name)->LocalPosition();
    const float a = degrees * 3.1415927f / 180;
    EXPECT_NEAR(p.x, menu->radius * std::cos(a), 1e-3) << name;
    EXPECT_NEAR(p.y, menu->radius * std::sin(a), 1e-3) << name;
  };
  onArc("BtnTaiXiu", menu->angleMin);
  onArc("BtnSlot", menu->angleMax);

  ASSERT_TRUE(Click("MiniGameButton/Menu/BtnSlot"));
  EXPECT_TRUE(Shown("SlotPanel"));
  rt_.RunFor(0.4);
  EXPECT_FALSE(menu->isOpen);
  EXPECT_FALSE(Shown("MiniGameButton/Menu/BtnSlot"));
  // The machine covers the screen, the round button too, until it is closed.
  EXPECT_FALSE(Click("MiniGameButton"));
  ASSERT_TRUE(Click("SlotPanel/Main/Origin/SlotCanvas/Controls/BtnClose"));
  rt_.RunFor(0.5);
  ASSERT_FALSE(Shown("SlotPanel"));

  ASSERT_TRUE(Click("MiniGameButton"));
  rt_.RunFor(0.4);
  ASSERT_TRUE(Click("MiniGameButton/Menu/BtnTaiXiu"));
  EXPECT_FALSE(Shown("SlotPanel"));
  EXPECT_EQ(hub().messageAlert->text(), "Sắp ra mắt");

  ASSERT_TRUE(Click("MiniGameButton/Menu/BtnWheel"));
  rt_.RunFor(0.4);
  EXPECT_TRUE(hub().wheelMain->Object().ActiveSelf());
  EXPECT_FALSE(menu->isOpen);

  menu->ShowMinGame();
  EXPECT_TRUE(menu->isOpen);
  menu->ShowMinGame();  // open, then closed again
  rt_.RunFor(0.4);
  EXPECT_FALSE(menu->isOpen);
}

}  // namespace
}  // namespace velmora
