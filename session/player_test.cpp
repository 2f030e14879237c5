/*
 * Exercises a seat's press, release and kick against a manager that records calls instead of
 * opening a panel. The fixture builds the table, the manager and one seat, then steps the runtime
 * so that OutGamePlayManager::instance is set before a test begins. Tests steer the guard through
 * MainMenu's flags, which are PlayState's own statics, and read the outcome from the recorded
 * calls, the loading overlay and the requests the peer receives.
 */
#include "session/player.h"

#include <gtest/gtest.h>

#include "session/game_manager.h"
#include "session/out_game_play_manager.h"
#include "session/session_test_support.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::kWatchdog;

// Replaces the base's OPEN_INFO_PLAYER entirely, so no panel is needed and no user lookup starts.
class RecordingManager : public OutGamePlayManager {
 public:
  // Pairs of id and order, in the argument order of the call.
  std::vector<std::pair<std::string, int>> opened;
  void OPEN_INFO_PLAYER(const std::string& id, int order) override { opened.emplace_back(id, order); }
};

class Seat : public testing::LobbyTest {
 protected:
  Seat() {
    SceneObject* table = rt->CreateObject("Table");
    rt->CreateObject("Menu")->AddComponent<RecordingManager>();
    // onBtnKick sends its request only when GameManager::instance resolves, so the kick test
    // depends on this component.
    table->AddComponent<GameManager>();
    SceneObject* view = rt->CreateObject("Seat2", table);
    kick_button = rt->CreateObject("BtnKick", view, true);
    seat = view->AddComponent<Player>();
    seat->BtnKick = kick_button;
    rt.Step();  // the manager sets its instance when it starts
  }

  // The cast relies on the fixture having created the manager as a RecordingManager.
  RecordingManager* Manager() const { return static_cast<RecordingManager*>(OutGamePlayManager::instance.Get()); }

  Player* seat = nullptr;
  SceneObject* kick_button = nullptr;
};

TEST_F(Seat, TheKickButtonStartsHiddenAndHidesOnRelease) {
  // Created inactive so that BtnKick is already assigned when OnWake runs and has a button to
  // hide.
  SceneObject* view = rt->CreateObject("Seat3", nullptr, false);
  SceneObject* button = rt->CreateObject("BtnKick", view, true);
  view->AddComponent<Player>()->BtnKick = button;
  view->SetActive(true);  // wakes now
  EXPECT_FALSE(button->ActiveSelf());

  // Switched on by hand, which gives the release something to hide.
  kick_button->SetActive(true);
  seat->onRealeasePlayer();
  EXPECT_FALSE(kick_button->ActiveSelf());
}

TEST_F(Seat, OnlyTheHostActsOnAnotherSeatWhileTheTableIsIdle) {
  struct Case {
    bool host;
    int own_order;
    GameState state;
    bool acts;
  };
  // The first row meets the three conditions, and each later row breaks exactly one: the host
  // flag, the own seat or the state. The Ready row shows that the base class accepts Idle alone.
  const Case cases[] = {
      {true, 0, GameState::Idle, true},     {false, 0, GameState::Idle, false},
      {true, 2, GameState::Idle, false},    // own seat
      {true, 0, GameState::Started, false}, {true, 0, GameState::Ready, false},
      {true, 0, GameState::End, false},
  };
  seat->order = 2;
  seat->idUser = "u-2";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host ? "host" : "guest") + ", own order " + std::to_string(c.own_order) +
                 ", state " + std::to_string(static_cast<int>(c.state)));
    MainMenu::IS_HOST = c.host;
    MainMenu::MY_CURRENT_ORDER = c.own_order;
    MainMenu::GAMESTATE = c.state;
    // An accepted row leaves a recorded call and a visible overlay behind, so both are reset
    // before the next press.
    Manager()->opened.clear();
    hub->ENABLE_LOADING(false);
    // Sent by name, which also checks the entry in the method table.
    rt->SendMessage(&seat->Object(), "onPressPlayer");
    EXPECT_EQ(Shown(hub->LOADING), c.acts);
    EXPECT_EQ(Manager()->opened.size(), c.acts ? 1u : 0u);
    if (c.acts) {
      EXPECT_EQ(Manager()->opened[0], (std::pair<std::string, int>{"u-2", 2}));
    }
  }
}

TEST_F(Seat, KickSendsTheRequestThenOpensTheRemovedPlayersInfo) {
  LogIn();
  MainMenu::IS_HOST = true;
  MainMenu::MY_CURRENT_ORDER = 0;
  seat->order = 3;
  seat->idUser = "u-3";
  rt->SendMessage(&seat->Object(), "onBtnKick");
  std::optional<PeerMessage> kick = peer.AwaitRequest("Kick", kWatchdog);
  ASSERT_TRUE(kick);
  EXPECT_EQ(kick->Params()->GetInt("Order"), 3);
  EXPECT_EQ(kick->Params()->GetText("IdUser"), "u-3");
  // onBtnKick ends by calling onPressPlayer, hence one opened panel from a single click.
  EXPECT_EQ(Manager()->opened.size(), 1u);
  EXPECT_TRUE(Shown(hub->LOADING));

  MainMenu::GAMESTATE = GameState::Started;
  rt->SendMessage(&seat->Object(), "onBtnKick");
  // The check below does not wait, so the peer has to catch up first; otherwise a request still on
  // its way could go unnoticed.
  CatchUpWithPeer();
  EXPECT_FALSE(peer.AwaitRequest("Kick", 0ms, 1)) << "no kick while a game runs";
}

TEST_F(Seat, ASceneWithoutTheInTableManagerLeavesTheOverlayOff) {
  rt->Destroy(&Manager()->Object());
  rt.Step();
  MainMenu::IS_HOST = true;
  MainMenu::MY_CURRENT_ORDER = 0;
  // Host flag and seat order are set so that they do not refuse the press. The absent manager is
  // then what keeps the overlay off.
  seat->order = 1;
  seat->onPressPlayer();
  EXPECT_FALSE(Shown(hub->LOADING));
}

}  // namespace
}  // namespace velmora
