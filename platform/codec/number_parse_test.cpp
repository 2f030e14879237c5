/*
 * Runs tables of text through ParseInt32, ParseInt64 and ParseDouble and compares each outcome
 * with an optional, where nullopt means the text has to be refused. Optional turns a parse result
 * into that form, so a single comparison covers both success and failure. The last test looks at
 * the failure message instead of the value.
 */
#include "platform/codec/number_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

// Drops the error message, so a test that needs it has to keep the Expected itself.
template <typename T>
std::optional<T> Optional(const Expected<T>& result) {
  if (!result) return std::nullopt;
  return *result;
}

TEST(NumberParse, Integers) {
  // The text is a std::string so that "1\0"s keeps its NUL; a plain char pointer would end before
  // it and the row would parse as 1.
  struct Case {
    std::string text;
    std::optional<std::int64_t> int32;  // as int64 so one table serves both widths
    std::optional<std::int64_t> int64;
  };
  const Case cases[] = {
      {"0", 0, 0},
      {"42", 42, 42},
      {"+42", 42, 42},
      {"-42", -42, -42},
      {"-0", 0, 0},
      {"007", 7, 7},
      {"  12\t", 12, 12},
      {"\n\r\v\f-3 ", -3, -3},
      {"2147483647", 2147483647, 2147483647},
      {"-2147483648", -2147483648LL, -2147483648LL},
      {"2147483648", std::nullopt, 2147483648LL},
      {"-2147483649", std::nullopt, -2147483649LL},
      {"9223372036854775807", std::nullopt, INT64_MAX},
      {"-9223372036854775808", std::nullopt, INT64_MIN},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},
      {"-+1", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"++1", std::nullopt, std::nullopt},
      {"- 1", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"0x1F", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"1,000", std::nullopt, std::nullopt},
      {"\xD9\xA3", std::nullopt, std::nullopt},  // Arabic-Indic digit three
      {"\xC2\xA0" "1", std::nullopt, std::nullopt},  // no-break space is no white space here
      {"1\0"s, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Optional(ParseInt64(c.text)), c.int64);
    auto int32 = ParseInt32(c.text);
    // The 32-bit result is widened to match the table's column. For "2147483648" this side is
    // nullopt while the 64-bit check above gets a value.
    EXPECT_EQ(int32 ? std::optional<std::int64_t>(*int32) : std::nullopt, c.int32);
    // A refusal has to carry a reason, here "not a 32-bit integer".
    if (!int32) {
      EXPECT_FALSE(int32.ErrorMessage().empty());
    }
  }
}

TEST(NumberParse, Doubles) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"1.5", 1.5},
      {"+1.5", 1.5},
      {"-2.25", -2.25},
      {" 3 ", 3.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"2e3", 2000.0},
      {"2.5E-1", 0.25},
      {"0.1", 0.1},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5.2", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1e400", std::nullopt},
      {"1e-400", std::nullopt},
      {"1.5x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Exact comparison works because from_chars yields the double nearest to the decimal text, so
    // "0.1" gives the same bits as the literal 0.1.
    EXPECT_EQ(Optional(ParseDouble(c.text)), c.value);
  }
}

TEST(NumberParse, FailureMessageLeavesTheInputOut) {
  auto failed = ParseInt64("serial-4411223344");
  // This has to stop the test: ErrorMessage is empty for a value, and the search below would then
  // find nothing and pass without proving anything.
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.ErrorMessage().find("4411"), std::string::npos);
}

}  // namespace
}  // namespace velmora
