/*
 * Checks the encoders against fixed strings, then feeds their output to the matching decoders and
 * expects the original text back. Form bodies are tested as a round trip and with loosely written
 * input, and malformed escapes have to fail in both decoders.
 */
#include "platform/codec/url_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

TEST(UrlEncoding, EncodesEachFlavour) {
  struct Case {
    // A std::string, so the row that starts with a NUL byte keeps its full length.
    std::string text;
    const char* path_segment;
    const char* form;
    const char* form_with_percent20;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b", "a+b", "a%20b"},
      {"a/b?c#d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d"},
      {"1+1=2&x", "1%2B1%3D2%26x", "1%2B1%3D2%26x", "1%2B1%3D2%26x"},
      {"%41", "%2541", "%2541", "%2541"},
      {"!*'();:@$,[]", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D",
       "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D"},
      {"Ti\xE1\xBA\xBFn l\xC3\xAAn", "Ti%E1%BA%BFn%20l%C3%AAn", "Ti%E1%BA%BFn+l%C3%AAn",
       "Ti%E1%BA%BFn%20l%C3%AAn"},
      {"\0\n\x7F\xFF"s, "%00%0A%7F%FF", "%00%0A%7F%FF", "%00%0A%7F%FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PercentEncodePathSegment(c.text), c.path_segment);
    std::string form = FormUrlEncode(c.text);
    EXPECT_EQ(form, c.form);
    EXPECT_EQ(ReplacePlusWithPercent20(form), c.form_with_percent20);
    // The fallback turns a failed decode into an ordinary mismatch, where reading the value
    // directly would throw.
    EXPECT_EQ(FormUrlDecode(form).ValueOr("<failed>"), c.text);
    EXPECT_EQ(PercentDecode(c.path_segment).ValueOr("<failed>"), c.text);
  }
}

TEST(UrlEncoding, DecodingTreatsPlusAndBadEscapes) {
  // The "+" made from "%2b" stays a plus, because only a "+" in the input becomes a space. The
  // lower-case digit is accepted too.
  EXPECT_EQ(FormUrlDecode("a+b%20c%2b").ValueOr("<failed>"), "a b c+");
  EXPECT_EQ(PercentDecode("a+b%20c").ValueOr("<failed>"), "a+b c");
  EXPECT_EQ(PercentDecode("%e1%BA%bf").ValueOr("<failed>"), "\xE1\xBA\xBF");
  // These cover missing digits, a wrong digit in either place, and "%%41", where the second "%" is
  // taken as a digit of the first escape and fails it.
  for (const char* bad : {"%", "%4", "a%G1", "%1G", "100%", "%%41", "% 1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(PercentDecode(bad));
    EXPECT_FALSE(FormUrlDecode(bad));
  }
}

TEST(UrlEncoding, FormBodiesRoundTripInOrder) {
  const std::vector<FormField> fields = {
      {"user", "ann lee"}, {"pass", "p&ss=w+rd"}, {"empty", ""}, {"user", "second"}, {"t\xC3\xAAn", "/"}};
  std::string body = EncodeForm(fields);
  EXPECT_EQ(body, "user=ann+lee&pass=p%26ss%3Dw%2Brd&empty=&user=second&t%C3%AAn=%2F");
  auto decoded = DecodeForm(body);
  // Stops here on failure, since dereferencing a failed result below would throw.
  ASSERT_TRUE(decoded) << decoded.ErrorMessage();
  EXPECT_EQ(*decoded, fields);

  // Leading, doubled and trailing "&" leave empty parts that add no field, so three fields remain.
  auto loose = DecodeForm("&a=1&&flag&b=x=y&");
  ASSERT_TRUE(loose);
  EXPECT_EQ(*loose, (std::vector<FormField>{{"a", "1"}, {"flag", ""}, {"b", "x=y"}}));
  EXPECT_TRUE(DecodeForm("")->empty());
  EXPECT_FALSE(DecodeForm("a=1&b=%zz"));
  // The bad escape sits in the name here, and in the value on the line before; either one fails
  // the whole body.
  EXPECT_FALSE(DecodeForm("%=1"));
}

}  // namespace
}  // namespace velmora
