/*
 * Maps window positions to surface pixels and then world points, and drives UiInput with presses,
 * moves, scrolls and keys. Mouse positions pass through ToTarget first, the frame test or clamp
 * works in surface pixels, and ToWorld comes last, so the view passed in has to match the current
 * surface. WindowInput keeps the pressed state and the last pointer between events: a release
 * counts only after an accepted press, and the wheel uses the stored pointer.
 */
#include "app/window_input.h"

#include <algorithm>

#include "platform/widgets/ui_input.h"

namespace velmora {

Vec2 WindowView::ToTarget(float window_x, float window_y) const {
  return {window_x * pixels_per_point_x, window_y * pixels_per_point_y};
}

// Both edges count as frame, so a point from ClampToFrame passes too. With offset 400, width 640
// and scale 1, x from 400 to 1040 is on it.
bool WindowView::OnFrame(Vec2 target) const {
  const float right = fit.offset_x + static_cast<float>(fit.design_width) * fit.scale;
  const float bottom = fit.offset_y + static_cast<float>(fit.design_height) * fit.scale;
  return target.x >= fit.offset_x && target.x <= right && target.y >= fit.offset_y && target.y <= bottom;
}

Vec2 WindowView::ClampToFrame(Vec2 target) const {
  const float right = fit.offset_x + static_cast<float>(fit.design_width) * fit.scale;
  const float bottom = fit.offset_y + static_cast<float>(fit.design_height) * fit.scale;
  return {std::clamp(target.x, fit.offset_x, right), std::clamp(target.y, fit.offset_y, bottom)};
}

Vec2 WindowView::ToWorld(Vec2 target) const { return fit.TargetToWorld(target.x, target.y); }

bool WindowInput::Handle(const SDL_Event& event, const WindowView& view) {
  UiInput& ui = UiInput::Current();
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN: {
      // A second press while one is held is dropped, so each release answers one press.
      if (event.button.button != SDL_BUTTON_LEFT || pressed_) break;
      Vec2 at = view.ToTarget(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // pressed_ stays false here, which makes the matching release do nothing.
      if (!view.OnFrame(at)) break;
      pointer_ = at;
      pressed_ = true;
      ui.Press(view.ToWorld(at));
      break;
    }
    case SDL_MOUSEMOTION: {
      Vec2 at = view.ToTarget(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      // Pressed, it stays on the frame; up, it hovers (over nothing in the bars).
      pointer_ = pressed_ ? view.ClampToFrame(at) : at;
      ui.Move(view.ToWorld(pointer_));
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
      pressed_ = false;
      pointer_ = view.ClampToFrame(view.ToTarget(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      ui.Release(view.ToWorld(pointer_));
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Wheel events carry turns in x and y, so the stored pointer says where to scroll.
      if (!view.OnFrame(pointer_)) break;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The wheel turned away from the player shows what lies above: the content moves down,
      // as a finger dragging it down would move it (world y is up).
      const Vec2 delta{-static_cast<float>(event.wheel.x) * flip * kWheelStep,
                       -static_cast<float>(event.wheel.y) * flip * kWheelStep};
      if (delta.x != 0 || delta.y != 0) ui.Scroll(view.ToWorld(pointer_), delta);
      break;
    }
    case SDL_TEXTINPUT: ui.Type(event.text.text); break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          if (event.key.repeat == 0) ui.PressBack();
          break;
        // Auto-repeat passes here, so holding the key keeps erasing; back and Enter drop it.
        case SDLK_BACKSPACE: ui.Type("\b"); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (event.key.repeat == 0) ui.Submit();
          break;
        // Letters arrive as SDL_TEXTINPUT; typing them here as well would enter them twice.
        default: break;
      }
      break;
    default: break;
  }
  return false;
}

}  // namespace velmora
