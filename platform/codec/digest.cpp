/*
 * Turns bytes into hex digests and converts them to and from Base64 through OpenSSL's EVP calls.
 * The two digest functions share one helper and differ in the algorithm they pass. Decoding checks
 * length, padding, digits and spare bits before OpenSSL sees the text, because EVP_DecodeBlock is
 * more lenient, for instance about white space at the ends.
 */
#include "platform/codec/digest.h"

#include <algorithm>

#include <openssl/evp.h>

namespace velmora {

namespace {

// The EVP block calls take int sizes, so long inputs go through in chunks.
constexpr std::size_t kChunkGroups = 1 << 16;  // 4-character groups per chunk

std::string HexDigest(std::string_view bytes, const EVP_MD* type) {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // An empty result means OpenSSL could not compute the digest; a digest of empty input still has
  // its full length.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, type, nullptr) != 1) return "";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // The high half of the byte comes first, so 0xA3 becomes "a3".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

// The 6-bit value of a Base64 digit, or -1.
int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return HexDigest(bytes, EVP_md5()); }

std::string Sha1Hex(std::string_view bytes) { return HexDigest(bytes, EVP_sha1()); }

std::string Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters: 4 bytes need 4 * ((4 + 2) / 3) = 8.
  // EVP_EncodeBlock also writes a NUL after its output, which the next chunk overwrites or which
  // falls on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  auto* out = reinterpret_cast<unsigned char*>(text.data());
  // Chunks before the last are whole 3-byte groups, so padding can appear only at the very end and
  // the pieces join into one encoding.
  for (std::size_t at = 0; at < bytes.size(); at += 3 * kChunkGroups) {
    std::size_t size = std::min(3 * kChunkGroups, bytes.size() - at);
    out += EVP_EncodeBlock(out, reinterpret_cast<const unsigned char*>(bytes.data() + at),
                           static_cast<int>(size));
  }
  return text;
}

Expected<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Failure{"Base64 length is not a multiple of 4"};
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // At most two trailing "=" were counted as padding, so a third one, or one in the middle, is
  // reported here as an invalid character.
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (Base64Digit(text[i]) < 0) return Failure{"invalid Base64 character at offset " + std::to_string(i)};
  }
  // Bits beyond the last byte must be zero, so each byte string has exactly one encoding.
  if (padding > 0) {
    // One "=" leaves 2 spare bits in the last digit and two leave 4. In "Zh==" the h is 33, whose
    // low four bits are 1, so it is refused; the g in "Zg==" is 32 and passes.
    int last = Base64Digit(text[text.size() - 1 - padding]);
    if ((padding == 1 && (last & 0x03) != 0) || (padding == 2 && (last & 0x0F) != 0)) {
      return Failure{"Base64 has non-zero padding bits"};
    }
  }
  // Sized for the padding too, since the decoder writes 3 bytes for every 4 characters: "Zg=="
  // fills 3 bytes and is then cut to 1.
  std::string bytes(text.size() / 4 * 3, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (std::size_t at = 0; at < text.size(); at += 4 * kChunkGroups) {
    std::size_t size = std::min(4 * kChunkGroups, text.size() - at);
    int decoded = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text.data() + at),
                                  static_cast<int>(size));
    if (decoded < 0) return Failure{"invalid Base64"};
    out += decoded;
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace velmora
