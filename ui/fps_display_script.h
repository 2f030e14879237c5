#pragma once
// The frame-rate overlay: FPSDisplayScript draws, on every GUI pass, the measured frame
// rate with the minimum, maximum and mean of the current window of samples.
//
// Time is counted in fixed steps: every fixed step of the overlay adds one step length to
// XGUIAbstract's time, and XGUI takes a sample once that time reaches its interval
// (frames since the last sample / that time). A window closes after more than
// 1 / interval samples (11 at 0.1 s); its minimum and maximum start afresh with the next
// sample and its mean shows until the next window closes.
//
// The state of XGUI and XGUIAbstract is process-wide in spirit; here it lives in the
// current runtime, so each runtime (each test) starts from zero.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class XGUIAbstract {
 public:
  struct State {
    std::optional<float> _fixedDeltaTime;  // read from the runtime on first use, then kept
    float _timePassed = 0;                 // seconds of fixed steps since the last sample
    float framesPerSecond = 0;             // the last sample
    int framesPassed = 0;                  // the frame number at the last sample
  };
  XGUIAbstract() = delete;

  static State& Current();
  static float fixedDeltaTime();
  static float timePassed() { return Current()._timePassed; }
  // 0 clears the time; any other value adds one fixed step length, whatever the value.
  static void SetTimePassed(float value);
};

class XGUI {
 public:
  struct State {
    float _interval = 0;  // seconds between samples
    int count = 0;        // samples in the current window
    float maxFPS = 0;
    float MinFPS = 0;
    float fpsMid = 0;
    std::vector<float> ListFPS;  // the samples of the current window
  };
  XGUI() = delete;

  static State& Current();
  // Samples when due and draws the text in the screen rectangle at x 100 from the left
  // edge and 0 from the top, 300 x 100.
  static void xLabelFPS(float interval);
  // "<fps> _  MinFPS = <min> - MaxFPS = <max> - MidFPS = <mean>", each cut to an integer.
  static std::string calculateFPS();
};

class FPSDisplayScript : public Component {
 public:
  // The overlay kept: the newest one; a later overlay destroys the older component.
  static Handle<FPSDisplayScript> instance;

 protected:
  void OnWake() override;
  void OnGuiPass() override;
  void OnFixedStep() override;
};

}  // namespace velmora
