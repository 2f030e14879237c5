// The prize-game kit on the virtual clock: prizes drawn once each by probability, a prize
// won (shown at its caller, ending the game when it says so), the round controller's
// daily free rounds, growing costs and coin checks, and the treasure hunt's slots.

#include "minigames/mini_game.h"

#include <gtest/gtest.h>

#include <chrono>

#include "home/main_menu.h"
#include "minigames/mini_game_controller.h"
#include "minigames/quayso_content.h"
#include "minigames/treasure_hunt.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using namespace std::chrono;

// Counts what the controller asks of it.
class CountingGame : public MiniGame {
 public:
  void StartRound() override { ++rounds; }
  void CancelRound() override { ++cancels; }
  bool CanPlayAnotherRound() const override { return more; }
  int rounds = 0, cancels = 0;
  bool more = true;
};

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    // 2027-03-05 10:00 local: the 64th day of the year.
    Time::SetWallClock(std::make_shared<FixedWallClock>(sys_days{2027y / March / 5} + 10h, 0));
    UserData me;
    me.userID = "42";
    me.userCoins = 1000;
    MainMenu::USER_INFO = me;
  }
  ~KitTest() override {
    Time::SetWallClock(nullptr);
    MainMenu::USER_INFO.reset();
    QuaysoContent::SHOWRESULT = false;
  }

  // A game of that type with one prize per probability under its "Rewards".
  template <class Game>
  Game* MakeGame(const std::vector<float>& probabilities) {
    SceneObject* root = rt->CreateObject("Game");
    Game* game = root->AddComponent<Game>();
    game->_Rewards = rt->CreateObject("Rewards", root);
    for (size_t i = 0; i < probabilities.size(); ++i) {
      SceneObject* prize = rt->CreateObject("Prize" + std::to_string(i + 1), game->_Rewards.Get());
      prize->AddComponent<MiniGame_Reward>()->Probability = probabilities[i];
    }
    return game;
  }

  // A controller of `game`, enabled (so it starts the game) once configured.
  MiniGame_Controller* MakeController(MiniGame* game, const std::function<void(MiniGame_Controller&)>& configure) {
    SceneObject* object = rt->CreateObject("Controller", nullptr, false);
    auto* controller = object->AddComponent<MiniGame_Controller>();
    controller->_Game = game;
    game->_Controller = controller;
    controller->_OnUpdateFreeRounds = [this](const std::string& text) { labels.push_back(text); };
    controller->_OnUpdateRoundCost = [this](const std::string& text) { labels.push_back(text); };
    controller->_OnGameOver = [this] { ++gameOvers; };
    configure(*controller);
    object->SetActive(true);
    return controller;
  }

  testing::TestRuntime rt;
  std::vector<std::string> labels;
  int gameOvers = 0;
};

TEST_F(KitTest, PrizesAreDrawnByProbabilityAndOnceEach) {
  auto* game = MakeGame<CountingGame>({1, 3, 0});
  game->_Rewards->FindChild("Prize3")->SetActive(false);  // switched off: not in the game
  game->SetupGame();
  ASSERT_EQ(game->NumChoices(), 2);
  EXPECT_EQ(game->GetRandomReward(0.5f)->Object().Name(), "Prize2");  // 2 of 4: past the first
  EXPECT_EQ(game->GetRandomReward(0.5f)->Object().Name(), "Prize1");  // the only one left
  EXPECT_EQ(game->GetRandomReward(0.5f), nullptr);

  game->SetupGame();
  game->SetRewardPriority("Prize1", 5);
  EXPECT_EQ(game->GetRandomReward(0.6f)->Object().Name(), "Prize1");  // 4.8 of 8, inside the first 5
}

TEST_F(KitTest, APrizeWonShowsAtItsCallerTellsItsListenersAndCanEndTheGame) {
  auto* game = MakeGame<CountingGame>({1, 1});
  MiniGame_Controller* controller = MakeController(game, [](MiniGame_Controller&) {});
  ASSERT_TRUE(controller->mIsPlaying);
  SceneObject* caller = rt->CreateObject("Caller");
  caller->SetLocalPosition({30, 40, 0});
  MiniGame_Reward* prize = game->mRewards[0].Get();
  prize->Object().SetActive(false);
  MiniGame_Reward* rewarded = nullptr;
  prize->_OnRewarded = [&](MiniGame_Reward& r) { rewarded = &r; };
  prize->Execute(game, caller);
  EXPECT_TRUE(prize->Object().ActiveSelf());
  EXPECT_EQ(prize->Object().Position(), (Vec3{30, 40, 0}));
  EXPECT_EQ(rewarded, prize);
  EXPECT_TRUE(QuaysoContent::SHOWRESULT);
  EXPECT_TRUE(rt.log().Contains("COMPLETED"));
  EXPECT_TRUE(controller->mIsPlaying);

  MiniGame_Reward* last = game->mRewards[1].Get();
  last->_AttachToCaller = false;
  last->_EndGame = true;
  last->Execute(game, caller);
  EXPECT_EQ(last->Object().Position(), (Vec3{}));
  EXPECT_FALSE(controller->mIsPlaying);
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(KitTest, FreeRoundsComeOnceADay) {
  struct Case {
    const char* stored;
    int day;  // -1: nothing stored
    int free;
  };
  const Case cases[] = {{"nothing", -1, 2}, {"today", 64, 0}, {"yesterday", 63, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Preferences().RemoveAll();
    if (c.day >= 0) Preferences().WriteInt("dailyWheel", c.day);
    auto* game = MakeGame<CountingGame>({1});
    MiniGame_Controller* controller = MakeController(game, [](MiniGame_Controller& k) { k._InitialFreeRounds = 2; });
    EXPECT_EQ(controller->mNumFreeRounds, c.free);
  }
}

TEST_F(KitTest, FreeRoundsThenRoundsThatCostMoreEachTime) {
  auto* game = MakeGame<CountingGame>({1});
  int buy = 0;
  MiniGame_Controller* controller = MakeController(game, [](MiniGame_Controller& k) { k._InitialFreeRounds = 2; });
  EXPECT_EQ(labels, std::vector<std::string>{"2 left"});
  controller->ValidateRound();
  controller->OnReadyForNextRound();
  EXPECT_FALSE(Preferences().Contains("dailyWheel"));
  controller->ValidateRound();  // the last free one marks the day
  EXPECT_EQ(Preferences().ReadInt("dailyWheel"), 64);
  controller->OnReadyForNextRound();
  controller->ValidateRound();  // 500 of 1000
  controller->OnReadyForNextRound();
  EXPECT_EQ(labels, (std::vector<std::string>{"2 left", "1 left", "500 coins for another chance",
                                              "550 coins for another chance"}));
  EXPECT_EQ(game->rounds, 3);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 500);

  controller->ValidateRound();  // 550 of 500: refused
  EXPECT_EQ(game->rounds, 3);
  EXPECT_EQ(game->cancels, 1);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 500);
  controller->_OnShouldBuyCurrency = [&] { ++buy; };
  controller->ValidateRound();
  EXPECT_EQ(buy, 1);
  EXPECT_EQ(game->cancels, 1);

  // Someone else holds the money: the round waits for the answer.
  MiniGame_Controller::Answer answer;
  int asked = 0;
  controller->_OnConsumeCurrency = [&](int amount, MiniGame_Controller::Answer a) {
    asked = amount;
    answer = std::move(a);
  };
  controller->ValidateRound();
  EXPECT_EQ(asked, 550);
  EXPECT_EQ(game->rounds, 3);
  answer(true);
  EXPECT_EQ(game->rounds, 4);
  EXPECT_EQ(controller->GetCurrentRoundCost(), 600);
  controller->ValidateRound();
  answer(false);
  EXPECT_EQ(buy, 2);

  // A game over cancels what is asked of it, and a game with no round left is over.
  controller->StopGame();
  controller->ValidateRound();
  EXPECT_EQ(game->cancels, 2);
  controller->ResetGame();
  game->more = false;
  controller->OnReadyForNextRound();
  EXPECT_FALSE(controller->mIsPlaying);
  EXPECT_EQ(gameOvers, 3);  // the stop, the reset's stop, the last
}

TEST_F(KitTest, TheFirstRoundIsOfferedAfterItsWaitOrNever) {
  for (float wait : {1.5f, -1.f}) {
    SCOPED_TRACE(wait);
    labels.clear();
    auto* game = MakeGame<CountingGame>({1});
    MakeController(game, [wait](MiniGame_Controller& k) { k._TimeBeforeStartRound = wait; });
    rt.RunFor(1.4);
    EXPECT_TRUE(labels.empty());
    rt.RunFor(0.2);
    EXPECT_EQ(labels.size(), wait > 0 ? 1u : 0u);
  }
}

class TreasureHuntTest : public KitTest {
 protected:
  void SetUp() override {
    hunt = MakeGame<TreasureHunt>({1, 1, 1});
    hunt->_InitialSlots = 3;
    hunt->_MaxRewardsPerGame = 2;
    for (int i = 0; i < 5; ++i) {
      SceneObject* object = rt->CreateObject("Slot" + std::to_string(i));
      auto* slot = object->AddComponent<TreasureHunt_Slot>();
      slot->_ClosedState = rt->CreateObject("Closed", object);
      slot->_OpenState_Empty = rt->CreateObject("Empty", object, false);
      slot->_OpenState_Full = rt->CreateObject("Full", object, false);
      object->SetLocalPosition({100.f * i, 0, 0});
      slot->_OnOpenEmpty = [this] { ++empties; };
      slot->_OnOpenFull = [this] { ++fulls; };
      hunt->_Slots.emplace_back(slot);
    }
    for (const auto& prize : hunt->_Rewards->GetComponentsInChildren<MiniGame_Reward>(true)) {
      prize->_OnRewarded = [this](MiniGame_Reward& r) { won.push_back(r.Object().Name()); };
    }
    controller = MakeController(hunt, [](MiniGame_Controller& k) {
      k._InitialRoundCost = 0;
      k._ExtraCostPerRound = 0;
    });
  }
  TreasureHunt_Slot* Slot(int i) { return hunt->_Slots[i].Get(); }
  void Pick(int i) {
    hunt->OnSlotSelected(Slot(i));
    hunt->TryPlayingRound();
  }

  TreasureHunt* hunt = nullptr;
  MiniGame_Controller* controller = nullptr;
  int empties = 0, fulls = 0;
  std::vector<std::string> won;
};

TEST_F(TreasureHuntTest, SlotsOpenOnPrizesUntilNoneIsLeftAndTheGameEnds) {
  EXPECT_EQ(hunt->NumChoices(), 2);  // two of the three prizes take part
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(i)->Object().ActiveSelf(), i < 3) << i;
  EXPECT_TRUE(Slot(0)->_ClosedState->ActiveSelf());
  EXPECT_EQ(labels.size(), 1u);

  Pick(1);
  EXPECT_EQ(fulls, 1);
  EXPECT_TRUE(Slot(1)->_OpenState_Full->ActiveSelf());
  EXPECT_FALSE(Slot(1)->_ClosedState->ActiveSelf());
  rt.RunFor(0.9);
  EXPECT_TRUE(won.empty());
  rt.RunFor(0.2);  // collected at the slot after a second
  ASSERT_EQ(won.size(), 1u);
  SceneObject* prize = hunt->_Rewards->FindChild(won[0]);
  EXPECT_EQ(prize->Position(), Slot(1)->Object().Position());
  rt.RunFor(1.1);  // the next round is offered a second later
  EXPECT_EQ(labels.size(), 2u);

  Pick(1);  // opened already: nothing happens
  EXPECT_EQ(fulls, 1);
  Pick(0);
  rt.RunFor(2.2);
  Pick(2);  // both prizes found
  EXPECT_EQ(empties, 1);
  EXPECT_TRUE(Slot(2)->_OpenState_Empty->ActiveSelf());
  rt.RunFor(2.2);
  EXPECT_EQ(won.size(), 2u);
  EXPECT_NE(won[0], won[1]);
  EXPECT_FALSE(controller->mIsPlaying);  // no slot left
  EXPECT_EQ(gameOvers, 1);

  // A new game closes the slots and brings the prizes back.
  controller->ResetGame();
  EXPECT_TRUE(Slot(1)->_ClosedState->ActiveSelf());
  EXPECT_FALSE(Slot(1)->_OpenState_Full->ActiveSelf());
  EXPECT_EQ(hunt->NumChoices(), 2);
}

}  // namespace
}  // namespace velmora
