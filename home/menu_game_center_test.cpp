// The game carousel: which item a drag ends on, the next-item rule, the rules texts it
// shows, and what Play and Create record for the centred item.

#include "home/menu_game_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/carousel_game.h"
#include "platform/widgets/label.h"
#include "home/home_panels_builder.h"
#include "home/main_menu.h"
#include "home/rules_texts.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/ui_input.h"
#include "testing/test_runtime.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"

namespace velmora {
namespace {

// Counts matches that do not overlap, as each search resumes behind the last match. The part must
// not be empty, or the search would never advance.
size_t Count(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(RulesTextTest, EachGameHasItsItemsMarkedAndSeparated) {
  struct Case {
    const char* name;
    size_t items;
    const char* separator;
    const char* begins;
  };
  const std::string mark(kRuleItemMark);
  const Case cases[] = {
      {"CAO", 2, "\n", "[FFB400][b]Cách chơi:[/b][-] Kỹ năng chơi bài cào online"},
      {"XIPE", 7, "\n\t", "[FFB400][b]+[/b][-] Trước khi bắt đầu một ván xì tố"},
      {"PHOM", 3, "\n", "[FFB400][b]+[/b][-] Bắt đầu một ván Phỏm Tá lả"},
      {"MAUBINH", 10, "\n\t", "Các quân bài trong trò chơi mậu binh"},
      {"TLMN", 4, "\n", "[FFB400][b]+[/b][-] Quyền đánh trước"},
      {"CATTE", 4, "\n\t", "[FFB400][b]+[/b][-] Mỗi người chơi sẽ được chia 6 lá bài"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> text = RulesText(c.name);
    // Must be an ASSERT: the lines below dereference the text.
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text->rfind(c.begins, 0), 0u);
    EXPECT_EQ(Count(*text, mark), c.items);
    // Every item but a first one that opens the text stands right behind a separator.
    const size_t behind_separator = Count(*text, std::string(c.separator) + mark);
    // A text of four items that opens with the mark has three of them behind separators; one that
    // opens with other words has all four there.
    EXPECT_EQ(behind_separator, text->rfind(mark, 0) == 0 ? c.items - 1 : c.items);
  }
  const std::string catte = *RulesText("CATTE");
  EXPECT_NE(catte.find("\n\n"), std::string::npos) << "the closing paragraph follows an empty line";
  EXPECT_EQ(catte.back(), ' ');
  // An empty text and no text are different answers: the first clears the shown rules, the second
  // leaves the previous ones standing. The last lookup shows that names are case-sensitive.
  EXPECT_EQ(RulesText("XIDACH"), std::string());
  EXPECT_FALSE(RulesText("XITO"));
  EXPECT_FALSE(RulesText("TAIXIU"));
  EXPECT_FALSE(RulesText("tlmn"));
}

class CarouselTest : public ::testing::Test {
 protected:
  CarouselTest() {
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    // These are static and outlive the fixture, so they are cleared here and again in the
    // destructor to keep tests independent.
    MainMenu::GAMEKIND = 0;
    MainMenu::MAXPLAYER = 0;
    BuildLoginSceneHud(rt_.rt());
    home_ = rt_->CreateObject("MainMenu");
    home_->AddComponent<MainMenu>()->SetEnabled(false);  // the screen object only, without its start-up
    choice_ = BuildGameCarousel(*home_);
    choice_->onCloseLaw();  // as the screen's start-up does
    center_ = choice_->_CenterObject.Get();
    view_ = home_->FindChild("Carousel")->GetComponent<ScrollView>();
    // The steps let the carousel start and begin its first spring. Settle takes a missing spring
    // as rest, so calling it earlier would return at once.
    rt_.Step(2);
    Settle();
  }
  ~CarouselTest() override {
    MainMenu::GAMEKIND = 0;
    MainMenu::MAXPLAYER = 0;
  }

  // Waits for the spring to stop and fails after the limit of 10. Inside a helper the ASSERT ends
  // only the helper, so the calling test goes on after recording the failure.
  void Settle() {
    ASSERT_TRUE(rt_.RunUntil(
        [&] {
          auto* spring = center_->Object().GetComponent<SpringPanel>();
          return spring == nullptr || !spring->IsMoving();
        },
        10));
  }
  // A drag across the carousel's middle, then the spring to its end.
  void DragBy(float dx, int steps = 8) {
    UiInput::Current().Drag({0, 0}, {dx, 0}, steps);
    Settle();
  }
  std::string Centred() const {
    SceneObject* item = center_->centeredObject();
    return item != nullptr ? item->Name() : "";
  }
  std::string Rules() const { return choice_->GAMELAW->text(); }
  SceneObject* Item(const char* name) const { return center_->Object().FindChild(name); }
  // Centres the item as a finished drag would.
  void CenterOn(const char* name) {
    center_->CenterOn(Item(name));
    Settle();
  }
  bool Shown(const Handle<SceneObject>& o) const { return o && o->ActiveInHierarchy(); }

  testing::TestRuntime rt_;
  SceneObject* home_ = nullptr;
  MainMenu* choice_ = nullptr;
  MenuGameCenter* center_ = nullptr;
  ScrollView* view_ = nullptr;
};

TEST_F(CarouselTest, StartsOnTheFirstGameWithItsRulesAndTheRulesPanelSlidesAway) {
  EXPECT_EQ(Centred(), "TLMN");
  EXPECT_EQ(Rules(), *RulesText("TLMN"));
  // The fixture's own onCloseLaw call has already flipped the flag, while the panel is still
  // sliding; the 1.1 run below lets it arrive.
  EXPECT_FALSE(choice_->isOpenLawPanel);
  rt_.RunFor(1.1);
  EXPECT_FLOAT_EQ(choice_->LawPanel->LocalPosition().x, MainMenu::kLawPanelClosedX);
  // The same call works as a toggle, so this second one opens the panel again.
  choice_->onCloseLaw();
  rt_.RunFor(1.1);
  EXPECT_TRUE(choice_->isOpenLawPanel);
  EXPECT_FLOAT_EQ(choice_->LawPanel->LocalPosition().x, 0);
}

TEST_F(CarouselTest, ADragWithoutMomentumEndsOnTheNearestItemInTheMiddle) {
  // With momentum off, the pick depends on the release position alone.
  view_->SetMomentumEnabled(false);
  // At 1.6 widths the third item is 0.4 of a width from the middle and the second 0.6, so the
  // third wins.
  DragBy(-1.6f * kCarouselItemWidth);
  EXPECT_EQ(Centred(), "MAUBINH");
  EXPECT_FLOAT_EQ(center_->Object().LocalPosition().x, -2 * kCarouselItemWidth);
  EXPECT_EQ(Rules(), *RulesText("MAUBINH"));

  // Exactly between two items: the earlier one.
  DragBy(kCarouselItemWidth / 2);
  // The content went from -2 to -1.5 widths, leaving PHOM and MAUBINH equally far away; the strict
  // comparison in Recenter keeps the first one met.
  EXPECT_EQ(Centred(), "PHOM");
}

TEST_F(CarouselTest, MomentumCarriesThePickOnAndTheViewStopsWhereTheSpringAims) {
  // Released a little past the second item, but fast.
  DragBy(-150, 3);
  // By position alone PHOM would be nearest; the projected travel moves the pick on to the third
  // item.
  EXPECT_EQ(Centred(), "MAUBINH");
  // The extra time would reveal leftover momentum, which would carry the content away from the
  // spring's target.
  rt_.RunFor(1);
  EXPECT_FLOAT_EQ(center_->Object().LocalPosition().x, -2 * kCarouselItemWidth);
}

TEST_F(CarouselTest, TheNextItemRuleMovesOnlyOnADragBeyondItsThreshold) {
  // Otherwise momentum could change the nearest item and hide what the threshold does.
  view_->SetMomentumEnabled(false);
  struct Case {
    float threshold;
    const char* from;
    float drag;
    const char* ends_on;
  };
  // The 80-unit drags stay under half an item, as the first row shows by springing back, so any
  // change of item in the other rows comes from the threshold.
  const Case cases[] = {
      {0, "PHOM", -80, "PHOM"},       // the rule is off
      {50, "PHOM", -30, "PHOM"},      // too short: springs back
      {50, "PHOM", -80, "MAUBINH"},   // to the left: the next one
      {50, "PHOM", 80, "TLMN"},       // to the right: the one before
      {50, "TAIXIU", -80, "TAIXIU"},  // the last stays the last
      {50, "TLMN", 80, "TLMN"},       // the first stays the first
      {-50, "PHOM", -80, "MAUBINH"},  // a negative threshold counts as its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.drag) + " threshold " + std::to_string(c.threshold));
    center_->SetNextPageThreshold(c.threshold);
    CenterOn(c.from);
    // One more frame lets OnFrame store the settled content position, from which the coming drag
    // is measured.
    rt_.Step();
    DragBy(c.drag);
    EXPECT_EQ(Centred(), c.ends_on);
  }
}

TEST_F(CarouselTest, InactiveItemsAreNeverCentredAndGamesWithoutRulesKeepTheLastText) {
  view_->SetMomentumEnabled(false);
  Item("PHOM")->SetActive(false);
  // At 0.9 widths the hidden PHOM would be nearest. Of the rest, TLMN is 0.9 away and MAUBINH 1.1,
  // so the carousel goes back to the first.
  DragBy(-kCarouselItemWidth * 0.9f);
  EXPECT_EQ(Centred(), "TLMN");

  CenterOn("XIPE");
  // XITO has no rules entry, so the label keeps the text of XIPE; XIDACH below has an empty entry,
  // which clears it.
  CenterOn("XITO");
  EXPECT_EQ(Centred(), "XITO");
  EXPECT_EQ(Rules(), *RulesText("XIPE"));
  CenterOn("XIDACH");
  EXPECT_EQ(Rules(), "");

  int centred_calls = 0;
  // Starts as a real item, so the null check below can pass only if the callback really delivered
  // null.
  SceneObject* last = Item("CAO");
  center_->onCenter = [&](SceneObject* item) { ++centred_calls, last = item; };
  // Hiding every child empties the candidate list while the children still exist, so Recenter
  // takes its nothing-to-centre branch rather than the early return.
  for (SceneObject* child : center_->Object().Children()) child->SetActive(false);
  center_->Recenter();
  EXPECT_EQ(centred_calls, 1);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(center_->centeredObject(), nullptr);
  // Centring nothing sends no message to the menu, so the empty XIDACH text stays.
  EXPECT_EQ(Rules(), "");
}

TEST_F(CarouselTest, WithoutAScrollViewAboveTheCentringWarnsAndSwitchesItselfOff) {
  SceneObject* loose = rt_->CreateObject("Loose");
  // The child rules out an empty carousel as the reason that nothing is centred.
  rt_->CreateObject("TLMN", loose);
  auto* center = loose->AddComponent<MenuGameCenter>();
  rt_.Step();
  // Exactly one warning: the component disables itself along with it.
  EXPECT_EQ(rt_.log().Count("MenuGameCenter requires ScrollView on a parent object in order to work"), 1u);
  EXPECT_FALSE(center->Enabled());
  EXPECT_EQ(center->centeredObject(), nullptr);
}

TEST_F(CarouselTest, PlayAndCreateRecordTheCentredGame) {
  struct Case {
    const char* item;
    int kind;
    int seats;
  };
  // TAIXIU is left out because its two buttons behave differently; the next test covers it.
  const Case cases[] = {{"TLMN", 3, 4}, {"PHOM", 4, 4}, {"MAUBINH", 5, 4}, {"XITO", 6, 5}, {"CATTE", 8, 5},
                        {"CAO", 9, 5},  {"XIDACH", 10, 5}, {"XIPE", 12, 5}};
  for (const Case& c : cases) {
    for (bool play : {true, false}) {
      SCOPED_TRACE(std::string(c.item) + (play ? " play" : " create"));
      // Cleared before each click, so play and create must each write both values themselves.
      MainMenu::GAMEKIND = 0;
      MainMenu::MAXPLAYER = 0;
      CenterOn(c.item);
      play ? choice_->onClickPlay() : choice_->onClickCreateRoom();
      EXPECT_EQ(MainMenu::GAMEKIND, c.kind);
      EXPECT_EQ(MainMenu::MAXPLAYER, c.seats);
      EXPECT_TRUE(Shown(HudMessage::instance->LOADING)) << "on until the server answers";
    }
  }
}

TEST_F(CarouselTest, TaiXiuOnlyCreatesAndAnUnknownGameShowsTheUpdateNotice) {
  // Values other than 0 show that play leaves the record untouched instead of clearing it.
  MainMenu::GAMEKIND = 4;
  MainMenu::MAXPLAYER = 4;
  CenterOn("TAIXIU");
  choice_->onClickPlay();
  EXPECT_EQ(MainMenu::GAMEKIND, 4);
  EXPECT_EQ(MainMenu::MAXPLAYER, 4);
  EXPECT_EQ(HudMessage::instance->messageAlert->text(), "Sắp ra mắt");
  EXPECT_FALSE(Shown(HudMessage::instance->LOADING));

  choice_->onClickCreateRoom();
  // Creating does record the game, and these values serve as the baseline for the unknown game
  // below.
  EXPECT_EQ(MainMenu::GAMEKIND, 7);
  EXPECT_EQ(MainMenu::MAXPLAYER, 4);

  // Renaming an item is enough to make an unknown game, since the menu goes by the centred item's
  // name.
  Item("CAO")->SetName("CHAN");
  CenterOn("CHAN");
  for (bool play : {true, false}) {
    play ? choice_->onClickPlay() : choice_->onClickCreateRoom();
    EXPECT_EQ(MainMenu::GAMEKIND, 7);
    EXPECT_EQ(MainMenu::MAXPLAYER, 4);
    EXPECT_TRUE(Shown(choice_->UPDATEPANEL));
    EXPECT_FALSE(Shown(HudMessage::instance->LOADING));
    // Closed in each round, so the second button has to open the panel itself to pass.
    choice_->onCloseUPD();
    EXPECT_FALSE(Shown(choice_->UPDATEPANEL));
  }
}

}  // namespace
}  // namespace velmora
