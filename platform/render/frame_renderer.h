#pragma once
// FrameRenderer: draws the runtime's current scene onto an SDL surface. It reads widget and
// canvas state only; it changes nothing in the tree and takes no input (a front-end feeds
// input through UiInput, mapping its pixels to world units with ViewFit).
//
// The view is the screen the scenes are laid out on: world units are screen pixels, y up,
// the origin at the bottom-left corner, 640 x 960 (portrait) unless set otherwise; the
// widget screens and the canvases sit at its centre. It is scaled to fit the target (by
// default a frame of the screen's own size), the aspect kept, and the margins are left black.

#include <memory>
#include <vector>

#include "platform/runtime/vec.h"

struct SDL_Surface;
struct SDL_Rect;

namespace velmora {

class Runtime;
class FontLibrary;

// How the screen rectangle sits on a target of a given pixel size.
struct ViewFit {
  float scale = 1;     // target pixels per world unit
  float offset_x = 0;  // target pixel of the screen rectangle's left edge
  float offset_y = 0;  // target pixel of its top edge
  int design_width = 640;   // the screen in world units
  int design_height = 960;

  static ViewFit For(int target_width, int target_height, int design_width = 640, int design_height = 960);
  // A target pixel (y down) as a world point (y up), for UiInput.
  Vec2 TargetToWorld(float target_x, float target_y) const;
  // A world point as a target pixel.
  Vec2 WorldToTarget(Vec2 world) const;
};

class FrameRenderer {
 public:
  // The screen the scenes are laid out on, and the frame a screenshot has by default.
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 960;
  static constexpr int kFrameWidth = kScreenWidth;
  static constexpr int kFrameHeight = kScreenHeight;

  // `fonts` may be null: text is then drawn as blocks the size of the estimate.
  FrameRenderer(Runtime& runtime, std::shared_ptr<FontLibrary> fonts);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The world rectangle drawn, from the origin; 640 x 960 unless changed.
  void SetDesignSize(int width, int height);
  int design_width() const { return design_width_; }
  int design_height() const { return design_height_; }

  // Draws one frame onto `target` (any size; 32-bit surfaces draw fastest), clearing it
  // first. Call it after Runtime::RunFrame, on the main thread.
  void Render(SDL_Surface* target);
  // Draws one frame onto `target`, which holds the frame drawn last (by Render or by this):
  // only the areas where the two differ are drawn, and returned (none when nothing drawn
  // changed; the whole target when it is another surface or size than last time).
  std::vector<SDL_Rect> RenderChanges(SDL_Surface* target);
  ViewFit FitFor(const SDL_Surface* target) const;

  // What is kept between frames (rendered text, converted textures).
  struct State;

 private:
  std::vector<SDL_Rect> Draw(SDL_Surface* target, bool changes_only);

  Runtime& runtime_;
  std::shared_ptr<FontLibrary> fonts_;
  int design_width_ = kScreenWidth;
  int design_height_ = kScreenHeight;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
