#pragma once
// Decimal number parsing that reports failure instead of throwing, the same in every
// locale. Accepted: optional white space (space, \t \n \v \f \r), an optional "+" or "-",
// the number, optional white space; nothing else.

#include <cstdint>
#include <string_view>

#include "platform/codec/result.h"

namespace velmora {

// Decimal digits only; out of range fails.
Expected<std::int32_t> ParseInt32(std::string_view text);
Expected<std::int64_t> ParseInt64(std::string_view text);

// Digits with an optional "." and exponent ("1.5", ".5", "5.", "2e-3"). Infinity, NaN,
// hex and values beyond the range of double (overflow or underflow) fail.
Expected<double> ParseDouble(std::string_view text);

}  // namespace velmora
