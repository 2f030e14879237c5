#pragma once
// Counting and cutting UTF-8 text by characters. Invalid UTF-8 (a stray continuation
// byte, a truncated, overlong or surrogate sequence, a value above U+10FFFF) never
// crashes: each byte that does not start a valid sequence counts as one U+FFFD
// replacement character, which is one UTF-16 unit.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Number of code points.
std::size_t Utf8Length(std::string_view text);

// Number of UTF-16 code units: a character above U+FFFF counts 2.
std::size_t Utf16Length(std::string_view text);

// Up to `count` code points starting at code point `start`; never splits a character.
// A start past the end gives "". Invalid bytes in the range come out as U+FFFD, so the
// result is always valid UTF-8.
std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count);

}  // namespace velmora
