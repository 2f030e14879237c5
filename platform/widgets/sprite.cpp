/*
 * Builds a sprite's resource path, looks up its pixel size with it, and keeps the fill fraction in
 * range.
 */
#include "platform/widgets/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace velmora {

std::string Sprite::ResourcePath(const std::string& atlas, const std::string& name) {
  return atlas.empty() ? name : atlas + "/" + name;
}

std::string Sprite::ResourcePath() const { return ResourcePath(atlas_, sprite_name_); }

std::optional<SpriteAsset> Sprite::Asset() const {
  if (sprite_name_.empty()) return std::nullopt;
  return GetRuntime().Assets().Sprite(ResourcePath());
}

bool Sprite::MakePixelPerfect() {
  std::optional<SpriteAsset> asset = Asset();
  if (!asset) return false;
  SetSize(asset->width, asset->height);
  return true;
}

void Sprite::SetFillAmount(float amount) {
  // NaN is tested first because clamp's comparisons would let it through: it becomes 0, while 1.5
  // becomes 1.
  fill_amount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace velmora
