/*
 * Keeps a current key for each account in one map and checks a request's closing digest against
 * it. Key and Admit both make a key for an account they have not met, and a match in Admit
 * replaces it, so the next request has to be signed with the new one. One mutex covers the map,
 * the random generator and the refusal count.
 */
#include "testing/rolling_key_service.h"

#include <fmt/format.h>

#include "platform/codec/digest.h"

namespace velmora {

RollingKeyService::RollingKeyService(std::string digest_constant, std::string public_key)
    : digest_constant_(std::move(digest_constant)), public_key_(std::move(public_key)) {}

bool RollingKeyService::IsCredit(std::string_view operation) {
  return operation == "congtieniap" || operation == "videorewarded";
}

bool RollingKeyService::IsSigned(std::string_view operation) {
  return IsCredit(operation) || operation == "buynbspin" || operation == "savedata" || operation == "exchange" ||
         operation == "transfermoney" || operation == "slotresult";
}

std::string RollingKeyService::FreshKey() { return fmt::format("{:016x}", random_()); }

std::string RollingKeyService::Key(const std::string& account) {
  std::lock_guard lock(mutex_);
  auto [it, added] = keys_.try_emplace(account);
  if (added) it->second = FreshKey();
  return it->second;
}

void RollingKeyService::SetKey(const std::string& account, std::string key) {
  std::lock_guard lock(mutex_);
  keys_[account] = std::move(key);
}

bool RollingKeyService::Admit(const std::vector<std::string>& segments) {
  std::lock_guard lock(mutex_);
  // Operation, account and digest are the least a request can hold; the indexing below relies on
  // this check.
  if (segments.size() < 3) {
    ++rejected_;
    return false;
  }
  auto [key, added] = keys_.try_emplace(segments[1]);
  if (added) key->second = FreshKey();
  std::string input;
  // For {"exchange", "u1001", "5", digest} this gives "u10015": the operation and the digest stay
  // out, and nothing separates the values.
  for (size_t i = 1; i + 1 < segments.size(); ++i) input += segments[i];
  input += key->second;
  input += IsCredit(segments.front()) ? public_key_ : digest_constant_;
  if (Md5Hex(input) != segments.back()) {
    ++rejected_;
    return false;
  }
  key->second = FreshKey();
  return true;
}

int RollingKeyService::Rejected() const {
  std::lock_guard lock(mutex_);
  return rejected_;
}

}  // namespace velmora
