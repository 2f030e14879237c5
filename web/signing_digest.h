#pragma once
// The digest every signed request of the web service carries.

#include <string>
#include <string_view>

namespace velmora {

// The MD5 digest of the UTF-8 bytes of `text` as 32 lower-case hex digits. Throws
// std::runtime_error when hashing fails, so a request is never signed with a bad digest.
std::string SigningDigest(std::string_view text);

}  // namespace velmora
