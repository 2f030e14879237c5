#pragma once
// JPEG encoding and decoding of 8-bit RGB / RGBA images (libturbojpeg underneath).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/codec/result.h"

namespace velmora {

// Rows top to bottom, no padding: pixels.size() == width * height * channels.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 0;  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> pixels;
};

// Decoding refuses images above this many pixels, so a hostile header cannot make us
// allocate gigabytes (64 MP is 256 MiB as RGBA).
inline constexpr std::int64_t kMaxJpegPixels = 64LL * 1024 * 1024;

// `quality` 1..100 (clamped). JPEG has no alpha: an RGBA image loses it.
Expected<std::vector<std::uint8_t>> EncodeJpeg(const Image& image, int quality);

// Decodes to `channels` 3 (RGB) or 4 (RGBA, alpha 255). Corrupt or truncated data fails
// rather than giving a partly grey image.
Expected<Image> DecodeJpeg(std::span<const std::uint8_t> jpeg, int channels = 4);

}  // namespace velmora
