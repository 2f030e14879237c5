/*
 * Checks the UTF-8 helpers on valid text and on malformed byte sequences. One table runs counting,
 * cutting and repairing over the same inputs, so the three must agree on where each piece ends; a
 * second test covers backspace, combining marks and splitting.
 */
#include "platform/widgets/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(Utf8Text, MeasuresCutsAndRepairsOutsideText) {
  struct Case {
    const char* name;
    std::string text;
    size_t code_points;
    std::string first_two;
    std::string valid;
  };
  const std::string bad = "\xEF\xBF\xBD";
  // Some literals are split in two because a hex escape would otherwise take in a following letter
  // such as b. In the overlong case both bytes fail on their own, giving two replacements.
  for (const Case& c : {
           Case{"ascii", "abc", 3, "ab", "abc"},
           Case{"two to four bytes", "\xC3\xA0\xE1\xBA\xAD\xF0\x9F\x82\xA1", 3, "\xC3\xA0\xE1\xBA\xAD",
                "\xC3\xA0\xE1\xBA\xAD\xF0\x9F\x82\xA1"},
           Case{"lone continuation byte", "a\x80" "b", 3, "a\x80", "a" + bad + "b"},
           Case{"overlong slash", "\xC0\xAF" "x", 3, "\xC0\xAF", bad + bad + "x"},
           Case{"surrogate", "\xED\xA0\x80", 3, "\xED\xA0", bad + bad + bad},
           Case{"cut sequence at the end", "ab\xE1\xBA", 4, "ab", "ab" + bad + bad},
           Case{"past U+10FFFF", "\xF4\x90\x80\x80", 4, "\xF4\x90", bad + bad + bad + bad},
       }) {
    EXPECT_EQ(CodePointCount(c.text), c.code_points) << c.name;
    EXPECT_EQ(TruncateCodePoints(c.text, 2), c.first_two) << c.name;
    EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.name;
  }
}

TEST(Utf8Text, BackspaceAndSpacingCharacters) {
  std::string s = "M\xE1\xBA\xAD" "u";  // "Mậu"
  DropLastCodePoint(s);
  // The first call removes the u, this one all three bytes of the accented letter.
  DropLastCodePoint(s);
  EXPECT_EQ(s, "M");
  DropLastCodePoint(s);
  // The text is already empty here, and the call must leave it so.
  DropLastCodePoint(s);
  EXPECT_EQ(s, "");
  // "a" + combining grave, and a Khmer consonant with a vowel sign: two spacing characters.
  EXPECT_EQ(SpacingCharCount("a\xCC\x80\xE1\x9E\x80\xE1\x9E\xB6"), 2u);
  // The pieces are the a, the two-byte letter and the stray FF byte.
  EXPECT_EQ(SplitCodePoints("a\xC3\xA0\xFF").size(), 3u);
}

}  // namespace
}  // namespace velmora
