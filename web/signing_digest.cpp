#include "web/signing_digest.h"

#include <stdexcept>

#include "platform/codec/digest.h"

namespace velmora {

std::string SigningDigest(std::string_view text) {
  std::string digest = Md5Hex(text);
  // An MD5 digest is never empty; empty means the hasher failed.
  if (digest.empty()) throw std::runtime_error("MD5 hashing failed");
  return digest;
}

}  // namespace velmora
