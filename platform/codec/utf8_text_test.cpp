/*
 * Checks character counting, cutting and decoding on valid and broken UTF-8. Tables pin down known
 * sequences, and a random test checks that the functions agree with each other and, for valid
 * text, with utfcpp. The rule behind the expected numbers is that a byte starting no valid
 * sequence is consumed alone and counts as one character.
 */
#include "platform/codec/utf8_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include <utf8.h>

namespace velmora {
namespace {

using namespace std::string_literals;

constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(Utf8Text, CountsCodePointsAndUtf16Units) {
  struct Case {
    std::string text;
    std::size_t code_points;
    std::size_t utf16_units;
  };
  // In "\xF0\x9F\x98" the lead byte asks for four bytes and only three are left, so it is consumed
  // alone; the other two cannot start a sequence either, which makes 3. The last row has "a", one
  // emoji and two stray bytes: 1+1+2 = 4 code points and 1+2+2 = 5 units.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"\0x"s, 2, 2},
      {"Ti\xE1\xBA\xBFn", 4, 4},                   // Tiến
      {"\xE2\x82\xAC", 1, 1},                       // € (3 bytes)
      {"\xF0\x9F\x98\x80", 1, 2},                   // 😀 above U+FFFF
      {"a\xF0\x9F\x98\x80" "b\xF4\x8F\xBF\xBF", 4, 6},  // ... and U+10FFFF
      // Each byte that starts no valid sequence is one replacement character.
      {"\x80", 1, 1},                  // stray continuation
      {"\xFF", 1, 1},                  //
      {"\xC3", 1, 1},                  // truncated at the end
      {"\xC3(", 2, 2},                 // truncated before ASCII
      {"\xE2\x82", 2, 2},              //
      {"\xF0\x9F\x98", 3, 3},          //
      {"\xC0\xAF", 2, 2},              // overlong "/"
      {"\xE0\x80\xAF", 3, 3},          //
      {"\xED\xA0\x80", 3, 3},          // surrogate
      {"\xF4\x90\x80\x80", 4, 4},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", 5, 5},  // five-byte form
      {"a\xF0\x9F\x98\x80\xF0\x9F", 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Utf8Length(c.text), c.code_points);
    EXPECT_EQ(Utf16Length(c.text), c.utf16_units);
  }
}

TEST(Utf8Text, SubstringCutsOnCharacters) {
  const std::string mixed = "a\xF0\x9F\x98\x80" "b\xE2\x82\xAC";  // a 😀 b €
  struct Case {
    std::string text;
    std::size_t start;
    std::size_t count;
    std::string expected;
  };
  // SIZE_MAX as count means up to the end; Utf8Substring compares index - start with count, so no
  // sum can wrap. In the last row the first E2 and 82 are two broken characters, so starting at 1
  // skips one of them and yields U+FFFD and the euro sign.
  const Case cases[] = {
      {mixed, 0, 2, "a\xF0\x9F\x98\x80"},
      {mixed, 1, 1, "\xF0\x9F\x98\x80"},
      {mixed, 2, 10, "b\xE2\x82\xAC"},
      {mixed, 3, 1, "\xE2\x82\xAC"},
      {mixed, 4, 1, ""},
      {mixed, 99, 1, ""},
      {mixed, 1, 0, ""},
      {mixed, 0, SIZE_MAX, mixed},
      {"Ti\xE1\xBA\xBFn l\xC3\xAAn", 2, 3, "\xE1\xBA\xBFn "},
      {"a\xFF" "b", 1, 1, kFffd},
      {"a\xFF" "b", 0, 3, "a"s + kFffd + "b"},
      {"a\xE2\x82", 0, 3, "a"s + kFffd + kFffd},
      {"\xE2\x82\xE2\x82\xAC", 1, 2, kFffd + "\xE2\x82\xAC"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " " + std::to_string(c.start) + "+" +
                 std::to_string(c.count));
    EXPECT_EQ(Utf8Substring(c.text, c.start, c.count), c.expected);
  }
}

TEST(Utf8Text, ArbitraryBytesGiveConsistentAnswers) {
  // The fixed seed makes every run test the same texts, so a failing round can be repeated.
  std::mt19937 random(11);
  // Bias towards bytes that form or nearly form multi-byte sequences.
  const unsigned char alphabet[] = {'a', 0x7F, 0x80, 0xBF, 0xC2, 0xC3, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0};
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 23, so the empty text comes up as well.
    std::string text(random() % 24, '\0');
    for (auto& b : text) b = static_cast<char>(alphabet[random() % sizeof alphabet]);
    std::size_t length = Utf8Length(text);
    ASSERT_LE(length, text.size());
    // A character is one or two UTF-16 units, which bounds the unit count by length and 2 *
    // length.
    ASSERT_LE(length, Utf16Length(text));
    ASSERT_LE(Utf16Length(text), 2 * length);
    std::string pieces;
    for (std::size_t i = 0; i < length; ++i) {
      std::string piece = Utf8Substring(text, i, 1);
      // Each piece has to be valid even when the text is not, because a broken byte comes out as
      // U+FFFD.
      ASSERT_TRUE(utf8::is_valid(piece.begin(), piece.end()));
      ASSERT_EQ(Utf8Length(piece), 1u);
      pieces += piece;
    }
    // Cutting one character at a time and cutting all at once have to agree, so no character is
    // lost or repeated at a boundary.
    EXPECT_EQ(pieces, Utf8Substring(text, 0, length));
    // Only valid text comes back unchanged. The guard also matters for utf8to16, which throws on
    // invalid input and serves here as an independent count of units.
    if (utf8::is_valid(text.begin(), text.end())) {
      EXPECT_EQ(pieces, text);
      std::u16string utf16;
      utf8::utf8to16(text.begin(), text.end(), std::back_inserter(utf16));
      EXPECT_EQ(Utf16Length(text), utf16.size());
    }
  }
}

TEST(Utf8Text, BackspaceSplittingAndSpacingCharacters) {
  std::string s = "M\xE1\xBA\xAD" "u";  // "Mậu"
  // The first call removes "u" and the second all three bytes of the accented letter. Further
  // down, the second of the next two calls meets an empty string and has to leave it alone.
  DropLastCodePoint(s);
  DropLastCodePoint(s);
  EXPECT_EQ(s, "M");
  DropLastCodePoint(s);
  DropLastCodePoint(s);
  EXPECT_EQ(s, "");
  // "a" + combining grave, and a Khmer consonant with a vowel sign: two spacing characters.
  EXPECT_EQ(SpacingCharCount("a\xCC\x80\xE1\x9E\x80\xE1\x9E\xB6"), 2u);
  // Four bytes make three pieces: "a", the two-byte letter and the stray 0xFF on its own.
  EXPECT_EQ(SplitCodePoints("a\xC3\xA0\xFF").size(), 3u);
  EXPECT_EQ(ValidUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(Utf8Text, DecodeGivesEachCharacterItsBytesAndValue) {
  // The pieces view into the string literal, which outlives them; a temporary std::string here
  // would leave them dangling.
  std::vector<CodePointPiece> pieces = DecodeCodePoints("a\xE1\xBA\xADk\x80\xE1\x9E\x80");  // a ậ k, stray byte, Khmer ka
  // Has to stop on a wrong size, since the checks below index up to 4.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[1].bytes, "\xE1\xBA\xAD");
  EXPECT_EQ(pieces[1].value, U'\u1EAD');
  EXPECT_EQ(pieces[3].value, U'\uFFFD');
  // The piece keeps the one original byte although its value is U+FFFD, unlike Utf8Substring,
  // which writes the three-byte replacement.
  EXPECT_EQ(pieces[3].bytes.size(), 1u);
  EXPECT_EQ(pieces[4].value, U'\u1780');
}

}  // namespace
}  // namespace velmora
