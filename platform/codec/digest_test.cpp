/*
 * Checks digests and Base64 against known pairs, makes sure malformed text is refused, and
 * round-trips generated bytes of chosen lengths. Inputs include NUL and non-ASCII bytes, because
 * the functions take raw bytes with an explicit length. The generator has a fixed seed, so a
 * failure repeats with the same data.
 */
#include "platform/codec/digest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

TEST(Digest, KnownVectorsInLowerCaseHex) {
  struct Case {
    std::string input;
    const char* md5;
    const char* sha1;
  };
  // A hex escape runs on through any hex digits after it, so the plain letter following one in
  // these literals must not be a to f; here it is n.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {"Ti\xE1\xBA\xBFn l\xC3\xAAn mi\xE1\xBB\x81n Nam", "a0650eaff6f06fc3c3f832b2b6eab794",
       "976c924bce4fe145d59ce485c53b9247314cc9bd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Md5Hex(c.input), c.md5);
    EXPECT_EQ(Sha1Hex(c.input), c.sha1);
  }
  // Bytes after a NUL count too.
  EXPECT_NE(Md5Hex("a\0b"s), Md5Hex("a"));
}

TEST(Base64, EncodesAndDecodesKnownVectors) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // The bytes FB FF split into the digits 62, 63 and 60, which covers both "+" and "/". The NUL
  // row needs the s suffix, as a plain literal would end at its first NUL.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "+/8="},
      {"\0\0\0"s, "AAAA"},
      {"Ti\xE1\xBA\xBFn l\xC3\xAAn mi\xE1\xBB\x81n Nam", "VGnhur9uIGzDqm4gbWnhu4FuIE5hbQ=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    auto decoded = Base64Decode(c.text);
    ASSERT_TRUE(decoded) << decoded.ErrorMessage();
    EXPECT_EQ(*decoded, c.bytes);
  }
}

TEST(Base64, DecodeRejectsAnythingButCanonicalText) {
  // The rows fail at different checks. "Zg" is stopped by its length, "Z===" by its third "=" as
  // an invalid character, and "Zm9=" by its spare bits, since 9 is digit 61 and its low two bits
  // are 1.
  const char* cases[] = {
      "Zg",        // length not a multiple of 4
      "Zg=",       //
      "Z===",      // three pad characters
      "====",      //
      "Zg==Zg==",  // padding in the middle
      "Zm=v",      //
      "Zh==",      // unused bits set
      "Zm9=",      //
      "Zm9v\n",    // white space
      " Zm9v",     //
      "Zm9 v",     //
      "Zm-v",      // URL-safe alphabet is not the standard one
      "Zm_v",      //
      "Zm9\x80",   //
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto decoded = Base64Decode(text);
    ASSERT_FALSE(decoded);
    EXPECT_FALSE(decoded.ErrorMessage().empty());
  }
}

// One internal chunk is 3 * 65536 = 196608 bytes, so the lengths beside it end just before, on and
// just after a chunk boundary; 1000001 bytes take six chunks.
TEST(Base64, RoundTripsEveryLengthAndLongInput) {
  std::mt19937 random(7);
  // Lengths around every padding case, and one past the internal chunk size.
  for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 255u, 256u, 196607u, 196608u, 196609u, 1000001u}) {
    std::string bytes(length, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // The strict decoder accepting this text also shows that the encoder leaves spare bits zero
    // and pads nowhere but at the end.
    auto decoded = Base64Decode(text);
    ASSERT_TRUE(decoded) << length << ": " << decoded.ErrorMessage();
    EXPECT_EQ(*decoded, bytes) << length;
  }
}

}  // namespace
}  // namespace velmora
