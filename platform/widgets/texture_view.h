#pragma once
// TextureView: a widget showing a whole texture (an avatar, a picture from the web). It
// holds decoded pixels, set directly or decoded from JPEG bytes.

#include <cstdint>
#include <memory>
#include <span>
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
  // Decodes JPEG bytes into the texture; false (texture kept) when they do not decode.
  bool SetTextureFromJpeg(std::span<const std::uint8_t> jpeg);
  // Takes the texture's pixel size; false (size kept) without a texture.
  bool MakePixelPerfect();

 private:
  std::shared_ptr<const TextureAsset> texture_;
};

}  // namespace velmora
