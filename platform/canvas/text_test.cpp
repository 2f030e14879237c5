/*
 * Checks where the plain monospaced layout puts its quads and how tags change the text, by
 * rebuilding a label directly and reading its vertices, with no frame step in between. The scene
 * fixes the rectangle and the font size, so the expected coordinates can be worked out by hand. A
 * parameterised test covers alignment; the others cover spaces, coloured runs and tags switched
 * off.
 */
#include "platform/canvas/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// A 200 x 100 label, local rectangle (-100, -50, 200, 100), font size 20: characters
// advance 10 and lines are 20 high.
struct TextScene : CanvasScene {
  TextScene() {
    area = AddBox("Label", {0.5f, 0.5f}, {0, 0}, {200, 100});
    text = area->Object().AddComponent<Text>();
    text->SetFontSize(20);
  }
  // The reference is to the visual's own mesh, which RebuildNow clears and refills, so a later
  // Build changes what an earlier result shows.
  const std::vector<MeshVertex>& Build() {
    text->RebuildNow();
    return text->Mesh();
  }
  RectArea* area;
  Text* text;
};

struct AlignCase {
  std::string name;
  TextAlign align;
  Vec2 a;  // bottom-left of "a" (first line "ab")
  Vec2 c;  // bottom-left of "c" (second line "c")
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextLayout : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayout, LinesAlignInsideTheRectangle) {
  const AlignCase& c = GetParam();
  TextScene s;
  s.text->SetAlign(c.align);
  s.text->SetContent("ab\nc");
  const std::vector<MeshVertex>& mesh = s.Build();
  // The line break gives no quad, so a, b and c start at vertices 0, 4 and 8.
  ASSERT_EQ(mesh.size(), 12u);
  EXPECT_EQ((Vec2{mesh[0].position.x, mesh[0].position.y}), c.a);
  EXPECT_EQ((Vec2{mesh[8].position.x, mesh[8].position.y}), c.c);
  EXPECT_EQ(mesh[10].position - mesh[8].position, (Vec3{10, 20, 0})) << "one monospaced cell";
}

// Two lines are 40 high in a rectangle 100 high. Centred, they span y 20 down to -20, so the line
// bottoms are 0 and -20; "ab" is 20 wide and starts at -10, "c" is 10 wide and starts at -5.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayout,
                         ::testing::Values(AlignCase{"TopLeft", TextAlign::TopLeft, {-100, 30}, {-100, 10}},
                                           AlignCase{"Center", TextAlign::Center, {-10, 0}, {-5, -20}},
                                           AlignCase{"BottomRight", TextAlign::BottomRight, {80, -30}, {90, -50}}),
                         [](const auto& info) { return info.param.name; });

TEST(TextMesh, SpacesAdvanceWithoutQuadsAndTagsColourTheirCharacters) {
  TextScene s;
  s.text->SetColor({1, 1, 1, 0.5f});
  s.text->SetContent("a <color=red>bạn</color>");
  const std::vector<MeshVertex>& mesh = s.Build();
  ASSERT_EQ(mesh.size(), 4u * 4u) << "a, b, ạ, n";
  EXPECT_FLOAT_EQ(mesh[4].position.x, -80) << "the space still takes its cell";
  EXPECT_EQ(mesh[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(mesh[4].color, (Color{1, 0, 0, 0.5f}));
  // The fifth cell spans -60 to -50, and vertex 15 is the bottom-right corner of its quad.
  EXPECT_FLOAT_EQ(mesh[15].position.x, -50) << "the two-byte character is one cell";
}

TEST(TextMesh, TagsOffShowTheContentAsWritten) {
  TextScene s;
  s.text->SetContent("<b>x</b>");
  EXPECT_EQ(s.text->PlainText(), "x");
  s.text->SetTagsEnabled(false);
  EXPECT_EQ(s.text->PlainText(), "<b>x</b>");
  ASSERT_EQ(s.text->Runs().size(), 1u);
  EXPECT_FALSE(s.text->Runs()[0].bold);
  // All eight characters of the tag text are visible now, so each has a quad.
  EXPECT_EQ(s.Build().size(), 8u * 4u);
}

}  // namespace
}  // namespace velmora::canvas
