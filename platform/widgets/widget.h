#pragma once
// Widget: the base of every retained-mode element that a front-end would draw (labels,
// sprites, textures). Its state is plain data a test can read. Size is in pixels around
// the pivot; the object's world position is the pivot's screen position (UI world units
// are screen pixels; y grows upwards).
//
// Panel: one opacity for every widget below it; nested panels multiply. Its depth orders
// whole panels for hit-testing (a popup's panel above the screen's); its clip bounds what
// can be seen and touched below it.

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace velmora {

class Panel;
class SceneObject;

// Where the object's position sits within the widget's rectangle (0..1 on each axis;
// {0.5, 0.5} is the centre).
struct Pivot {
  float x = 0.5f, y = 0.5f;
  friend bool operator==(Pivot, Pivot) = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(Rect, Rect) = default;
};

class Widget : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  Pivot pivot() const { return pivot_; }
  void SetPivot(Pivot p) { pivot_ = p; }

  // The colour's alpha times the opacity of every panel above the widget.
  float FinalAlpha() const;
  // The nearest panel at or above this object; null when none.
  Panel* OwningPanel() const;
  // The widget's rectangle in world (screen) units, scale of the chain applied.
  Rect WorldRect() const;
  // Its four corners in world units: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec3 out[4]) const;

 private:
  Color color_ = Color::White();
  int depth_ = 0;
  int width_ = 100;
  int height_ = 100;
  Pivot pivot_;
};

class Panel : public Component {
 public:
  float opacity() const { return opacity_; }
  void SetOpacity(float a) { opacity_ = a; }
  // This panel's opacity times every panel's above it.
  float FinalOpacity() const;
  // The panel's clip region in world units (a scroll view's viewport); zero size: no clip.
  Rect clip() const;
  void SetClip(Rect r) {
    clip_ = r;
    clip_is_local_ = false;
  }
  // A clip given in the panel object's own units, so it follows the object when the object
  // moves or scales (a scroll view inside a popup that slides in); clip() reads it in world
  // units.
  void SetLocalClip(Rect r) {
    clip_ = r;
    clip_is_local_ = true;
  }
  bool HasClip() const { return clip_.width > 0 && clip_.height > 0; }
  // The clip's corners in world units: bottom-left, top-left, top-right, bottom-right.
  void ClipCorners(Vec3 out[4]) const;
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

 private:
  float opacity_ = 1;
  Rect clip_;
  bool clip_is_local_ = false;
  int depth_ = 0;
};

// The nearest panel with a clip at or above `object`; null when none clips it.
Panel* ClippingPanel(const SceneObject& object);
// Whether a screen point lies inside every clip of the panels at or above `object`.
bool InsideClips(const SceneObject& object, Vec2 screen);
// The union of the world rectangles of the active widgets in `root`'s subtree (the root's
// own included); a zero rectangle at the root's position when it has none.
Rect WidgetBounds(const SceneObject& root);

}  // namespace velmora
