#pragma once
// RollingKeyService: a web service's side of the signed operations, for the sample web
// service and the client's tests. A signed request ends its path with a digest: the MD5
// (lower-case hex) of the values before it, the account's current key and a constant (the
// digest constant; the two credit operations end with the public key instead). A request
// whose digest matches is admitted and the account gets a fresh key, the one the reply
// hands out; any other is refused and the key stays. Safe from any thread.

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class RollingKeyService {
 public:
  RollingKeyService(std::string digest_constant, std::string public_key);

  // "buynbspin", "savedata", "exchange", "transfermoney", "slotresult" and the credits.
  static bool IsSigned(std::string_view operation);
  // "congtieniap" and "videorewarded".
  static bool IsCredit(std::string_view operation);

  // The key the account signs with now; a fresh one is made for an account without one.
  std::string Key(const std::string& account);
  void SetKey(const std::string& account, std::string key);

  // `segments`: the operation, its values (the account first) and the digest, decoded.
  // True when the digest matches the account's key; the account then has a new key.
  bool Admit(const std::vector<std::string>& segments);
  int Rejected() const;

 private:
  std::string FreshKey();  // with the lock held

  const std::string digest_constant_;
  const std::string public_key_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> keys_;
  std::mt19937_64 random_{std::random_device{}()};
  int rejected_ = 0;
};

}  // namespace velmora
