#include "platform/codec/number_parse.h"

#include <charconv>
#include <string>

namespace velmora {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without surrounding white space and without a leading "+", which from_chars
// does not take. Empty when nothing is left to be a number.
std::string_view NumberPart(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // "+-1" must not pass as -1.
    if (text.empty() || text.front() == '-') return {};
  }
  return text;
}

// The text is left out: it may be a card serial or another secret on its way to a log.
Failure NotANumber(const char* what) { return Failure{std::string("not ") + what}; }

template <typename T>
Expected<T> ParseInteger(std::string_view text, const char* what) {
  std::string_view number = NumberPart(text);
  T value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
    return NotANumber(what);
  }
  return value;
}

}  // namespace

Expected<std::int32_t> ParseInt32(std::string_view text) {
  return ParseInteger<std::int32_t>(text, "a 32-bit integer");
}

Expected<std::int64_t> ParseInt64(std::string_view text) {
  return ParseInteger<std::int64_t>(text, "a 64-bit integer");
}

Expected<double> ParseDouble(std::string_view text) {
  std::string_view number = NumberPart(text);
  // from_chars also reads "inf", "nan" and, in hex mode, more: demand a digit or "." first.
  std::string_view unsigned_part = !number.empty() && number.front() == '-' ? number.substr(1) : number;
  if (unsigned_part.empty() || !(IsDigit(unsigned_part.front()) || unsigned_part.front() == '.')) {
    return NotANumber("a number");
  }
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  if (error != std::errc() || end != number.data() + number.size()) return NotANumber("a number");
  return value;
}

}  // namespace velmora
