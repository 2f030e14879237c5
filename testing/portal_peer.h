#pragma once
// A peer of the older portal API for tests: a WebServicePeer that holds every request to
// the API's wire rules before it answers. For each operation it knows the address, the
// form fields in order, the id the form must be signed over and whether the two signing
// fields come from one reading of the clock. It checks "tokenTime" and "secret_key"
// against the shared key, that the key itself is never sent, and that the post is a plain
// url-encoded form without a query. A request that breaks a rule is answered with status
// 400 and its fault is recorded; Faults() lists them.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "testing/web_service_peer.h"

namespace velmora {

class PortalPeer {
 public:
  // Whose id "secret_key" must be made over.
  enum class Signer { None, Zero, One, LookedUp, LoggedIn };
  // Once: "tokenTime" is the time inside "secret_key"; Twice: it may be one second later.
  enum class Clock { Once, Twice };
  struct Operation {
    std::vector<std::string> fields;  // in order, "tokenTime" and "secret_key" included
    Signer signer = Signer::LoggedIn;
    Clock clock = Clock::Once;
  };

  // The API's operations by path below the base ("/api-game-v1/user").
  static const std::map<std::string, Operation, std::less<>>& Operations();

  explicit PortalPeer(std::string key);

  // The base address the client is given: the peer's origin + "/portal".
  std::string BaseUrl() const;
  // The id user-bound forms must be signed over (the client's logged-in user).
  void SetLoggedIn(std::string id);
  // The reply to a well-formed request to `path`; by default, DefaultReply(path).
  void SetReply(std::string path, WebServiceReply reply);
  // An accepted reply in the shape the API gives for `path`: a logged-in user (with the
  // daily bonus) for the logins, a full user record for the lookup, lists of users for
  // the friend list and the search, an empty object otherwise.
  static std::string DefaultReply(std::string_view path);

  std::vector<WebServiceRequest> Requests() const { return web_.Requests(); }
  std::size_t RequestCount() const { return web_.RequestCount(); }
  // One line per rule broken, naming the path; empty when every request was right.
  std::vector<std::string> Faults() const;
  WebServicePeer& Web() { return web_; }

  // The "secret_key" the server expects for `uid` at the time token `t`.
  std::string ExpectedSecret(std::string_view uid, std::string_view t) const;

 private:
  WebServiceReply Answer(const WebServiceRequest& request);
  std::string Check(const WebServiceRequest& request, std::string_view path) const;

  const std::string key_;
  mutable std::mutex mutex_;
  std::string logged_in_;
  std::map<std::string, WebServiceReply, std::less<>> replies_;
  std::vector<std::string> faults_;
  WebServicePeer web_;  // last: its thread calls Answer until it stops
};

}  // namespace velmora
