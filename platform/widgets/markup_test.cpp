/*
 * Checks stripping, parsing and colour reading on plain strings, with no runtime needed. The
 * stripping cases are a table of input and expected text run as separate tests, so one failure
 * does not hide the others. The parsing tests compare whole lists of runs, which also checks that
 * neighbours drawn alike are merged.
 */
#include "platform/widgets/markup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct StripCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::string plain;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class StripMarkupTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripMarkupTest, KeepsOnlyTheText) { EXPECT_EQ(StripMarkup(GetParam().text), GetParam().plain); }

// In "[[b]]" only the inner tag goes, since the body "[b" seen from the outer bracket is no tag;
// "[" and "]" are left.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripMarkupTest,
    ::testing::Values(
        StripCase{"plain", "Tien len", "Tien len"},
        StripCase{"six_digit_colour", "[ff0000]Red[-] text", "Red text"},
        StripCase{"eight_digit_colour", "[FFCC0080]Half[-]", "Half"},
        StripCase{"nested_colours", "[ff0000]a[00ff00]b[-]c[-]d", "abcd"},
        StripCase{"pop_without_colour", "x[-]y", "xy"},
        StripCase{"bold", "[b]Win[/b] 500", "Win 500"},
        StripCase{"adjacent_tags", "[b][ffffff][-][/b]", ""},
        StripCase{"three_hex_digits_kept", "[abc]", "[abc]"},
        StripCase{"five_digits_kept", "[12345]", "[12345]"},
        StripCase{"seven_digits_kept", "[1234567]x", "[1234567]x"},
        StripCase{"not_hex_kept", "[gggggg]", "[gggggg]"},
        StripCase{"unclosed_kept", "[ff0000 red", "[ff0000 red"},
        StripCase{"empty_brackets_kept", "[] and [[b]]", "[] and []"},
        StripCase{"bracket_before_tag", "[[ff0000]x", "[x"},
        StripCase{"unknown_tag_kept", "[i]x[/i] [url=a]", "[i]x[/i] [url=a]"},
        StripCase{"unicode_text", "[ffd700]Mậu Binh[-] – ល្បែង [b]Xì Dách[/b]", "Mậu Binh – ល្បែង Xì Dách"},
        StripCase{"lone_bracket_at_end", "50% [", "50% ["}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST(StripAllMarkup, StripsAgainUntilNoTagIsLeft) {
  // Each pass of StripMarkup can join the halves of a tag around the one it removed.
  EXPECT_EQ(StripMarkup("[0[-]0FF76FF]Admin"), "[00FF76FF]Admin");
  EXPECT_EQ(StripAllMarkup("[0[-]0FF76FF]Admin"), "Admin");
  // Three passes are needed: the first leaves "[[b]/b]x[-]", the second "[/b]x" and the third "x".
  // A fourth finds nothing to change and ends the loop.
  EXPECT_EQ(StripAllMarkup("[[[b]b[/b]]/b]x[-[-]]"), "x");
  EXPECT_EQ(StripAllMarkup("[abc] [12345] 50% ["), "[abc] [12345] 50% [") << "text in brackets stays";
  EXPECT_EQ(StripAllMarkup(""), "");
}

TEST(ParseMarkup, ColoursStackAndBoldToggles) {
  const Color base{0.5f, 0.5f, 0.5f, 1};
  const Color red{1, 0, 0, 1};
  // The same sum that ParseHexColor does for "80", so the two values match without a rounding
  // difference.
  const Color green_half{0, 1, 0, 128.f / 255.f};
  // The first "[-]" takes the green off and uncovers the red for "d" and "e"; the second returns
  // to the base while bold is still on, so "f" differs from "g" only in bold.
  std::vector<TextRun> runs = ParseMarkup("a[ff0000]b[00ff0080]c[-]d[b]e[-]f[/b]g[-]h", base);
  std::vector<TextRun> want = {
      {"a", base, false},  {"b", red, false}, {"c", green_half, false}, {"d", red, false},
      {"e", red, true},    {"f", base, true}, {"g", base, false}};
  // "[-]" past the bottom of the stack changes nothing, so "gh" is one run.
  want.back().text = "gh";
  EXPECT_EQ(runs, want);
}

TEST(ParseMarkup, MalformedTagsAreTextAndEmptyInputHasNoRuns) {
  EXPECT_TRUE(ParseMarkup("").empty());
  // Tags with nothing between them hand over no piece, so no empty run appears.
  EXPECT_TRUE(ParseMarkup("[ff0000][-]").empty());
  std::vector<TextRun> runs = ParseMarkup("[12345]ok", Color::White());
  // Stops the test here on a wrong count, as the next line reads the first run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "[12345]ok");
}

TEST(ParseHexColor, AcceptsSixOrEightHexDigitsOnly) {
  EXPECT_EQ(ParseHexColor("00FF00"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(ParseHexColor("ffffff00"), (Color{1, 1, 1, 0}));
  // "-12345" has the right length and fails only because a sign is no hex digit.
  for (const char* bad : {"", "fff", "12345", "1234567", "123456789", "zz0000", "-12345"}) {
    EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace velmora
