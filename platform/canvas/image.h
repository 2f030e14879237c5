#pragma once
// Image: a sprite drawn over its rectangle in a colour, whole or filled in part.
//
// Fill: the fill amount (clamped to 0..1) says how much of the image shows.
//   Horizontal  from the Left (default) or Right edge
//   Vertical    from the Bottom (default) or Top edge
//   Radial      a sweep around the centre, starting at the middle of the start edge
//               (Bottom by default), clockwise unless told otherwise
// A start edge that does not fit the mode counts as the mode's default. The sweep's angle
// is measured on the image's uv square, so a quarter of the amount always reaches the next
// edge's middle whatever the rectangle's shape.
//
// Mesh: one quad for a whole or linear fill (empty at amount 0); a radial fill gives one
// quad per quarter of the sweep, each centre, start of the quarter, corner, end of the
// quarter (a quarter that stops before its corner repeats its end point). Uvs span the
// sprite 0..1.

#include <optional>
#include <string>

#include "platform/canvas/visual.h"
#include "platform/runtime/resources.h"

namespace velmora::canvas {

enum class FillMode { Whole, Horizontal, Vertical, Radial };
enum class FillStart { Left, Right, Bottom, Top };

class Image : public Visual {
 public:
  const std::optional<SpriteAsset>& Sprite() const { return sprite_; }
  // The sprite's name; "" when there is none.
  std::string SpriteName() const { return sprite_ ? sprite_->name : std::string(); }
  void SetSprite(SpriteAsset sprite);
  // By resource path; a missing sprite leaves the image without one (logged).
  void SetSprite(const std::string& path);
  void ClearSprite();
  // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();

  FillMode Fill() const { return fill_mode_; }
  void SetFill(FillMode mode);
  FillStart Start() const { return fill_start_; }
  void SetFillStart(FillStart start);
  bool Clockwise() const { return clockwise_; }
  void SetClockwise(bool clockwise);
  float FillAmount() const { return fill_amount_; }
  // Clamped to 0..1; a value that is not a number counts as 0.
  void SetFillAmount(float amount);

 protected:
  void BuildMesh(const Rect& rect, std::vector<MeshVertex>& out) const override;

 private:
  void BuildRadial(const Rect& rect, Color color, std::vector<MeshVertex>& out) const;

  std::optional<SpriteAsset> sprite_;
  FillMode fill_mode_ = FillMode::Whole;
  FillStart fill_start_ = FillStart::Bottom;
  bool clockwise_ = true;
  float fill_amount_ = 1;
};

}  // namespace velmora::canvas
