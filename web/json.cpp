/*
 * Looks a key up in `fields` through Find, then hands the value to a converter for the wanted
 * type, which switches on the value's kind. The integer and boolean converters give a failure with
 * a reason; the public getter turns that into one log line and the neutral answer, so its caller
 * gets a plain value either way. Nested objects and list elements come back as separate JSON
 * objects, and changing the `fields` of one leaves its source as it was.
 */
#include "web/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"

namespace velmora {
namespace {

std::string DoubleText(double value) {
  // Shortest text that reads back as the same double, without an exponent.
  std::array<char, 400> buffer{};
  // 400 characters hold any finite double in this form: the largest needs 309 digits, and tiny
  // ones need a few hundred zeros after the point.
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::string TextOf(const JsonValue& value) {
  switch (value.Kind()) {
    case JsonKind::Null: return "";
    case JsonKind::Bool: return value.AsBool() ? "True" : "False";
    case JsonKind::Integer: return std::to_string(value.AsInteger());
    case JsonKind::Double: return DoubleText(value.AsDouble());
    case JsonKind::String: return value.AsString();
    case JsonKind::Array:
    case JsonKind::Object: return WriteJson(value);
  }
  return "";
}

// Round half to even, as the service's own readers do.
double RoundHalfEven(double x) {
  double rounded = std::round(x);
  // std::round moves halves away from zero, so an exact half is redone on x / 2: 12.5 gives 2 *
  // round(6.25) = 12, and 13.5 gives 2 * round(6.75) = 14.
  if (std::fabs(x - std::trunc(x)) == 0.5) rounded = 2.0 * std::round(x / 2.0);
  return rounded;
}

Expected<std::int32_t> IntOf(const JsonValue& value) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  switch (value.Kind()) {
    case JsonKind::Null: return 0;
    case JsonKind::Bool: return value.AsBool() ? 1 : 0;
    case JsonKind::Integer: {
      std::int64_t n = value.AsInteger();
      if (n < kMin || n > kMax) return Failure{"outside the 32-bit range"};
      return static_cast<std::int32_t>(n);
    }
    case JsonKind::Double: {
      // Rounding comes before the range check, so 2147483647.4 still fits, while 2147483647.5
      // becomes 2147483648 and is refused. The check must precede the cast, which is undefined for
      // a value out of range.
      double r = RoundHalfEven(value.AsDouble());
      if (r < static_cast<double>(kMin) || r > static_cast<double>(kMax)) {
        return Failure{"outside the 32-bit range"};
      }
      return static_cast<std::int32_t>(r);
    }
    case JsonKind::String: return ParseInt32(value.AsString());
    case JsonKind::Array: return Failure{"a list is no number"};
    case JsonKind::Object: return Failure{"an object is no number"};
  }
  return 0;
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::size_t first = text.find_first_not_of(kBlanks);
  // Without this exit a blank text would hand npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Only `a` is lowered, and only in A to Z, so `b` must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

Expected<bool> BoolOf(const JsonValue& value) {
  switch (value.Kind()) {
    case JsonKind::Null: return false;
    case JsonKind::Bool: return value.AsBool();
    case JsonKind::Integer: return value.AsInteger() != 0;
    case JsonKind::Double: return value.AsDouble() != 0.0;
    case JsonKind::String: {
      std::string_view text = TrimBlanks(value.AsString());
      if (EqualsIgnoringCase(text, "true")) return true;
      if (EqualsIgnoringCase(text, "false")) return false;
      return Failure{"not \"true\" or \"false\""};
    }
    case JsonKind::Array: return Failure{"a list is no boolean"};
    case JsonKind::Object: return Failure{"an object is no boolean"};
  }
  return false;
}

}  // namespace

bool JSON::serialized(std::string_view text) {
  Expected<JsonValue> parsed = ParseJson(text);
  if (!parsed || !parsed->IsObject()) return false;
  // Assigned only after both checks, which is how a failed parse keeps the earlier members.
  fields = FromObject(*parsed).fields;
  return true;
}

JSON JSON::FromObject(const JsonValue& object) {
  JSON json;
  for (const JsonMember& member : object.Members()) json.fields.insert_or_assign(member.key, member.value);
  return json;
}

// The pointer leads into `fields` and is good only until that entry is removed or the map
// replaced.
const JsonValue* JSON::Find(std::string_view fieldName) const {
  auto it = fields.find(fieldName);
  return it == fields.end() ? nullptr : &it->second;
}

std::string JSON::ToString(std::string_view fieldName) const {
  const JsonValue* value = Find(fieldName);
  return value == nullptr ? std::string() : TextOf(*value);
}

std::int32_t JSON::ToInt(std::string_view fieldName) const {
  const JsonValue* value = Find(fieldName);
  if (value == nullptr) return 0;
  Expected<std::int32_t> n = IntOf(*value);
  if (!n) {
    Log::Warning(TextOf(*value) + " không thể convert to Int: " + n.ErrorMessage());
    return 0;
  }
  return *n;
}

bool JSON::ToBoolean(std::string_view fieldName) const {
  const JsonValue* value = Find(fieldName);
  if (value == nullptr) return false;
  Expected<bool> b = BoolOf(*value);
  if (!b) {
    Log::Error(TextOf(*value) + " không thể convert to boolean: " + b.ErrorMessage());
    return false;
  }
  return *b;
}

// Not const, because of the stored object: a second call for the same key finds it and again gives
// an empty JSON. The returned JSON is apart from the stored one, so filling it does not fill
// `fields`.
std::optional<JSON> JSON::ToJSON(std::string_view fieldName) {
  const JsonValue* value = Find(fieldName);
  if (value == nullptr) {
    fields.emplace(std::string(fieldName), JsonValue::MakeObject());
    return JSON();
  }
  if (value->IsNull()) return std::nullopt;
  if (!value->IsObject()) {
    Log::Error("parse json erro");
    return std::nullopt;
  }
  return FromObject(*value);
}

Expected<std::vector<std::optional<JSON>>> JSON::ToArray(std::string_view fieldName) const {
  std::vector<std::optional<JSON>> out;
  const JsonValue* value = Find(fieldName);
  if (value == nullptr) return out;
  if (value->IsString()) {
    // A text reads as a list of its characters, and a character is no object.
    if (value->AsString().empty()) return out;
    return Failure{fmt::format("\"{}\" is a text, not a list of objects", fieldName)};
  }
  // With texts handled above, this takes null, numbers, booleans and objects alike.
  if (!value->IsArray()) return out;
  out.reserve(value->Size());
  for (const JsonValue& item : value->Items()) {
    if (item.IsNull()) {
      // A null keeps its place, so an index here matches the index in the service's list.
      out.emplace_back(std::nullopt);
    } else if (item.IsObject()) {
      out.emplace_back(FromObject(item));
    } else {
      return Failure{fmt::format("\"{}\" holds an element that is no object", fieldName)};
    }
  }
  return out;
}

}  // namespace velmora
