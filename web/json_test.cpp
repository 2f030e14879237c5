/*
 * Checks the JSON readers against literal reply texts, with log capture showing whether an answer
 * was a real value or a fallback. A table drives the three scalar getters over the kinds of value;
 * separate tests cover the log wording, missing keys, what a failed parse leaves behind, and the
 * list and nested-object readers. Each test parses its own JSON, so no test depends on another
 * having run.
 */
#include "web/json.h"

#include <gtest/gtest.h>

#include "testing/log_capture.h"

namespace velmora {
namespace {

using ::velmora::testing::LogCapture;

// EXPECT_TRUE does not stop the test, so a text that fails to parse is reported here and then
// yields an empty JSON.
JSON Parse(std::string_view text) {
  JSON json;
  EXPECT_TRUE(json.serialized(text)) << text;
  return json;
}

// One value under "v" and what each getter makes of it.
struct GetterCase {
  const char* value;  // JSON text of the value
  const char* text;   // ToString
  int number;         // ToInt
  // Kept apart from `number` because 0 is both an answer and the fallback: 0 gives 0 silently,
  // 2147483648 gives 0 with a warning.
  bool int_warns;     // ToInt logs a warning
  bool flag;          // ToBoolean
  bool bool_errs;     // ToBoolean logs an error
};

// The lowest integer is spelled -2147483647 - 1 because the literal 2147483648 does not fit a
// 32-bit int. The rows just beyond the 32-bit limits show ToInt falling back to 0 while ToBoolean
// still answers true, since it tests the 64-bit value.
const GetterCase kGetterCases[] = {
    {R"("hello")", "hello", 0, true, false, true},
    {R"("Xin chào")", "Xin chào", 0, true, false, true},
    {R"("a\"b\u00e9")", "a\"b\xc3\xa9", 0, true, false, true},
    {"12", "12", 12, false, true, false},
    {"0", "0", 0, false, false, false},
    {"-7", "-7", -7, false, true, false},
    {"2147483647", "2147483647", 2147483647, false, true, false},
    {"-2147483648", "-2147483648", -2147483647 - 1, false, true, false},
    {"2147483648", "2147483648", 0, true, true, false},
    {"-2147483649", "-2147483649", 0, true, true, false},
    {"1e5", "0", 0, false, false, false},  // an exponent without "." reads as 0
    // Doubles round half to even.
    {"12.5", "12.5", 12, false, true, false},
    {"13.5", "13.5", 14, false, true, false},
    {"-12.5", "-12.5", -12, false, true, false},
    {"-13.5", "-13.5", -14, false, true, false},
    {"12.49", "12.49", 12, false, true, false},
    {"2.0", "2", 2, false, true, false},
    {"0.0", "0", 0, false, false, false},
    {"2147483647.4", "2147483647.4", 2147483647, false, true, false},
    {"2147483647.5", "2147483647.5", 0, true, true, false},
    {"1.5e3", "1500", 1500, false, true, false},
    // Texts parse as decimal integers, and as "true"/"false" in any case.
    {R"("12")", "12", 12, false, false, true},
    {R"(" -12 ")", " -12 ", -12, false, false, true},
    {R"("+3")", "+3", 3, false, false, true},
    {R"("12abc")", "12abc", 0, true, false, true},
    {R"("12.5")", "12.5", 0, true, false, true},
    {R"("2147483648")", "2147483648", 0, true, false, true},
    {R"("")", "", 0, true, false, true},
    {R"("True")", "True", 0, true, true, false},
    {R"(" FALSE ")", " FALSE ", 0, true, false, false},
    {R"("tRuE")", "tRuE", 0, true, true, false},
    {R"("yes")", "yes", 0, true, false, true},
    {R"("1")", "1", 1, false, false, true},
    {"true", "True", 1, false, true, false},
    {"false", "False", 0, false, false, false},
    {"null", "", 0, false, false, false},
    {R"({"a":1})", R"({"a":1})", 0, true, false, true},
    {"[1,2]", "[1,2]", 0, true, false, true},
};

TEST(JsonGetters, ConvertEveryValueKindOrAnswerNeutrally) {
  for (const GetterCase& c : kGetterCases) {
    SCOPED_TRACE(c.value);
    JSON json = Parse(std::string(R"({"v":)") + c.value + "}");
    LogCapture log;
    EXPECT_EQ(json.ToString("v"), c.text);
    // ToString has no failure path, so even an object or a list must leave the log empty.
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_EQ(json.ToInt("v"), c.number);
    EXPECT_EQ(log.Count(LogLevel::Warning, " không thể convert to Int"), c.int_warns ? 1u : 0u) << log.Text();
    // Cleared so the total checked at the end counts ToBoolean's lines only.
    log.Clear();

    EXPECT_EQ(json.ToBoolean("v"), c.flag);
    EXPECT_EQ(log.Count(LogLevel::Error, " không thể convert to boolean"), c.bool_errs ? 1u : 0u) << log.Text();
    EXPECT_EQ(log.Lines().size(), c.bool_errs ? 1u : 0u);
  }
}

TEST(JsonGetters, ConversionLinesStartWithTheValueText) {
  JSON json = Parse(R"({"coin":2147483648,"error":"yes"})");
  LogCapture log;
  EXPECT_EQ(json.ToInt("coin"), 0);
  EXPECT_EQ(json.ToBoolean("error"), false);
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // reason after it open.
  EXPECT_EQ(lines[0].text.rfind("2147483648 không thể convert to Int", 0), 0u) << lines[0].text;
  EXPECT_EQ(lines[1].text.rfind("yes không thể convert to boolean", 0), 0u) << lines[1].text;
}

TEST(JsonGetters, MissingKeysGiveNeutralValuesSilently) {
  JSON json = Parse(R"({"Coin":5})");  // keys compare exactly
  LogCapture log;
  EXPECT_EQ(json.ToString("coin"), "");
  EXPECT_EQ(json.ToInt("coin"), 0);
  EXPECT_FALSE(json.ToBoolean("coin"));
  auto list = json.ToArray("coin");
  ASSERT_TRUE(list.HasValue());
  EXPECT_TRUE(list->empty());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST(JsonSerialized, OnlyAnObjectReplacesTheFields) {
  // Covers empty text, valid JSON that is no object, and text that is not complete JSON, each
  // tried on a fresh JSON and on a filled one.
  for (const char* text : {"", "[1,2]", "\"text\"", "12", "true", "null", "not json", "{\"a\":1", "<html></html>"}) {
    SCOPED_TRACE(text);
    JSON fresh;
    EXPECT_FALSE(fresh.serialized(text));
    EXPECT_TRUE(fresh.fields.empty());
    EXPECT_FALSE(fresh.ToBoolean("error"));
    EXPECT_EQ(fresh.ToString("message"), "");

    JSON kept = Parse(R"({"message":"old"})");
    EXPECT_FALSE(kept.serialized(text));
    EXPECT_EQ(kept.ToString("message"), "old");
  }
  JSON replaced = Parse(R"({"message":"old","extra":1})");
  EXPECT_TRUE(replaced.serialized(R"({"message":"new"})"));
  EXPECT_EQ(replaced.ToString("message"), "new");
  // The old "extra" must be gone: a successful parse replaces the whole map and merges nothing.
  EXPECT_EQ(replaced.fields.count("extra"), 0u);
}

TEST(JsonToArray, KeepsObjectsAndNullsAndFailsOnAnythingElse) {
  JSON json = Parse(R"({
    "mixed": [{"id": 1}, null, {"id": 3}],
    "numbers": [{"id": 1}, 2],
    "nested": [[]],
    "object": {"id": 1},
    "number": 5, "flag": true, "none": null,
    "empty_text": "", "text": "abc", "empty": []
  })");
  auto mixed = json.ToArray("mixed");
  ASSERT_TRUE(mixed.HasValue());
  ASSERT_EQ(mixed->size(), 3u);
  EXPECT_EQ((*mixed)[0]->ToInt("id"), 1);
  EXPECT_FALSE((*mixed)[1].has_value());
  EXPECT_EQ((*mixed)[2]->ToInt("id"), 3);

  // These fail for different reasons: the 2 in "numbers", the inner list in "nested", and the
  // non-empty text itself.
  for (const char* failing : {"numbers", "nested", "text"}) {
    EXPECT_FALSE(json.ToArray(failing).HasValue()) << failing;
  }
  // Success with an empty list is expected here, so a caller cannot tell a missing key from a
  // wrong kind of value.
  for (const char* empty : {"object", "number", "flag", "none", "empty_text", "empty", "missing"}) {
    auto list = json.ToArray(empty);
    ASSERT_TRUE(list.HasValue()) << empty;
    EXPECT_TRUE(list->empty()) << empty;
  }
}

TEST(JsonToJSON, GivesTheNestedObjectAndStoresAnEmptyOneForAMissingKey) {
  JSON json = Parse(R"({"inner":{"a":"b"},"none":null,"number":3})");
  LogCapture log;
  std::optional<JSON> inner = json.ToJSON("inner");
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(inner->ToString("a"), "b");
  EXPECT_FALSE(json.ToJSON("none").has_value());
  // A null is a quiet none, unlike the number below, which is logged.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(json.ToJSON("number").has_value());
  EXPECT_EQ(log.Count("parse json erro"), 1u);

  std::optional<JSON> added = json.ToJSON("missing");
  ASSERT_TRUE(added.has_value());
  EXPECT_TRUE(added->fields.empty());
  // The read itself must have added the key to `json`, as an object rather than null.
  ASSERT_EQ(json.fields.count("missing"), 1u);
  EXPECT_TRUE(json.fields.at("missing").IsObject());
}

}  // namespace
}  // namespace velmora
