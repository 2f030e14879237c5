#include "web/security_masking.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the string token that opens at text[at] (a '"'). Returns the index just past its
// closing quote (text.size() when it never closes) and writes its contents, escapes
// resolved as far as a key comparison needs (a \u escape outside ASCII becomes '?').
std::size_t ReadString(std::string_view text, std::size_t at, std::string& decoded) {
  decoded.clear();
  std::size_t i = at + 1;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      decoded.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return text.size();
    char e = text[i + 1];
    if (e == 'u' && i + 6 <= text.size()) {
      int code = 0;
      bool ok = true;
      for (std::size_t k = i + 2; k < i + 6; ++k) {
        int d = HexDigit(text[k]);
        if (d < 0) ok = false;
        code = code * 16 + (d < 0 ? 0 : d);
      }
      decoded.push_back(ok && code < 0x80 ? static_cast<char>(code) : '?');
      i += 6;
      continue;
    }
    decoded.push_back(e);
    i += 2;
  }
  return text.size();
}

// The end of the value that starts at text[at]: a string, a bracketed object or list
// (strings inside skipped), or a bare scalar up to the next delimiter.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
  std::string scratch;
  if (text[at] == '"') return ReadString(text, at, scratch);
  if (text[at] == '{' || text[at] == '[') {
    int depth = 0;
    std::size_t i = at;
    while (i < text.size()) {
      char c = text[i];
      if (c == '"') {
        i = ReadString(text, i, scratch);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
      ++i;
    }
    return text.size();
  }
  std::size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

std::string MaskSecurityValues(std::string_view text) { return MaskJsonValues(text, {"security"}); }

std::string MaskJsonValues(std::string_view text, std::initializer_list<std::string_view> keys) {
  std::string mask(1, '"');
  mask.append(kSecretMask).push_back('"');
  std::string out;
  out.reserve(text.size());
  std::string decoded;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out.push_back(text[i++]);
      continue;
    }
    std::size_t end = ReadString(text, i, decoded);
    out.append(text.substr(i, end - i));
    i = end;
    if (std::find(keys.begin(), keys.end(), decoded) == keys.end()) continue;
    std::size_t j = i;
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j >= text.size() || text[j] != ':') continue;
    ++j;
    while (j < text.size() && IsBlank(text[j])) ++j;
    out.append(text.substr(i, j - i));  // the colon and the blanks around it
    if (j >= text.size()) {
      i = j;
      break;
    }
    std::size_t value_end = ValueEnd(text, j);
    if (value_end == j) {  // no value at all ("security":,)
      i = j;
      continue;
    }
    out.append(mask);
    i = value_end;
  }
  return out;
}

}  // namespace velmora
