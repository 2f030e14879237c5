#pragma once
// The few UTF-8 measures the widgets need (input limits, text extents). Invalid bytes
// count as one character each, so outside text can never break a measure.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Code points in the text.
size_t CodePointCount(std::string_view text);
// Code points that take room on a line: combining marks (Vietnamese tone marks typed
// apart, Khmer vowel signs) ride on the previous character and are not counted.
size_t SpacingCharCount(std::string_view text);
// The text cut to at most `max` code points, never inside one.
std::string TruncateCodePoints(std::string_view text, size_t max);
// Removes the last code point (a backspace); nothing when empty.
void DropLastCodePoint(std::string& text);
// The text cut into its code points; an invalid byte is a piece of its own.
std::vector<std::string_view> SplitCodePoints(std::string_view text);
// The text with invalid sequences replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace velmora
