/*
 * Gives the view its texture, looked up among the runtime's assets or decoded from JPEG bytes, and
 * sizes the widget to it on request.
 */
#include "platform/widgets/texture_view.h"

#include "platform/codec/jpeg.h"
#include "platform/runtime/log.h"

#include "platform/runtime/runtime.h"

namespace velmora {

bool TextureView::SetTexturePath(const std::string& path) {
  // Assigned before the check, so a path without a texture also drops the previous one.
  texture_ = GetRuntime().Assets().Texture(path);
  return texture_ != nullptr;
}

bool TextureView::MakePixelPerfect() {
  if (texture_ == nullptr) return false;
  SetSize(texture_->width, texture_->height);
  return true;
}

bool TextureView::SetTextureFromJpeg(std::span<const std::uint8_t> jpeg) {
  Expected<Image> image = DecodeJpeg(jpeg, 4);
  if (!image) {
    Log::Warning("texture: JPEG does not decode: " + image.ErrorMessage());
    return false;
  }
  // Filled in completely first, because texture_ only gives const access.
  auto texture = std::make_shared<TextureAsset>();
  texture->width = image->width;
  texture->height = image->height;
  texture->channels = image->channels;
  texture->pixels = std::move(image->pixels);
  texture_ = std::move(texture);
  return true;
}

}  // namespace velmora
