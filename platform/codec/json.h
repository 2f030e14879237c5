#pragma once
// JSON text to a tree and back. The tree keeps object members in the order written and
// tells integers from doubles by how the number was written:
//   - without a "." it is a 64-bit signed integer; one that does not fit in int64, or that
//     carries an exponent (1e5), reads as integer 0;
//   - with a "." (1.5, 2.0e3) it is a double; one beyond the range of double reads as 0.0.
// A repeated object key keeps its first position and takes the last value. Only an object
// is accepted at the top level, and nesting deeper than kMaxJsonDepth is rejected.
//
// Reading is forgiving: a getter of the wrong kind, a missing member or an index past the
// end gives an empty value (false, 0, "", a null), so lookups chain without checks;
// Kind()/Has() tell an absent or wrong-typed value from a real one.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/codec/result.h"

namespace velmora {

inline constexpr int kMaxJsonDepth = 256;

enum class JsonKind { Null, Bool, Integer, Double, String, Array, Object };

struct JsonMember;
class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::vector<JsonMember>;

class JsonValue {
 public:
  // Defined below JsonMember: the variant needs it complete.
  JsonValue();
  JsonValue(std::nullptr_t);
  JsonValue(bool value);
  // Any integer type except bool, char (a character is no number) and 64-bit unsigned
  // (which could silently turn negative).
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> &&
             (std::signed_integral<T> || sizeof(T) < 8))
  JsonValue(T value);
  JsonValue(double value);
  JsonValue(std::string value);
  JsonValue(std::string_view value);
  JsonValue(const char* value);
  JsonValue(JsonArray items);
  JsonValue(JsonObject members);

  static JsonValue MakeArray();
  static JsonValue MakeObject();

  JsonKind Kind() const { return static_cast<JsonKind>(value_.index()); }
  bool IsNull() const { return Kind() == JsonKind::Null; }
  bool IsBool() const { return Kind() == JsonKind::Bool; }
  bool IsInteger() const { return Kind() == JsonKind::Integer; }
  bool IsDouble() const { return Kind() == JsonKind::Double; }
  bool IsNumber() const { return IsInteger() || IsDouble(); }
  bool IsString() const { return Kind() == JsonKind::String; }
  bool IsArray() const { return Kind() == JsonKind::Array; }
  bool IsObject() const { return Kind() == JsonKind::Object; }

  // The value when it has that kind, else `fallback`. AsDouble also widens an integer.
  bool AsBool(bool fallback = false) const;
  std::int64_t AsInteger(std::int64_t fallback = 0) const;
  double AsDouble(double fallback = 0.0) const;
  const std::string& AsString() const;  // "" unless a string

  // Object members in written order; array items. Empty for other kinds.
  const JsonObject& Members() const;
  const JsonArray& Items() const;
  // Number of members or items; 0 for other kinds.
  std::size_t Size() const;

  // The member's value, or nullptr when this is no object or has no such member.
  const JsonValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The member's value, or a null when absent.
  const JsonValue& operator[](std::string_view key) const;
  // The item at `index`, or a null when out of range or not an array.
  const JsonValue& At(std::size_t index) const;

  // Building: Set replaces a member's value in place or appends it; Append adds an item.
  // Either first turns a value of another kind into an empty object / array.
  JsonValue& Set(std::string key, JsonValue value);
  JsonValue& Append(JsonValue value);

  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  friend class JsonTreeBuilder;
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject>
      value_;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  friend bool operator==(const JsonMember& a, const JsonMember& b) = default;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : value_(value) {}
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> &&
           (std::signed_integral<T> || sizeof(T) < 8))
inline JsonValue::JsonValue(T value) : value_(static_cast<std::int64_t>(value)) {}
inline JsonValue::JsonValue(double value) : value_(value) {}
inline JsonValue::JsonValue(std::string value) : value_(std::move(value)) {}
inline JsonValue::JsonValue(std::string_view value) : value_(std::string(value)) {}
inline JsonValue::JsonValue(const char* value) : value_(std::string(value)) {}
inline JsonValue::JsonValue(JsonArray items) : value_(std::move(items)) {}
inline JsonValue::JsonValue(JsonObject members) : value_(std::move(members)) {}
inline JsonValue JsonValue::MakeArray() { return JsonValue(JsonArray{}); }
inline JsonValue JsonValue::MakeObject() { return JsonValue(JsonObject{}); }

// Parses a JSON text whose top-level value is an object.
Expected<JsonValue> ParseJson(std::string_view text);

// Compact JSON text. Doubles always carry a "." so they read back as doubles; a non-finite
// double is written as null (JSON has no such number); invalid UTF-8 in a string is
// written as U+FFFD.
std::string WriteJson(const JsonValue& value);

}  // namespace velmora
