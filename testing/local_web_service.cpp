/*
 * Answers a web client's requests from sample data held in memory. A request's path is split into
 * an operation name and values, the name is looked up in one table, and the operation found there
 * changes accounts or its own records and replies with a JSON envelope. Signed operations must
 * also pass a digest check against a key that moves on with each success. Operations run one at a
 * time under a single mutex. Coins live in the account store passed in, while mails, slot history
 * and claimed rewards belong to the service's state and last as long as it does.
 */
#include "testing/local_web_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "platform/codec/digest.h"
#include "platform/codec/json.h"
#include "platform/codec/number_parse.h"
#include "platform/codec/url_encoding.h"
#include "testing/rolling_key_service.h"

namespace velmora {
namespace {

using Values = std::vector<std::string>;

// The lucky wheel's twelve segments, from segment 1.
constexpr std::int64_t kWheelPrizes[] = {500, 1000, 2000, 500, 5000, 1000, 10000, 2000, 500, 20000, 1000, 50000};
// Coins for one turn of the wheel. BuySpin sells at most 100 turns, so a purchase costs 200000 at
// most.
constexpr std::int64_t kSpinPrice = 2000;
constexpr std::int64_t kGiftCodeCoins = 10000;
// Applied with whole-number division, so the fee rounds down: 1050 coins give 52, and 19 coins or
// fewer give 0.
constexpr std::int64_t kTransferFeePercent = 5;
constexpr std::size_t kSlotHistoryRows = 20;

// The minutes are text because they are compared with a path value and also form the key sent at
// bootstrap, such as "30 minutes".
struct OnlineStep {
  const char* minutes;
  std::int64_t coins;
};
constexpr OnlineStep kOnlineSteps[] = {{"5", 500}, {"30", 2000}, {"60", 5000}, {"120", 10000}};

// The store's packs: the amount the purchase manager sends, the coins and cash credited.
struct Pack {
  const char* amount;
  std::int64_t coins;
  std::int64_t cash;
};
// Bootstrap advertises these rows and Purchase credits from them, so a change here reaches both
// the prices shown and the coins given.
constexpr Pack kPacks[] = {{"1", 12000, 1}, {"2", 25000, 2}, {"5", 65000, 5}, {"10", 140000, 10}, {"25", 380000, 25}};

// What the redemption panel offers: type, value, coins and cash it takes.
struct Reward {
  const char* type;
  const char* value;
  std::int64_t coins;
  std::int64_t cash;
};
// The value must stay a plain decimal number: Exchange parses it and uses the result without
// checking for failure.
constexpr Reward kRewards[] = {{"card", "10000", 120000, 10}, {"card", "20000", 230000, 20}, {"card", "50000", 560000, 50}};

// A message in one account's mailbox. Ids come from one counter shared by all owners, so an id
// alone finds a mail. A coin of 0 marks a mail that brings only text.
struct Mail {
  int id = 0;
  std::string owner;
  std::string title;
  std::string message;
  std::int64_t coin = 0;
  // OpenMail sets both flags together; only `collected` decides whether the coins may still be
  // taken.
  bool read = false;
  bool collected = false;
  std::string created;
};

// One played spin, with the numbers kept as the text the client sent. Slot fills it by position,
// so the order of the fields matters.
struct SlotSpin {
  int id = 0;
  std::string lines, bet, win, result, created;
};

// Local time as "2024-05-01 09:00:00", the form the seeded mails use too. The text takes 19
// characters and its ending zero, well within the buffer.
std::string Now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Changes ASCII letters only. Bytes of multi-byte UTF-8 letters fall outside A to Z and pass
// through unchanged.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Coins as a person reads them: 10000 as "10.000".
std::string Coins(std::int64_t coins) {
  std::string digits = std::to_string(coins < 0 ? -coins : coins);
  // Works from the right, so dots already set don't shift the places still to come: 1234567 gets
  // one at 4, then at 1, giving "1.234.567". The position is a signed int because a number of one
  // or two digits starts below zero and must skip the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ".");
  return (coins < 0 ? "-" : "") + digits;
}

// Reads a count of coins, turns or lines from a path value. Text that doesn't parse and negative
// numbers give nullopt; zero passes, so callers that need a positive amount test for it
// themselves.
std::optional<std::int64_t> Amount(const std::string& text) {
  Expected<std::int64_t> value = ParseInt64(text);
  if (!value || *value < 0) return std::nullopt;
  return *value;
}

// The one shape of an operation's reply, for success and refusal alike. Answer reads `error` back
// out of the body to decide whether a signed request moves the key on, so that member must stay a
// boolean at the top level.
WebServiceReply Envelope(bool error, std::string_view message, JsonValue data) {
  JsonValue reply = JsonValue::MakeObject();
  reply.Set("error", error);
  reply.Set("message", message);
  reply.Set("data", std::move(data));
  return WebServiceReply::Json(WriteJson(reply));
}

WebServiceReply Refuse(std::string_view message) { return Envelope(true, message, JsonValue::MakeArray()); }
WebServiceReply Done(std::string_view message) { return Envelope(false, message, JsonValue::MakeArray()); }

// The elements of an initializer list are const, so the values are copied into the object rather
// than moved.
JsonValue Object(std::initializer_list<std::pair<const char*, JsonValue>> members) {
  JsonValue object = JsonValue::MakeObject();
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

JsonValue Rows(std::vector<JsonValue> rows) {
  JsonValue array = JsonValue::MakeArray();
  for (JsonValue& row : rows) array.Append(std::move(row));
  return array;
}

}  // namespace

// All that the service knows, shared between the service object and the handlers it gives out.
// Operations are called from Answer with the mutex already held. They must not lock it themselves,
// since a std::mutex can't be taken twice by one thread.
struct SampleWebService::State {
  State(SampleWebServiceConfig c, SampleAccounts& a)
      : config(std::move(c)), accounts(a), keys(config.digest_constant, config.digest_constant) {}

  // Must stay declared before `keys`: members are initialised in the order of declaration, and
  // `keys` is built from this copy because the constructor's argument has been moved from by then.
  SampleWebServiceConfig config;
  // Held by reference, so the store must outlive this state and the handlers that keep it alive.
  SampleAccounts& accounts;
  RollingKeyService keys;

  std::mutex mutex;  // what follows
  std::mt19937 random{std::random_device{}()};
  // In order of creation. Adding or erasing a mail can move the others, so a pointer from FindMail
  // must not be kept across either.
  std::vector<Mail> mails;
  int next_mail = 1;
  // By account id, the newest spin first, cut to kSlotHistoryRows.
  std::map<std::string, std::vector<SlotSpin>> slots;
  int next_spin = 1;
  std::set<std::string> gift_codes_used;  // account + "/" + code
  std::set<std::string> online_claimed;   // account + "/" + minutes
  // One set for all accounts: an order credited to one account is refused for another as well.
  std::set<std::string> orders;           // store orders credited
  std::set<std::string> bootstrapped;     // accounts that had their first bootstrap

  // The player object of an account: only the player's own carries its key.
  JsonValue Player(const SampleAccount& a) {
    // Coin is sent as a number, but cash, exp and nbspin as text. CreditReply reads those back as
    // strings for its digest, so their type must not change. The key is read at this moment, so a
    // signed request's reply carries the one that holds after Admit.
    JsonValue player = Object({{"id", a.id},
                               {"username", a.name},
                               {"coin", a.coins},
                               {"cash", std::to_string(a.cash)},
                               {"exp", std::to_string(a.exp)},
                               {"avatarid", std::to_string(a.avatar)},
                               {"nbspin", std::to_string(a.spins)},
                               {"security", a.id == kSampleAccountId ? keys.Key(a.id) : std::string()},
                               {"email", a.email},
                               {"phone", a.phone},
                               {"level", std::to_string(a.level)},
                               {"disableAds", "0"}});
    return player;
  }

  // The reply's data is an array of objects with one section each, here [{"User": [player]}].
  // Bootstrap and Spin append their further sections to it.
  JsonValue PlayerData(const SampleAccount& a) {
    JsonValue user = JsonValue::MakeArray();
    user.Append(Player(a));
    return Rows({Object({{"User", user}})});
  }

  WebServiceReply PlayerReply(const std::string& id, std::string_view message) {
    // Looked up afresh, so a reply sent after a change shows the new balance.
    std::optional<SampleAccount> a = accounts.Find(id);
    if (!a) return Refuse("Không tìm thấy tài khoản");
    return Envelope(false, message, PlayerData(*a));
  }

  // The credit replies prove the record: the digest of coin, cash, nbspin, security and
  // exp, then the constant.
  WebServiceReply CreditReply(const std::string& id) {
    std::optional<SampleAccount> a = accounts.Find(id);
    if (!a) return Refuse("Không tìm thấy tài khoản");
    JsonValue data = PlayerData(*a);
    // Points into `data`, so the proof has to be finished before `data` is moved into the
    // envelope.
    const JsonValue& p = data.At(0)["User"].At(0);
    // The parts are joined without separators: 12000 coins, 1 cash and 2 spins begin the text as
    // "1200012". Cash, spins, key and exp come from the player object itself, so the digest covers
    // exactly the text that is sent. The proof travels in the envelope's message.
    std::string proof = Md5Hex(std::to_string(a->coins) + p["cash"].AsString() + p["nbspin"].AsString() +
                               p["security"].AsString() + p["exp"].AsString() + config.digest_constant);
    return Envelope(false, proof, std::move(data));
  }

  // Gives an account its three starting mails: two with coins to collect and one with text only.
  // Bootstrap calls it once per run for the account.
  void SeedMails(const std::string& owner) {
    auto add = [&](std::string title, std::string message, std::int64_t coin, std::string created) {
      mails.push_back({.id = next_mail++, .owner = owner, .title = std::move(title), .message = std::move(message),
                       .coin = coin, .created = std::move(created)});
    };
    add("Quà chào mừng", "Chào mừng bạn đến với Velmora! Nhận ngay 5.000 xu để bắt đầu.", 5000, "2024-05-01 09:00:00");
    add("Bảo trì hệ thống", "Máy chủ sẽ bảo trì từ 2 giờ đến 3 giờ sáng Chủ nhật.", 0, "2024-05-02 18:30:00");
    add("Thưởng sự kiện cuối tuần", "Cảm ơn bạn đã tham gia sự kiện cuối tuần.", 20000, "2024-05-04 20:15:00");
  }

  WebServiceReply Bootstrap(const Values& v) {
    const std::string& name = v.size() > 1 ? v[1] : std::string();
    // Whatever the first path value says, the client is given this one account.
    const std::string id = kSampleAccountId;
    accounts.Update(id, [&](SampleAccount& a) {
      // The name from the request counts only while the account has none, so a later bootstrap
      // doesn't undo a rename.
      if (a.name.empty()) a.name = name.empty() ? "Khách" : name;
    });
    // `second` is true only when the id was newly inserted. It decides both the mails and whether
    // the daily bonus is shown, so a second bootstrap in the same run brings neither.
    const bool first = bootstrapped.insert(id).second;
    if (first) SeedMails(id);
    std::optional<SampleAccount> a = accounts.Find(id);
    JsonValue data = PlayerData(*a);
    data.Append(Object({{"Promotion", Rows({Object({{"id", 1}, {"title", "Nạp lần đầu x2"},
                                                    {"description", "Lần nạp thẻ đầu tiên được nhân đôi số xu."}}),
                                            Object({{"id", 2}, {"title", "Giờ vàng"},
                                                    {"description", "Từ 20 đến 22 giờ mỗi tối, thưởng thêm 10 % khi nạp."}})})}}));
    data.Append(Object({{"Event", Rows({Object({{"id", 1}, {"title", "Đua top Tiến lên"},
                                                {"description", "Mười người thắng nhiều nhất tuần nhận quà."},
                                                {"link", "https://example.com/su-kien/tien-len"}}),
                                        Object({{"id", 2}, {"title", "Vòng quay may mắn"},
                                                {"description", "Mỗi ngày hai lượt quay miễn phí."},
                                                {"link", "https://example.com/su-kien/vong-quay"}})})}}));
    data.Append(Object({{"Mission", Rows({Object({{"id", 1}, {"title", "Chơi 5 ván"},
                                                  {"description", "Chơi 5 ván bất kỳ trong ngày: 2.000 xu."}}),
                                          Object({{"id", 2}, {"title", "Thắng 3 ván Phỏm"},
                                                  {"description", "Thắng 3 ván Phỏm: 5.000 xu."}})})}}));
    data.Append(Object({{"Dailybonus", Rows({Object({{"1", "1000"}, {"2", "2000"}, {"3", "3000"}, {"4", "5000"},
                                                     {"5", "7000"}, {"6", "10000"}, {"7", "20000"},
                                                     {"continuous_login_day", 2}, {"showdailybonus", first}})})}}));
    JsonValue wheel = JsonValue::MakeObject();
    // Keys run from "1" to "12", the same numbering as the segment that Spin reports.
    for (size_t i = 0; i < std::size(kWheelPrizes); ++i) wheel.Set(std::to_string(i + 1), kWheelPrizes[i]);
    data.Append(Object({{"Luckywheel", Rows({wheel})}}));
    JsonValue online = JsonValue::MakeObject();
    // Gives keys such as "5 minutes". The client claims a step with the bare number, which Online
    // compares with the same text.
    for (const OnlineStep& step : kOnlineSteps) online.Set(std::string(step.minutes) + " minutes", step.coins);
    data.Append(Object({{"Onlinecontinuous", Rows({online})}}));
    data.Append(Object(
        {{"Admininfo",
          Rows({Object({{"info", "Chào mừng đến với Velmora: máy chủ thử nghiệm trên máy của bạn."},
                        {"telco", "8085@VLM"},
                        {"showexchange", "1"},
                        {"showaddcoin_iap", "1"},
                        {"showaddcoin_sms", "1"},
                        {"showaddcoin_card", "1"},
                        {"showaddcoin_paypal", "0"},
                        {"nbfish1player", 30},
                        {"nbfish2player", 40},
                        {"nbfish3player", 50},
                        {"nbfish4player", 60},
                        {"info_important", "Đây là máy chủ thử nghiệm: mọi số xu là dữ liệu mẫu và mất đi khi tắt."}})})}}));
    std::vector<JsonValue> rewards;
    for (const Reward& r : kRewards) {
      rewards.push_back(Object({{"type", r.type}, {"value", r.value}, {"minuscoin", std::to_string(r.coins)},
                                {"minuscash", std::to_string(r.cash)}, {"show", "1"}}));
    }
    data.Append(Object({{"Exchange", Rows(std::move(rewards))}}));
    std::vector<JsonValue> prices = {Object({{"type", "10000"}, {"coinplus", "10000"}, {"cashplus", "1"}}),
                                     Object({{"type", "20000"}, {"coinplus", "21000"}, {"cashplus", "2"}})};
    for (const Pack& p : kPacks) {
      prices.push_back(Object({{"type", p.amount}, {"coinplus", std::to_string(p.coins)},
                               {"cashplus", std::to_string(p.cash)}}));
    }
    data.Append(Object({{"Cashratio", Rows(std::move(prices))}}));
    return Envelope(false, "", std::move(data));
  }

  WebServiceReply Mailbox(const Values& v) {
    std::vector<JsonValue> rows;
    for (const Mail& m : mails) {
      if (m.owner != v.at(0)) continue;
      rows.push_back(Object({{"id", m.id}, {"title", m.title}, {"message", m.message}, {"coin", std::to_string(m.coin)},
                             {"readed", m.read ? 1 : 0}, {"recieved", m.collected ? 1 : 0}, {"created", m.created}}));
    }
    return Envelope(false, "", Rows(std::move(rows)));
  }

  // Null when the text is no number or no mail has that id. The pointer leads into `mails` and
  // holds only until that vector changes.
  Mail* FindMail(const std::string& text) {
    Expected<std::int32_t> id = ParseInt32(text);
    if (!id) return nullptr;
    auto it = std::find_if(mails.begin(), mails.end(), [&](const Mail& m) { return m.id == *id; });
    return it == mails.end() ? nullptr : &*it;
  }

  WebServiceReply OpenMail(const Values& v) {
    Mail* mail = FindMail(v.at(0));
    if (mail == nullptr) return Refuse("Thư không tồn tại");
    // A mail pays once. The flag is set for mails without coins too, so opening one of those again
    // is refused as well.
    if (mail->collected) return Refuse("Thư này đã được nhận");
    mail->read = true;
    mail->collected = true;
    // The path brings only the mail's id, so the account to credit comes from the mail's own
    // record.
    accounts.AddCoins(mail->owner, mail->coin);
    return PlayerReply(mail->owner, "Bạn đã nhận " + Coins(mail->coin) + " xu");
  }

  WebServiceReply DeleteMail(const Values& v) {
    Mail* mail = FindMail(v.size() > 1 ? v[1] : std::string());
    if (mail == nullptr) return Refuse("Thư không tồn tại");
    // The distance from the start of the storage is the mail's index: the third mail gives 2. From
    // here on `mail` must not be used.
    mails.erase(mails.begin() + (mail - mails.data()));
    return Done("Đã xoá thư");
  }

  WebServiceReply GiftCode(const Values& v) {
    const std::string code = v.at(1);
    const std::string used = v[0] + "/" + code;
    // One sample code counts as used from the start; the other is refused only to an account that
    // has already had it.
    if (code == kSampleUsedGiftCode || (code == kSampleGiftCode && gift_codes_used.count(used) > 0)) {
      return Refuse("Mã quà tặng đã được sử dụng");
    }
    if (code != kSampleGiftCode) return Refuse("Mã quà tặng không tồn tại");
    // The code is marked as used after the coins are added, so an unknown account doesn't use it
    // up.
    if (!accounts.AddCoins(v[0], kGiftCodeCoins)) return Refuse("Không tìm thấy tài khoản");
    gift_codes_used.insert(used);
    return Done("Bạn nhận được " + Coins(kGiftCodeCoins) + " xu");
  }

  WebServiceReply LeaderBoard(const Values& v) {
    const std::string& kind = v.at(0);
    std::vector<SampleAccount> all = accounts.All();
    auto score = [&](const SampleAccount& a) {
      // The cast gives the three returns one type, which a lambda without a declared return type
      // requires. A kind other than these two ranks by exp.
      if (kind == "TopQuaySo") return static_cast<std::int64_t>(a.spins_used);
      if (kind == "TopXu") return a.coins;
      return a.exp;
    };
    // Stable, so accounts with equal scores keep the store's order from one request to the next.
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) { return score(a) > score(b); });
    std::vector<JsonValue> rows;
    for (size_t i = 0; i < all.size() && i < 10; ++i) {
      const SampleAccount& a = all[i];
      rows.push_back(Object({{"id", a.id}, {"username", a.name}, {"coin", std::to_string(a.coins)},
                             {"totalfishtype", std::to_string(a.exp / 10)},
                             {"usingluckywheel", std::to_string(a.spins_used)}, {"exp", std::to_string(a.exp)}}));
    }
    return Envelope(false, "", Rows(std::move(rows)));
  }

  WebServiceReply Spin(const Values& v) {
    // Both ends are included, so this draws 1 to 12, and the prize is found at segment - 1. The
    // generator is shared, which is one reason the mutex must be held.
    const int segment = std::uniform_int_distribution<int>(1, static_cast<int>(std::size(kWheelPrizes)))(random);
    bool spun = false;
    if (!accounts.Update(v.at(0), [&](SampleAccount& a) {
          // The test and the payment sit in one callback, so the turns checked are the turns
          // spent. `spun` then tells an account without turns from an unknown one, for which
          // Update itself reports failure.
          if (a.spins <= 0) return;
          --a.spins;
          ++a.spins_used;
          a.coins += kWheelPrizes[segment - 1];
          spun = true;
        })) {
      return Refuse("Không tìm thấy tài khoản");
    }
    if (!spun) return Refuse("Bạn đã hết lượt quay");
    std::optional<SampleAccount> a = accounts.Find(v[0]);
    JsonValue data = PlayerData(*a);
    data.Append(Object({{"Result", Rows({Object({{"result", segment}})})}}));
    return Envelope(false, "", std::move(data));
  }

  WebServiceReply BuySpin(const Values& v) {
    std::optional<std::int64_t> turns = Amount(v.at(1));
    // The limit also keeps the price small enough to multiply and the turns within an int.
    if (!turns || *turns < 1 || *turns > 100) return Refuse("Số lượt quay không hợp lệ");
    bool bought = false;
    // The result of Update isn't needed: for an unknown account the callback doesn't set `bought`,
    // and the refusal below covers both cases.
    accounts.Update(v[0], [&](SampleAccount& a) {
      if (a.coins < *turns * kSpinPrice) return;
      a.coins -= *turns * kSpinPrice;
      a.spins += static_cast<int>(*turns);
      bought = true;
    });
    if (!bought) return Refuse("Bạn không đủ xu để mua " + std::to_string(*turns) + " lượt quay");
    return PlayerReply(v[0], "Mua thành công " + std::to_string(*turns) + " lượt quay");
  }

  WebServiceReply Rename(const Values& v) {
    const std::string& name = v.at(1);
    // The first test catches an empty name as well as one made only of spaces. The length is in
    // bytes, and a Vietnamese letter can take up to three of them in UTF-8, so 48 may mean far
    // fewer letters.
    if (name.find_first_not_of(' ') == std::string::npos || name.size() > 48) return Refuse("Tên không hợp lệ");
    if (!accounts.Update(v[0], [&](SampleAccount& a) { a.name = name; })) return Refuse("Không tìm thấy tài khoản");
    return Done("Đổi tên thành công");
  }

  WebServiceReply Card(const Values& v) {
    // game, telco, code, serial, face value, account
    std::optional<std::int64_t> value = Amount(v.at(4));
    if (v[2] != kSampleCardCode || v[3] != kSampleCardSerial || !value || *value == 0) {
      return Refuse("Thẻ không hợp lệ hoặc đã được sử dụng");
    }
    // One coin for each unit of face value: a card of 10000 adds 10000 coins. The account comes
    // last in this path, not first as in most operations.
    if (!accounts.AddCoins(v[5], *value)) return Refuse("Không tìm thấy tài khoản");
    return Done("Nạp thẻ thành công: cộng " + Coins(*value) + " xu");
  }

  WebServiceReply Exchange(const Values& v) {
    // account, type, value, telco
    const Reward* reward = nullptr;
    // Type and value must match as exact text. The pointer leads into a constant table, so it
    // stays valid for the rest of the method.
    for (const Reward& r : kRewards) {
      if (v.at(1) == r.type && v.at(2) == r.value) reward = &r;
    }
    if (reward == nullptr) return Refuse("Phần thưởng không tồn tại");
    bool taken = false;
    accounts.Update(v[0], [&](SampleAccount& a) {
      // A reward takes both currencies: the 10000 card needs 120000 coins and 10 cash, and lacking
      // either leaves the account untouched.
      if (a.coins < reward->coins || a.cash < reward->cash) return;
      a.coins -= reward->coins;
      a.cash -= reward->cash;
      taken = true;
    });
    if (!taken) return Refuse("Bạn không đủ xu hoặc cash để đổi thưởng");
    // The coin field keeps its default of 0, so opening this mail credits nothing more.
    mails.push_back({.id = next_mail++, .owner = v[0], .title = "Đổi thưởng thành công",
                     .message = "Thẻ " + v.at(3) + " mệnh giá " + Coins(*Amount(reward->value)) +
                                " (thẻ mẫu, không dùng được).",
                     .created = Now()});
    return PlayerReply(v[0], "Đổi thưởng thành công, thẻ được gửi vào hộp thư");
  }

  WebServiceReply Transfer(const Values& v) {
    std::optional<std::int64_t> amount = Amount(v.at(2));
    if (!amount || *amount == 0) return Refuse("Số xu không hợp lệ");
    // Found before the transfer because the reply names the receiver; sending to oneself is
    // refused at the same point.
    std::optional<SampleAccount> target = accounts.Find(v[1]);
    if (!target || v[1] == v[0]) return Refuse("Người nhận không hợp lệ");
    const std::int64_t fee = *amount * kTransferFeePercent / 100;
    if (!accounts.Transfer(v[0], v[1], *amount, fee)) return Refuse("Bạn không đủ xu để chuyển");
    return PlayerReply(v[0], "Đã chuyển " + Coins(*amount) + " xu cho " + target->name);
  }

  // Shared by Purchase and Video, whose replies must carry the digest proof. Callers check the
  // amounts first.
  WebServiceReply Credit(const Values& v, std::int64_t coins, std::int64_t cash) {
    if (!accounts.Update(v.at(0), [&](SampleAccount& a) {
          a.coins += coins;
          a.cash += cash;
        })) {
      return Refuse("Không tìm thấy tài khoản");
    }
    return CreditReply(v[0]);
  }

  WebServiceReply Purchase(const Values& v) {
    // account, pack, Base64 of the order id
    const Pack* pack = nullptr;
    for (const Pack& p : kPacks) {
      if (v.at(1) == p.amount) pack = &p;
    }
    if (pack == nullptr) return Refuse("Gói nạp không tồn tại");
    // One insert both tests for the order and records it. It comes after the pack check, so a
    // request for an unknown pack doesn't use up the order id.
    if (!orders.insert(v.at(2)).second) return Refuse("Giao dịch này đã được cộng xu");
    return Credit(v, pack->coins, pack->cash);
  }

  WebServiceReply Video(const Values& v) {
    std::optional<std::int64_t> coins = Amount(v.at(1));
    if (!coins || *coins == 0 || *coins > 1000) return Refuse("Phần thưởng không hợp lệ");
    return Credit(v, *coins, 0);
  }

  WebServiceReply Online(const Values& v) {
    for (const OnlineStep& step : kOnlineSteps) {
      if (v.at(1) != step.minutes) continue;
      // The insert fails when this account has already claimed the step, so each step pays once
      // per account. Steps are matched as text: "05" finds none and falls through to the last
      // refusal.
      if (!online_claimed.insert(v[0] + "/" + step.minutes).second) return Refuse("Bạn đã nhận phần thưởng này");
      if (!accounts.AddCoins(v[0], step.coins)) return Refuse("Không tìm thấy tài khoản");
      return Done("Bạn nhận được " + Coins(step.coins) + " xu vì đã online " + step.minutes + " phút");
    }
    return Refuse("Chưa đủ thời gian online");
  }

  WebServiceReply Slot(const Values& v) {
    // account, lines, bet per line, the wins' text, coins won
    std::optional<std::int64_t> lines = Amount(v.at(1));
    std::optional<std::int64_t> bet = Amount(v.at(2));
    std::optional<std::int64_t> win = Amount(v.at(4));
    // With these limits the stake is at most 1000 * 100,000,000, or 10^11, which fits easily in 64
    // bits.
    if (!lines || !bet || !win || *lines > 1000 || *bet > 100'000'000) return Refuse("Kết quả không hợp lệ");
    bool paid = false;
    accounts.Update(v[0], [&](SampleAccount& a) {
      // The coins held must cover the stake before the win is added. With 20 lines at 100 the
      // account needs 2000, and a win of 3000 then leaves it 1000 richer.
      if (a.coins < *lines * *bet) return;
      a.coins += *win - *lines * *bet;
      paid = true;
    });
    if (!paid) return Refuse("Bạn không đủ xu cho lượt quay này");
    std::vector<SlotSpin>& history = slots[v[0]];
    // The win is the fifth path value but the third text field of SlotSpin, hence v[4] before
    // v[3].
    history.insert(history.begin(), {next_spin++, v[1], v[2], v[4], v[3], Now()});
    // New spins enter at the front, so cutting the end drops the oldest.
    if (history.size() > kSlotHistoryRows) history.resize(kSlotHistoryRows);
    return PlayerReply(v[0], "ok");
  }

  WebServiceReply SlotHistory(const Values& v) {
    std::vector<JsonValue> rows;
    // For an account without spins, operator[] makes an empty list, and the reply is an empty
    // array rather than a refusal.
    for (const SlotSpin& s : slots[v.at(0)]) {
      rows.push_back(Object({{"id", std::to_string(s.id)}, {"ln", s.lines}, {"pet", s.bet}, {"win", s.win},
                             {"rs", s.result}, {"created", s.created}}));
    }
    return Envelope(false, "", Rows(std::move(rows)));
  }

  using Operation = std::function<WebServiceReply(State&, const Values&)>;
  // What the table knows of an operation. Answer checks the count after taking off a signed
  // request's digest, so `run` may index that many values; extra ones are passed along.
  struct Entry {
    size_t values;  // at least this many path values
    Operation run;
  };

  static const std::map<std::string, Entry, std::less<>>& Operations() {
    // Built once, on first use. Answer reads it before taking the mutex, which works because C++
    // guards the initialisation of a local static and the table is const afterwards. Member
    // functions fit Operation because std::function passes the State as their object.
    static const std::map<std::string, Entry, std::less<>> table = {
        {"getdata", {2, &State::Bootstrap}},
        {"getuserinfo", {1, [](State& s, const Values& v) { return s.PlayerReply(v[0], ""); }}},
        {"changelanguage",
         {2,
          [](State& s, const Values& v) {
            if (!s.accounts.Update(v[0], [&](SampleAccount& a) { a.language = v[1]; })) {
              return Refuse("Không tìm thấy tài khoản");
            }
            return Envelope(false, "", Rows({Object({{"language", v[1]}})}));
          }}},
        {"allmailbox", {1, &State::Mailbox}},
        {"mailboxrecieved", {1, &State::OpenMail}},
        {"deletemail", {2, &State::DeleteMail}},
        {"usegiftcode", {2, &State::GiftCode}},
        {"userrate", {2, [](State&, const Values&) { return Done("Cảm ơn bạn đã đánh giá Velmora!"); }}},
        {"onlinereward", {2, &State::Online}},
        {"spin", {1, &State::Spin}},
        {"buynbspin", {2, &State::BuySpin}},
        {"changename", {2, &State::Rename}},
        {"cardmoney", {6, &State::Card}},
        {"leaderboard", {3, &State::LeaderBoard}},
        {"savedata", {3, [](State& s, const Values& v) { return s.PlayerReply(v[0], "ok"); }}},
        {"exchange", {4, &State::Exchange}},
        {"updateuserinfo",
         {3,
          [](State& s, const Values& v) {
            if (!s.accounts.Update(v[0], [&](SampleAccount& a) {
                  a.email = v[1];
                  a.phone = v[2];
                })) {
              return Refuse("Không tìm thấy tài khoản");
            }
            return Done("Cập nhật thông tin thành công");
          }}},
        {"transfermoney", {3, &State::Transfer}},
        {"congtieniap", {3, &State::Purchase}},
        {"videorewarded", {2, &State::Video}},
        {"paypal", {1, [](State&, const Values&) { return Done("Máy chủ thử nghiệm chưa nhận PayPal."); }}},
        {"changeavatar",
         {2,
          [](State& s, const Values& v) {
            Expected<std::int32_t> avatar = ParseInt32(v[1]);
            if (!avatar || *avatar < 0 || *avatar > 99) return Refuse("Ảnh đại diện không hợp lệ");
            if (!s.accounts.Update(v[0], [&](SampleAccount& a) { a.avatar = *avatar; })) {
              return Refuse("Không tìm thấy tài khoản");
            }
            return Done("Đổi ảnh đại diện thành công");
          }}},
        {"slotresult", {5, &State::Slot}},
        {"slothistory", {1, &State::SlotHistory}},
    };
    return table;
  }

  // Checks in a fixed order: address, operation, client key, number of values, then the digest
  // under the lock. A request refused before the digest check therefore leaves the player's key
  // alone.
  WebServiceReply Answer(const WebServiceRequest& request) {
    // "<base>/<operation>/<values...>", each value one decoded segment.
    std::string_view path = request.raw_path;
    path = path.substr(0, path.find('?'));
    const std::string prefix = config.base_path + "/";
    // The prefix ends with a slash, so with a base of "/app" the path "/apple/spin" doesn't match.
    if (path.substr(0, prefix.size()) != prefix) return WebServiceReply::Json(R"({"error":true})", 404);
    path.remove_prefix(prefix.size());
    Values segments;
    // Splits before decoding, so an encoded slash stays inside its value. "spin/42/" gives "spin",
    // "42" and an empty third segment, and a segment that can't be decoded becomes empty. At least
    // one segment results, so front() below is valid.
    while (true) {
      size_t slash = path.find('/');
      segments.push_back(PercentDecode(path.substr(0, slash)).ValueOr(""));
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
    // The operation's address ends with "/": the values follow it; a trailing one is empty.
    auto found = Operations().find(segments.front());
    if (found == Operations().end()) return WebServiceReply::Json(R"({"error":true})", 404);
    // The form must send the client key in lower case, whatever case the configuration uses.
    if (request.FormValue("secret_key") != Lower(config.client_key)) return Refuse("Ứng dụng không hợp lệ");
    const bool is_signed = RollingKeyService::IsSigned(segments.front());
    Values values(segments.begin() + 1, segments.end());
    // Removed from the values only; `segments` keeps the digest for Admit. An operation that asks
    // for 3 values thus needs 4 in a signed path.
    if (is_signed && !values.empty()) values.pop_back();  // the digest
    // Each entry in the table asks for at least one value, so values[0] exists from here on.
    if (values.size() < found->second.values) return Refuse("Thiếu tham số");
    // Held until the reply is ready, so that reading the key, admitting the digest, running the
    // operation and restoring the key form one step that another request can't interrupt.
    std::lock_guard lock(mutex);
    if (!is_signed) return found->second.run(*this, values);
    // The key moves on only with a request carried out: a refusal hands out no key, so the
    // one the player holds must still sign the next request.
    const std::string previous = keys.Key(values[0]);
    if (!keys.Admit(segments)) return Refuse("Phiên đã hết hạn, vui lòng đăng nhập lại");
    WebServiceReply reply = found->second.run(*this, values);
    // An operation reports its outcome only in the JSON body, so the body is parsed again. One
    // that doesn't parse is treated like a refusal, and the earlier key is put back.
    Expected<JsonValue> answer = ParseJson(reply.body);
    if (!answer || (*answer)["error"].AsBool()) keys.SetKey(values[0], previous);
    return reply;
  }
};

SampleWebService::SampleWebService(SampleWebServiceConfig config, SampleAccounts& accounts)
    : state_(std::make_shared<State>(std::move(config), accounts)) {}

SampleWebService::~SampleWebService() = default;

WebServiceReply SampleWebService::Answer(const WebServiceRequest& request) { return state_->Answer(request); }

WebServicePeer::Handler SampleWebService::Handler() {
  // The lambda holds its own share of the state, so a handler given to a server still works after
  // the SampleWebService is gone.
  return [state = state_](const WebServiceRequest& request) { return state->Answer(request); };
}

std::string SampleWebService::KeyOf(const std::string& account) { return state_->keys.Key(account); }

int SampleWebService::RejectedDigests() const { return state_->keys.Rejected(); }

}  // namespace velmora
