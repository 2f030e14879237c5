/*
 * Counts, cuts, splits and repairs UTF-8 text with one shared walk. ForEachCodePoint has DecodeAt
 * read each sequence and hands the code point with its start and end offsets to a callback, and
 * the public functions differ in what that callback keeps. An invalid byte advances the walk by
 * one, so it ends on any input and each byte falls in exactly one piece.
 */
#include "platform/widgets/utf8_text.h"

#include <cstdint>

namespace velmora {
namespace {

// Decodes the code point at text[at] strictly (no overlongs, surrogates or values past
// U+10FFFF); returns its length, 0 when the bytes there are not a valid sequence.
size_t DecodeAt(std::string_view text, size_t at, uint32_t& cp) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  size_t length;
  uint32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes would be read.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is overlong; ED A0 80 decodes
  // to 0xD800, a surrogate.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Walks code points; an invalid byte is handed on alone as U+FFFD. `f` returns false to
// stop.
template <class F>
void ForEachCodePoint(std::string_view text, F f) {
  size_t at = 0;
  while (at < text.size()) {
    uint32_t cp = 0;
    size_t length = DecodeAt(text, at, cp);
    if (length == 0) {
      length = 1;
      cp = 0xFFFD;
    }
    if (!f(cp, at, at + length)) return;
    at += length;
  }
}

bool IsCombining(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         (cp >= 0x17B4 && cp <= 0x17D3) || cp == 0x17DD;  // Khmer vowel signs and marks
}

}  // namespace

size_t CodePointCount(std::string_view text) {
  size_t n = 0;
  ForEachCodePoint(text, [&](uint32_t, size_t, size_t) { return ++n, true; });
  return n;
}

size_t SpacingCharCount(std::string_view text) {
  size_t n = 0;
  ForEachCodePoint(text, [&](uint32_t cp, size_t, size_t) {
    if (!IsCombining(cp)) ++n;
    return true;
  });
  return n;
}

std::string TruncateCodePoints(std::string_view text, size_t max) {
  size_t n = 0, cut = 0;
  ForEachCodePoint(text, [&](uint32_t, size_t, size_t end) {
    // Testing before counting makes a max of 0 give an empty result. A text shorter than max runs
    // to its end and is kept whole.
    if (n == max) return false;
    ++n;
    cut = end;
    return true;
  });
  return std::string(text.substr(0, cut));
}

void DropLastCodePoint(std::string& text) {
  size_t last_start = 0;
  // Walks from the front so that the last piece is the same one the other functions see. An empty
  // text leaves the offset at 0.
  ForEachCodePoint(text, [&](uint32_t, size_t start, size_t) { return last_start = start, true; });
  text.resize(last_start);
}

std::vector<std::string_view> SplitCodePoints(std::string_view text) {
  std::vector<std::string_view> out;
  ForEachCodePoint(text, [&](uint32_t, size_t start, size_t end) {
    // The pieces are views into the caller's bytes, so those must outlive the result.
    out.push_back(text.substr(start, end - start));
    return true;
  });
  return out;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](uint32_t cp, size_t start, size_t end) {
    // The length tells a bad byte from a genuine U+FFFD in the text, which takes three bytes and
    // is copied as it is.
    if (cp == 0xFFFD && end - start == 1) {
      out.append("\xEF\xBF\xBD");
    } else {
      out.append(text.substr(start, end - start));
    }
    return true;
  });
  return out;
}

}  // namespace velmora
