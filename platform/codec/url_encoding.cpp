/*
 * Turns text into percent-encoded or form-encoded bytes and back. Encode and Decode do the work
 * for both flavours, with a flag that decides whether a space and "+" stand for each other. The
 * form functions build on these: fields are escaped before they are joined with "&" and "=", and a
 * body is split on those characters before its parts are decoded, so an escaped separator stays
 * inside its field.
 */
#include "platform/codec/url_encoding.h"

namespace velmora {

namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Takes an unsigned byte because char may be signed, and a negative value would index outside
// kHex. 0xC3 gives "%C3": 0xC3 >> 4 is 12, the "C", and the low half is 3.
void AppendEscaped(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back('%');
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0xF]);
}

std::string Encode(std::string_view text, bool space_as_plus) {
  std::string out;
  // Only a lower bound: each escaped byte grows to three, so the string may still reallocate.
  out.reserve(text.size());
  for (char c : text) {
    if (IsUnreserved(c)) {
      out.push_back(c);
    } else if (c == ' ' && space_as_plus) {
      out.push_back('+');
    } else {
      AppendEscaped(static_cast<unsigned char>(c), out);
    }
  }
  return out;
}

// Returns 0 to 15, or -1 for anything that is not a hex digit; Decode relies on the negative
// value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Expected<std::string> Decode(std::string_view text, bool plus_as_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // The bounds are tested before each read, so a cut-off escape such as "%4" gets -1 for its
      // missing digit and fails like a wrong one.
      int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      // The offset counts from the start of the text given to Decode. Through DecodeForm that is
      // one name or value, so "a=1&b=%zz" reports offset 0.
      if (high < 0 || low < 0) return Failure{"bad percent escape at offset " + std::to_string(i)};
      out.push_back(static_cast<char>(high * 16 + low));
      // With the loop's own increment this passes all three bytes. Decoded output is not read
      // again, so "%2541" becomes "%41" and not "A".
      i += 2;
    } else if (c == '+' && plus_as_space) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string PercentEncodePathSegment(std::string_view text) { return Encode(text, false); }

std::string FormUrlEncode(std::string_view text) { return Encode(text, true); }

std::string ReplacePlusWithPercent20(std::string_view form_encoded) {
  std::string out;
  out.reserve(form_encoded.size());
  for (char c : form_encoded) {
    if (c == '+') {
      out.append("%20");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Expected<std::string> PercentDecode(std::string_view text) { return Decode(text, false); }

Expected<std::string> FormUrlDecode(std::string_view text) { return Decode(text, true); }

std::string EncodeForm(const std::vector<FormField>& fields) {
  std::string body;
  for (const auto& field : fields) {
    // An empty body is a sound test for the first field, since even a field with empty name and
    // value has added "=".
    if (!body.empty()) body.push_back('&');
    body += FormUrlEncode(field.name);
    body.push_back('=');
    body += FormUrlEncode(field.value);
  }
  return body;
}

Expected<std::vector<FormField>> DecodeForm(std::string_view body) {
  std::vector<FormField> fields;
  while (!body.empty()) {
    std::size_t end = body.find('&');
    std::string_view part = body.substr(0, end);
    // The rest is advanced before the empty-part check below; otherwise the continue would see the
    // same part forever.
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (part.empty()) continue;
    // Only the first "=" separates, so "b=x=y" has the value "x=y". Without one, substr up to npos
    // takes the whole part as the name.
    std::size_t equals = part.find('=');
    auto name = FormUrlDecode(part.substr(0, equals));
    auto value = FormUrlDecode(equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1));
    if (!name) return Failure{name.ErrorMessage()};
    if (!value) return Failure{value.ErrorMessage()};
    fields.push_back(FormField{std::move(name).Value(), std::move(value).Value()});
  }
  return fields;
}

}  // namespace velmora
