#pragma once
// FrameRenderer: draws the runtime's current scene onto an SDL surface. It reads widget and
// canvas state only; it changes nothing in the tree and takes no input (a front-end feeds
// input through UiInput, mapping its pixels to world units with ViewFit).
//
// The view is the design rectangle (960 x 640 by default) centred on the world origin, where
// the widget screens are laid out (UI world units are pixels, y up). A canvas lays out in
// its own screen space (its object sits at its screen's centre), so its subtree is drawn
// shifted to put that centre on the view's centre. On a target of another size the view is
// scaled to fit, the aspect kept, and the margins are left black.

#include <memory>

#include "platform/runtime/vec.h"

struct SDL_Surface;

namespace velmora {

class Runtime;
class FontLibrary;

// How the design rectangle sits on a target of a given pixel size.
struct ViewFit {
  float scale = 1;     // target pixels per world unit
  float offset_x = 0;  // target pixel of the design rectangle's left edge
  float offset_y = 0;  // target pixel of its top edge
  int design_width = 960;
  int design_height = 640;

  static ViewFit For(int target_width, int target_height, int design_width = 960, int design_height = 640);
  // A target pixel (y down) as a world point (y up), for UiInput.
  Vec2 TargetToWorld(float target_x, float target_y) const;
  // A world point as a target pixel.
  Vec2 WorldToTarget(Vec2 world) const;
};

class FrameRenderer {
 public:
  static constexpr int kDesignWidth = 960;
  static constexpr int kDesignHeight = 640;

  // `fonts` may be null: text is then drawn as blocks the size of the estimate.
  FrameRenderer(Runtime& runtime, std::shared_ptr<FontLibrary> fonts);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The world rectangle drawn (centred on the origin); 960 x 640 unless changed.
  void SetDesignSize(int width, int height);
  int design_width() const { return design_width_; }
  int design_height() const { return design_height_; }

  // Draws one frame onto `target` (any size; 32-bit surfaces draw fastest), clearing it
  // first. Call it after Runtime::RunFrame, on the main thread.
  void Render(SDL_Surface* target);
  ViewFit FitFor(const SDL_Surface* target) const;

 private:
  struct State;
  Runtime& runtime_;
  std::shared_ptr<FontLibrary> fonts_;
  int design_width_ = kDesignWidth;
  int design_height_ = kDesignHeight;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
