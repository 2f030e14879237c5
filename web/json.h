#pragma once
// JSON: the object every web-service reply is read through. The reply text is handed to
// `serialized` once; the readers then ask for typed values by key. A getter never fails
// for a missing key: each has a fixed neutral answer, and a value that cannot be
// converted is logged and answered with that neutral value, so a reply reader never stops
// halfway because the service left something out. Only ToArray can fail, when a list
// holds something that is no object: then the reply reader that asked ends there.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/json.h"
#include "platform/codec/result.h"

namespace velmora {

class JSON {
 public:
  // Key to value; keys compare exactly. A value is a text, a 64-bit integer (a number
  // written without "."), a double (with "."), a boolean, null, an object or a list, as the
  // platform reader produced it.
  std::map<std::string, JsonValue, std::less<>> fields;

  // Parses `text`. When it is a JSON object its members replace `fields` and the answer is
  // true; anything else (empty text, invalid JSON, a top-level array or scalar) leaves
  // `fields` as it was and answers false.
  bool serialized(std::string_view text);

  // The value as text: a text unchanged, an integer in decimal, a double in plain decimal
  // notation, a boolean "True"/"False", null or a missing key "". An object or a list
  // gives its compact JSON text.
  std::string ToString(std::string_view fieldName) const;
  // The value as a 32-bit integer: doubles round half to even, texts parse as decimal
  // (sign and surrounding blanks allowed), true 1, false/null/missing 0. Anything else,
  // or a result beyond 32 bits, logs a warning and gives 0.
  std::int32_t ToInt(std::string_view fieldName) const;
  // The value as a boolean: numbers are true when not zero, texts "true"/"false" in any
  // case (surrounding blanks allowed), null/missing false. Anything else logs an error and
  // gives false.
  bool ToBoolean(std::string_view fieldName) const;
  // The nested object. A missing key stores a new empty object under it and returns it;
  // null returns none; any other value logs "parse json erro" and returns none.
  std::optional<JSON> ToJSON(std::string_view fieldName);
  // The list under the key, each element an object (or none for a null). A missing key,
  // null, an empty text or a value that is no list gives an empty list. A list element
  // that is neither object nor null, or a non-empty text, fails the read.
  Expected<std::vector<std::optional<JSON>>> ToArray(std::string_view fieldName) const;

  // A JSON holding the members of a platform object (empty for any other value).
  static JSON FromObject(const JsonValue& object);

 private:
  const JsonValue* Find(std::string_view fieldName) const;
};

}  // namespace velmora
