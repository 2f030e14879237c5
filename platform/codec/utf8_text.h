#pragma once
// Counting and cutting UTF-8 text by characters. Invalid UTF-8 (a stray continuation
// byte, a truncated, overlong or surrogate sequence, a value above U+10FFFF) never
// crashes: each byte that does not start a valid sequence counts as one U+FFFD
// replacement character, which is one UTF-16 unit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Number of code points.
std::size_t Utf8Length(std::string_view text);

// Number of UTF-16 code units: a character above U+FFFF counts 2.
std::size_t Utf16Length(std::string_view text);

// Up to `count` code points starting at code point `start`; never splits a character.
// A start past the end gives "". Invalid bytes in the range come out as U+FFFD, so the
// result is always valid UTF-8.
std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count);

// The text cut into its characters; an invalid byte is a piece of its own.
std::vector<std::string_view> SplitCodePoints(std::string_view text);

// The text with each invalid byte replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Removes the last character (a backspace); nothing when empty.
void DropLastCodePoint(std::string& text);

// A character of a text: its bytes and its code point (U+FFFD for an invalid byte).
struct CodePointPiece {
  std::string_view bytes;
  char32_t value = 0;
};
std::vector<CodePointPiece> DecodeCodePoints(std::string_view text);

// Combining marks (Vietnamese tone marks typed apart, Khmer vowel signs and marks) ride on
// the previous character.
bool IsCombiningMark(char32_t cp);

// Characters that take room on a line: combining marks (Vietnamese tone marks typed apart,
// Khmer vowel signs) ride on the previous character and are not counted.
std::size_t SpacingCharCount(std::string_view text);

}  // namespace velmora
