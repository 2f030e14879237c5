#pragma once
// Turns a window's SDL events into the input path (UiInput), in world units: the left
// mouse button is the touch (press, drag, release), the wheel scrolls what is under the
// pointer, typed text (SDL's UTF-8 text input), Backspace and Enter go to the focused input
// field, and Escape is the back key. A press in the bars around the letterboxed frame
// touches nothing; a drag that leaves the frame goes on along its edge.

#include <SDL_events.h>

#include "platform/render/frame_renderer.h"
#include "platform/runtime/vec.h"

namespace velmora {

// How window coordinates (SDL's mouse positions) become world points: through the pixels
// of the window's drawing surface, where the renderer's fit places the frame.
struct WindowView {
  ViewFit fit;                   // for the window's drawing surface
  float pixels_per_point_x = 1;  // surface pixels per window coordinate (high-density screens)
  float pixels_per_point_y = 1;

  // The surface pixel under a window position.
  Vec2 ToTarget(float window_x, float window_y) const;
  // Whether a surface pixel lies on the frame (not in a bar), and the nearest one that does.
  bool OnFrame(Vec2 target) const;
  Vec2 ClampToFrame(Vec2 target) const;
  Vec2 ToWorld(Vec2 target) const;
};

class WindowInput {
 public:
  // World units one notch of the wheel scrolls.
  static constexpr float kWheelStep = 60;

  // Feeds one event into the current runtime's input; true for a request to close the window.
  bool Handle(const SDL_Event& event, const WindowView& view);

 private:
  bool pressed_ = false;  // the left button went down on the frame
  Vec2 pointer_;          // surface pixel of the last mouse position
};

}  // namespace velmora
