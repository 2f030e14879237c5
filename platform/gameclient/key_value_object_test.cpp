/*
 * Checks KeyValueObject through its public methods: typed reads, key order, lookup in small and
 * large objects, sharing and copying of nested objects, equality and debug text. EveryType builds
 * one object with a non-empty value of each type, and ExpectOnlyTypeReadsValue compares every
 * getter's result with the one type expected under a key. The order tests keep a separate list of
 * expected keys and compare it with Keys() after each change. Each test builds its own objects, so
 * none depends on another having run.
 */
#include "platform/gameclient/key_value_object.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One object holding every type, under keys named after the type.
KeyValueObject EveryType() {
  // Every value must differ from its type's empty value: with a stored 0, false or "",
  // ExpectOnlyTypeReadsValue could not tell a successful read from a refused one.
  KeyValueObject o;
  o.PutInt("int", -7);
  o.PutLong("long", 1LL << 40);
  o.PutBool("bool", true);
  o.PutText("text", "Tiến lên");
  o.PutIntArray("int[]", {1, 2});
  o.PutLongArray("long[]", {3});
  o.PutBoolArray("bool[]", {true, false});
  o.PutTextArray("text[]", {"a", ""});
  auto nested = KeyValueObject::Create();
  nested->PutInt("x", 1);
  o.PutObject("object", nested);
  o.PutObjectArray("object[]", {KeyValueObject::Create()});
  return o;
}

// Whether every getter other than the one for `type` reads the empty value for `key`.
void ExpectOnlyTypeReadsValue(const KeyValueObject& o, const std::string& key, ValueType type) {
  // Names the key in any failure below, as the caller runs these same lines for ten keys.
  SCOPED_TRACE(key);
  EXPECT_EQ(o.TypeOf(key), type);
  EXPECT_TRUE(o.Has(key));
  // Both sides are booleans. For "int", -7 != 0 is true and so is the type test; for "long",
  // GetInt must give 0, as getters never convert between number types.
  EXPECT_EQ(o.GetInt(key) != 0, type == ValueType::Int);
  EXPECT_EQ(o.GetLong(key) != 0, type == ValueType::Long);
  EXPECT_EQ(o.GetBool(key), type == ValueType::Bool);
  EXPECT_EQ(!o.GetText(key).empty(), type == ValueType::Text);
  EXPECT_EQ(!o.GetIntArray(key).empty(), type == ValueType::IntArray);
  EXPECT_EQ(!o.GetLongArray(key).empty(), type == ValueType::LongArray);
  EXPECT_EQ(!o.GetBoolArray(key).empty(), type == ValueType::BoolArray);
  EXPECT_EQ(!o.GetTextArray(key).empty(), type == ValueType::TextArray);
  EXPECT_EQ(o.GetObject(key) != nullptr, type == ValueType::Object);
  EXPECT_EQ(!o.GetObjectArray(key).empty(), type == ValueType::ObjectArray);
}

TEST(KeyValueObjectReads, EachTypeReadsOnlyThroughItsOwnGetter) {
  const KeyValueObject o = EveryType();
  const std::pair<const char*, ValueType> cases[] = {
      {"int", ValueType::Int},           {"long", ValueType::Long},
      {"bool", ValueType::Bool},         {"text", ValueType::Text},
      {"int[]", ValueType::IntArray},    {"long[]", ValueType::LongArray},
      {"bool[]", ValueType::BoolArray},  {"text[]", ValueType::TextArray},
      {"object", ValueType::Object},     {"object[]", ValueType::ObjectArray},
  };
  for (const auto& [key, type] : cases) ExpectOnlyTypeReadsValue(o, key, type);

  EXPECT_EQ(o.GetInt("int"), -7);
  EXPECT_EQ(o.GetLong("long"), 1LL << 40);
  EXPECT_EQ(o.GetText("text"), "Tiến lên");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  // The empty second element must survive as an element.
  EXPECT_EQ(o.GetTextArray("text[]"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(o.GetObject("object")->GetInt("x"), 1);
}

TEST(KeyValueObjectReads, AbsentKeyReadsEmptyAndIsTellable) {
  const KeyValueObject o = EveryType();
  EXPECT_FALSE(o.Has("missing"));
  EXPECT_EQ(o.TypeOf("missing"), ValueType::None);
  EXPECT_EQ(o.GetInt("missing"), 0);
  EXPECT_EQ(o.GetText("missing"), "");
  EXPECT_EQ(o.GetObject("missing"), nullptr);
  EXPECT_TRUE(o.GetObjectArray("missing").empty());

  // A stored zero is present, unlike an absent key, though both read as 0.
  KeyValueObject zero;
  zero.PutInt("n", 0);
  EXPECT_TRUE(zero.Has("n"));
  EXPECT_EQ(zero.TypeOf("n"), ValueType::Int);
}

TEST(KeyValueObjectOrder, KeysKeepInsertionOrderThroughOverwriteAndRemove) {
  // One key longer than those kept inline.
  const std::string alpha = "alpha, a key of some length";
  KeyValueObject o;
  o.PutInt("zeta", 1);
  // At 27 bytes this key is past the 20 kept inline, so the removal, copy and move below also
  // exercise a key held on the heap.
  o.PutText(alpha, "a");
  o.PutBool("mid", true);
  EXPECT_EQ(o.Keys(), (std::vector<std::string>{"zeta", alpha, "mid"}));

  // Overwriting keeps the key where it was, even when the type changes.
  o.PutText("zeta", "now text");
  EXPECT_EQ(o.Keys(), (std::vector<std::string>{"zeta", alpha, "mid"}));
  EXPECT_EQ(o.TypeOf("zeta"), ValueType::Text);
  EXPECT_EQ(o.GetInt("zeta"), 0);
  EXPECT_EQ(o.GetText("zeta"), "now text");

  EXPECT_TRUE(o.Remove(alpha));
  EXPECT_FALSE(o.Remove(alpha));
  // Removal forgets the position, so putting the key again appends it after "mid" instead of
  // restoring it to second place.
  o.PutInt(alpha, 2);
  EXPECT_EQ(o.Keys(), (std::vector<std::string>{"zeta", "mid", alpha}));
  EXPECT_EQ(o.Size(), 3u);

  KeyValueObject copy = o;
  KeyValueObject moved = std::move(copy);
  EXPECT_EQ(moved, o);
  EXPECT_EQ(moved.GetInt(alpha), 2);
}

TEST(KeyValueObjectOrder, LargeObjectsKeepOrderAndLookupAcrossTheIndex) {
  // Enough keys to switch to the hash index, then removals that shrink it again.
  KeyValueObject o;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    // 17 and 40 share no factor, so the 40 keys are distinct yet out of numeric order: k0, k17,
    // k34, k11, k28, k5 and so on. An order taken from sorting would not match.
    std::string key = std::to_string((i * 17) % 40);
    key.insert(0, 1, 'k');
    o.PutInt(key, i);
    expected.push_back(key);
  }
  EXPECT_EQ(o.Keys(), expected);
  // An overwrite past the index threshold of 16 must find the existing entry, not append a 41st.
  o.PutInt(expected[5], -1);
  EXPECT_EQ(o.Keys(), expected);
  EXPECT_EQ(o.GetInt(expected[5]), -1);
  // Removing from the front shifts every later entry, so positions held by the index would go
  // stale if not updated. The ten keys left are below the threshold.
  for (int i = 0; i < 30; ++i) {
    EXPECT_TRUE(o.Remove(expected[i]));
  }
  expected.erase(expected.begin(), expected.begin() + 30);
  EXPECT_EQ(o.Keys(), expected);
  // The entry overwritten with -1 was among those removed, so the survivors still hold their loop
  // numbers, 30 to 39.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(o.GetInt(expected[i]), 30 + i);
  EXPECT_FALSE(o.Has("k0"));
}

TEST(KeyValueObjectSharing, NestedObjectsAreSharedOnPutAndDeepCopiedOnCopy) {
  KeyValueObject parent;
  auto child = KeyValueObject::Create();
  parent.PutObject("child", child);
  parent.PutObjectArray("list", {child, nullptr});
  child->PutInt("late", 5);  // filled after the put: visible through the parent
  EXPECT_EQ(parent.GetObject("child")->GetInt("late"), 5);
  // An ASSERT, as the next line indexes element 1 and must not run on a shorter array.
  ASSERT_EQ(parent.GetObjectArray("list").size(), 2u);
  EXPECT_NE(parent.GetObjectArray("list")[1], nullptr);  // null became an empty object

  KeyValueObject copy = parent;
  EXPECT_EQ(copy, parent);
  // Changes the one child that the parent holds under both "child" and "list"; the copy has
  // objects of its own, so both of its reads stay at 5.
  child->PutInt("late", 6);
  EXPECT_EQ(copy.GetObject("child")->GetInt("late"), 5);
  EXPECT_EQ(copy.GetObjectArray("list")[0]->GetInt("late"), 5);
  EXPECT_FALSE(copy == parent);

  parent.PutObject("none", KeyValueObjectPtr{});
  EXPECT_EQ(parent.TypeOf("none"), ValueType::Object);
  EXPECT_TRUE(parent.GetObject("none")->Empty());
}

TEST(KeyValueObjectEquality, ComparesTypesValuesAndOrder) {
  KeyValueObject a;
  a.PutInt("x", 1);
  a.PutInt("y", 2);
  KeyValueObject reordered;
  reordered.PutInt("y", 2);
  reordered.PutInt("x", 1);
  KeyValueObject retyped;
  // Same number and same place, but a long instead of an int: equality compares the stored type
  // too.
  retyped.PutLong("x", 1);
  retyped.PutInt("y", 2);
  EXPECT_FALSE(a == reordered);
  EXPECT_FALSE(a == retyped);
  EXPECT_EQ(a, KeyValueObject(a));
}

TEST(KeyValueObjectDebugText, ShowsTypesValuesAndEscapes) {
  KeyValueObject o;
  o.PutText("cmd", "say \"hi\"\n");
  o.PutIntArray("ids", {4, 7});
  o.PutBool("ok", false);
  auto seat = KeyValueObject::Create();
  seat->PutLong("money", -5);
  o.PutObjectArray("seats", {seat});
  // The literal is escaped twice: \\\" here stands for \" in the output, and \\n for a backslash
  // and an n, so a newline in a text cannot break the single log line.
  EXPECT_EQ(o.ToDebugText(),
            "{cmd: text \"say \\\"hi\\\"\\n\", ids: int[2] [4, 7], ok: bool false, "
            "seats: object[1] [{money: long -5}]}");
  EXPECT_EQ(KeyValueObject().ToDebugText(), "{}");
}

}  // namespace
}  // namespace velmora
