/*
 * Builds grouped number text from a value scaled to an integer, so rounding carries into the whole
 * part.
 */
#include "minigames/rv_format.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace velmora::RV {

std::string GroupedNumber(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  double scale = std::pow(10.0, decimals);
  double scaled = std::round(std::fabs(value) * scale);  // half away from zero
  // Below this bound the cast to uint64_t cannot overflow.
  if (!std::isfinite(scaled) || scaled >= 9.0e18) return fmt::format("{:.{}f}", value, decimals);
  auto units = static_cast<uint64_t>(scaled);
  auto divisor = static_cast<uint64_t>(scale);
  std::string whole = std::to_string(units / divisor);
  std::string out;
  // A negative value that rounds to zero gets no sign: -0.001 with 2 decimals gives "0.00".
  if (value < 0 && units != 0) out += '-';
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i != 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  if (decimals > 0) out += fmt::format(".{:0{}d}", units % divisor, decimals);
  return out;
}

std::string PlainNumber(float value) { return fmt::format("{}", value); }

}  // namespace velmora::RV
