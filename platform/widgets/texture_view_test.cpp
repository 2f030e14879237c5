/*
 * Checks a JPEG round trip through the view: an encoded image becomes the texture, undecodable
 * bytes leave it alone, and the widget can then take its pixel size.
 */
#include "platform/widgets/texture_view.h"

#include <gtest/gtest.h>

#include "platform/codec/jpeg.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

TEST(TextureView, DecodesJpegAndKeepsTheOldTextureOnBadBytes) {
  testing::TestRuntime t;
  auto* view = t->CreateObject("Avatar")->AddComponent<TextureView>();
  Image image{16, 8, 3, std::vector<std::uint8_t>(16 * 8 * 3, 200)};
  Expected<std::vector<std::uint8_t>> jpeg = EncodeJpeg(image, 90);
  ASSERT_TRUE(jpeg);
  ASSERT_TRUE(view->SetTextureFromJpeg(*jpeg));
  ASSERT_NE(view->texture(), nullptr);
  EXPECT_EQ(view->texture()->width, 16);
  EXPECT_EQ(view->texture()->height, 8);
  // The source has 3 channels but decoding asks for 4, so 16 * 8 pixels take 512 values.
  EXPECT_EQ(view->texture()->pixels.size(), 16u * 8 * 4);
  auto before = view->texture();
  std::vector<std::uint8_t> garbage(64, 0x42);
  EXPECT_FALSE(view->SetTextureFromJpeg(garbage));
  EXPECT_EQ(view->texture(), before);
  EXPECT_TRUE(view->MakePixelPerfect());
  EXPECT_EQ(view->width(), 16);
}

}  // namespace
}  // namespace velmora
