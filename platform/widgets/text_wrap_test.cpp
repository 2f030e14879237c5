/*
 * Checks WrapRuns with a measure that counts letters, so a width here is simply a number of
 * letters. The first test compares plain text line by line over a table of cases; the second keeps
 * the runs to see what a break does to their colours.
 */
#include "platform/widgets/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/utf8_text.h"

namespace velmora {
namespace {

// Every letter 1 wide (marks riding on a letter take no room).
float Letters(std::string_view text, bool) { return static_cast<float>(SpacingCharCount(text)); }

// Joins the runs of each line, so it shows where breaks fall but not how a line is divided into
// runs.
std::vector<std::string> Wrapped(const std::vector<TextRun>& runs, float width) {
  std::vector<std::string> out;
  for (const std::vector<TextRun>& line : WrapRuns(runs, width, Letters)) {
    std::string text;
    for (const TextRun& run : line) text += run.text;
    out.push_back(text);
  }
  return out;
}

TEST(WrapRuns, BreaksAtSpacesAndInsideAWordOnlyWhenTheWordAloneIsTooWide) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // "Vào chơi" is 3 + 1 + 4 = 8 letters: it fits a width of exactly 8 and breaks at 5. An overlong
  // word starts on a fresh line, so "x" stands alone at width 4. Empty text still gives one empty
  // line.
  const Case cases[] = {
      {"Vào chơi", 20, {"Vào chơi"}},
      {"Vào chơi", 8, {"Vào chơi"}},
      {"Vào chơi", 5, {"Vào", "chơi"}},
      {"Đăng nhập chế độ khách", 10, {"Đăng nhập", "chế độ", "khách"}},
      // The spaces a break falls on go; none starts a line.
      {"ab    cd", 3, {"ab", "cd"}},
      {"  ab", 3, {"ab"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"x abcdefgh", 4, {"x", "abcd", "efgh"}},
      // A Vietnamese tone mark typed apart stays on its letter.
      {"a\xCC\x81" "b\xCC\x80" "cd", 2, {"a\xCC\x81" "b\xCC\x80", "cd"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wrapped({TextRun{c.text, Color::White(), false}}, c.width), c.lines) << c.text << " in " << c.width;
  }
}

TEST(WrapRuns, RunsKeepTheirColourOnEitherSideOfABreak) {
  const Color green{0, 1, 0, 1};
  const std::vector<std::vector<TextRun>> lines =
      WrapRuns({TextRun{"Nhập ", Color::White(), false}, TextRun{"Giftcode", green, false},
                TextRun{" nhận quà", Color::White(), false}},
               9, Letters);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[0][0].text, "Nhập");
  // The white space after "Giftcode" brings the line to 9, and "nhận" no longer fits; trimming
  // removes that space along with its run, leaving the green one alone.
  ASSERT_EQ(lines[1].size(), 1u);
  EXPECT_EQ(lines[1][0].text, "Giftcode");
  EXPECT_EQ(lines[1][0].color, green);
  ASSERT_EQ(lines[2].size(), 1u);
  EXPECT_EQ(lines[2][0].text, "nhận quà");
}

}  // namespace
}  // namespace velmora
