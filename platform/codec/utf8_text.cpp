#include "platform/codec/utf8_text.h"

#include <utf8.h>

namespace velmora {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The byte length of the valid sequence at the start of `text`, or 0 when it is invalid.
std::size_t SequenceLength(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80   ? 1
                       : lead < 0xC2 ? 0  // continuation byte or overlong lead
                       : lead < 0xE0 ? 2
                       : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4
                                     : 0;
  if (length <= 1) return length;
  if (length > text.size()) return 0;
  // utfcpp checks the continuation bytes, overlong forms, surrogates and the range.
  return utf8::is_valid(text.begin(), text.begin() + length) ? length : 0;
}

// Walks the text one character at a time: fn(bytes, valid) with the character's bytes.
template <typename Fn>
void ForEachCharacter(std::string_view text, Fn&& fn) {
  while (!text.empty()) {
    std::size_t length = SequenceLength(text);
    bool valid = length > 0;
    if (!valid) length = 1;
    if (!fn(text.substr(0, length), valid)) return;
    text.remove_prefix(length);
  }
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](std::string_view, bool) {
    ++count;
    return true;
  });
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  // Only a valid 4-byte sequence lies above U+FFFF and needs a surrogate pair.
  ForEachCharacter(text, [&](std::string_view bytes, bool) {
    units += bytes.size() == 4 ? 2 : 1;
    return true;
  });
  return units;
}

std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count) {
  std::string out;
  std::size_t index = 0;
  ForEachCharacter(text, [&](std::string_view bytes, bool valid) {
    if (index >= start) {
      if (index - start >= count) return false;
      out.append(valid ? bytes : kReplacement);
    }
    ++index;
    return true;
  });
  return out;
}

std::vector<std::string_view> SplitCodePoints(std::string_view text) {
  std::vector<std::string_view> pieces;
  ForEachCharacter(text, [&](std::string_view bytes, bool) {
    pieces.push_back(bytes);
    return true;
  });
  return pieces;
}

std::string ValidUtf8(std::string_view text) { return Utf8Substring(text, 0, text.size()); }

void DropLastCodePoint(std::string& text) {
  std::vector<std::string_view> pieces = SplitCodePoints(text);
  if (!pieces.empty()) text.resize(text.size() - pieces.back().size());
}

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         (cp >= 0x17B4 && cp <= 0x17D3) || cp == 0x17DD;  // Khmer vowel signs and marks
}

std::vector<CodePointPiece> DecodeCodePoints(std::string_view text) {
  std::vector<CodePointPiece> out;
  ForEachCharacter(text, [&](std::string_view bytes, bool valid) {
    out.push_back({bytes, valid ? static_cast<char32_t>(utf8::peek_next(bytes.begin(), bytes.end())) : U'\uFFFD'});
    return true;
  });
  return out;
}

std::size_t SpacingCharCount(std::string_view text) {
  std::size_t n = 0;
  ForEachCharacter(text, [&](std::string_view bytes, bool valid) {
    if (!valid || !IsCombiningMark(utf8::peek_next(bytes.begin(), bytes.end()))) ++n;
    return true;
  });
  return n;
}

}  // namespace velmora
