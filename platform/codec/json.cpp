/*
 * Turns JSON text into a JsonValue tree and a tree back into text. ParseJson runs nlohmann's event
 * parser, whose callbacks drive JsonTreeBuilder; the builder grows the tree through a stack of
 * open containers and stops the parse by returning false. If the parser refuses a number as out of
 * range, the text is rewritten with zeros and parsed once more by a fresh builder. WriteJson walks
 * the finished tree recursively and appends to a single string. The lenient getters fall back to
 * shared static empty values, which lets them return references even on a miss.
 */
#include "platform/codec/json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <utf8.h>

namespace velmora {

namespace {

// Getters return references, so a miss needs an object that outlives the call. A function-local
// static is built once, on first use, even if several threads get here together.
const JsonValue& NullValue() {
  static const JsonValue kNull;
  return kNull;
}

const JsonArray& EmptyArray() {
  static const JsonArray kEmpty;
  return kEmpty;
}

const JsonObject& EmptyObject() {
  static const JsonObject kEmpty;
  return kEmpty;
}

// The number as written decides its kind; see the header. `raw` is the parser's copy of
// the number, in which it writes the process locale's decimal point in place of "."; any char
// but digits, signs and exponent marks is therefore the point.
JsonValue NumberFromText(std::string_view raw) {
  std::string text(raw);
  // In "2,5" this finds index 1. With no such character the number has an integer's written form,
  // possibly with an exponent.
  std::size_t point = text.find_first_not_of("0123456789+-eE");
  if (point == std::string::npos) {
    std::int64_t integer = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
    // from_chars stops at the "e" of "1e5", so end falls short of the text and the result is
    // integer 0. Digits beyond int64 give an error code and also end as 0.
    if (error != std::errc() || end != text.data() + text.size()) return JsonValue(0);
    return JsonValue(integer);
  }
  // from_chars ignores the locale and accepts only ".", so the point is put back before parsing.
  text[point] = '.';
  double number = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number too small for double, such as 1.0e-400, is reported as out of range as well and
  // becomes 0.0.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return JsonValue(0.0);
  }
  return JsonValue(number);
}

// Deliberately loose: it only finds where a number-like run ends, so "1-2" counts as one run.
// IsJsonNumber then judges the grammar.
bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  // Consumes a run of digits by moving i and returns its length, so 0 means a required digit is
  // missing.
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  // A leading zero must stand alone. For "01", i stops at 1 and the final length check fails.
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The parser refuses numbers beyond the range of double outright. To keep "does not fit
// reads as zero", such numbers are swapped for a zero of the same written kind and the
// text is parsed again; this runs only after such a refusal.
std::string WithOverflowingNumbersZeroed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // Strings are copied whole, so digits inside them, as in "1e999", are never taken for numbers.
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      // A backslash steps over two characters, so an escaped quote does not end the string, but j
      // can then pass the end of the text. The clamp handles that, and an unterminated string is
      // copied as it stands for the parser to reject.
      j = std::min(j + 1, text.size());
      out.append(text.substr(i, j - i));
      i = j;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      while (j < text.size() && IsNumberChar(text[j])) ++j;
      std::string_view number = text.substr(i, j - i);
      double value = 0.0;
      // The grammar check comes first because from_chars would also call "01e999" out of range.
      // Zeroing that would turn malformed text into valid JSON; left alone, it fails the second
      // parse.
      bool out_of_range = IsJsonNumber(number) &&
                          std::from_chars(number.data(), number.data() + number.size(), value).ec ==
                              std::errc::result_out_of_range;
      if (out_of_range) {
        // The point is kept because it decides the kind: "1e999" becomes "0", an integer, and
        // "-2.5e999" becomes "0.0", a double.
        out.append(number.find('.') == std::string_view::npos ? "0" : "0.0");
      } else {
        out.append(number);
      }
      i = j;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

// Builds the tree from the parser's events. Containers under construction are reached
// through a stack of pointers; only the innermost one grows, so the pointers stay valid.
class JsonTreeBuilder {
 public:
  using json = nlohmann::json;

  bool null() { return AddValue(JsonValue()); }
  bool boolean(bool value) { return AddValue(JsonValue(value)); }
  bool number_integer(json::number_integer_t value) { return AddValue(JsonValue(value)); }
  bool number_unsigned(json::number_unsigned_t value) {
    // The parser reports non-negative integers as unsigned. 9223372036854775808 fits there but not
    // in int64, so it becomes 0 instead of wrapping to a negative number.
    constexpr auto kMax = static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
    return AddValue(JsonValue(value > kMax ? std::int64_t{0} : static_cast<std::int64_t>(value)));
  }
  // The parsed double is ignored because it no longer shows whether a "." was written. Integers
  // too long for 64 bits and forms like 1e5 also arrive here.
  bool number_float(json::number_float_t, const json::string_t& text) {
    return AddValue(NumberFromText(text));
  }
  bool string(json::string_t& value) { return AddValue(JsonValue(std::move(value))); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return StartContainer(JsonValue::MakeObject()); }
  bool key(json::string_t& key) {
    // One slot is enough even for nested objects: Place moves the key into its member before any
    // key of the inner object arrives.
    pending_key_ = std::move(key);
    return true;
  }
  bool end_object() {
    // Merging waits until the object closes, when no container inside it is still open. Moving its
    // members then leaves no stale pointer on the stack.
    MergeRepeatedKeys(std::get<JsonObject>(open_.back()->value_));
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return StartContainer(JsonValue::MakeArray()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // 406 is nlohmann's id for a number out of range. ParseJson retries only for this error.
    number_overflow_ = error.id == 406;
    // The quoted input may hold a password or a key on its way to a log line.
    std::string message = error.what();
    for (const char* quote : {"; last read:", " '"}) {
      if (std::size_t at = message.find(quote); at != std::string::npos) message.resize(at);
    }
    return Fail(std::move(message));
  }

  bool number_overflow() const { return number_overflow_; }
  const std::string& error() const { return error_; }
  JsonValue& root() { return root_; }

 private:
  bool Fail(std::string message) {
    // The first message wins. The false returned here goes back through the callback and makes the
    // parser stop.
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Places a value in the innermost open container, or as the root.
  JsonValue* Place(JsonValue value) {
    if (open_.empty()) {
      // The root has already been placed and closed, so this would be a second top-level value.
      if (started_) return nullptr;
      started_ = true;
      root_ = std::move(value);
      return &root_;
    }
    auto& container = open_.back()->value_;
    if (auto* items = std::get_if<JsonArray>(&container)) {
      items->push_back(std::move(value));
      // The address is taken after the push, since push_back may move the array's storage.
      return &items->back();
    }
    auto& members = std::get<JsonObject>(container);
    members.push_back(JsonMember{std::move(pending_key_), std::move(value)});
    return &members.back().value;
  }

  bool AddValue(JsonValue value) {
    // Scalars at the top level are refused here, so Place always finds an open container and its
    // result needs no check.
    if (open_.empty()) return Fail("the top-level value is not an object");
    Place(std::move(value));
    return true;
  }

  bool StartContainer(JsonValue container) {
    if (open_.empty() && !container.IsObject()) return Fail("the top-level value is not an object");
    // open_ does not yet count the new container, so 256 levels pass and the 257th is refused.
    // Write and the tree's destructor recurse once per level, so this cap also bounds their stack
    // use for parsed trees.
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      return Fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    JsonValue* placed = Place(std::move(container));
    if (placed == nullptr) return Fail("more than one top-level value");
    open_.push_back(placed);
    return true;
  }

  // A repeated key keeps its first position and takes the last value. Repeats are rare,
  // so the common case only looks and moves nothing.
  static void MergeRepeatedKeys(JsonObject& members) {
    if (members.size() < 2) return;
    bool repeated = false;
    // Up to 8 members, comparing pairs costs at most 28 key comparisons and no allocation. Larger
    // objects use a hash set-like map to avoid quadratic work.
    if (members.size() <= 8) {
      for (std::size_t i = 1; i < members.size() && !repeated; ++i) {
        for (std::size_t j = 0; j < i && !repeated; ++j) repeated = members[i].key == members[j].key;
      }
    } else {
      // Views are enough here because the members do not move during this scan.
      std::unordered_map<std::string_view, std::size_t> seen;
      for (const auto& member : members) {
        if (!seen.emplace(member.key, 0).second) {
          repeated = true;
          break;
        }
      }
    }
    if (!repeated) return;
    JsonObject merged;
    // This map owns copies of the keys, since the loop moves the members they come from.
    std::unordered_map<std::string, std::size_t> position;
    for (auto& member : members) {
      // For {"a":1,"b":2,"a":3}, a gets slot 0 and b slot 1. The second a finds slot 0 and
      // overwrites its value, giving a:3, b:2.
      auto [it, inserted] = position.emplace(member.key, merged.size());
      if (inserted) {
        merged.push_back(std::move(member));
      } else {
        merged[it->second].value = std::move(member.value);
      }
    }
    members = std::move(merged);
  }

  JsonValue root_;
  bool started_ = false;
  // Open containers from outermost to innermost. The pointers lead into root_, so the builder must
  // stay in place during a parse.
  std::vector<JsonValue*> open_;
  std::string pending_key_;
  std::string error_;
  bool number_overflow_ = false;
};

bool JsonValue::AsBool(bool fallback) const {
  const bool* value = std::get_if<bool>(&value_);
  return value ? *value : fallback;
}

// Does not convert a double: 2.5 gives the fallback, not 2.
std::int64_t JsonValue::AsInteger(std::int64_t fallback) const {
  const std::int64_t* value = std::get_if<std::int64_t>(&value_);
  return value ? *value : fallback;
}

double JsonValue::AsDouble(double fallback) const {
  if (const double* value = std::get_if<double>(&value_)) return *value;
  // Integers beyond 2^53 in magnitude may be rounded by this conversion.
  if (const std::int64_t* value = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*value);
  return fallback;
}

const std::string& JsonValue::AsString() const {
  static const std::string kEmpty;
  const std::string* value = std::get_if<std::string>(&value_);
  return value ? *value : kEmpty;
}

const JsonObject& JsonValue::Members() const {
  const JsonObject* members = std::get_if<JsonObject>(&value_);
  return members ? *members : EmptyObject();
}

const JsonArray& JsonValue::Items() const {
  const JsonArray* items = std::get_if<JsonArray>(&value_);
  return items ? *items : EmptyArray();
}

std::size_t JsonValue::Size() const { return IsObject() ? Members().size() : Items().size(); }

// A linear scan that returns the first match. The pointer leads into this value's own storage, so
// changing the object can invalidate it.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& member : Members()) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

// A stored null and an absent member look the same here; Has or Find tells them apart.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  const JsonValue* value = Find(key);
  return value ? *value : NullValue();
}

const JsonValue& JsonValue::At(std::size_t index) const {
  const JsonArray& items = Items();
  return index < items.size() ? items[index] : NullValue();
}

JsonValue& JsonValue::Set(std::string key, JsonValue value) {
  // Whatever a value of another kind held is discarded.
  if (!IsObject()) value_ = JsonObject{};
  auto& members = std::get<JsonObject>(value_);
  for (auto& member : members) {
    if (member.key == key) {
      member.value = std::move(value);
      return *this;
    }
  }
  members.push_back(JsonMember{std::move(key), std::move(value)});
  return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
  if (!IsArray()) value_ = JsonArray{};
  std::get<JsonArray>(value_).push_back(std::move(value));
  return *this;
}

// The variant compares kinds before contents, so integer 1 differs from double 1.0. Objects
// compare as sequences, so member order counts.
bool operator==(const JsonValue& a, const JsonValue& b) { return a.value_ == b.value_; }

Expected<JsonValue> ParseJson(std::string_view text) {
  auto parse = [](std::string_view input, JsonTreeBuilder& builder) {
    return nlohmann::json::sax_parse(input.data(), input.data() + input.size(), &builder);
  };
  try {
    JsonTreeBuilder builder;
    if (parse(text, builder)) return std::move(builder.root());
    if (!builder.number_overflow()) return Failure{builder.error()};
    // The first builder holds a partial tree and an error message, so the second pass needs a new
    // one. The rewritten text is a temporary that lives until the parse ends, and the tree keeps
    // its own copies.
    JsonTreeBuilder retry;
    if (parse(WithOverflowingNumbersZeroed(text), retry)) return std::move(retry.root());
    return Failure{retry.error()};
  } catch (const std::exception& error) {
    return Failure{std::string("JSON parse failed: ") + error.what()};
  }
}

namespace {

void WriteString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Declared outside the if because text may be made to view it for the rest of the function.
  std::string repaired;
  if (!utf8::is_valid(text.begin(), text.end())) {
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    text = repaired;
  }
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        // Where char is signed, bytes from 0x80 up are negative and would pass as control
        // characters without the cast. They belong to UTF-8 sequences and are copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[(c >> 4) & 0xF]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void WriteDouble(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buffer[64];
  // Gives the shortest digits that read back to the same double, and always uses "." whatever the
  // locale.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view digits(buffer, error == std::errc() ? end - buffer : 0);
  // Shortest form may lack a "." (100, 1e+20); without one it would read back as integer.
  if (digits.find('.') != std::string_view::npos) {
    out.append(digits);
    return;
  }
  // "1e+20" splits at index 1 and becomes "1.0e+20". "100" has no exponent, so the whole of it is
  // copied and becomes "100.0".
  std::size_t exponent = digits.find('e');
  out.append(digits.substr(0, exponent));
  out.append(".0");
  if (exponent != std::string_view::npos) out.append(digits.substr(exponent));
}

// Recurses once per nesting level and appends to the caller's string, so no intermediate strings
// are joined. Members come out in stored order, which keeps the output the same for equal trees.
void Write(const JsonValue& value, std::string& out) {
  switch (value.Kind()) {
    case JsonKind::Null: out.append("null"); break;
    case JsonKind::Bool: out.append(value.AsBool() ? "true" : "false"); break;
    case JsonKind::Integer: out.append(std::to_string(value.AsInteger())); break;
    case JsonKind::Double: WriteDouble(value.AsDouble(), out); break;
    case JsonKind::String: WriteString(value.AsString(), out); break;
    case JsonKind::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value.Items()) {
        if (!first) out.push_back(',');
        first = false;
        Write(item, out);
      }
      out.push_back(']');
      break;
    }
    case JsonKind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& member : value.Members()) {
        if (!first) out.push_back(',');
        first = false;
        WriteString(member.key, out);
        out.push_back(':');
        Write(member.value, out);
      }
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

// Accepts a value of any kind at the top, although ParseJson reads back only objects.
std::string WriteJson(const JsonValue& value) {
  std::string out;
  Write(value, out);
  return out;
}

}  // namespace velmora
