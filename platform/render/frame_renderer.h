#pragma once
// FrameRenderer: draws the runtime's current scene onto an SDL surface. It reads widget and
// canvas state only; it changes nothing in the tree and takes no input (a front-end feeds
// input through UiInput, mapping its pixels to world units with ViewFit).
//
// The view is the screen the scenes are laid out on: world units are screen pixels, y up,
// the origin at the bottom-left corner, 640 x 960 (portrait) unless set otherwise; the
// widget screens and the canvases sit at its centre. It is scaled to fit the target (by
// default a frame of the screen's own size), the aspect kept, and the margins are left black.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/vec.h"
#include "platform/widgets/markup.h"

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

// The words a picture stands for while no picture file exists: the caption for a sprite's
// or image's name ("" when it has none). The renderer knows no screen; a front-end gives it
// this.
using CaptionLookup = std::function<std::string(const std::string& name)>;

// How a caption sits in a box of `width` x `height` target pixels: centred, each of its
// lines wrapped to the box less a small margin, at the largest size up to `largest` pixels
// at which every line fits with no word broken (else at the smallest, 8 pixels, and then
// `fits` is false).
struct CaptionFit {
  int size = 0;
  int line_height = 0;
  int margin = 0;
  std::vector<std::vector<TextRun>> lines;
  bool fits = false;
};
CaptionFit FitCaption(const FontLibrary& fonts, const std::string& caption, int width, int height, int largest);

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

  // A sprite or canvas image drawn without a picture is a box in a colour of its own; it
  // shows the caption of its sprite name, else of its object name, centred, wrapped and
  // sized to fit the box, else nothing. Without a lookup every box shows its sprite name
  // small in a corner.
  void SetCaptions(CaptionLookup captions) { captions_ = std::move(captions); }

  // What is kept between frames (rendered text, converted textures).
  struct State;

 private:
  std::vector<SDL_Rect> Draw(SDL_Surface* target, bool changes_only);

  Runtime& runtime_;
  std::shared_ptr<FontLibrary> fonts_;
  CaptionLookup captions_;
  int design_width_ = kScreenWidth;
  int design_height_ = kScreenHeight;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
