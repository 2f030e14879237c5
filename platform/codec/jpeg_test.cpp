/*
 * Checks that images survive an encode and decode cycle, and that bad input to either step comes
 * back as a failure with a message. Synthetic images from one helper go through EncodeJpeg, and
 * the resulting bytes feed DecodeJpeg, either unchanged or deliberately damaged. Since JPEG is
 * lossy, pixels are compared by average error and not for equality.
 */
#include "platform/codec/jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace velmora {
namespace {

// A smooth gradient with a flat block: easy for JPEG, so decoded pixels stay close.
Image TestImage(int width, int height, int channels) {
  Image image{width, height, channels, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 255 / width));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 255 / height));
      image.pixels.push_back(x < width / 2 && y < height / 2 ? 200 : 40);
      // The source alpha varies with x, so the 255 expected after decoding cannot be a value
      // carried over from the source.
      if (channels == 4) image.pixels.push_back(static_cast<std::uint8_t>(x));
    }
  }
  return image;
}

// Mean absolute difference over the RGB channels.
double ColourError(const Image& a, const Image& b) {
  double total = 0;
  std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  for (std::size_t p = 0; p < pixels; ++p) {
    // Each image is stepped by its own channel count, so RGB can be compared with RGBA. The bytes
    // promote to int before the subtraction, so a negative difference does not wrap.
    for (int c = 0; c < 3; ++c) total += std::abs(a.pixels[p * a.channels + c] - b.pixels[p * b.channels + c]);
  }
  return total / (pixels * 3);
}

TEST(Jpeg, RoundTripsRgbAndRgba) {
  for (int source_channels : {3, 4}) {
    for (int target_channels : {3, 4}) {
      SCOPED_TRACE(std::to_string(source_channels) + " -> " + std::to_string(target_channels));
      Image source = TestImage(64, 48, source_channels);
      auto jpeg = EncodeJpeg(source, 90);
      ASSERT_TRUE(jpeg) << jpeg.ErrorMessage();
      ASSERT_GE(jpeg->size(), 4u);
      EXPECT_EQ((*jpeg)[0], 0xFF);
      EXPECT_EQ((*jpeg)[1], 0xD8);
      auto decoded = DecodeJpeg(*jpeg, target_channels);
      ASSERT_TRUE(decoded) << decoded.ErrorMessage();
      EXPECT_EQ(decoded->width, 64);
      EXPECT_EQ(decoded->height, 48);
      EXPECT_EQ(decoded->channels, target_channels);
      // ColourError indexes the decoded pixels by the source's dimensions, so a wrong size has to
      // stop the test here.
      ASSERT_EQ(decoded->pixels.size(), 64u * 48u * target_channels);
      EXPECT_LT(ColourError(source, *decoded), 6.0);
      if (target_channels == 4) {
        for (std::size_t p = 3; p < decoded->pixels.size(); p += 4) ASSERT_EQ(decoded->pixels[p], 255);
      }
    }
  }
}

TEST(Jpeg, QualityIsClampedAndChangesTheOutput) {
  Image source = TestImage(96, 96, 3);
  auto low = EncodeJpeg(source, 5);
  auto high = EncodeJpeg(source, 98);
  ASSERT_TRUE(low && high);
  EXPECT_LT(low->size(), high->size());
  for (int quality : {-20, 0, 101, 1000}) {
    auto clamped = EncodeJpeg(source, quality);
    ASSERT_TRUE(clamped) << quality;
    EXPECT_TRUE(DecodeJpeg(*clamped)) << quality;
  }
  // Equal bytes show that 1000 is treated as 100, not merely accepted.
  EXPECT_EQ(*EncodeJpeg(source, 1000), *EncodeJpeg(source, 100));
}

TEST(Jpeg, EncodeRejectsInconsistentImages) {
  Image good = TestImage(8, 8, 3);
  Image wrong_channels = good;
  wrong_channels.channels = 2;
  Image empty{0, 8, 3, {}};
  Image short_buffer = good;
  short_buffer.pixels.pop_back();
  // (-8) * (-8) * 3 is 192, exactly the buffer's size, so a size comparison alone would accept
  // this image; the sign has to be checked too.
  Image negative{-8, -8, 3, good.pixels};
  for (const Image* image : {&wrong_channels, &empty, &short_buffer, &negative}) {
    auto jpeg = EncodeJpeg(*image, 80);
    ASSERT_FALSE(jpeg);
    EXPECT_FALSE(jpeg.ErrorMessage().empty());
  }
}

TEST(Jpeg, DecodeRejectsBadData) {
  auto jpeg = EncodeJpeg(TestImage(32, 32, 3), 80);
  ASSERT_TRUE(jpeg);
  const std::vector<std::uint8_t> valid = *jpeg;
  std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + valid.size() / 2);
  std::vector<std::uint8_t> garbage(200, 0x5A);
  std::vector<std::uint8_t> only_start = {0xFF, 0xD8};
  // The same image claiming to be 65000 x 65000: refused before any allocation.
  std::vector<std::uint8_t> huge = valid;
  // Looks for the baseline frame header, FF C0. The bound i + 8 covers the last byte patched
  // below, the low half of the width.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      for (std::size_t at : {i + 5, i + 7}) {  // height, then width, big-endian
        // 0xFDE8 is 65000, and 65000 x 65000 is about 4.2 billion pixels, far above
        // kMaxJpegPixels.
        huge[at] = 0xFD;
        huge[at + 1] = 0xE8;
      }
      break;
    }
  }
  for (const auto* data : {&truncated, &garbage, &only_start, &huge}) {
    auto image = DecodeJpeg(*data);
    ASSERT_FALSE(image);
    EXPECT_FALSE(image.ErrorMessage().empty());
  }
  // The wording proves that the pixel cap refused the image, not some later decoding error.
  EXPECT_NE(DecodeJpeg(huge).ErrorMessage().find("limit"), std::string::npos);
  EXPECT_FALSE(DecodeJpeg({}));
  EXPECT_FALSE(DecodeJpeg(valid, 1));
  // The same bytes decode with 3 channels, so the failure above came from the channel count.
  EXPECT_TRUE(DecodeJpeg(valid, 3));
}

}  // namespace
}  // namespace velmora
