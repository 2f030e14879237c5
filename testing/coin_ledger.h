#pragma once
// CoinLedger: where the local game server settles a hand, coins credited to or debited from
// an account by its id. The local web service's account store is one; InMemoryCoinLedger
// keeps the balances itself, for runs and tests that need no other.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace velmora {

class CoinLedger {
 public:
  virtual ~CoinLedger() = default;
  virtual void Credit(const std::string& id, int64_t coins) = 0;
  virtual void Debit(const std::string& id, int64_t coins) = 0;
};

class InMemoryCoinLedger : public CoinLedger {
 public:
  void Credit(const std::string& id, int64_t coins) override {
    std::lock_guard lock(mutex_);
    balances_[id] += coins;
  }
  void Debit(const std::string& id, int64_t coins) override {
    std::lock_guard lock(mutex_);
    balances_[id] -= coins;
  }
  // What the hands settled so far moved for the id.
  int64_t Balance(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = balances_.find(id);
    return it == balances_.end() ? 0 : it->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int64_t> balances_;
};

}  // namespace velmora
