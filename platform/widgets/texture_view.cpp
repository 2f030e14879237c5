#include "platform/widgets/texture_view.h"

#include "platform/runtime/runtime.h"

namespace velmora {

bool TextureView::SetTexturePath(const std::string& path) {
  texture_ = GetRuntime().Assets().Texture(path);
  return texture_ != nullptr;
}

bool TextureView::MakePixelPerfect() {
  if (texture_ == nullptr) return false;
  SetSize(texture_->width, texture_->height);
  return true;
}

}  // namespace velmora
