/*
 * Runs a small HTTP/1.x server on a loopback port, with one thread running the io_context. Accept
 * gives each socket to a PeerConnection, which cycles through ReadMore, ParseRequest, Handle and
 * Send; Handle records the request, and Answer takes a queued reply, else the handler's, else a
 * default one. The records, queued replies, handler and counters are shared with the test's
 * threads under Impl's mutex, while sockets and held replies belong to the peer thread. Stop joins
 * that thread before closing what it owned. RefusingPort stands apart: it binds a port without
 * listening on it.
 */
#include "testing/web_service_peer.h"

#include "platform/codec/url_encoding.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace velmora {
namespace {

using asio::ip::tcp;

constexpr std::size_t kMaxHeadBytes = 64 * 1024;
// Compared with the announced length, so an oversized body is refused before it is read.
constexpr std::size_t kMaxBodyBytes = 16u << 20;

// Handles ASCII letters alone, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Form fields as a lenient server reads them: in order, empty parts skipped, a part
// without "=" a field with an empty value, a malformed escape kept as it stands.
WebFields ParseForm(std::string_view body) {
  // A decoding error falls back to the raw text, so one bad escape does not lose the field.
  auto decode = [](std::string_view text) { return FormUrlDecode(text).ValueOr(std::string(text)); };
  WebFields fields;
  while (!body.empty()) {
    std::size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    // Splits at the first "=", so "x=1=2" is the field "x" with the value "1=2".
    std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    fields.emplace_back(decode(pair.substr(0, eq)), decode(value));
  }
  return fields;
}

bool IsFormContentType(std::string_view content_type) {
  // Parameters are cut off first: "application/x-www-form-urlencoded; charset=utf-8" still counts
  // as a form.
  return EqualsNoCase(Trim(content_type.substr(0, content_type.find(';'))),
                      "application/x-www-form-urlencoded");
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The outcome decides which fields count: bad_status goes with Bad, and request, consumed and
// keep_alive go with Complete.
struct Parsed {
  enum class Outcome { NeedMore, Bad, Complete } outcome = Outcome::NeedMore;
  int bad_status = 400;
  WebServiceRequest request;
  std::size_t consumed = 0;
  bool keep_alive = true;
};

Parsed Bad(int status) {
  Parsed parsed;
  parsed.outcome = Parsed::Outcome::Bad;
  parsed.bad_status = status;
  return parsed;
}

// One request from the front of `buffer`, strictly: a request line of three parts, header
// lines with a colon, a Content-Length of digits only, no chunked bodies.
Parsed ParseRequest(std::string_view buffer) {
  std::size_t head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string_view::npos) {
    // Without this limit a client that never sends the blank line would make the buffer grow for
    // as long as it keeps sending.
    return buffer.size() > kMaxHeadBytes ? Bad(431) : Parsed{};
  }
  if (head_end > kMaxHeadBytes) return Bad(431);
  std::string_view head = buffer.substr(0, head_end);

  Parsed parsed;
  WebServiceRequest& request = parsed.request;
  std::size_t line_end = head.find("\r\n");
  std::string_view request_line = head.substr(0, line_end);
  std::size_t first_space = request_line.find(' ');
  std::size_t last_space = request_line.rfind(' ');
  // Equal positions mean a single space, so one of the three parts is missing.
  if (first_space == std::string_view::npos || first_space == last_space) return Bad(400);
  request.method = std::string(request_line.substr(0, first_space));
  // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path starts at 4 and is 6 - 3 - 1 = 2
  // characters long. Any further space ends up inside the path and is refused below.
  request.raw_path = std::string(request_line.substr(first_space + 1, last_space - first_space - 1));
  std::string_view version = request_line.substr(last_space + 1);
  if (request.method.empty() || request.raw_path.empty() ||
      request.raw_path.find(' ') != std::string::npos || !version.starts_with("HTTP/1.")) {
    return Bad(400);
  }
  // HTTP/1.1 keeps the connection open unless a header says close; other 1.x versions get one
  // reply and a close.
  parsed.keep_alive = version == "HTTP/1.1";

  std::size_t content_length = 0;
  std::string_view rest = line_end == std::string_view::npos ? std::string_view()
                                                             : head.substr(line_end + 2);
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    std::size_t colon = line.find(':');
    // A colon at position 0 would mean a header without a name.
    if (colon == std::string_view::npos || colon == 0) return Bad(400);
    std::string_view name = line.substr(0, colon);
    std::string_view value = Trim(line.substr(colon + 1));
    request.headers.emplace_back(std::string(name), std::string(value));
    if (EqualsNoCase(name, "Content-Length")) {
      // Nine digits stay below 1,000,000,000, so the sum cannot overflow before it is compared
      // with the limit.
      if (value.empty() || value.size() > 9) return Bad(400);
      content_length = 0;
      for (char c : value) {
        if (c < '0' || c > '9') return Bad(400);
        content_length = content_length * 10 + static_cast<std::size_t>(c - '0');
      }
      if (content_length > kMaxBodyBytes) return Bad(413);
    } else if (EqualsNoCase(name, "Transfer-Encoding")) {
      return Bad(501);
    } else if (EqualsNoCase(name, "Content-Type")) {
      request.content_type = std::string(value);
    } else if (EqualsNoCase(name, "Connection") && EqualsNoCase(value, "close")) {
      parsed.keep_alive = false;
    }
  }

  std::size_t body_start = head_end + 4;
  // The blank line was found, so body_start is within the buffer and the subtraction cannot wrap.
  // An incomplete body throws the parsed head away; it is parsed again after the next read.
  if (buffer.size() - body_start < content_length) return Parsed{};
  request.body = std::string(buffer.substr(body_start, content_length));
  if (IsFormContentType(request.content_type)) request.form = ParseForm(request.body);
  // With a head of 50 bytes and a body of 10 this is 50 + 4 + 10 = 64; bytes beyond that belong to
  // the next request.
  parsed.consumed = body_start + content_length;
  parsed.outcome = Parsed::Outcome::Complete;
  return parsed;
}

std::string ReplyHead(const WebServiceReply& reply, bool closing) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                     std::string(ReasonPhrase(reply.status)) + "\r\n";
  if (!reply.content_type.empty()) head += "Content-Type: " + reply.content_type + "\r\n";
  // States the full body size even when Send cuts the body, which is how the client can tell that
  // bytes are missing.
  head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  if (closing) head += "Connection: close\r\n";
  head += "\r\n";
  return head;
}

}  // namespace

// Returns the first match; an absent header and an empty one both give an empty string.
std::string WebServiceRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) return value;
  return {};
}

std::string WebServiceRequest::FormValue(std::string_view key) const {
  for (const auto& [field, value] : form)
    if (field == key) return value;
  return {};
}

WebServiceReply WebServiceReply::Json(std::string body, int status) {
  WebServiceReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

WebServiceReply WebServiceReply::Text(std::string body, int status) {
  WebServiceReply reply = Json(std::move(body), status);
  reply.content_type = "text/plain; charset=utf-8";
  return reply;
}

WebServiceReply WebServiceReply::NeverAnswer() {
  WebServiceReply reply;
  reply.fault = Fault::Hold;
  return reply;
}

class PeerConnection;

struct WebServicePeer::Impl {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::uint16_t port = 0;
  std::thread thread;
  // Not guarded by the mutex, so Stop and ReleaseHeld should be called from one thread.
  bool stopped = false;

  // Peer thread only (and the stopping thread once the peer thread has ended).
  std::vector<std::weak_ptr<PeerConnection>> connections;
  // The shared pointer keeps a waiting connection alive, since no pending read, write or timer
  // holds it meanwhile.
  std::vector<std::pair<std::shared_ptr<PeerConnection>, WebServiceReply>> held;

  mutable std::mutex mutex;
  std::condition_variable arrived;
  std::vector<WebServiceRequest> requests;
  std::deque<WebServiceReply> canned;
  Handler handler;
  // Goes up in Record and down in Answered, so each recorded request needs one Answered call
  // before its reply or close.
  int in_flight = 0;
  int max_in_flight = 0;
  std::size_t accepted = 0;

  void Accept();
  WebServiceReply Answer(const WebServiceRequest& request);

  void Record(const WebServiceRequest& request) {
    {
      // The lock ends before the notification, so a woken waiter does not run straight into it.
      std::lock_guard lock(mutex);
      requests.push_back(request);
      max_in_flight = std::max(max_in_flight, ++in_flight);
    }
    arrived.notify_all();
  }

  void Answered() {
    std::lock_guard lock(mutex);
    --in_flight;
  }
};

// One client connection: reads requests one after another (keep-alive and pipelining),
// answers each before reading the next.
class PeerConnection : public std::enable_shared_from_this<PeerConnection> {
 public:
  PeerConnection(WebServicePeer::Impl& peer, tcp::socket socket)
      : peer_(peer), socket_(std::move(socket)), timer_(peer.io) {}

  // Separate from the constructor because the reads use shared_from_this, which works once a
  // shared_ptr owns the object.
  void Start() { Continue(); }

  // May run more than once, as closing makes pending operations finish with an error and their
  // handlers call it again; errors are ignored for that reason.
  void Close() {
    asio::error_code ignored;
    timer_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  // Callers count the request as answered first: once the client can see a byte of the
  // reply, the request is no longer in flight.
  void Send(const WebServiceReply& reply) {
    // A truncated reply has to close, or the client would wait for the rest of the announced
    // length.
    bool closing = !keep_alive_ || reply.fault == WebServiceReply::Fault::TruncateBody;
    // The write finishes after this function returns, so the completion handler shares ownership
    // of the bytes.
    auto out = std::make_shared<std::string>(ReplyHead(reply, closing));
    if (reply.fault == WebServiceReply::Fault::TruncateBody) {
      *out += reply.body.substr(0, reply.body.size() / 2);
    } else {
      *out += reply.body;
    }
    asio::async_write(socket_, asio::buffer(*out),
                      [self = shared_from_this(), out, closing](asio::error_code error, std::size_t) {
                        if (error) {
                          self->Close();
                        } else if (closing) {
                          self->Linger();
                        } else {
                          self->Continue();
                        }
                      });
  }

 private:
  // Closing with unread bytes would reset the connection and could lose the reply just
  // sent, so stop sending and drain until the client closes.
  void Linger() {
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    Drain();
  }

  // Discards what arrives. The client's close shows up as a read error, which ends the loop; until
  // then the handler keeps the connection alive.
  void Drain() {
    socket_.async_read_some(asio::buffer(chunk_),
                            [self = shared_from_this()](asio::error_code error, std::size_t) {
                              if (error) {
                                self->Close();
                              } else {
                                self->Drain();
                              }
                            });
  }

  // Parses before reading, so a pipelined request already in the buffer is handled without waiting
  // for more bytes. An empty buffer leads to a read.
  void Continue() {
    Parsed parsed = ParseRequest(buffer_);
    switch (parsed.outcome) {
      case Parsed::Outcome::NeedMore:
        ReadMore();
        return;
      case Parsed::Outcome::Bad: {
        // After a malformed request the start of the next one is unknown, so the connection cannot
        // be reused. The request was never recorded, hence no Answered call.
        keep_alive_ = false;
        Send(WebServiceReply::Text("bad request", parsed.bad_status));
        return;
      }
      case Parsed::Outcome::Complete:
        // Removes this request alone and leaves pipelined bytes for the next Continue.
        buffer_.erase(0, parsed.consumed);
        keep_alive_ = parsed.keep_alive;
        Handle(std::move(parsed.request));
        return;
    }
  }

  void ReadMore() {
    socket_.async_read_some(asio::buffer(chunk_),
                            [self = shared_from_this()](asio::error_code error, std::size_t n) {
                              if (error) {
                                self->Close();
                                return;
                              }
                              self->buffer_.append(self->chunk_.data(), n);
                              self->Continue();
                            });
  }

  void Handle(WebServiceRequest request) {
    // Recorded before it is answered, so a test can see the request while the handler is still
    // running. The handler runs on the peer thread, and a slow one holds up the other connections
    // too.
    peer_.Record(request);
    WebServiceReply reply = peer_.Answer(request);
    switch (reply.fault) {
      case WebServiceReply::Fault::Hold:
        // Answered is not called here: a held request counts as in flight until ReleaseHeld.
        peer_.held.emplace_back(shared_from_this(), std::move(reply));
        return;
      case WebServiceReply::Fault::CloseWithoutReply:
        peer_.Answered();
        Close();
        return;
      case WebServiceReply::Fault::None:
      case WebServiceReply::Fault::TruncateBody:
        break;
    }
    if (reply.delay.count() <= 0) {
      peer_.Answered();
      Send(reply);
      return;
    }
    // A timer rather than a sleep, so the peer thread goes on serving other connections during the
    // delay.
    timer_.expires_after(reply.delay);
    timer_.async_wait([self = shared_from_this(), reply = std::move(reply)](asio::error_code error) {
      if (error) return;  // stopped
      self->peer_.Answered();
      self->Send(reply);
    });
  }

  WebServicePeer::Impl& peer_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  std::string buffer_;
  std::array<char, 16 * 1024> chunk_{};
  bool keep_alive_ = true;
};

void WebServicePeer::Impl::Accept() {
  acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
    if (error) return;  // closed by Stop
    {
      std::lock_guard lock(mutex);
      ++accepted;
    }
    auto connection = std::make_shared<PeerConnection>(*this, std::move(socket));
    // Drops entries of finished connections, so the list does not grow with each one accepted.
    std::erase_if(connections, [](const auto& weak) { return weak.expired(); });
    connections.push_back(connection);
    connection->Start();
    // Each accept serves one client, so the next has to be started here.
    Accept();
  });
}

WebServiceReply WebServicePeer::Impl::Answer(const WebServiceRequest& request) {
  Handler script;
  {
    std::lock_guard lock(mutex);
    if (!canned.empty()) {
      WebServiceReply reply = std::move(canned.front());
      canned.pop_front();
      return reply;
    }
    // Copied under the lock and called outside it, so a handler may use the peer's locking calls,
    // such as RequestCount or SetHandler, without blocking itself.
    script = handler;
  }
  if (!script) return WebServiceReply{};
  // An exception leaving the peer thread would end the whole process; as a 500 reply the test can
  // see it.
  try {
    return script(request);
  } catch (const std::exception& e) {
    return WebServiceReply::Text(std::string("handler threw: ") + e.what(), 500);
  } catch (...) {
    return WebServiceReply::Text("handler threw", 500);
  }
}

WebServicePeer::WebServicePeer() : impl_(std::make_unique<Impl>()) {
  tcp::endpoint loopback(asio::ip::make_address_v4("127.0.0.1"), 0);
  impl_->acceptor.open(loopback.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(loopback);
  impl_->acceptor.listen();
  // Binding to port 0 lets the system pick a free port, so the number is known only after the
  // bind.
  impl_->port = impl_->acceptor.local_endpoint().port();
  // Has to come before the thread starts: run() returns at once when there is no work pending.
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

WebServicePeer::~WebServicePeer() { Stop(); }

void WebServicePeer::Stop() {
  // Lets the destructor follow an explicit Stop; joining the thread twice would throw.
  if (impl_->stopped) return;
  impl_->stopped = true;
  // Pending handlers are abandoned, but one that is already running finishes before the join
  // returns.
  impl_->io.stop();
  impl_->thread.join();
  // The peer thread has ended: what it owned is ours to close now.
  asio::error_code ignored;
  impl_->acceptor.close(ignored);
  for (const auto& weak : impl_->connections)
    if (auto connection = weak.lock()) connection->Close();
  impl_->connections.clear();
  impl_->held.clear();
}

std::uint16_t WebServicePeer::Port() const { return impl_->port; }

// The path is appended as given, so it needs its own leading slash and escapes.
std::string WebServicePeer::Url(std::string_view raw_path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(raw_path);
}

void WebServicePeer::SetHandler(Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handler = std::move(handler);
}

// Queued replies are used once each, in order, and come before the handler.
void WebServicePeer::QueueReply(WebServiceReply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->canned.push_back(std::move(reply));
}

std::vector<WebServiceRequest> WebServicePeer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t WebServicePeer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

bool WebServicePeer::AwaitRequests(std::size_t count, std::chrono::milliseconds timeout,
                                   const std::function<void()>& between) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(impl_->mutex);
  auto enough = [&] { return impl_->requests.size() >= count; };
  // Returns whether enough requests have arrived, also when the deadline ends the wait.
  if (!between) return impl_->arrived.wait_until(lock, deadline, enough);
  while (!enough()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // `between` runs without the lock, so the peer thread can record requests and the callback can
    // query the peer. Without a wait in the callback this loop polls continuously.
    lock.unlock();
    between();
    lock.lock();
  }
  return true;
}

// Counts connections accepted since the start, closed ones included.
std::size_t WebServicePeer::ConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accepted;
}

int WebServicePeer::InFlight() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->in_flight;
}

int WebServicePeer::MaxInFlight() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->max_in_flight;
}

void WebServicePeer::ReleaseHeld() {
  // Once the io_context has stopped, the posted work would never run and the wait below would not
  // end.
  if (impl_->stopped) return;
  std::mutex done_mutex;
  std::condition_variable done_signal;
  bool done = false;
  // Runs on the peer thread, which owns the held replies and the sockets. Capturing locals by
  // reference works because the caller waits for `done`; a call from a handler would wait for its
  // own thread.
  asio::post(impl_->io, [&] {
    auto held = std::move(impl_->held);
    impl_->held.clear();
    for (auto& [connection, reply] : held) {
      reply.fault = WebServiceReply::Fault::None;
      impl_->Answered();
      connection->Send(reply);
    }
    // Notifying under the lock keeps the caller from returning and destroying the condition
    // variable while it is still in use here.
    std::lock_guard lock(done_mutex);
    done = true;
    done_signal.notify_all();
  });
  std::unique_lock lock(done_mutex);
  done_signal.wait(lock, [&] { return done; });
}

RefusingPort::RefusingPort() {
  // Close-on-exec keeps a child process from inheriting the descriptor and holding the port.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error("RefusingPort: socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  // The bound socket reserves the port, and getsockname reads back the number the system chose for
  // port 0. Without a listen call, connection attempts are refused.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd_);
    // The destructor does not run when the constructor throws, so the descriptor is closed by hand
    // first.
    throw std::runtime_error("RefusingPort: bind failed");
  }
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RefusingPort::Url(std::string_view raw_path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(raw_path);
}

}  // namespace velmora
