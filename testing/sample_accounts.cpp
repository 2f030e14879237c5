/*
 * Holds the accounts in a map by id, filled once by the constructor from three fixed people and
 * the kBots table. Later access goes through the mutex: Find and All hand out copies, while
 * AddCoins, Update and Transfer change the record in place. No account is added or removed after
 * construction.
 */
#include "testing/sample_accounts.h"

#include <algorithm>

namespace velmora {
namespace {

struct BotSeed {
  const char* name;
  std::int64_t coins;
};

// The position sets the id, so the first row is "bot1"; a row inserted in the middle would shift
// the ids of those after it.
constexpr BotSeed kBots[] = {
    {"Minh", 320000}, {"Hoa", 185000},  {"Tuấn", 96000},  {"Linh", 240000},
    {"Khoa", 410000}, {"Mai", 128000},  {"Bảo", 275000},  {"Thảo", 152000},
    {"Dũng", 88000},  {"Vy", 199000},   {"Phúc", 361000}, {"Ngọc", 117000},
    {"Sơn", 230000},  {"Trang", 94000}, {"Long", 505000}, {"Yến", 143000},
    {"Hải", 268000},  {"Nhung", 77000}, {"Quân", 334000}, {"Hương", 159000},
    {"Đức", 212000},  {"Châu", 101000}, {"Việt", 446000}, {"Thư", 134000},
    {"An", 188000},   {"Nam", 256000},  {"Lan", 172000},  {"Hùng", 298000},
    {"Trinh", 91000}, {"Tâm", 223000},  {"Kiên", 381000}, {"Uyên", 126000},
};

}  // namespace

const std::vector<std::string>& SampleAccounts::BotIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (size_t i = 0; i < std::size(kBots); ++i) out.push_back("bot" + std::to_string(i + 1));
    return out;
  }();
  return ids;
}

SampleAccounts::SampleAccounts() {
  // The map builds the key before the value, so the id is copied before the account is moved from.
  auto add = [this](SampleAccount account) { accounts_.emplace(account.id, std::move(account)); };
  add({.id = kSampleAccountId, .coins = kSampleAccountCoins, .cash = 20, .exp = 300, .level = 4, .avatar = 3,
       .spins = 2});
  add({.id = "u1002", .name = "Lan", .coins = 90000, .cash = 5, .exp = 1200, .level = 7, .avatar = 5});
  add({.id = "u1003", .name = "Quang", .coins = 42000, .exp = 80, .level = 2, .avatar = 2});
  for (size_t i = 0; i < std::size(kBots); ++i) {
    // At i = 10 this is "bot11" (Phúc) with exp 1650, level 2 + 1 = 3, avatar 1 + 2 = 3 and 30 %
    // 17 = 13 spins used.
    add({.id = BotIds()[i], .name = kBots[i].name, .coins = kBots[i].coins, .exp = 150 * static_cast<int>(i + 1),
         .level = static_cast<std::int64_t>(2 + i % 9), .avatar = static_cast<int>(1 + i % 8),
         .spins_used = static_cast<int>(i * 3 % 17)});
  }
}

std::optional<SampleAccount> SampleAccounts::Find(std::string_view id) const {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(id);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> SampleAccounts::AddCoins(std::string_view id, std::int64_t delta) {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(id);
  if (it == accounts_.end()) return std::nullopt;
  // With 100 coins, a delta of -250 leaves 0.
  it->second.coins = std::max<std::int64_t>(0, it->second.coins + delta);
  return it->second.coins;
}

// `change` must not call back into this store: the mutex is held and is not recursive. Changing
// the id inside would not move the record, which stays under its old key.
bool SampleAccounts::Update(std::string_view id, const std::function<void(SampleAccount&)>& change) {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(id);
  if (it == accounts_.end()) return false;
  change(it->second);
  return true;
}

bool SampleAccounts::Transfer(std::string_view from, std::string_view to, std::int64_t amount, std::int64_t fee) {
  std::lock_guard lock(mutex_);
  auto sender = accounts_.find(from);
  auto receiver = accounts_.find(to);
  if (sender == accounts_.end() || receiver == accounts_.end() || sender == receiver) return false;
  // Sending 100 with a fee of 5 needs 105; the receiver gets 100 and the fee goes to no account.
  if (amount <= 0 || fee < 0 || sender->second.coins < amount + fee) return false;
  sender->second.coins -= amount + fee;
  receiver->second.coins += amount;
  return true;
}

std::vector<SampleAccount> SampleAccounts::All() const {
  std::lock_guard lock(mutex_);
  std::vector<SampleAccount> out;
  for (const auto& [id, account] : accounts_) out.push_back(account);
  return out;
}

}  // namespace velmora
