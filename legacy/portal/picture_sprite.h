#pragma once
// PictureSprite: a sprite made of a whole downloaded picture.

#include <memory>

#include "platform/runtime/resources.h"

namespace velmora {

// The rectangle (0, 0, width, height), pivot at (0, 0), 100 pixels per unit.
struct PictureSprite {
  std::shared_ptr<const TextureAsset> texture;
  int width = 0;
  int height = 0;
  float pivot_x = 0;
  float pivot_y = 0;
  float pixels_per_unit = 100;
};

}  // namespace velmora
