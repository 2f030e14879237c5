/*
 * Measures and prints the frame rate. Each fixed step of the overlay adds to a time kept in the
 * current runtime; each GUI pass calls calculateFPS, which takes a sample and clears that time
 * once the interval is reached, and otherwise only formats the last figures. Because the time is
 * shared and not held by the component, two live overlays would count every step twice, so OnWake
 * leaves one.
 */
#include "ui/fps_display_script.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "platform/canvas/immediate_gui.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

// Toward zero; a value beyond the range of int (the first sample can be huge) is held at
// its end, and NaN reads 0.
int CutToInt(float value) {
  // Must come first: NaN fails both range checks below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  if (value >= kMax) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

Handle<FPSDisplayScript> FPSDisplayScript::instance;

XGUIAbstract::State& XGUIAbstract::Current() {
  return Runtime::Current().Service<State>([] { return new State(); });
}

float XGUIAbstract::fixedDeltaTime() {
  State& state = Current();
  if (!state._fixedDeltaTime) state._fixedDeltaTime = static_cast<float>(Time::FixedStep());
  return *state._fixedDeltaTime;
}

void XGUIAbstract::SetTimePassed(float value) {
  State& state = Current();
  if (value == 0) {
    state._timePassed = 0;
  } else {
    // The value only chooses between clearing and adding, so a caller cannot add more than one
    // step at a time.
    state._timePassed += fixedDeltaTime();
  }
}

XGUI::State& XGUI::Current() {
  return Runtime::Current().Service<State>([] { return new State(); });
}

void XGUI::xLabelFPS(float interval) {
  // Stored before calculateFPS, which reads it both as the sampling period and for the window's
  // length.
  Current()._interval = interval;
  std::string text = calculateFPS();
  const float screen_height = static_cast<float>(DisplaySize::Current().height);
  // Screen rectangles are measured from the bottom edge: 0 from the top is the top 100 px.
  canvas::ImmediateGui::Label(Rect{100, screen_height - 100, 300, 100}, std::move(text));
}

std::string XGUI::calculateFPS() {
  State& state = Current();
  XGUIAbstract::State& clock = XGUIAbstract::Current();
  if (XGUIAbstract::timePassed() >= state._interval) {
    const int frame = static_cast<int>(Time::FrameCount());
    // Uses the old frame number and the time gathered so far, so it has to run before both are
    // reset: 6 frames over 0.12 s give 50.
    const float fps = static_cast<float>(frame - clock.framesPassed) / XGUIAbstract::timePassed();
    clock.framesPassed = frame;
    clock.framesPerSecond = fps;
    XGUIAbstract::SetTimePassed(0);
    // The list and extremes of a closed window are dropped here, with the next sample, so they
    // stay readable until then.
    if (state.count == 0) {
      state.ListFPS.clear();
      state.maxFPS = fps;
      state.MinFPS = fps;
    }
    ++state.count;
    if (fps < state.MinFPS) state.MinFPS = fps;
    if (fps > state.maxFPS) state.maxFPS = fps;
    state.ListFPS.push_back(fps);
    // At 0.1 s the limit is 10, so the eleventh sample closes the window; until the first one
    // closes, the mean reads 0.
    if (static_cast<float>(state.count) > 1 / state._interval) {
      state.count = 0;
      double sum = std::accumulate(state.ListFPS.begin(), state.ListFPS.end(), 0.0);
      state.fpsMid = static_cast<float>(sum / static_cast<double>(state.ListFPS.size()));
    }
  }
  return std::to_string(CutToInt(clock.framesPerSecond)) + " _  MinFPS = " + std::to_string(CutToInt(state.MinFPS)) +
         " - MaxFPS = " + std::to_string(CutToInt(state.maxFPS)) +
         " - MidFPS = " + std::to_string(CutToInt(state.fpsMid));
}

void FPSDisplayScript::OnWake() {
  // Destroys the older component and not its object, which stays in the scene with whatever else
  // it carries.
  if (FPSDisplayScript* older = instance.Get(); older != nullptr && older != this) GetRuntime().Destroy(older);
  instance = Handle<FPSDisplayScript>(this);
  GetRuntime().MarkPersistent(&Object());
}

// Sampling again within the same frame is harmless to the figures, as the time was cleared by the
// first pass.
void FPSDisplayScript::OnGuiPass() { XGUI::xLabelFPS(0.1f); }

// The sum is at least 1 and so never 0, which makes this add one step length and never clear the
// time.
void FPSDisplayScript::OnFixedStep() { XGUIAbstract::SetTimePassed(XGUIAbstract::timePassed() + 1); }

}  // namespace velmora
