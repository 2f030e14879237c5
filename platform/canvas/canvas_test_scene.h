#pragma once
// Test support for the canvas tests: a runtime with a canvas and helpers to add
// rectangles under it.

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_area.h"
#include "testing/test_runtime.h"

namespace velmora::canvas::testing {

class CanvasScene {
 public:
  CanvasScene() { canvas_ = t_->CreateObject("Canvas")->AddComponent<Canvas>(); }

  velmora::testing::TestRuntime& t() { return t_; }
  Canvas* canvas() { return canvas_; }

  // A rectangle under `parent` (the canvas when null), placed as given.
  RectArea* AddArea(const std::string& name, const RectPlacement& placement, RectArea* parent = nullptr,
                    Vec2 pivot = {0.5f, 0.5f}) {
    SceneObject* under = parent != nullptr ? &parent->Object() : &canvas_->Object();
    RectArea* area = t_->CreateObject(name, under)->AddComponent<RectArea>();
    area->SetPivot(pivot);
    area->SetPlacement(placement);
    return area;
  }

  // A fixed-size rectangle with point anchors at `anchor`.
  RectArea* AddBox(const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size, RectArea* parent = nullptr,
                   Vec2 pivot = {0.5f, 0.5f}) {
    return AddArea(name, {anchor, anchor, offset, size}, parent, pivot);
  }

 private:
  velmora::testing::TestRuntime t_;
  Canvas* canvas_ = nullptr;
};

inline void ExpectRectNear(const Rect& got, const Rect& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.width, want.width, tolerance);
  EXPECT_NEAR(got.height, want.height, tolerance);
}

}  // namespace velmora::canvas::testing
