/*
 * Turns amounts, times, codes and names into display text, and reads amounts and times back. Money
 * passes through two integer-only helpers, one that groups digits and one that rounds to
 * hundredths of a unit, and the size of the amount decides which is used. Times are 64-bit tick
 * counts whose base offsets are computed at compile time. The icon getters read maps that stay
 * empty until the matching loader has run with a live runtime, so loading comes first.
 */
#include "ui/utility.h"

#include <chrono>
#include <string>

#include "platform/codec/number_parse.h"
#include "platform/codec/utf8_text.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// sys_days counts from 1970, so subtracting 1 January of year 1 moves the zero point there. For
// 1970-01-01 at hour 0 the result is 621355968000000000.
constexpr int64_t TicksSinceYearOne(std::chrono::year_month_day day, std::chrono::hours hour) {
  using namespace std::chrono;
  return duration_cast<Ticks>(sys_days{day} - sys_days{year{1} / January / 1} + hour).count();
}

constexpr int64_t kTicksPerSecond = Ticks::period::den;
constexpr int64_t kSevenHoursInTicks = Ticks{std::chrono::hours{7}}.count();
constexpr auto kUnixEpochDay = std::chrono::year{1970} / 1 / 1;
constexpr int64_t kUnixEpochTicks = TicksSinceYearOne(kUnixEpochDay, std::chrono::hours{0});
// The base of ConvertTimePHPToCShare: "01/01/1970 07:00:00".
constexpr int64_t kUnixEpochAtGmt7Ticks = TicksSinceYearOne(kUnixEpochDay, std::chrono::hours{7});

// Tick arithmetic wraps at the ends of the range instead of overflowing.
int64_t WrappingAdd(int64_t a, int64_t b) {
  // Unsigned addition is defined modulo 2^64, where the same sum in signed integers would be
  // undefined on overflow.
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

std::string GroupedDecimal(int64_t money) {
  // The magnitude as unsigned, so the most negative amount has one too.
  uint64_t magnitude = money < 0 ? 0 - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
  std::string digits = std::to_string(magnitude);
  std::string out = money < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to be written: 1234567 gets a point at i = 1 (six left) and at i = 4
    // (three left). The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

// `amount` / `unit` written as "0.##" + `letter`. The two decimals are rounded half up on
// the exact quotient in integers: a double would make 100,005 / 1,000 come out as
// 100.00499... and lose the half.
std::string ShortForm(uint64_t amount, uint64_t unit, char letter) {
  // Whole units and remainder are scaled apart, because amount * 100 would overflow for the
  // largest amounts. For 123456 / 1000: 123 * 100 + (45600 + 500) / 1000 = 12346, written as
  // 123.46.
  uint64_t hundredths = amount / unit * 100 + (amount % unit * 100 + unit / 2) / unit;
  std::string out = std::to_string(hundredths / 100);
  if (uint64_t decimals = hundredths % 100; decimals != 0) {
    out.push_back('.');
    out.push_back(static_cast<char>('0' + decimals / 10));
    // The tens digit is written even when it is zero, so 1 gives ".01", while 50 gives ".5".
    if (decimals % 10 != 0) out.push_back(static_cast<char>('0' + decimals % 10));
  }
  out.push_back(letter);
  return out;
}

void LoadIcons(std::map<int, SpriteAsset>& icons, const std::string& folder) {
  // Cleared before the runtime check, so a load without a runtime leaves the map empty and not
  // stale.
  icons.clear();
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) return;
  for (SpriteAsset& sprite : runtime->Assets().SpritesIn(folder)) {
    Expected<int32_t> key = ParseInt32(sprite.name);
    if (!key) {
      Log::Warning("icon '" + sprite.path + "' has no number for a name; skipped");
      continue;
    }
    // When two names read as the same number, the sprite listed first stays.
    icons.try_emplace(*key, std::move(sprite));
  }
}

std::optional<SpriteAsset> Lookup(const std::map<int, SpriteAsset>& icons, int key) {
  auto it = icons.find(key);
  if (it == icons.end()) return std::nullopt;
  return it->second;
}

std::optional<SpriteAsset> LookupOrZero(const std::map<int, SpriteAsset>& icons, int key) {
  return icons.contains(key) ? Lookup(icons, key) : Lookup(icons, 0);
}

constexpr std::string_view kLoginInDayKey = "Tavix-LoginInDay";

}  // namespace

namespace utility_detail {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // A fixed ASCII range does not depend on the locale and leaves the bytes of multi-byte UTF-8
  // characters as they are.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace utility_detail

std::string Utility::ConvertMoneyFormat(int64_t money) { return GroupedDecimal(money); }

// Negative amounts fail the first two tests and leave through the full form, so the casts to
// unsigned see positive values. The unit is picked before rounding: 9,999,999 stays in thousands
// and reads "10000K".
std::string Utility::ConvertMoneySortForm(int64_t money) {
  if (money >= 10'000'000'000) return ShortForm(static_cast<uint64_t>(money), 1'000'000'000, 'B');
  if (money >= 10'000'000) return ShortForm(static_cast<uint64_t>(money), 1'000'000, 'M');
  if (money < 100'000) return ConvertMoneyFormat(money);
  return ShortForm(static_cast<uint64_t>(money), 1'000, 'K');
}

std::string Utility::ConvertGameKind(int gameKind) {
  switch (gameKind) {
    case 1: return "Cờ Tướng";
    case 2: return "Cờ Úp";
    case 3: return "Tiến lên";
    case 4: return "Phỏm";
    case 5: return "Mậu Binh";
    case 6: return "Xì Tố";
    case 7: return "Tài Xỉu";
    case 8: return "Catte";
    case 9: return "Cào";
    default: return "";
  }
}

std::string Utility::ConvertRoomType(int roomType) {
  switch (roomType) {
    case 0: return "Bình dân";
    case 1: return "Đại Gia";
    case 2: return "VIP";
    default: return "";
  }
}

std::optional<int64_t> Utility::MoneyFromText(std::string_view text) {
  std::string digits(text);
  std::erase(digits, '.');
  Expected<int64_t> value = ParseInt64(digits);
  if (!value) return std::nullopt;
  return *value;
}

std::string Utility::ConvertStringToLong(std::string_view strMoney) {
  // Without a point find returns npos, and substr then takes the whole text.
  return std::string(strMoney.substr(0, strMoney.find('.')));
}

void Utility::LoadIconGame() { LoadIcons(listIconGame, "ICONGAME"); }
void Utility::LoadIconChatEmotion() { LoadIcons(listIconChatEmotion, "Out GamePlay/Chat/ICON"); }
void Utility::LoadIconChatSimpleText() {
  LoadIcons(listIconChatSimpleText, "Out GamePlay/Chat/SimpleText");
}

std::optional<SpriteAsset> Utility::GetIconGame(int gameKind) {
  return Lookup(listIconGame, gameKind);
}
std::optional<SpriteAsset> Utility::GetIconChatEmotion(int idChat) {
  return LookupOrZero(listIconChatEmotion, idChat);
}
std::optional<SpriteAsset> Utility::GetIconChatSimpleText(int idChat) {
  return LookupOrZero(listIconChatSimpleText, idChat);
}

std::string Utility::ConvertLevel(int score) { return std::to_string(score / 100); }

std::string Utility::FormatNameUser(std::string_view name) {
  // Length and cut both count characters, so a multi-byte letter is not split. Seven characters
  // plus three dots stay within the limit of ten.
  if (Utf8Length(name) <= 10) return std::string(name);
  return Utf8Substring(name, 0, 7) + "...";
}

int Utility::GetLoginInDay() { return Preferences().ReadInt(kLoginInDayKey, 0); }
void Utility::SetLoginInDay(int loginOnDay) { Preferences().WriteInt(kLoginInDayKey, loginOnDay); }

std::string Utility::ConvertTime(int sec) {
  // 599 is 9:59, the last second whose minutes have a single digit.
  std::string out = sec <= 599 ? "0" : "";
  out += std::to_string(sec / 60) + ":";
  if (sec % 60 <= 9) out += "0";
  out += std::to_string(sec % 60);
  return out;
}

int64_t Utility::ConvertTimePHPToCShare(int timePHP) {
  // The largest product is about 2.1e16 and the base about 6.2e17, so no int can overflow this sum
  // and it needs no wrapping.
  return kUnixEpochAtGmt7Ticks + int64_t{timePHP} * kTicksPerSecond;
}

int Utility::ConvertTimeCShareToPHP(int64_t ticks) {
  // Seconds past the range of int wrap around (modulo 2^32).
  return static_cast<int>(WrappingAdd(ticks, -kUnixEpochTicks) / kTicksPerSecond);
}

int64_t Utility::ConvertTimeGMT7to0(int64_t time) { return WrappingAdd(time, -kSevenHoursInTicks); }
int64_t Utility::ConvertTimeGMT0to7(int64_t time) { return WrappingAdd(time, kSevenHoursInTicks); }

}  // namespace velmora
