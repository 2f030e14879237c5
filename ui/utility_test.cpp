/*
 * Checks the shared conversions, mostly through tables of inputs and expected results whose
 * failure messages print the input. The rows sit on both sides of the points where a conversion
 * changes its behaviour, such as the money thresholds, the ten-character name limit and the ends
 * of the 64-bit range. Preferences and icons live in process-wide state, so their tests first
 * install a memory store or a test runtime of their own and then go through the same static calls
 * as the client.
 */
#include "ui/utility.h"

#include <cstdint>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "testing/test_runtime.h"

namespace velmora {

enum class SeatColour { Red, DarkBlue, Green };

// An explicit specialisation has to stand in a namespace that encloses its template, so it comes
// before the unnamed namespace opens.
template <>
struct EnumNames<SeatColour> {
  static constexpr EnumMember<SeatColour> members[] = {
      {"Red", SeatColour::Red}, {"DarkBlue", SeatColour::DarkBlue}, {"Green", SeatColour::Green}};
};

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// One row feeds both formats, which puts the amounts where they part side by side.
struct MoneyCase {
  int64_t amount;
  const char* full;
  const char* short_form;
};

// 99999 keeps the full form and 100000 becomes "100K"; 9999999 is still counted in thousands and
// rounds to "10000K", while 10000000 is "10M". kMin has no positive counterpart in int64_t, so it
// covers the unsigned magnitude in the grouping helper.
TEST(UtilityMoney, FullAndShortTexts) {
  const MoneyCase cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {-5000, "-5.000", "-5.000"},
      {99999, "99.999", "99.999"},
      {100000, "100.000", "100K"},
      {123456, "123.456", "123.46K"},
      {100500, "100.500", "100.5K"},
      {1234567, "1.234.567", "1234.57K"},
      {9999999, "9.999.999", "10000K"},
      {10000000, "10.000.000", "10M"},
      {12345678, "12.345.678", "12.35M"},
      {9999999999, "9.999.999.999", "10000M"},
      {10000000000, "10.000.000.000", "10B"},
      {-5000000, "-5.000.000", "-5.000.000"},
      // The ends of the range.
      {-1, "-1", "-1"},
      {-100000, "-100.000", "-100.000"},
      {kMax, "9.223.372.036.854.775.807", "9223372036.85B"},
      {kMin, "-9.223.372.036.854.775.808", "-9.223.372.036.854.775.808"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(Utility::ConvertMoneyFormat(c.amount), c.full) << c.amount;
    EXPECT_EQ(Utility::ConvertMoneySortForm(c.amount), c.short_form) << c.amount;
  }
}

// Halves on the exact decimal value go up; a binary double would round most of these down
// (100.005 is 100.00499... as a double).
TEST(UtilityMoney, ShortFormRoundsHalvesOfTheExactValueUp) {
  // 100005 gives 100 * 100 + (500 + 500) / 1000 = 10001 hundredths, "100.01K"; 100004 gives (400 +
  // 500) / 1000 = 0 extra, "100K". In 999995 the rounded remainder is a full 100 hundredths and
  // carries into the whole part, "1000K".
  const std::pair<int64_t, const char*> cases[] = {
      {100005, "100.01K"},         {100004, "100K"},       {100015, "100.02K"},
      {100105, "100.11K"},         {100010, "100.01K"},    {100100, "100.1K"},
      {999995, "1000K"},           {9999995, "10000K"},    {10005000, "10.01M"},
      {10004999, "10M"},           {12345000, "12.35M"},   {10005000000, "10.01B"},
      {10004999999, "10B"},        {1234565000000, "1234.57B"},
  };
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(Utility::ConvertMoneySortForm(amount), text) << amount;
  }
}

TEST(UtilityNames, GameKindsAndRoomTypes) {
  // The rows with 0, 10, 11, 12 and -1 lie outside the named kinds 1 to 9 and must give an empty
  // text.
  const std::pair<int, const char*> kinds[] = {
      {1, "Cờ Tướng"}, {2, "Cờ Úp"}, {3, "Tiến lên"}, {4, "Phỏm"},  {5, "Mậu Binh"},
      {6, "Xì Tố"},    {7, "Tài Xỉu"}, {8, "Catte"},  {9, "Cào"},   {0, ""},
      {10, ""},        {11, ""},     {12, ""},        {-1, ""},
  };
  for (const auto& [kind, name] : kinds) EXPECT_EQ(Utility::ConvertGameKind(kind), name) << kind;

  // Room types count from 0, unlike game kinds, so 0 has a name here.
  const std::pair<int, const char*> types[] = {
      {0, "Bình dân"}, {1, "Đại Gia"}, {2, "VIP"}, {3, ""}, {-1, ""}};
  for (const auto& [type, name] : types) EXPECT_EQ(Utility::ConvertRoomType(type), name) << type;
}

TEST(UtilityNames, FormatNameUserKeepsSevenCharactersOfLongNames) {
  // In "Nguyễn Văn Thành" the seventh character is the space, which is kept in front of the dots.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abcdefghij", "abcdefghij"},      // 10: unchanged
      {"abcdefghijk", "abcdefg..."},     // 11
      {"aaaaaaaaaaa", "aaaaaaa..."},     // the tail "aaaa" also stands at the start
      {"abcabcabcabc", "abcabca..."},    // the tail "bcabc" repeats earlier
      {"Đặng Thị Á", "Đặng Thị Á"},      // 10 characters in 15 bytes
      {"Nguyễn Văn Thành", "Nguyễn ..."},
      {"😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀"},  // characters above U+FFFF count once
      {"😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀..."},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(Utility::FormatNameUser(name), shown) << name;
}

TEST(UtilityText, SmallConversions) {
  // A leading point leaves nothing before it, so ".5" gives an empty text.
  const std::pair<const char*, const char*> before_point[] = {
      {"", ""}, {"123", "123"}, {"1.234", "1"}, {"12.5.6", "12"}, {".5", ""}, {"7.", "7"}};
  for (const auto& [text, head] : before_point) {
    EXPECT_EQ(Utility::ConvertStringToLong(text), head) << text;
  }

  // Commas are not removed, so "1,000" fails to parse. The last amount is one above INT64_MAX and
  // must give none, not a wrapped number.
  const std::pair<const char*, std::optional<int64_t>> amounts[] = {
      {"1.000.000", 1000000}, {"5.000", 5000}, {"0", 0},        {"9.223.372.036.854.775.807", INT64_MAX},
      {"", std::nullopt},     {"1,000", std::nullopt}, {"abc", std::nullopt}, {"9.223.372.036.854.775.808", std::nullopt}};
  for (const auto& [text, amount] : amounts) EXPECT_EQ(Utility::MoneyFromText(text), amount) << text;

  // The division drops the remainder, so 99 is still level 0.
  const std::pair<int, const char*> levels[] = {{0, "0"}, {99, "0"}, {100, "1"}, {12345, "123"}};
  for (const auto& [score, level] : levels) EXPECT_EQ(Utility::ConvertLevel(score), level) << score;

  // Minutes are not carried into hours: 6000 seconds read "100:00".
  const std::pair<int, const char*> times[] = {{0, "00:00"},   {9, "00:09"},   {59, "00:59"},
                                               {75, "01:15"},  {599, "09:59"}, {600, "10:00"},
                                               {3599, "59:59"}, {6000, "100:00"}};
  for (const auto& [sec, text] : times) EXPECT_EQ(Utility::ConvertTime(sec), text) << sec;
}

TEST(UtilityTime, TicksAndUnixSeconds) {
  // Ticks of 1970-01-01 00:00, counted in 100 ns from 1 January of year 1.
  constexpr int64_t kEpoch = 621355968000000000;
  // 7 * 3600 seconds at 10,000,000 ticks each.
  constexpr int64_t kSevenHours = 252000000000;

  EXPECT_EQ(Utility::ConvertTimePHPToCShare(0), kEpoch + kSevenHours);
  EXPECT_EQ(Utility::ConvertTimePHPToCShare(1), kEpoch + kSevenHours + 10000000);
  // The product is 64-bit.
  EXPECT_EQ(Utility::ConvertTimePHPToCShare(std::numeric_limits<int>::max()),
            kEpoch + kSevenHours + int64_t{2147483647} * 10000000);
  // One day before the epoch, 86400 seconds or 864000000000 ticks, shows that negative times work
  // too.
  EXPECT_EQ(Utility::ConvertTimePHPToCShare(-86400), kEpoch + kSevenHours - 864000000000);

  EXPECT_EQ(Utility::ConvertTimeCShareToPHP(kEpoch), 0);
  EXPECT_EQ(Utility::ConvertTimeCShareToPHP(kEpoch + 9999999), 0);  // truncated
  EXPECT_EQ(Utility::ConvertTimeCShareToPHP(kEpoch - 9999999), 0);  // toward zero
  // A whole second before the epoch is the first value that reads as -1.
  EXPECT_EQ(Utility::ConvertTimeCShareToPHP(kEpoch - 10000000), -1);
  // Going in adds seven hours that coming back does not take off.
  EXPECT_EQ(Utility::ConvertTimeCShareToPHP(Utility::ConvertTimePHPToCShare(1700000000)),
            1700000000 + 7 * 3600);

  EXPECT_EQ(Utility::ConvertTimeGMT7to0(kEpoch + kSevenHours), kEpoch);
  EXPECT_EQ(Utility::ConvertTimeGMT0to7(kEpoch), kEpoch + kSevenHours);
  // The ends of the range wrap rather than overflow.
  EXPECT_EQ(Utility::ConvertTimeGMT0to7(kMax), kMin + kSevenHours - 1);
  // One tick below kMin is kMax, and that step accounts for the + 1.
  EXPECT_EQ(Utility::ConvertTimeGMT7to0(kMin), kMax - kSevenHours + 1);
  // Under the sanitizers an overflow here would abort the test.
  Utility::ConvertTimeCShareToPHP(kMin);
  Utility::ConvertTimeCShareToPHP(kMax);
}

TEST(UtilityEnum, ParseEnumIgnoresCase) {
  EXPECT_EQ(Utility::ParseEnum<SeatColour>("Red"), SeatColour::Red);
  EXPECT_EQ(Utility::ParseEnum<SeatColour>("darkblue"), SeatColour::DarkBlue);
  EXPECT_EQ(Utility::ParseEnum<SeatColour>("GREEN"), SeatColour::Green);
  // Names must match in full: spaces are not trimmed, a number is not taken as a value, and the
  // prefix "Gree" fails on its length.
  for (const char* unknown : {"", "Blue", "Red ", " Red", "1", "Dark Blue", "Gree"}) {
    EXPECT_EQ(Utility::ParseEnum<SeatColour>(unknown), std::nullopt) << unknown;
  }
}

TEST(UtilityPreferences, LoginInDayIsStoredUnderItsKey) {
  // The test keeps its own pointer to the store, so it can read and write behind the helper's
  // back.
  auto store = std::make_shared<MemoryPreferenceStore>();
  SetPreferences(store);
  EXPECT_EQ(Utility::GetLoginInDay(), 0);
  Utility::SetLoginInDay(3);
  EXPECT_EQ(Utility::GetLoginInDay(), 3);
  // The default of -1 differs from the helper's 0, so a value stored under another key would show.
  EXPECT_EQ(store->ReadInt("Tavix-LoginInDay", -1), 3);
  // A write straight to the store must be seen by the next read, which rules out a cached value.
  store->WriteInt("Tavix-LoginInDay", 5);
  EXPECT_EQ(Utility::GetLoginInDay(), 5);
  // A fresh store keeps the 5 from reaching tests that run later in the same process.
  SetPreferences(std::make_shared<MemoryPreferenceStore>());
}

SpriteAsset Sprite(std::string path, std::string name) {
  // The loaders use the path and the name; the size is filler.
  return SpriteAsset{.path = std::move(path), .atlas = "", .name = std::move(name), .width = 8,
                     .height = 8};
}

TEST(UtilityIcons, LoadersKeyTheirFolderBySpriteNumber) {
  // Has to exist before the loaders run, since they take their sprites from the current runtime.
  testing::TestRuntime runtime;
  Resources& assets = runtime->Assets();
  assets.AddSprite(Sprite("ICONGAME/3", "3"));
  assets.AddSprite(Sprite("ICONGAME/more/4", "4"));  // subfolders count
  assets.AddSprite(Sprite("ICONGAME/banner", "banner"));
  assets.AddSprite(Sprite("ICONGAMES/5", "5"));  // another folder
  assets.AddSprite(Sprite("Out GamePlay/Chat/ICON/0", "0"));
  assets.AddSprite(Sprite("Out GamePlay/Chat/ICON/12", "12"));
  assets.AddSprite(Sprite("Out GamePlay/Chat/SimpleText/2", "2"));

  Utility::LoadIconGame();
  Utility::LoadIconChatEmotion();
  Utility::LoadIconChatSimpleText();

  // Sprites 3 and 4 remain: "banner" is no number, and ICONGAMES merely starts with the same
  // letters.
  EXPECT_EQ(Utility::listIconGame.size(), 2u);
  EXPECT_EQ(Utility::GetIconGame(3)->path, "ICONGAME/3");
  EXPECT_EQ(Utility::GetIconGame(4)->path, "ICONGAME/more/4");
  EXPECT_EQ(Utility::GetIconGame(5), std::nullopt);
  // The warning carries the sprite's path, so the skipped asset can be found.
  EXPECT_TRUE(runtime.log().Contains(LogLevel::Warning, "ICONGAME/banner"));

  EXPECT_EQ(Utility::GetIconChatEmotion(12)->path, "Out GamePlay/Chat/ICON/12");
  EXPECT_EQ(Utility::GetIconChatEmotion(7)->path, "Out GamePlay/Chat/ICON/0");  // falls back to 0
  EXPECT_EQ(Utility::GetIconChatSimpleText(2)->path, "Out GamePlay/Chat/SimpleText/2");
  EXPECT_EQ(Utility::GetIconChatSimpleText(7), std::nullopt);  // no sprite under 0 either

  // Loading again reflects the folder as it is now, without duplicates.
  assets.Clear();
  assets.AddSprite(Sprite("ICONGAME/9", "9"));
  Utility::LoadIconGame();
  // A size of 1 shows that 3 and 4 were dropped, not merged with the new sprite.
  EXPECT_EQ(Utility::listIconGame.size(), 1u);
  EXPECT_EQ(Utility::GetIconGame(3), std::nullopt);
  EXPECT_EQ(Utility::GetIconGame(9)->path, "ICONGAME/9");
}

}  // namespace
}  // namespace velmora
