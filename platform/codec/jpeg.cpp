/*
 * Turns pixel buffers into JPEG bytes and back with TurboJPEG, for 3 or 4 channels. Each direction
 * checks its arguments, opens a library handle for that one call and reports a library error as a
 * Failure with the library's message. Decoding reads the header first, so the size limit is
 * applied before memory for the pixels is taken.
 */
#include "platform/codec/jpeg.h"

#include <algorithm>
#include <memory>
#include <string>

#include <turbojpeg.h>

namespace velmora {

namespace {

// Closes the handle on every way out of a function, early failures included.
struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The handle must still be open here, because the message is read from it; it is copied into the
// Failure.
Failure TurboFailure(const char* what, tjhandle handle) {
  return Failure{std::string(what) + ": " + tjGetErrorStr2(handle)};
}

bool ValidChannels(int channels) { return channels == 3 || channels == 4; }

// Relies on ValidChannels having passed, since anything but 3 is taken as RGBA.
int PixelFormat(int channels) { return channels == 3 ? TJPF_RGB : TJPF_RGBA; }

}  // namespace

Expected<std::vector<std::uint8_t>> EncodeJpeg(const Image& image, int quality) {
  if (!ValidChannels(image.channels)) return Failure{"JPEG encode needs 3 or 4 channels"};
  if (image.width <= 0 || image.height <= 0) return Failure{"JPEG encode needs a non-empty image"};
  // The library gets a bare pointer and would read past the end of a short buffer. A 2 x 2 image
  // with 3 channels must hold exactly 12 bytes. The cast makes the product wider than int.
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels) {
    return Failure{"JPEG encode: pixel buffer does not match width * height * channels"};
  }
  Handle handle(tjInitCompress());
  if (!handle) return Failure{"JPEG encoder could not start"};
  unsigned char* output = nullptr;
  unsigned long size = 0;
  // A pitch of 0 means rows follow each other without gaps. The null output pointer lets the
  // library allocate the buffer. A quality of 0 is raised to 1, and 250 is lowered to 100.
  int status = tjCompress2(handle.get(), image.pixels.data(), image.width, 0, image.height,
                           PixelFormat(image.channels), &output, &size, TJSAMP_420,
                           std::clamp(quality, 1, 100), 0);
  // Takes over the buffer before the status is checked, so it is freed on failure too. It came
  // from the library, so tjFree has to release it; the caller gets a copy.
  std::unique_ptr<unsigned char, decltype(&tjFree)> owned(output, &tjFree);
  if (status != 0) return TurboFailure("JPEG encode failed", handle.get());
  return std::vector<std::uint8_t>(output, output + size);
}

Expected<Image> DecodeJpeg(std::span<const std::uint8_t> jpeg, int channels) {
  if (!ValidChannels(channels)) return Failure{"JPEG decode needs 3 or 4 channels"};
  if (jpeg.empty()) return Failure{"JPEG decode: no data"};
  Handle handle(tjInitDecompress());
  if (!handle) return Failure{"JPEG decoder could not start"};
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                          &colorspace) != 0) {
    return TurboFailure("JPEG header is invalid", handle.get());
  }
  // The product is taken in 64 bits, as two large int dimensions could overflow before the
  // comparison.
  if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > kMaxJpegPixels) {
    return Failure{"JPEG is " + std::to_string(width) + "x" + std::to_string(height) +
                   ", beyond the size limit"};
  }
  Image image{width, height, channels, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height * channels);
  // Stopping on warnings makes damaged data, such as a file cut short, a failure instead of a
  // partly filled picture.
  if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(), image.pixels.data(), width, 0, height,
                    PixelFormat(channels), TJFLAG_STOPONWARNING) != 0) {
    return TurboFailure("JPEG decode failed", handle.get());
  }
  return image;
}

}  // namespace velmora
