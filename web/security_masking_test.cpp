/*
 * Checks that masking replaces the values of the chosen members and nothing else. Whole output
 * texts are compared, so a lost blank or a rewritten escape fails as well.
 */
#include "web/security_masking.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(MaskSecurityValues, MasksEverySecurityValueAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* masked;
  };
  const Case cases[] = {
      {R"({"security":"k1"})", R"({"security":"***"})"},
      {R"({"data":[{"User":[{"id":"1","security":"abc","coin":5}]}]})",
       R"({"data":[{"User":[{"id":"1","security":"***","coin":5}]}]})"},
      {R"({"security" :  "a\"b" , "x":"security"})", R"({"security" :  "***" , "x":"security"})"},
      {R"({"security":12345,"n":1})", R"({"security":"***","n":1})"},
      {R"({"security":{"k":"v"},"n":1})", R"({"security":"***","n":1})"},
      {R"({"secur\u0069ty":"k"})", R"({"secur\u0069ty":"***"})"},
      {R"({"a":{"security":"k1"},"b":[{"security":"k2"}]})", R"({"a":{"security":"***"},"b":[{"security":"***"}]})"},
      {R"({"message":"security","securityX":"keep"})", R"({"message":"security","securityX":"keep"})"},
      {R"({"security":"cut sho)", R"({"security":"***")"},
      {R"({"security":)", R"({"security":)"},
      {"no json at all", "no json at all"},
      {"", ""},
      {R"({"security":"","x":1})", R"({"security":"***","x":1})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskSecurityValues(c.text), c.masked) << c.text;
  }
}

TEST(MaskJsonValues, MasksEachNamedMemberOnly) {
  EXPECT_EQ(MaskJsonValues(R"({"email":"a@b.c","data":{"mobile":"0901","cccd":123},"name":"email"})",
                           {"email", "mobile", "cccd"}),
            R"({"email":"***","data":{"mobile":"***","cccd":"***"},"name":"email"})");
  // The given keys are the whole list: "security" is kept unless it is named.
  EXPECT_EQ(MaskJsonValues(R"({"security":"k"})", {"email"}), R"({"security":"k"})");
}

}  // namespace
}  // namespace velmora
