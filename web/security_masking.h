#pragma once
// Reply texts go to the debug log, and the replies of signed requests carry the player's
// next rolling key under "security". This masks the value of every "security" member of
// a JSON text before it is logged. It works on the text itself, so it also masks replies
// that are cut short or otherwise fail to parse.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// `text` with the value of each "security" member (however its key is escaped, at any
// depth) replaced by "***" in quotes. Everything else is kept byte for byte.
std::string MaskSecurityValues(std::string_view text);

// The same for the members named by any of `keys` (the older portal's replies carry
// identity numbers, phone numbers and addresses as well).
std::string MaskJsonValues(std::string_view text, std::initializer_list<std::string_view> keys);

}  // namespace velmora
