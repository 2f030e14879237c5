#pragma once
// Sprite: an image from an atlas. Its resource path is "<atlas>/<sprite name>" (just the
// name when the atlas is empty); MakePixelPerfect sizes it to that sprite's own pixel size
// from the resource index. The colour tints it, depth orders drawing, and a filled sprite
// (a fill direction other than None) shows only `fill_amount` of itself.

#include <optional>
#include <string>

#include "platform/runtime/resources.h"
#include "platform/widgets/widget.h"

namespace velmora {

enum class FillDirection { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Sprite : public Widget {
 public:
  const std::string& atlas() const { return atlas_; }
  void SetAtlas(std::string atlas) { atlas_ = std::move(atlas); }
  const std::string& sprite_name() const { return sprite_name_; }
  void SetSpriteName(std::string name) { sprite_name_ = std::move(name); }
  // The path of the sprite in the resource index.
  std::string ResourcePath() const;
  static std::string ResourcePath(const std::string& atlas, const std::string& name);
  // The sprite's entry in the resource index; none when it is missing.
  std::optional<SpriteAsset> Asset() const;
  // Takes the sprite's own pixel size; false (size kept) when it is not in the index.
  bool MakePixelPerfect();

  FillDirection fill_direction() const { return fill_direction_; }
  void SetFillDirection(FillDirection d) { fill_direction_ = d; }
  // Fills from the other end (right to left, top to bottom, counter-clockwise).
  bool fill_inverted() const { return fill_inverted_; }
  void SetFillInverted(bool inverted) { fill_inverted_ = inverted; }
  float fill_amount() const { return fill_amount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

 private:
  std::string atlas_;
  std::string sprite_name_;
  FillDirection fill_direction_ = FillDirection::None;
  bool fill_inverted_ = false;
  float fill_amount_ = 1;
};

}  // namespace velmora
