#pragma once
// HTTP requests for the web service, file downloads and plain gets, over libcurl's multi
// interface. Everything happens on the main thread: the frame calls Poll() once, which
// moves the transfers on and runs completion callbacks. There is no thread of our own.
//
// A reply is text (or bytes, read from the same body). Non-2xx replies keep their body,
// since the web service answers JSON on errors too; only a transport failure (no
// connection, time-out, refused URL, cancelled) gives an empty body, with the reason in
// `transport_error`. The client logs neither URLs nor bodies: both may carry secrets, and
// the caller knows which parts to mask.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/http/http_form.h"

namespace velmora {

struct HttpClientSettings {
  // A request that has not completed after this long ends as a transport failure. For a
  // download, which may rightly take longer, it bounds connecting and each stall instead.
  double timeout_seconds = 30;
  // Requests beyond this many wait in a queue and start first come, first served.
  int max_concurrent = 4;
  // A text or bytes reply larger than this fails (downloads go to a file and are not
  // limited).
  std::size_t max_body_bytes = 16u << 20;
};

struct HttpResponse {
  long status = 0;              // HTTP status; 0 when no reply arrived
  std::string body;             // the reply as received; empty on transport failure
  std::string transport_error;  // empty when a reply arrived

  bool TransportOk() const { return transport_error.empty(); }
  // A reply arrived and its status is 2xx.
  bool Succeeded() const { return TransportOk() && status >= 200 && status < 300; }
  std::string_view Text() const { return body; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
  }
};

using HttpDone = std::function<void(const HttpResponse&)>;

// Choices made per request.
struct HttpRequestOptions {
  // Sent on a fresh connection, which is closed afterwards, and never re-sent. For
  // requests that must not arrive twice (a signed money operation): otherwise libcurl
  // sends a request again when a reused connection closes before any reply, although the
  // server may have processed the first one. A redirect is not followed: the request
  // ends as a transport failure.
  bool single_attempt = false;
};

// Who a request is for. Once the owner is gone the request is cancelled at the next Poll
// and its callback never runs. The default owner never goes.
class HttpOwner {
 public:
  HttpOwner() = default;
  template <class T>
  HttpOwner(const std::shared_ptr<T>& owner) : HttpOwner(std::weak_ptr<void>(owner)) {}
  HttpOwner(std::weak_ptr<void> owner);
  // For owners that are not shared objects, such as component handles.
  static HttpOwner While(std::function<bool()> alive);

  bool Alive() const { return !alive_ || alive_(); }

 private:
  std::function<bool()> alive_;
};

namespace http_detail {
struct RequestState;
}

// What the caller keeps of a request. Cheap to copy; stays readable after the client has
// finished with the request, or is gone.
class HttpRequest {
 public:
  HttpRequest() = default;

  bool Valid() const { return state_ != nullptr; }
  std::uint64_t Id() const;
  // Done means completed, failed or cancelled.
  bool IsDone() const;
  bool IsCancelled() const;
  // 0..1 by bytes received while the size is known; 1 once done.
  float Progress() const;
  // The final response once done; an empty one before.
  const HttpResponse& Response() const;

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<http_detail::RequestState> state);
  std::shared_ptr<http_detail::RequestState> state_;
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientSettings settings = {});
  // Cancels whatever is still queued or running; no callback runs.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // `url` must be http or https with its path already encoded; it is sent exactly as
  // given. Any other URL fails at once as a transport failure. Callbacks run from Poll,
  // never from inside these calls.
  HttpRequest PostForm(std::string url, const HttpForm& form, HttpDone on_done = {},
                       HttpOwner owner = {}, HttpRequestOptions options = {});
  HttpRequest Get(std::string url, HttpDone on_done = {}, HttpOwner owner = {});
  // Writes the body to a temporary file beside `destination` and renames it into place
  // only when the whole body of a 2xx reply has arrived, so a failure leaves nothing
  // half-written. The response body is empty on success and holds the reply text of a
  // non-2xx reply.
  HttpRequest Download(std::string url, std::filesystem::path destination,
                       HttpDone on_done = {}, HttpOwner owner = {});

  // Stops the request; its callback never runs. A request already done keeps its
  // response, but a callback it has not run yet is dropped.
  void Cancel(const HttpRequest& request);

  // Main thread, once per frame: drops requests whose owner is gone, starts queued ones,
  // moves transfers on and runs the callbacks of those that finished. A callback may
  // start or cancel requests, or destroy the client (the callbacks still due then never
  // run); a call to Poll from inside a callback does nothing.
  void Poll();

  // Blocks until a running transfer has something to do or `max_wait_ms` has passed, and
  // returns at once when nothing is running or Poll already has work; for loops without a
  // frame clock, such as tools and tests.
  void WaitForActivity(int max_wait_ms);

  std::size_t RunningCount() const;
  std::size_t QueuedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
