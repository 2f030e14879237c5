#pragma once
// Number texts of the slot kit: digits grouped by thousands with "," and a fixed number of
// decimals after ".", rounded half away from zero ("#,##0", "#,##0.0", "#,##0.00").

#include <string>

namespace velmora::RV {

// 1234567.25 with 1 decimal: "1,234,567.3"; -1500 with 0: "-1,500". A value that is no
// number, or too large to group, is written as fmt writes it.
std::string GroupedNumber(double value, int decimals = 0);
// A float as the kit writes a plain number: the shortest text that reads back the same
// ("2500", "12.5").
std::string PlainNumber(float value);

}  // namespace velmora::RV
