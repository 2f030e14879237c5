/*
 * Checks form encoding against a table of field lists and the exact body each gives.
 */
#include "platform/http/http_form.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(HttpFormTest, EncodesFieldsInOrderAddedAsUrlEncodedForm) {
  struct Case {
    const char* what;
    HttpForm form;
    std::string body;
  };
  // The control-byte row passes length 3 because a string built from the bare literal would end at
  // the NUL and lose its last two bytes.
  const Case cases[] = {
      {"no fields", {}, ""},
      {"order kept, not sorted", {{"b", "2"}, {"a", "1"}}, "b=2&a=1"},
      {"separators and escapes inside values",
       {{"k y", "a+b&c=d%"}},
       "k+y=a%2Bb%26c%3Dd%25"},
      {"only letters, digits and -._~ stay", {{"s", "Az09*-._~!'()/?#"}},
       "s=Az09%2A-._~%21%27%28%29%2F%3F%23"},
      {"UTF-8 bytes each escaped", {{"name", "Tiến"}}, "name=Ti%E1%BA%BFn"},
      {"control and high bytes", {{"b", std::string("\n\0\xff", 3)}}, "b=%0A%00%FF"},
      {"empty parts and repeated keys", {{"", ""}, {"a", ""}, {"a", "x"}}, "=&a=&a=x"},
  };
  for (const Case& c : cases) {
    // A mismatch prints the row's label, and the remaining rows still run.
    EXPECT_EQ(c.form.EncodedBody(), c.body) << c.what;
  }
}

}  // namespace
}  // namespace velmora
