/*
 * Drives a button through simulated pointer input and checks which methods its lobby hears and
 * which colour its sprite takes. Each test builds a Fixture holding a runtime, a UI driver, a
 * lobby that records calls by name, and one button with a sprite at (320, 480). Input goes in
 * through the driver by object path or through UiInput by position, and the results are read from
 * the lobby's call list, the button's state and the sprite's colour.
 */
#include "platform/widgets/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using testing::UiDriver;

// A screen controller with methods by name, as scenes wire buttons to them.
class Lobby : public Component {
 public:
  std::vector<std::string> calls;
  void OnPlay() { calls.push_back("OnPlay"); }
  void OnShop() { calls.push_back("OnShop"); }
  // Records the argument as well, so a test can tell that the button's own object was passed.
  void OnPressed(SceneObject* button) { calls.push_back("pressed " + (button ? button->Name() : "?")); }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods())
                                         .Add("OnPlay", &Lobby::OnPlay)
                                         .Add("OnShop", &Lobby::OnShop)
                                         .Add("OnPressed", &Lobby::OnPressed);
    return &table;
  }
};

struct Fixture {
  TestRuntime t;
  UiDriver ui{t.rt()};
  Lobby* lobby = nullptr;
  Button* button = nullptr;
  Sprite* sprite = nullptr;

  Fixture() {
    SceneObject* root = t->CreateObject("Lobby");
    lobby = root->AddComponent<Lobby>();
    SceneObject* play = t->CreateObject("Play", root);
    play->SetLocalPosition({320, 480, 0});
    // The sprite and its colour go on before the button, which looks for its tint widget and
    // derives its colours when it wakes.
    sprite = play->AddComponent<Sprite>();
    sprite->SetSize(200, 80);
    sprite->SetColor({1, 0.8f, 0.2f, 1});
    button = play->AddComponent<Button>();
    button->SetClickTarget(root, "OnPlay");
  }
};

TEST(Button, ClickCallsTheTargetByNameAndTargetsCanBeReplaced) {
  Fixture f;
  ASSERT_NE(f.button->Object().GetComponent<TouchArea>(), nullptr) << "added on wake";
  EXPECT_TRUE(f.ui.Click("Lobby/Play"));
  EXPECT_EQ(f.lobby->calls, (std::vector<std::string>{"OnPlay"}));

  // Set replaces the OnPlay target, while Add appends. The second click therefore adds OnShop and
  // then the press record; the unknown method adds nothing and does not keep the handler from
  // running.
  f.button->click_targets().Set(&f.lobby->Object(), "OnShop");
  f.button->click_targets().Add(&f.lobby->Object(), "OnPressed");  // gets the button's object
  f.button->click_targets().Add(&f.lobby->Object(), "NoSuchMethod");
  int handled = 0;
  f.button->SetOnClick([&] { ++handled; });
  EXPECT_TRUE(f.ui.Click("Lobby/Play"));
  EXPECT_EQ(f.lobby->calls, (std::vector<std::string>{"OnPlay", "OnShop", "pressed Play"}));
  EXPECT_EQ(handled, 1);

  // A target object that is gone is skipped.
  SceneObject* popup = f.t->CreateObject("Popup");
  popup->AddComponent<Lobby>();
  f.button->click_targets().Set(popup, "OnShop");
  f.button->click_targets().Add(&f.lobby->Object(), "OnPlay");
  f.t->DestroyNow(popup);
  EXPECT_TRUE(f.ui.Click("Lobby/Play"));
  // The last entry was "pressed Play", so OnPlay here comes from this click: the destroyed first
  // target did not stop the second.
  EXPECT_EQ(f.lobby->calls.back(), "OnPlay");
}

TEST(Button, NotClickableOrDisabledGetsNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*disable)(Button*);
  };
  for (const Case& c : {Case{"not clickable", [](Button* b) { b->SetClickable(false); }},
                        Case{"button disabled", [](Button* b) { b->SetEnabled(false); }},
                        Case{"touch area disabled", [](Button* b) { b->GetComponent<TouchArea>()->SetEnabled(false); }},
                        Case{"object hidden", [](Button* b) { b->Object().SetActive(false); }}}) {
    Fixture f;
    c.disable(f.button);
    // Tries both ways in, by screen position and directly by object; neither may reach the lobby.
    UiInput::Current().Click({320, 480});
    UiInput::Current().ClickObject(&f.button->Object());
    EXPECT_TRUE(f.lobby->calls.empty()) << c.name;
  }
}

TEST(Button, DisablingMidPressCancelsTheClick) {
  Fixture f;
  UiInput& in = UiInput::Current();
  in.Press({320, 480});
  // Turning clickable off disarms the button and turning it on again does not rearm it, so the
  // release cannot complete the old press.
  f.button->SetClickable(false);
  f.button->SetClickable(true);
  in.Release({320, 480});
  EXPECT_TRUE(f.lobby->calls.empty());
  f.button->SetClickable(false);
  f.button->Trigger();
  EXPECT_TRUE(f.lobby->calls.empty()) << "nor from code";
}

TEST(Button, TintsItsSpriteByState) {
  Fixture f;
  ButtonColors colors{{1, 1, 1, 1}, {0.9f, 0.9f, 1, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}};
  f.button->SetColors(colors);
  UiInput& in = UiInput::Current();
  EXPECT_EQ(f.sprite->color(), colors.normal);
  in.Move({320, 480});  // hover
  EXPECT_EQ(f.button->state(), ButtonState::Hover);
  EXPECT_EQ(f.sprite->color(), colors.hover);
  in.Press({320, 480});
  EXPECT_EQ(f.sprite->color(), colors.pressed);
  in.Move({600, 900});  // slid off while pressed
  EXPECT_EQ(f.sprite->color(), colors.normal);
  // Back over the button with the touch still down, it shows pressed, not hover, because sliding
  // off left it armed.
  in.Move({320, 480});
  EXPECT_EQ(f.sprite->color(), colors.pressed);
  // The release sets Normal even though the pointer is still over the button; hover needs a new
  // enter event.
  in.Release({320, 480});
  EXPECT_EQ(f.sprite->color(), colors.normal);
  f.button->SetClickable(false);
  EXPECT_EQ(f.sprite->color(), colors.disabled);
}

TEST(Button, DefaultColoursComeFromTheSprite) {
  Fixture f;
  const ButtonColors& c = f.button->colors();
  EXPECT_EQ(c.normal, (Color{1, 0.8f, 0.2f, 1}));
  // Pressed is three quarters of the sprite's colour, so green 0.8 becomes 0.6.
  EXPECT_FLOAT_EQ(c.pressed.g, 0.8f * 0.75f);
  EXPECT_EQ(f.button->tint_target(), f.sprite);
}

}  // namespace
}  // namespace velmora
