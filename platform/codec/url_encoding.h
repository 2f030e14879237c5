#pragma once
// Percent-encoding for URLs and form bodies, over the UTF-8 bytes of the text. Kept as is:
// the unreserved characters A-Z a-z 0-9 - . _ ~; every other byte becomes %XX (upper case).

#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/result.h"

namespace velmora {

// One URL path segment: "/" becomes %2F, a space %20.
std::string PercentEncodePathSegment(std::string_view text);

// application/x-www-form-urlencoded: like the above, but a space becomes "+".
std::string FormUrlEncode(std::string_view text);

// A form-encoded text with each "+" (which can only stand for a space there) as %20.
std::string ReplacePlusWithPercent20(std::string_view form_encoded);

// %XX to its byte; everything else, "+" included, kept. Fails on a "%" that is not followed
// by two hex digits.
Expected<std::string> PercentDecode(std::string_view text);

// As PercentDecode, and "+" becomes a space.
Expected<std::string> FormUrlDecode(std::string_view text);

struct FormField {
  std::string name;
  std::string value;
  friend bool operator==(const FormField&, const FormField&) = default;
};

// "name=value&name=value", each part form-encoded, in the given order.
std::string EncodeForm(const std::vector<FormField>& fields);

// The fields of a form body in order. Empty parts ("a=1&&b=2") are skipped; a part without
// "=" is a field with an empty value. Fails when any part does not decode.
Expected<std::vector<FormField>> DecodeForm(std::string_view body);

}  // namespace velmora
