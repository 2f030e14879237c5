/*
 * Checks the window-to-world mapping on its own, then whole event paths: small builders make SDL
 * events, Screen::Feed passes them to WindowInput::Handle, and the tests read the outcome from the
 * widgets and from UiInput. Screen holds a runtime with a button, an input field and a wheel
 * recorder at known places, so a test that makes one starts from a fresh scene. Handle remembers
 * the press and the pointer, so the order of fed events matters within a test.
 */
#include "app/window_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// Records the wheel events that reach its touch area.
class WheelRecorder : public Component, public PointerHandler {
 public:
  std::vector<std::pair<Vec2, Vec2>> scrolls;  // position, delta
  bool OnScroll(PointerEvent& e) override {
    scrolls.emplace_back(e.position, e.delta);
    return true;
  }
};

// Motion and button events keep their position in different members of the SDL_Event union, so the
// type decides which one is filled; a motion ignores `button`.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// strncpy pads a shorter text with zeros up to its limit, so the text ends inside the event's
// fixed array.
SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  return e;
}

// x and y are notches turned, not a position: the scroll goes to wherever earlier mouse events
// left the pointer.
SDL_Event Wheel(int x, int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// A 1440 x 960 window: the 640 x 960 screen at scale 1 between bars 400 px wide, so the
// screen's centre, world (320, 480), is window (720, 480).
struct Screen {
  // Declared first, so the runtime is destroyed last; `name` and `wheel` point at components
  // inside it.
  testing::TestRuntime t;
  WindowInput input;
  WindowView view{.fit = ViewFit::For(1440, 960)};
  int clicks = 0;
  InputField* name = nullptr;
  std::vector<std::string> submitted;
  WheelRecorder* wheel = nullptr;

  Screen() {
    SceneObject* root = t->CreateObject("Screen");
    // Children are placed relative to this centre: the field lands at world (320, 680), the list
    // at (20, 480).
    root->SetLocalPosition({320, 480, 0});
    SceneObject* play = t->CreateObject("Play", root);
    play->AddComponent<Sprite>()->SetSize(200, 80);
    // The callbacks capture this Screen, so it must stay where it was built.
    play->AddComponent<Button>()->SetOnClick([this] { ++clicks; });
    SceneObject* field = t->CreateObject("Name", root);
    field->SetLocalPosition({0, 200, 0});
    field->AddComponent<TouchArea>()->SetSize(300, 50);
    t->CreateObject("Text", field)->AddComponent<Label>();
    name = field->AddComponent<InputField>();
    name->SetOnSubmit([this](const std::string& s) { submitted.push_back(s); });
    SceneObject* list = t->CreateObject("List", root);
    list->SetLocalPosition({-300, 0, 0});
    list->AddComponent<TouchArea>()->SetSize(200, 400);
    wheel = list->AddComponent<WheelRecorder>();
    t.Step();
  }
  bool Feed(const SDL_Event& e) { return input.Handle(e, view); }
  void Click(int x, int y) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    Feed(Mouse(SDL_MOUSEBUTTONUP, x, y));
  }
};

TEST(WindowInput, WindowPositionsMapThroughTheLetterboxToWorldPoints) {
  struct Case {
    ViewFit fit;
    float per_point;
    Vec2 window;
    Vec2 world;
    bool on_frame;
  };
  // The screen is 640 x 960, y up from its bottom-left corner.
  const Case cases[] = {
      {ViewFit::For(640, 960), 1, {320, 480}, {320, 480}, true},
      {ViewFit::For(640, 960), 1, {0, 0}, {0, 960}, true},
      {ViewFit::For(1440, 960), 1, {720, 480}, {320, 480}, true},
      {ViewFit::For(1440, 960), 1, {100, 480}, {-300, 480}, false},  // the left bar
      {ViewFit::For(960, 640), 1, {480, 320}, {320, 480}, true},     // the first window: two thirds
      {ViewFit::For(960, 640), 1, {100, 320}, {-250, 480}, false},
      {ViewFit::For(640, 1600), 1, {320, 100}, {320, 1180}, false},  // bars above and below
      {ViewFit::For(1280, 1920), 2, {320, 480}, {320, 480}, true},   // two pixels a point
  };
  for (const Case& c : cases) {
    WindowView view{.fit = c.fit, .pixels_per_point_x = c.per_point, .pixels_per_point_y = c.per_point};
    Vec2 target = view.ToTarget(c.window.x, c.window.y);
    Vec2 world = view.ToWorld(target);
    EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.window.x << "," << c.window.y;
    EXPECT_EQ(view.OnFrame(target), c.on_frame) << c.window.x << "," << c.window.y;
  }
}

TEST(WindowInput, TheLeftButtonTouchesTheFrameButNotTheBars) {
  Screen s;
  s.Click(720, 480);
  EXPECT_EQ(s.clicks, 1);
  // World (360, 460): away from the button's centre but still on it; world y falls as window y
  // grows.
  s.Click(760, 500);
  EXPECT_EQ(s.clicks, 2);
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 720, 480, SDL_BUTTON_RIGHT));
  s.Feed(Mouse(SDL_MOUSEBUTTONUP, 720, 480, SDL_BUTTON_RIGHT));
  EXPECT_EQ(s.clicks, 2) << "only the left button touches";

  // A press in a bar touches nothing, so its release over the button is no click.
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
  // The frame starts at x 400, so OnFrame refuses x 100 and no press was sent.
  EXPECT_FALSE(UiInput::Current().IsDown());
  s.Feed(Mouse(SDL_MOUSEBUTTONUP, 720, 480));
  EXPECT_EQ(s.clicks, 2);

  // A drag that leaves the frame follows its edge and is released there.
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 720, 480));
  EXPECT_TRUE(UiInput::Current().IsDown());
  // x 10 is clamped to the frame's left edge, pixel 400, which is world x 0.
  s.Feed(Mouse(SDL_MOUSEMOTION, 10, 480));
  s.Feed(Mouse(SDL_MOUSEBUTTONUP, 5, 480));
  EXPECT_FALSE(UiInput::Current().IsDown());
  EXPECT_EQ(s.clicks, 2) << "released away from the button";
}

TEST(WindowInput, KeysTypeIntoTheFocusedFieldAndEscapeIsTheBackKey) {
  Screen s;
  int backs = 0;
  UiInput::Current().AddBackListener([&] { ++backs; });
  s.Feed(Text("ignored"));  // nothing focused yet
  s.Click(720, 280);        // the field, 200 above the centre
  ASSERT_EQ(UiInput::Current().Focused(), s.name);
  s.Feed(Text("Lan"));
  // One code point of three UTF-8 bytes, so the Backspace below can tell erasing a character from
  // erasing a byte.
  s.Feed(Text("ữ"));
  EXPECT_EQ(s.name->text(), "Lanữ");
  s.Feed(Key(SDLK_BACKSPACE));
  EXPECT_EQ(s.name->text(), "Lan") << "one code point goes, not one byte";
  s.Feed(Key(SDLK_RETURN));
  EXPECT_EQ(s.submitted, std::vector<std::string>{"Lan"});

  s.Feed(Key(SDLK_ESCAPE));
  s.Feed(Key(SDLK_ESCAPE, 1));  // held down: one press
  EXPECT_EQ(backs, 1);
  s.Feed(Key(SDLK_AC_BACK));
  EXPECT_EQ(backs, 2);
}

TEST(WindowInput, TheWheelScrollsWhatIsUnderThePointerAndClosingIsReported) {
  Screen s;
  // The pointer has to be placed first, since the wheel events that follow bring no position.
  s.Feed(Mouse(SDL_MOUSEMOTION, 420, 480));  // over the list at world (20, 480)
  s.Feed(Wheel(0, 1));                        // turned away: the content moves down
  // -(-2) * -1 * 60 = -120: the opposite turn and the flip cancel out, so the content moves down
  // again.
  s.Feed(Wheel(0, -2, true));                 // a flipped wheel the other way round
  s.Feed(Wheel(1, 0));
  // Ends the test here if a scroll got lost, as the lines below index the vector.
  ASSERT_EQ(s.wheel->scrolls.size(), 3u);
  EXPECT_EQ(s.wheel->scrolls[0].first, (Vec2{20, 480}));
  EXPECT_EQ(s.wheel->scrolls[0].second, (Vec2{0, -WindowInput::kWheelStep}));
  EXPECT_EQ(s.wheel->scrolls[1].second, (Vec2{0, -2 * WindowInput::kWheelStep}));
  EXPECT_EQ(s.wheel->scrolls[2].second, (Vec2{-WindowInput::kWheelStep, 0}));
  // With no button held the pointer isn't clamped, so it stays in the bar at x 100 and the next
  // wheel event is dropped.
  s.Feed(Mouse(SDL_MOUSEMOTION, 100, 480));  // into a bar
  s.Feed(Wheel(0, 1));
  EXPECT_EQ(s.wheel->scrolls.size(), 3u);

  EXPECT_FALSE(s.Feed(Key(SDLK_a)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(s.Feed(quit));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(s.Feed(close));
}

}  // namespace
}  // namespace velmora
