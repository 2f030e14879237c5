#pragma once
// SampleAccounts: the accounts of the local servers (velmora_local_peers and the tests that
// model a local run): the player's, two more people to send coins to, and the bots that sit
// at the local tables. The sample web service and the local game server share one store,
// so a table's settlement shows in the next record the web service hands out.
//
// For the game server's side the interface is three calls, each safe from any thread:
//
//   SampleAccounts::BotIds()          the bots' ids, in a fixed order, to seat them by
//   accounts.Find(id)                 a copy of an account's record, none for an unknown id
//   accounts.AddCoins(id, delta)      a settlement: a gain (delta > 0) or a loss (< 0)
//
// No id holds a dash: the lobby chat's line format splits at "-".

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The player's account: every sign-in of a local run (guest or social) is this one.
inline constexpr const char* kSampleAccountId = "u1001";
inline constexpr std::int64_t kSampleAccountCoins = 150000;

struct SampleAccount {
  std::string id;
  std::string name;
  std::int64_t coins = 0;
  std::int64_t cash = 0;
  std::int64_t exp = 0;
  std::int64_t level = 1;
  int avatar = 1;
  int spins = 0;        // lucky-wheel turns left
  int spins_used = 0;   // turns taken, for the wheel's leaderboard
  std::string email;
  std::string phone;
  std::string language = "0";
};

class SampleAccounts {
 public:
  // The player (kSampleAccountId, kSampleAccountCoins, not yet named), "u1002" and "u1003",
  // and the bots.
  SampleAccounts();
  SampleAccounts(const SampleAccounts&) = delete;
  SampleAccounts& operator=(const SampleAccounts&) = delete;

  // The bots' ids ("bot1", "bot2", ...), each with a name and coins of its own.
  static const std::vector<std::string>& BotIds();

  std::optional<SampleAccount> Find(std::string_view id) const;

  // Adds `delta` to the account's coins; a loss takes at most what the account holds.
  // The new balance; none for an unknown id.
  std::optional<std::int64_t> AddCoins(std::string_view id, std::int64_t delta);

  // The web service's side: `change` runs on the account under the store's lock (false for
  // an unknown id); Transfer moves `amount` plus `fee` out of `from` and `amount` into `to`
  // when `from` holds both (false otherwise, nothing moved).
  bool Update(std::string_view id, const std::function<void(SampleAccount&)>& change);
  bool Transfer(std::string_view from, std::string_view to, std::int64_t amount, std::int64_t fee);
  // Copies of every account, by id.
  std::vector<SampleAccount> All() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, SampleAccount, std::less<>> accounts_;
};

}  // namespace velmora
