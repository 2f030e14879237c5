#pragma once
// A web-service peer for tests: a small HTTP/1.1 server on 127.0.0.1 (an ephemeral port)
// on its own thread. It records every request exactly as it arrived and answers as the
// test scripts it: queued canned replies first, then the handler, then a default "{}".
// Faults (delays, never answering, dropped connections, cut bodies) are part of a reply,
// so a handler can pick them per request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

using WebFields = std::vector<std::pair<std::string, std::string>>;

struct WebServiceRequest {
  std::string method;
  std::string raw_path;  // the request target exactly as received, query included
  WebFields headers;     // as received, in order
  std::string content_type;
  std::string body;      // raw
  WebFields form;        // decoded form fields in order, for url-encoded bodies

  // The first header of that name, compared case-insensitively; "" when absent.
  std::string Header(std::string_view name) const;
  // The first form field of that key; "" when absent.
  std::string FormValue(std::string_view key) const;
};

struct WebServiceReply {
  enum class Fault {
    None,
    Hold,               // no reply until ReleaseHeld(), or never: the connection stays open
    CloseWithoutReply,  // the connection closes without a byte of reply
    TruncateBody,       // announces the whole body, sends half, then closes
  };

  int status = 200;
  std::string body = "{}";
  std::string content_type = "application/json";
  WebFields headers;                  // extra headers, such as Location
  std::chrono::milliseconds delay{0}; // waited on the peer's thread before replying
  Fault fault = Fault::None;

  static WebServiceReply Json(std::string body, int status = 200);
  static WebServiceReply Text(std::string body, int status = 200);
  static WebServiceReply NeverAnswer();
};

class WebServicePeer {
 public:
  using Handler = std::function<WebServiceReply(const WebServiceRequest&)>;

  // Listens at once; the port is known when the constructor returns.
  WebServicePeer();
  ~WebServicePeer();
  WebServicePeer(const WebServicePeer&) = delete;
  WebServicePeer& operator=(const WebServicePeer&) = delete;

  std::uint16_t Port() const;
  // "http://127.0.0.1:<port>" followed by `raw_path` as it stands.
  std::string Url(std::string_view raw_path) const;

  // The handler runs on the peer's thread; an exception from it becomes a 500 reply.
  void SetHandler(Handler handler);
  void QueueReply(WebServiceReply reply);

  std::vector<WebServiceRequest> Requests() const;
  std::size_t RequestCount() const;
  // Waits until at least `count` requests have arrived, or `timeout` has passed (false).
  // `between`, when given, runs repeatedly while waiting, such as a client's poll.
  bool AwaitRequests(std::size_t count, std::chrono::milliseconds timeout,
                     const std::function<void()>& between = {});

  // Connections accepted so far.
  std::size_t ConnectionCount() const;
  // Requests received and not yet answered (held, delayed, or being written).
  int InFlight() const;
  int MaxInFlight() const;

  // Sends every reply held so far, as if it had no fault.
  void ReleaseHeld();

  // Closes the port and every connection; the constructor's port then refuses.
  void Stop();

 private:
  struct Impl;
  friend class PeerConnection;
  std::unique_ptr<Impl> impl_;
};

// A loopback port that refuses connections for as long as this object lives: the port is
// bound but never listened on, so nobody else can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::uint16_t Port() const { return port_; }
  std::string Url(std::string_view raw_path) const;

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace velmora
