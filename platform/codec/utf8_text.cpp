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

}  // namespace velmora
