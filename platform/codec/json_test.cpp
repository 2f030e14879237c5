/*
 * Pins down how JSON text is read, looked up, built and written. The tests parse literal documents
 * through ParseOk and check kinds, order, fallbacks and error messages. Several inputs are picked
 * to reach a particular branch of the parser, such as the second pass after an overflowing number
 * or the two ways of finding repeated keys. The writing tests compare exact text and then parse it
 * again, so reader and writer are held to the same rules.
 */
#include "platform/codec/json.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

// Returns a null value after a failed parse, so the test goes on with the failure recorded instead
// of reading a result that is not there.
JsonValue ParseOk(std::string_view text) {
  auto parsed = ParseJson(text);
  EXPECT_TRUE(parsed.HasValue()) << text << ": " << parsed.ErrorMessage();
  return parsed ? *parsed : JsonValue();
}

// The expected kind selects which field is compared; the other one is just 0.
struct NumberCase {
  std::string text;
  JsonKind kind;
  std::int64_t integer;
  double real;
};

TEST(JsonNumbers, KindFollowsHowTheNumberIsWritten) {
  // The zeros come by different routes. 9223372036854775808 arrives as an unsigned integer and
  // 18446744073709551616 as a float, while 400 nines and 1e999 need the second parse. All must
  // agree on integer 0.
  const NumberCase cases[] = {
      {"0", JsonKind::Integer, 0, 0},
      {"-0", JsonKind::Integer, 0, 0},
      {"42", JsonKind::Integer, 42, 0},
      {"-17", JsonKind::Integer, -17, 0},
      {"9223372036854775807", JsonKind::Integer, INT64_MAX, 0},
      {"-9223372036854775808", JsonKind::Integer, INT64_MIN, 0},
      // Too big for int64, or written with an exponent but no ".": integer 0.
      {"9223372036854775808", JsonKind::Integer, 0, 0},
      {"-9223372036854775809", JsonKind::Integer, 0, 0},
      {"18446744073709551616", JsonKind::Integer, 0, 0},
      {std::string(400, '9'), JsonKind::Integer, 0, 0},
      {"1e5", JsonKind::Integer, 0, 0},
      {"1E+2", JsonKind::Integer, 0, 0},
      {"-3e-2", JsonKind::Integer, 0, 0},
      {"1e999", JsonKind::Integer, 0, 0},
      {"1.5", JsonKind::Double, 0, 1.5},
      {"2.0", JsonKind::Double, 0, 2.0},
      {"2.0e3", JsonKind::Double, 0, 2000.0},
      {"-0.25", JsonKind::Double, 0, -0.25},
      {"0.1", JsonKind::Double, 0, 0.1},
      {"123456789.125", JsonKind::Double, 0, 123456789.125},
      // Beyond the range of double: 0.0.
      {"1.0e999", JsonKind::Double, 0, 0.0},
      {"-1.5e400", JsonKind::Double, 0, 0.0},
      {"1.0e-400", JsonKind::Double, 0, 0.0},
  };
  for (const auto& c : cases) {
    // Shortened so that the 400-digit case does not flood the failure output.
    SCOPED_TRACE(c.text.substr(0, 40));
    JsonValue tree = ParseOk("{\"n\":" + c.text + "}");
    const JsonValue& n = tree["n"];
    ASSERT_EQ(n.Kind(), c.kind);
    if (c.kind == JsonKind::Integer) {
      // With -1 as the fallback, a value of the wrong kind cannot pass for an expected 0.
      EXPECT_EQ(n.AsInteger(-1), c.integer);
    } else {
      EXPECT_EQ(n.AsDouble(-1), c.real);
    }
  }
}

TEST(JsonNumbers, DoublesReadTheSameUnderADecimalCommaLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer it returns.
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (const char* name : {"vi_VN.UTF-8", "vi_VN.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    // The name alone is not enough: the locale must be installed and really use a comma.
    if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
      switched = true;
      break;
    }
  }
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
  JsonValue tree = ParseOk(R"({"d":2.5,"e":-1.25e2,"i":7})");
  std::string written = WriteJson(tree);
  // Both parsing and writing have run under the comma locale by now, so the process setting can be
  // restored before the checks.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_TRUE(tree["d"].IsDouble());
  EXPECT_EQ(tree["d"].AsDouble(), 2.5);
  EXPECT_EQ(tree["e"].AsDouble(), -125.0);
  EXPECT_EQ(tree["i"].AsInteger(), 7);
  EXPECT_EQ(written, R"({"d":2.5,"e":-125.0,"i":7})");
}

TEST(JsonNumbers, OverflowFallbackLeavesStringsAndOtherNumbersAlone) {
  // Member q starts with an escaped quote. A scan that ended the string there would take 2e999 for
  // a number and zero it.
  JsonValue tree = ParseOk(R"({"s":"1e999","q":"\"2e999","a":[1e999,3,4.5,-2.5e999]})");
  EXPECT_EQ(tree["s"].AsString(), "1e999");
  EXPECT_EQ(tree["q"].AsString(), "\"2e999");
  ASSERT_EQ(tree["a"].Size(), 4u);
  EXPECT_TRUE(tree["a"].At(0).IsInteger());
  EXPECT_EQ(tree["a"].At(1).AsInteger(), 3);
  EXPECT_EQ(tree["a"].At(2).AsDouble(), 4.5);
  EXPECT_TRUE(tree["a"].At(3).IsDouble());
  EXPECT_EQ(tree["a"].At(3).AsDouble(-1), 0.0);
  // The fallback must not make malformed numbers elsewhere acceptable.
  EXPECT_FALSE(ParseJson(R"({"a":1e999,"b":01e999})"));
  EXPECT_FALSE(ParseJson(R"({"a":1e999,"b":1.e999})"));
}

TEST(JsonParse, BuildsTheTreeInWrittenOrder) {
  JsonValue tree = ParseOk(R"({
    "zeta": true, "alpha": false, "mid": null,
    "text": "q\"b\\s\/n\nt\tu\u00e9 \ud83d\ude00 \u0000end",
    "list": [1, "two", [3.5], {"k": "v"}, []],
    "nested": {"b": 1, "a": {"deep": [null]}}
  })");
  ASSERT_TRUE(tree.IsObject());
  std::vector<std::string> keys;
  for (const auto& member : tree.Members()) keys.push_back(member.key);
  // The keys are not in alphabetical order, so a sorted container would fail this.
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "text", "list", "nested"}));
  EXPECT_TRUE(tree["zeta"].AsBool());
  EXPECT_TRUE(tree["alpha"].IsBool());
  // The fallback is true, so only a stored false can give this result.
  EXPECT_FALSE(tree["alpha"].AsBool(true));
  EXPECT_TRUE(tree["mid"].IsNull());
  EXPECT_TRUE(tree.Has("mid"));
  // The escape u00e9 becomes two UTF-8 bytes and the surrogate pair becomes one four-byte
  // character. The s suffix keeps the text after the embedded NUL, which a plain C string would
  // lose.
  EXPECT_EQ(tree["text"].AsString(),
            "q\"b\\s/n\nt\tu\xC3\xA9 \xF0\x9F\x98\x80 \0end"s);
  const JsonValue& list = tree["list"];
  ASSERT_EQ(list.Size(), 5u);
  EXPECT_EQ(list.At(0).AsInteger(), 1);
  EXPECT_EQ(list.At(1).AsString(), "two");
  EXPECT_EQ(list.At(2).At(0).AsDouble(), 3.5);
  EXPECT_EQ(list.At(3)["k"].AsString(), "v");
  EXPECT_TRUE(list.At(4).IsArray());
  EXPECT_EQ(list.At(4).Size(), 0u);
  EXPECT_TRUE(tree["nested"]["a"]["deep"].At(0).IsNull());
  EXPECT_EQ(tree["nested"].Members().front().key, "b");
}

TEST(JsonParse, RepeatedKeyKeepsFirstPositionAndLastValue) {
  // Three members, so the repeat is found by comparing pairs.
  JsonValue small = ParseOk(R"({"a":1,"b":2,"a":3})");
  ASSERT_EQ(small.Size(), 2u);
  EXPECT_EQ(small.Members()[0].key, "a");
  EXPECT_EQ(small.Members()[0].value.AsInteger(), 3);
  EXPECT_EQ(small.Members()[1].key, "b");

  // Twenty keys plus two repeats make 22 members, more than the 8 compared in pairs, so this takes
  // the hashed path.
  std::string text = "{";
  for (int i = 0; i < 20; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k5":"again","k19":null})";
  JsonValue large = ParseOk(text);
  ASSERT_EQ(large.Size(), 20u);
  EXPECT_EQ(large.Members()[5].key, "k5");
  EXPECT_EQ(large["k5"].AsString(), "again");
  EXPECT_TRUE(large.Members()[19].value.IsNull());
  // The neighbour of the replaced k5 has to keep both its place and its value.
  EXPECT_EQ(large.Members()[6].value.AsInteger(), 6);
}

TEST(JsonParse, RejectsWithAMessage) {
  // Covers valid JSON that is not an object, broken syntax, trailing content, a cut-off UTF-8
  // sequence, a lone surrogate, a raw tab and a comment. The last case gives its length
  // explicitly, since its NUL byte would otherwise end the string early.
  const std::string cases[] = {
      "",
      "   ",
      "[]",
      "[{\"a\":1}]",
      "1",
      "\"text\"",
      "null",
      "{",
      "{\"a\":}",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{a:1}",
      "{'a':1}",
      "{\"a\":1} {}",
      "{\"a\":1} x",
      "{\"a\":01}",
      "{\"a\":.5}",
      "{\"a\":1.}",
      "{\"a\":NaN}",
      "{\"a\":tru}",
      "{\"a\":\"\xC3\"}",
      "{\"a\":\"\\ud800\"}",
      "{\"a\":\"\\x\"}",
      "{\"a\":\"tab\there\"}",
      "{\"a\":1 /* note */}",
      std::string("{\"a\":\0}", 7),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    auto parsed = ParseJson(text);
    ASSERT_FALSE(parsed.HasValue());
    EXPECT_FALSE(parsed.ErrorMessage().empty());
  }
}

TEST(JsonParse, LimitsNestingDepth) {
  auto nested = [](int depth) {
    // depth containers: one object holding depth - 1 arrays.
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // 256 containers, one object and 255 arrays, are exactly the limit.
  EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)));
  auto too_deep = ParseJson(nested(kMaxJsonDepth + 1));
  ASSERT_FALSE(too_deep);
  // Checks that the depth rule refused the text, not a syntax error.
  EXPECT_NE(too_deep.ErrorMessage().find("nesting"), std::string::npos);
  // Far deeper than any stack could take if the parse recursed.
  EXPECT_FALSE(ParseJson("{\"a\":" + std::string(1'000'000, '[')));
}

TEST(JsonParse, ErrorMessageDoesNotQuoteTheInput) {
  // The raw control character breaks the string only after the password has been read, so the
  // parser's own message could quote it.
  auto parsed = ParseJson("{\"password\":\"hunter2\x01\"}");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.ErrorMessage().find("hunter2"), std::string::npos) << parsed.ErrorMessage();
  auto literal = ParseJson("{\"key\":s3cr3tvalue}");
  ASSERT_FALSE(literal);
  EXPECT_EQ(literal.ErrorMessage().find("s3cr3t"), std::string::npos) << literal.ErrorMessage();
}

TEST(JsonRead, WrongKindsAndAbsentValuesReadAsEmpty) {
  JsonValue tree = ParseOk(R"({"i":7,"d":2.5,"s":"x","b":true,"a":[1],"o":{"k":1}})");
  EXPECT_EQ(tree["s"].AsInteger(), 0);
  EXPECT_EQ(tree["d"].AsInteger(9), 9);  // no silent truncation of doubles
  EXPECT_EQ(tree["i"].AsDouble(), 7.0);  // integers widen
  EXPECT_EQ(tree["i"].AsString(), "");
  EXPECT_FALSE(tree["i"].AsBool());
  EXPECT_EQ(tree["b"].AsInteger(), 0);
  EXPECT_TRUE(tree["a"].Members().empty());
  EXPECT_TRUE(tree["o"].Items().empty());
  // At works on arrays only; an object does not give its first member by index.
  EXPECT_TRUE(tree["o"].At(0).IsNull());
  EXPECT_TRUE(tree["a"]["k"].IsNull());
  EXPECT_EQ(tree["a"].Find("k"), nullptr);
  EXPECT_TRUE(tree["a"].At(1).IsNull());
  // Each step on a missing value gives the shared null, so the chain ends in an empty string and
  // not a crash.
  EXPECT_EQ(tree["missing"]["deeper"].At(3).AsString(), "");
  EXPECT_FALSE(tree.Has("missing"));
  EXPECT_EQ(tree["s"].Size(), 0u);
  ASSERT_NE(tree.Find("o"), nullptr);
  EXPECT_EQ(tree.Find("o")->Find("k")->AsInteger(), 1);
}

TEST(JsonWrite, WritesCompactTextThatReadsBackTheSame) {
  struct Case {
    JsonValue value;
    std::string text;
  };
  const Case cases[] = {
      {JsonValue(), "null"},
      {JsonValue(true), "true"},
      {JsonValue(-12), "-12"},
      {JsonValue(INT64_MIN), "-9223372036854775808"},
      {JsonValue(1.5), "1.5"},
      {JsonValue(100.0), "100.0"},
      {JsonValue(-0.0), "-0.0"},
      {JsonValue(1e20), "1.0e+20"},
      {JsonValue(1.25e-7), "1.25e-07"},
      {JsonValue(std::nan("")), "null"},
      {JsonValue(INFINITY), "null"},
      {JsonValue("a\"b\\c/\n\r\t\b\f\x01\x1f\x7f\xC3\xA9"),
       "\"a\\\"b\\\\c/\\n\\r\\t\\b\\f\\u0001\\u001f\x7f\xC3\xA9\""},
      {JsonValue("bad\xFFutf8"), "\"bad\xEF\xBF\xBDutf8\""},
      {JsonValue::MakeArray(), "[]"},
      {JsonValue::MakeObject(), "{}"},
      {JsonValue().Set("z", 1).Set("a", JsonValue().Append("x").Append(JsonValue())),
       R"({"z":1,"a":["x",null]})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteJson(c.value), c.text);
  }

  const char* document =
      R"({"b":[1,-2,3.25,1.0e300,5e-324,"\u00e9\ud83d\ude00",{"":""}],"a":{"n":null,"t":true},)"
      R"("big":9223372036854775807,"f":0.1,"g":2.0,"h":1.0e-300,"esc":"\u0001\"\\"})";
  JsonValue tree = ParseOk(document);
  std::string written = WriteJson(tree);
  JsonValue again = ParseOk(written);
  // Equality includes the kind, so a double that came back as an integer would fail here.
  EXPECT_EQ(again, tree);
  EXPECT_EQ(WriteJson(again), written);
  EXPECT_TRUE(again["g"].IsDouble());
}

TEST(JsonBuild, SetReplacesInPlaceAndKindsChangeOnBuild) {
  JsonValue body;
  // The second "user" replaces the value in the first slot, so two members remain and "user" still
  // leads.
  body.Set("user", "ann").Set("level", 3).Set("user", "bob");
  ASSERT_EQ(body.Size(), 2u);
  EXPECT_EQ(body.Members()[0].key, "user");
  EXPECT_EQ(body["user"].AsString(), "bob");

  JsonValue list(5);
  // The first Append drops the integer 5 and starts an empty array, hence two items and not three.
  list.Append(1).Append("two");
  EXPECT_TRUE(list.IsArray());
  EXPECT_EQ(list.Size(), 2u);

  EXPECT_EQ(JsonValue(std::int16_t{-3}).AsInteger(), -3);
  // 4000000000 is above the 32-bit signed maximum, so it survives only if widened straight to 64
  // bits.
  EXPECT_EQ(JsonValue(std::uint32_t{4000000000u}).AsInteger(), 4000000000);
  EXPECT_NE(JsonValue(1), JsonValue(1.0));
  EXPECT_NE(ParseOk(R"({"a":1,"b":2})"), ParseOk(R"({"b":2,"a":1})"));
}

}  // namespace
}  // namespace velmora
