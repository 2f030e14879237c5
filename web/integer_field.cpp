/*
 * Turns the text form of one row value into a 32-bit integer, or a failure naming row kind and
 * key.
 */
#include "web/integer_field.h"

#include <fmt/format.h>

#include "platform/codec/number_parse.h"
#include "web/json.h"

namespace velmora {

Expected<std::int32_t> IntegerField(const JSON& row, std::string_view key, std::string_view record) {
  Expected<std::int32_t> n = ParseInt32(row.ToString(key));
  if (!n) return Failure{fmt::format("{} \"{}\" is no integer", record, key)};
  return n;
}

}  // namespace velmora
