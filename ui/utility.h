#pragma once
// Utility: small conversions the whole client shares: the full and the short money text
// of every money label, the display names of game kinds and room types, icons by number,
// and name, time and preference helpers. Only the three icon dictionaries keep state.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/resources.h"

namespace velmora {

// The names by which Utility::ParseEnum reads an enumeration. An enumeration that is read
// by name defines its EnumNames beside its declaration:
//   template <> struct EnumNames<Suit> {
//     static constexpr EnumMember<Suit> members[] = {{"Spade", Suit::Spade}, ...};
//   };
template <class T>
struct EnumMember {
  std::string_view name;
  T value;
};
template <class T>
struct EnumNames;

namespace utility_detail {
bool EqualsIgnoringCase(std::string_view a, std::string_view b);  // ASCII letters only
}

class Utility {
 public:
  Utility() = delete;

  // Sprites keyed by the number their name reads as, filled by the loaders below.
  static inline std::map<int, SpriteAsset> listIconGame;
  static inline std::map<int, SpriteAsset> listIconChatEmotion;
  static inline std::map<int, SpriteAsset> listIconChatSimpleText;

  // Nothing fills it: the game-server login handler sends it as the parameters of
  // "PlayerOnline", which therefore go out as an empty object.
  static inline KeyValueObject DataUser;

  // Money: 64-bit signed amounts of coins.
  // Decimal with "." between groups of three: 0 "0", -5000 "-5.000", 1234567 "1.234.567".
  static std::string ConvertMoneyFormat(int64_t money);
  // From 10,000,000,000 the amount in billions ("12.35B"), from 10,000,000 in millions,
  // from 100,000 in thousands, each with at most two decimals rounded half up on the
  // exact value and no trailing zeros; smaller and negative amounts as ConvertMoneyFormat.
  static std::string ConvertMoneySortForm(int64_t money);

  // Display names; "" for a kind or type without one.
  static std::string ConvertGameKind(int gameKind);
  static std::string ConvertRoomType(int roomType);

  // A shown amount read back: the text with every "." removed, as a 64-bit integer; none
  // when that is not a whole number ("", letters, "," separators, out of range).
  static std::optional<int64_t> MoneyFromText(std::string_view text);

  // The text before the first "." (all of it when there is none).
  static std::string ConvertStringToLong(std::string_view strMoney);

  // Loaders replace their dictionary with every sprite of their resource folder (and its
  // subfolders) whose name reads as an integer; other sprites are skipped with a warning.
  static void LoadIconGame();         // "ICONGAME"
  static void LoadIconChatEmotion();  // "Out GamePlay/Chat/ICON"
  static void LoadIconChatSimpleText();  // "Out GamePlay/Chat/SimpleText"
  // Empty when there is no such sprite; the chat lookups fall back to the sprite under 0.
  static std::optional<SpriteAsset> GetIconGame(int gameKind);
  static std::optional<SpriteAsset> GetIconChatEmotion(int idChat);
  static std::optional<SpriteAsset> GetIconChatSimpleText(int idChat);

  // score / 100 in decimal.
  static std::string ConvertLevel(int score);
  // Names longer than 10 characters become their first seven characters and "...".
  static std::string FormatNameUser(std::string_view name);

  // The preference "Tavix-LoginInDay" (default 0).
  static int GetLoginInDay();
  static void SetLoginInDay(int loginOnDay);

  // "mm:ss" for a count of seconds: 75 "01:15", 600 "10:00".
  static std::string ConvertTime(int sec);

  // Times as ticks (100 ns units counted from 1 January of year 1). Unix seconds are
  // placed on a clock seven hours ahead (GMT+7) going in and read from GMT coming back,
  // so a round trip adds seven hours.
  static int64_t ConvertTimePHPToCShare(int timePHP);
  static int ConvertTimeCShareToPHP(int64_t ticks);
  static int64_t ConvertTimeGMT7to0(int64_t time);
  static int64_t ConvertTimeGMT0to7(int64_t time);

  // The member of T named `value`, case ignored; empty when T has none of that name.
  template <class T>
    requires std::is_enum_v<T>
  static std::optional<T> ParseEnum(std::string_view value) {
    for (const EnumMember<T>& member : EnumNames<T>::members) {
      if (utility_detail::EqualsIgnoringCase(member.name, value)) return member.value;
    }
    return std::nullopt;
  }
};

}  // namespace velmora
