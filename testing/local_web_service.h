#pragma once
// SampleWebService: the web service of the local servers (velmora_local_peers) and of the
// tests that model a local run. It answers every operation of the web-service client from
// the sample accounts (SampleAccounts, shared with the local game server) and state of its
// own: the mail box with collect and delete, gift codes, leaderboards, the bootstrap with
// every list filled, lucky-wheel spins and turns, slot results and history, phone cards,
// store purchases and video rewards, redemption, transfers, online rewards, rename, avatar,
// profile, language and rating.
//
// Every request must carry the client key as "secret_key"; every signed request is checked
// with the account's rolling key (RollingKeyService) and answered with the next one. An
// unknown operation gets HTTP 404. Requests run on the peer's thread; the service locks.
//
// The sample data a person can try:
//   phone card      code kSampleCardCode, serial kSampleCardSerial: credited; others refused
//   gift codes      kSampleGiftCode once per account; kSampleUsedGiftCode is used up; others unknown
//   transfers       to "u1002", "u1003" or a bot ("bot1", ...), 5 % fee on top

#include <memory>
#include <string>

#include "testing/sample_accounts.h"
#include "testing/web_service_peer.h"

namespace velmora {

inline constexpr const char* kSampleCardCode = "123456789012";
inline constexpr const char* kSampleCardSerial = "100020003000";
inline constexpr const char* kSampleGiftCode = "VELMORA";
inline constexpr const char* kSampleUsedGiftCode = "TETVUIVE";

struct SampleWebServiceConfig {
  std::string base_path = "/servicevelmora";  // the path of the client's "web.base_url"
  std::string client_key;                     // "web.client_key"
  std::string digest_constant;                // "web.digest_constant", also the credits' public key
};

class SampleWebService {
 public:
  // `accounts` must outlive the service and every handler taken from it.
  SampleWebService(SampleWebServiceConfig config, SampleAccounts& accounts);
  ~SampleWebService();
  SampleWebService(const SampleWebService&) = delete;
  SampleWebService& operator=(const SampleWebService&) = delete;

  WebServiceReply Answer(const WebServiceRequest& request);
  // A handler for a WebServicePeer; it keeps the service's state alive.
  WebServicePeer::Handler Handler();

  // The key the account signs with now (the one its last record carried).
  std::string KeyOf(const std::string& account);
  // Signed requests refused for a wrong digest so far.
  int RejectedDigests() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace velmora
