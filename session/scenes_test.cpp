/*
 * Loads tables by their join names on a test runtime and checks the scene lookups and the history.
 * GameConfig::gameKind, CURRENTSCENE and PREV_SCENES are static and outlive a test, so the tests
 * that set the kind put it back to 0, and the history test sets its own starting state.
 */
#include "session/scenes.h"

#include <gtest/gtest.h>

#include "session/game_config.h"
#include "testing/test_runtime.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

// Every table scene of Scenes, each with a builder that names its scene.
void RegisterTables(Runtime& runtime) {
  // GAME_COUP is left out because it has the same value as GAME_COTUONG and would register that
  // name twice.
  for (std::string_view scene : {Scenes::GAME_PHOM, Scenes::GAME_TLMN, Scenes::GAME_XI_PE, Scenes::GAME_MAU_BINH,
                                 Scenes::GAME_TAI_XIU, Scenes::GAME_CATTE, Scenes::GAME_CAO, Scenes::GAME_XIZACH,
                                 Scenes::GAME_CHAN, Scenes::GAME_COTUONG, Scenes::GAME_XI_TO}) {
    std::string name(scene);
    Scenes::RegisterTableScene(runtime, scene, [name](Runtime& rt) { rt.CreateObject("Table of " + name); });
  }
}

TEST(Scenes, BothNamesOfATableOpenTheSameScene) {
  testing::TestRuntime rt;
  RegisterTables(rt.rt());
  struct Case {
    int kind;
    const char* scene;  // what a room-list create or a reconnection loads
  };
  const Case cases[] = {{3, "GameTLMN"}, {4, "GamePhom"},   {5, "GameMauBinh"}, {6, "GameXiPe"}, {7, "GameTaiXiu"},
                        {8, "GameCatte"}, {9, "GameBaiCao"}, {10, "GameXiZach"}, {12, "GameXiPe"}};
  for (const Case& c : cases) {
    std::string join = Scenes::JoinSceneOf(c.kind);
    ASSERT_FALSE(join.empty()) << c.kind;
    rt->LoadScene(join);
    rt.Step();
    // The runtime reports the registered name, not the alias: loading "PHOM" must give "GamePhom".
    // The object looked up next shows that this table's own builder ran.
    EXPECT_EQ(rt->CurrentSceneName(), c.scene) << join;
    EXPECT_NE(rt->FindObject(std::string("Table of ") + c.scene), nullptr);
    // Kind 12 joins the XiPe table but has no case in GetSenceGame, which answers "" for it.
    if (c.kind != 12) {
      GameConfig::gameKind = c.kind;
      EXPECT_EQ(Scenes::GetSenceGame(0), c.scene) << "the scene a reconnection records";
    }
  }
  // Kinds 1, 2 and 11 do have a scene in GetSenceGame, yet the hub has no join name for them.
  for (int kind : {1, 2, 11, 0, 13}) EXPECT_EQ(HudMessage::ConvertToSceneName(kind), "") << kind;
  GameConfig::gameKind = 0;
}

TEST(Scenes, AKindSixInvitationOpensTheXiToTableWhileOtherJoinsOpenXiPe) {
  testing::TestRuntime rt;
  RegisterTables(rt.rt());
  EXPECT_EQ(HudMessage::ConvertToSceneName(6), "XITO");
  rt->LoadScene("XITO");
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "XITO");
  EXPECT_NE(rt->FindObject("Table of XITO"), nullptr);
  EXPECT_EQ(Scenes::JoinSceneOf(6), "GameXiPe");
  EXPECT_EQ(Scenes::JoinSceneOf(6, true), "XITO") << "an accepted invitation";
  EXPECT_EQ(Scenes::JoinSceneOf(4, true), "PHOM") << "other kinds open the same table either way";
  // "XITO" must not be among these aliases, since it names a table of its own.
  EXPECT_TRUE(Scenes::ShortNamesOf(Scenes::GAME_XI_PE) == std::vector<std::string>{"XIPE"});
}

TEST(Scenes, TheReconnectionLookupReadsTheKindOfTheReconnection) {
  struct Case {
    int kind;
    const char* scene;
  };
  for (Case c : {Case{1, "GameCoTuong"}, Case{2, "GameCoTuong"}, Case{11, "GameChan"}, Case{12, ""}, Case{0, ""},
                 Case{-3, ""}}) {
    GameConfig::gameKind = c.kind;
    // The argument 4 would give "GamePhom" if it were read, which no row expects.
    EXPECT_EQ(Scenes::GetSenceGame(4), c.scene) << "its argument is not read: " << c.kind;
  }
  GameConfig::gameKind = 0;
}

TEST(Scenes, TheHistoryReadersAnswerNothingWhenItIsEmpty) {
  Scenes::CURRENTSCENE = "MainMenu_new";
  Scenes::PREV_SCENES.clear();
  EXPECT_EQ(Scenes::getPrevScene(), "");
  // An empty name must not match an empty history, although getPrevScene() answers "" here.
  EXPECT_FALSE(Scenes::isPrevScene(""));
  Scenes::PrevScene();
  EXPECT_EQ(Scenes::CURRENTSCENE, "MainMenu_new");

  Scenes::LOADSCENE("ConnectRoom");
  Scenes::LOADSCENE("GamePhom");
  // Each load pushes the scene being left, so "GamePhom" is current and not yet in the history.
  EXPECT_EQ(Scenes::PREV_SCENES, (std::vector<std::string>{"MainMenu_new", "ConnectRoom"}));
  EXPECT_TRUE(Scenes::isPrevScene("ConnectRoom"));
  Scenes::PrevScene();
  EXPECT_EQ(Scenes::CURRENTSCENE, "ConnectRoom");
  // "MainMenu_new" is still in the history at this point, so the check below sees a real clearing.
  Scenes::LOADSCENE("HomeOptionScene");
  EXPECT_TRUE(Scenes::PREV_SCENES.empty());
  EXPECT_EQ(Scenes::CURRENTSCENE, "HomeOptionScene");
  Scenes::CURRENTSCENE.clear();
}

}  // namespace
}  // namespace velmora
