// The double-up card game: colour guesses pay x 2 and suit guesses x 4 up to five times, a
// wrong guess loses the stake, taking keeps the win; the screen hears of each game's end
// once. And its cards: deck index to suit and number, colours, the turn over.

#include "minigames/ui_double_game.h"

#include <gtest/gtest.h>

#include <set>

#include "minigames/slot_views_test_support.h"
#include "minigames/ui_card.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/random.h"
#include "platform/tween/state_animation.h"
#include "platform/widgets/ui_input.h"

namespace velmora {
namespace {

using RV::CardType;
using RV::UICard;
using slot_views_test::ViewsScene;

constexpr int kRed = 0;
constexpr int kBlack = 1;

class DoubleGameTest : public ::testing::Test {
 public:
  DoubleGameTest() { Random::Seed(7); }

  RV::UIDoubleGame& game() { return *scene_.views.doubleGame; }
  // The card to guess becomes `index` of the deck.
  void Center(int index) { game().CardCenter->SetSymbolNumber(index); }
  // Lets the "Move" animation end, which brings the next card in.
  void FinishMove() {
    ASSERT_EQ(game().animator->Current(), "Move");
    t_.RunFor(1.05);
    ASSERT_FALSE(game().InShowResult);
  }
  // Presses where a button is drawn (the two colours, the four suits in card-type order,
  // then take), through the input path; a button that is off takes the press and does nothing.
  void PressButton(size_t index) {
    const Rect r = game().Buttons[index]->Object().GetComponent<canvas::RectArea>()->WorldRect();
    UiInput::Current().Click({r.x + r.width / 2, r.y + r.height / 2});
  }
  void Double(int colour) { PressButton(static_cast<size_t>(colour)); }
  void Quad(CardType suit) { PressButton(2 + static_cast<size_t>(suit)); }
  void Take() { PressButton(6); }
  bool AllButtons(bool interactable) {
    for (const auto& b : game().Buttons) {
      if (b->Interactable() != interactable) return false;
    }
    return true;
  }

  testing::TestRuntime t_;
  ViewsScene scene_{t_};
};

TEST_F(DoubleGameTest, ShowDealsSevenDifferentCardsWithTheGuessedOneFaceDown) {
  ASSERT_TRUE(RV::UIDoubleGame::Show(10));
  EXPECT_EQ(RV::SlotViewHost::uiState, 1);
  EXPECT_EQ(game().animator->Current(), "Show");
  EXPECT_EQ(game().CardIndexInDeck, 7);
  std::set<int> dealt;
  for (const auto& card : game().CardsRight) dealt.insert(card->GetIndexof52());
  dealt.insert(game().CardCenter->GetIndexof52());
  dealt.insert(game().CardDeck->GetIndexof52());
  EXPECT_EQ(dealt.size(), 7u);
  std::set<int> deck(game().Deck.begin(), game().Deck.end());
  EXPECT_EQ(deck.size(), 52u);
  EXPECT_FALSE(game().CardCenter->FrontSide);
  EXPECT_FALSE(game().CardDeck->FrontSide);
  EXPECT_TRUE(AllButtons(true));
  EXPECT_EQ(game().Title->Content(), "Win <color=yellow>10.0</color> Credits");
  EXPECT_EQ(game().DoubleText->Content(), "Double to \n<color=yellow>20.0</color> credits");
  EXPECT_EQ(game().QuadText->Content(), "Quadruple to \n<color=yellow>40.0</color> credits");
}

TEST_F(DoubleGameTest, FiveRightColoursOnTenEndAtThreeHundredTwenty) {
  RV::UIDoubleGame::Show(10);
  for (int guess = 1; guess <= 5; ++guess) {
    SCOPED_TRACE(guess);
    Center(guess % 2 ? 13 + guess : 2 * 13 + guess);  // hearts red, spades black
    int prior_right = game().CardsRight[4]->GetIndexof52();
    int center = game().CardCenter->GetIndexof52();
    int deck = game().CardDeck->GetIndexof52();
    Double(guess % 2 ? kRed : kBlack);
    EXPECT_TRUE(game().InShowResult);
    EXPECT_TRUE(AllButtons(false));
    if (guess < 5) {
      FinishMove();
      EXPECT_EQ(game().CardsRight[3]->GetIndexof52(), prior_right);
      EXPECT_EQ(game().CardsRight[4]->GetIndexof52(), center);
      EXPECT_EQ(game().CardCenter->GetIndexof52(), deck);
      EXPECT_FALSE(game().CardCenter->FrontSide);
      EXPECT_TRUE(AllButtons(true));
    }
  }
  EXPECT_FLOAT_EQ(game().CoinWins, 320);
  EXPECT_EQ(scene_.screen->doubleEnds, std::vector<float>{310});
  EXPECT_EQ(game().Title->Content(), "Win <color=yellow>320.0</color> Credits");
  EXPECT_EQ(game().DoubleText->Content(), "");  // no guess left
  // 1.5 s later the game leaves, and the end of "Hide" hides it.
  t_.RunFor(1.45);
  EXPECT_NE(game().animator->Current(), "Hide");
  t_.RunFor(0.1);
  EXPECT_EQ(game().animator->Current(), "Hide");
  t_.RunFor(0.45);
  EXPECT_FALSE(game().Object().ActiveSelf());
  EXPECT_EQ(RV::SlotViewHost::uiState, 0);
}

TEST_F(DoubleGameTest, EndsAreReportedOncePerGame) {
  struct Case {
    const char* name;
    std::function<void(DoubleGameTest&)> play;
    std::vector<float> ends;
  };
  const Case cases[] = {
      {"a wrong colour after two right ones loses the stake",
       [](DoubleGameTest& f) {
         f.Center(13);  // ace of hearts
         f.Double(kRed);
         f.FinishMove();
         f.Center(0);  // ace of clovers
         f.Quad(CardType::Clover);
         f.FinishMove();
         f.Center(51);  // king of diamonds
         f.Double(kBlack);
         EXPECT_FLOAT_EQ(f.game().CoinWins, 0);
       },
       {-10}},
      {"taking after one right colour keeps the win",
       [](DoubleGameTest& f) {
         f.Center(26);
         f.Double(kBlack);
         f.FinishMove();
         f.Take();
       },
       {10}},
      {"a wrong suit, then take and more guesses during the result, report nothing more",
       [](DoubleGameTest& f) {
         f.Center(13);
         f.Quad(CardType::Spade);
         f.Take();
         f.Double(kRed);
         f.game().ShowResult(true, 4);
       },
       {-10}},
      {"taking twice reports once",
       [](DoubleGameTest& f) {
         f.Take();
         f.Take();
         EXPECT_EQ(f.game().animator->Current(), "Hide");
       },
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_.screen->doubleEnds.clear();
    RV::UIDoubleGame::Show(10);
    c.play(*this);
    EXPECT_EQ(scene_.screen->doubleEnds, c.ends);
    t_.RunFor(2.5);
    EXPECT_FALSE(game().Object().ActiveSelf());
  }
}

TEST_F(DoubleGameTest, ARightSuitQuadruplesAndPlaysTheWinSound) {
  RV::UIDoubleGame::Show(10);
  Center(40);  // diamonds
  scene_.screen->calls.clear();
  Quad(CardType::Diamond);
  EXPECT_FLOAT_EQ(game().CoinWins, 40);
  EXPECT_EQ(scene_.screen->calls, (std::vector<std::string>{"sound 0", "sound 3"}));
  EXPECT_EQ(game().QuadText->Content(), "Quadruple to \n<color=yellow>160.0</color> credits");
  EXPECT_TRUE(game().CardCenter->InFlipping);
}

TEST_F(DoubleGameTest, CardsReadTheirDeckIndex) {
  UICard& card = *game().CardDeck;
  struct Case {
    int index;
    CardType suit;
    int number;
    const char* text;
    bool red;
  };
  const Case cases[] = {{51, CardType::Diamond, 13, "K", true},
                        {0, CardType::Clover, 1, "A", false},
                        {23, CardType::Heart, 11, "J", true},
                        {37, CardType::Spade, 12, "Q", false},
                        {44, CardType::Diamond, 6, "6", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    card.SetSymbolNumber(c.index);
    EXPECT_EQ(card.Symbol, c.suit);
    EXPECT_EQ(card.Number, c.number);
    EXPECT_EQ(card.GetIndexof52(), c.index);
    EXPECT_EQ(card.NumberTopLeft->Content(), c.text);
    EXPECT_EQ(card.NumberBottomRight->Content(), c.text);
    const Color tint = c.red ? Color{1, 0, 0, 1} : Color::Black();
    EXPECT_EQ(card.NumberTopLeft->BaseColor(), tint);
    EXPECT_EQ(card.IconCenter->BaseColor(), tint);
    EXPECT_EQ(UICard::isRedColor(c.suit), c.red);
  }
  card.SetSymbolNumber(52);  // no such card: refused, the card keeps its face
  EXPECT_EQ(card.GetIndexof52(), 44);
}

TEST_F(DoubleGameTest, ACardTurnsEdgeOnAtHalfItsPeriodChangesSideAndComesBackFlat) {
  UICard& card = *game().CardDeck;
  RV::UIDoubleGame::Show(10);  // the cards are live only while the game is shown
  card.SetSide(false);
  card.Flip();
  t_.Step(7, 0.04);  // 0.28 s
  EXPECT_FALSE(card.FrontSide);
  EXPECT_NEAR(card.Object().LocalRotation().y, 84, 0.5);
  t_.Step(1, 0.04);  // passes 0.3 s: the side changes
  EXPECT_TRUE(card.FrontSide);
  EXPECT_TRUE(card.Front->Object().ActiveSelf());
  EXPECT_FALSE(card.Back->Object().ActiveSelf());
  card.Flip();  // ignored while turning
  t_.Step(9, 0.04);
  EXPECT_FALSE(card.InFlipping);
  EXPECT_FLOAT_EQ(card.Object().LocalRotation().y, 0);
  EXPECT_TRUE(card.FrontSide);
}

}  // namespace
}  // namespace velmora
