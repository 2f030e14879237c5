/*
 * Runs tagged strings through StripTags and SplitTaggedText and compares the plain text and each
 * run's look with a table. The cases cover tags that take effect, tags that nest or overlap, and
 * malformed ones that must stay as written. Two further tests check how alpha values combine and
 * how very long input is handled.
 */
#include "platform/canvas/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora::canvas {
namespace {

const Color kBase = Color::White();
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
// The named green is 0x008000, so its channel is 128 / 255 and not 1.
const Color kGreen{0, 128 / 255.f, 0, 1};

// The defaults are the base style the table test passes in, so a case spells out only what its
// tags change.
TextRun Run(std::string text, Color color = kBase, bool bold = false, bool italic = false, int size = 20) {
  return {std::move(text), color, bold, italic, size};
}

struct TagCase {
  std::string name;
  std::string input;
  std::string plain;
  std::vector<TextRun> runs;  // with base white, size 20
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class TaggedText : public ::testing::TestWithParam<TagCase> {};

TEST_P(TaggedText, StripsWhatTakesEffectAndKeepsTheRest) {
  const TagCase& c = GetParam();
  EXPECT_EQ(StripTags(c.input), c.plain);
  std::vector<TextRun> runs = SplitTaggedText(c.input, {kBase, 20});
  // Stops the test when the counts differ, since the loop indexes both lists by the same i.
  ASSERT_EQ(runs.size(), c.runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(runs[i].text, c.runs[i].text);
    // Channels come from a division by 255, so they are compared with a tolerance.
    EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6);
    EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6);
    EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6);
    EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6);
    EXPECT_EQ(runs[i].bold, c.runs[i].bold);
    EXPECT_EQ(runs[i].italic, c.runs[i].italic);
    EXPECT_EQ(runs[i].size, c.runs[i].size);
  }
}

// In NeverClosedInsideClosed the single closing tag goes to the inner yellow, so the red tag stays
// as text in front of "a". In SizeOutOfRange both openings are rejected, which leaves the closing
// tags without partners, and the whole input comes back as one run. LessThanInProse does find a
// ">" after its "<", but what lies between them is no tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedText,
    ::testing::Values(
        TagCase{"Plain", "Tiến lên", "Tiến lên", {Run("Tiến lên")}},
        TagCase{"Empty", "", "", {}},
        TagCase{"NamedColour", "Win <color=yellow>5.000</color> chips", "Win 5.000 chips",
                {Run("Win "), Run("5.000", kYellow), Run(" chips")}},
        TagCase{"NameIgnoresCase", "<COLOR=Green>ok</Color>", "ok", {Run("ok", kGreen)}},
        TagCase{"HexSixDigits", "<color=#FF0000>x</color>", "x", {Run("x", kRed)}},
        TagCase{"HexEightDigits", "<color=#00ff0080>x</color>", "x", {Run("x", {0, 1, 0, 128 / 255.f})}},
        TagCase{"NestedColours", "<color=red>a<color=yellow>b</color>c</color>", "abc",
                {Run("a", kRed), Run("b", kYellow), Run("c", kRed)}},
        TagCase{"BoldItalicSizeInsideColour", "<color=red><b>A</b><i><size=30>B</size></i></color>", "AB",
                {Run("A", kRed, true), Run("B", kRed, false, true, 30)}},
        TagCase{"OverlappingKinds", "<b>a<color=red>b</b>c</color>", "abc",
                {Run("a", kBase, true), Run("b", kRed, true), Run("c", kRed)}},
        TagCase{"EqualLooksMerge", "<b>a</b><b>b</b>", "ab", {Run("ab", kBase, true)}},
        TagCase{"UnterminatedTag", "<color=red>x", "<color=red>x", {Run("<color=red>x")}},
        TagCase{"NoClosingAngle", "a <color=red b", "a <color=red b", {Run("a <color=red b")}},
        TagCase{"NeverClosedInsideClosed", "<color=red>a<color=yellow>b</color>", "<color=red>ab",
                {Run("<color=red>a"), Run("b", kYellow)}},
        TagCase{"StrayClose", "a</color>b</b>", "a</color>b</b>", {Run("a</color>b</b>")}},
        TagCase{"UnknownTag", "<u>x</u>", "<u>x</u>", {Run("<u>x</u>")}},
        TagCase{"UnknownColourName", "<color=rouge>x</color>", "<color=rouge>x</color>", {Run("<color=rouge>x</color>")}},
        TagCase{"ShortHex", "<color=#F00>x</color>", "<color=#F00>x</color>", {Run("<color=#F00>x</color>")}},
        TagCase{"BadHexDigit", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {Run("<color=#GG0000>x</color>")}},
        TagCase{"SpaceInsideTag", "<color = red>x</color>", "<color = red>x</color>", {Run("<color = red>x</color>")}},
        TagCase{"SizeOutOfRange", "<size=0>a</size><size=1001>b</size>", "<size=0>a</size><size=1001>b</size>",
                {Run("<size=0>a</size><size=1001>b</size>")}},
        TagCase{"LessThanInProse", "3 < 5 and 7 > 2", "3 < 5 and 7 > 2", {Run("3 < 5 and 7 > 2")}},
        TagCase{"TagRightAfterStrayAngle", "<<b>x</b>", "<x", {Run("<"), Run("x", kBase, true)}}),
    [](const auto& info) { return info.param.name; });

// Untagged text takes the base alpha alone; tagged text takes the product, 0.5 * 128 / 255, or
// about 0.25.
TEST(TaggedTextColour, TagColourFadesWithTheBaseAlpha) {
  std::vector<TextRun> runs = SplitTaggedText("a<color=#FF000080>b</color>", {{1, 1, 1, 0.5f}, 20});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(runs[1].color.r, 1);
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f * 128 / 255.f);
}

TEST(TaggedTextBounds, HostileInputStaysText) {
  // Many "<" with no tag, and deep nesting, stay linear and intact.
  std::string angles(100000, '<');
  // Each "<" meets the next one at once, so every look ahead ends after one character; the last
  // has nothing after it to look at.
  EXPECT_EQ(StripTags(angles), angles);

  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<b>";
  deep += "x";
  for (int i = 0; i < 5000; ++i) deep += "</b>";
  std::vector<TextRun> runs = SplitTaggedText(deep);
  // The 5000 openings and closings all pair up and add no text, so a single run is left, and it is
  // bold because the depth is 5000 at the "x".
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "x");
  EXPECT_TRUE(runs[0].bold);
}

}  // namespace
}  // namespace velmora::canvas
