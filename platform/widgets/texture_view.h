#pragma once
// TextureView: a widget showing a whole texture (an avatar, a picture from the web). It
// holds decoded pixels; decoding (JPEG bytes from a download) is the caller's job.

#include <memory>
#include <string>

#include "platform/runtime/resources.h"
#include "platform/widgets/widget.h"

namespace velmora {

class TextureView : public Widget {
 public:
  const std::shared_ptr<const TextureAsset>& texture() const { return texture_; }
  // Null clears it.
  void SetTexture(std::shared_ptr<const TextureAsset> texture) { texture_ = std::move(texture); }
  // The texture registered at `path`; false (and cleared) when there is none.
  bool SetTexturePath(const std::string& path);
  // Takes the texture's pixel size; false (size kept) without a texture.
  bool MakePixelPerfect();

 private:
  std::shared_ptr<const TextureAsset> texture_;
};

}  // namespace velmora
