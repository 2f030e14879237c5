#pragma once
// The service writes ids and counts as numbers or as decimal texts; a record reads the
// key's text as a decimal integer, so 7 and "7" read alike, and anything else (a missing
// key, "", "7a", 1.5) fails the row.

#include <cstdint>
#include <string_view>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

// `record` names the row kind in the failure text ("mail", "promotion", ...).
Expected<std::int32_t> IntegerField(const JSON& row, std::string_view key, std::string_view record);

}  // namespace velmora
