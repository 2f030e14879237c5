#pragma once
// Message digests and Base64 (OpenSSL libcrypto underneath). Texts are hashed as their
// UTF-8 bytes, exactly as given.

#include <string>
#include <string_view>

#include "platform/codec/result.h"

namespace velmora {

// 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);
// 40 lower-case hex digits.
std::string Sha1Hex(std::string_view bytes);

// Standard alphabet (A-Z a-z 0-9 + /), "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, length a multiple of 4, at most two "=" and only at
// the end, unused bits zero, no white space. "" decodes to "".
Expected<std::string> Base64Decode(std::string_view text);

}  // namespace velmora
