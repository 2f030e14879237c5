/*
 * Runs a scripted server on one I/O thread, which alone uses the connections and tokens. Calls
 * from the test either post work to that thread or touch the script and records under a mutex.
 * Incoming bytes go from Read through the frame reader to Handle, which records a message, wakes
 * the waiting calls and then answers; replies leave through a write queue kept for each
 * connection. A session number can outlive its connection: the token map keeps it until it is
 * forgotten, and Resume moves it to a new connection.
 */
#include "testing/game_server_peer.h"

#include <array>
#include <asio.hpp>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace velmora {

using asio::ip::tcp;
using wire::MessageKind;
// Lets the port be held by a second, non-listening socket once the acceptor closes.
using ReusePort = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;

// A message without params yields an empty object, so callers need no null check.
KeyValueObjectPtr PeerMessage::Params() const {
  KeyValueObjectPtr params = body.GetObject("params");
  return params ? params : KeyValueObject::Create();
}

std::vector<std::pair<std::string, ValueType>> PeerMessage::ParamKeysAndTypes() const {
  std::vector<std::pair<std::string, ValueType>> out;
  KeyValueObjectPtr params = Params();
  for (const std::string& key : params->Keys()) out.emplace_back(key, params->TypeOf(key));
  return out;
}

std::string GameServerPeer::MalformedBytes(MalformedFrame kind) {
  // Takes ints because a value such as 0xFF in a braced list of char is a narrowing error where
  // char is signed.
  auto bytes = [](std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
  };
  switch (kind) {
    case MalformedFrame::UnknownTag: return bytes({0, 0, 0, 5, 0x07, 0x01, 0x01, 'a', 0x7F});
    case MalformedFrame::UnknownKind: return bytes({0, 0, 0, 2, 0xEE, 0x00});
    case MalformedFrame::OversizedHeader: return bytes({0x7F, 0xFF, 0xFF, 0xFF});
    case MalformedFrame::LyingCount: return bytes({0, 0, 0, 2, 0x07, 0x09});
    case MalformedFrame::BadUtf8:
      return bytes({0, 0, 0, 8, 0x08, 0x01, 0x01, 'a', 0x04, 0x02, 0xC3, 0x28});
  }
  return {};
}

// Handlers run on one thread, so the connection state needs no lock; only what the test thread
// also reads or writes is under the mutex.
class GameServerPeer::Impl {
 public:
  // The socket is listening before the constructor returns, so a client can connect at once and
  // its connection waits until the thread accepts it.
  explicit Impl(std::string address) : host_(std::move(address)) {
    // Throws for text that is not an IP address; host names are not looked up.
    asio::ip::address ip = asio::ip::make_address(host_);
    if (!ip.is_loopback()) throw std::invalid_argument("game server peer: loopback only");
    // Port 0 lets the system pick a free port, which is read back once the socket is bound.
    tcp::endpoint endpoint(ip, 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    // Has to be set before the bind, here and on the holder, or StopListening could not bind a
    // second socket to the same port.
    acceptor_.set_option(ReusePort(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }

  // The closing is posted because handlers use these sockets and the map without a lock. The join
  // comes before any member is destroyed, since the handlers refer to this object.
  ~Impl() {
    asio::post(io_, [this] {
      std::error_code ignored;
      acceptor_.close(ignored);
      port_holder_.close(ignored);
      for (auto& [id, conn] : conns_) conn->socket.close(ignored);
      conns_.clear();
      work_.reset();
      io_.stop();
    });
    thread_.join();
  }

  const std::string& Host() const { return host_; }
  uint16_t Port() const { return port_; }

  // Post does not run the function in place, so a cue given from a request handler takes effect
  // after the current read handler has returned.
  template <typename F>
  void OnIo(F f) {
    asio::post(io_, std::move(f));
  }

  // --- script, guarded by the records mutex since the test thread writes it -------------

  void SetLogins(bool accept, std::string error) {
    // The flag and the text change under one lock, so a login is not refused with the text of an
    // earlier script.
    std::lock_guard lock(mutex_);
    accept_logins_ = accept;
    login_error_ = std::move(error);
  }
  void SetResumePolicy(ResumePolicy policy) {
    std::lock_guard lock(mutex_);
    resume_policy_ = policy;
  }
  // Handle calls a copy of the handler, so replacing it does not stop a call already under way.
  void SetRequestHandler(GameServerPeer::RequestHandler handler) {
    std::lock_guard lock(mutex_);
    request_handler_ = std::move(handler);
  }
  // Waits until the socket is closed, so a connect made after the call is refused. The port
  // stays bound to a socket that never listens: a freed port could be taken by a server of
  // another process (tests run side by side), and a reconnect would reach that one.
  void StopListening() {
    // The caller blocks until the posted work has run, so calling this on the peer's own thread,
    // as from a request handler, would wait for ever.
    std::promise<std::error_code> closed;
    OnIo([this, &closed] {
      std::error_code ignored;
      std::error_code held;
      // A second call finds the acceptor closed, skips the binding and reports no error.
      if (acceptor_.is_open() && !port_holder_.is_open()) {
        // The holder binds while the acceptor still has the port, so the port is not free at any
        // moment in between.
        tcp::endpoint bound = acceptor_.local_endpoint(held);
        if (!held) port_holder_.open(bound.protocol(), held);
        if (!held) port_holder_.set_option(ReusePort(true), held);
        if (!held) port_holder_.bind(bound, held);
      }
      // Listening ends even when the port could not be held; that failure reaches the caller as an
      // exception.
      acceptor_.close(ignored);
      // Must be the last step, as the promise is on the caller's stack and the caller may go on
      // once it is set.
      closed.set_value(held);
    });
    std::error_code held = closed.get_future().get();
    if (held) throw std::runtime_error("game server peer: cannot keep the port bound: " + held.message());
  }

  // --- records --------------------------------------------------------------------------

  std::vector<PeerMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

  // Each wake scans the records from the start, so a message that arrived before the call counts
  // too. The predicate runs with the mutex held and must not call a method that takes it.
  template <typename Pred>
  std::optional<PeerMessage> AwaitMessage(Pred pred, Timeout timeout, size_t nth) const {
    std::unique_lock lock(mutex_);
    std::optional<PeerMessage> found;
    changed_.wait_for(lock, timeout, [&] {
      size_t seen = 0;
      for (const PeerMessage& m : messages_) {
        // Only matches advance the count. With nth 1 and matches at positions 0 and 3, the first
        // compares 0 with 1 and is passed over, and the one at 3 is returned.
        if (pred(m) && seen++ == nth) {
          // Copied under the lock, as a later message may make the vector move its elements.
          found = m;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  // Refused logins are recorded as well, so they count towards nth.
  std::optional<PeerLogin> AwaitLogin(Timeout timeout, size_t nth) const {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return logins_.size() > nth; })) {
      return std::nullopt;
    }
    return logins_[nth];
  }

  // The counter comes by reference so that each wake reads its current value under the lock; the
  // accessors below only pass the reference on and need no lock.
  bool AwaitCount(const size_t& counter, size_t count, Timeout timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return counter >= count; });
  }
  const size_t& Connections() const { return connections_; }
  const size_t& Resumes() const { return resumes_; }
  const size_t& ClientCloses() const { return client_closes_; }

  // --- I/O thread -----------------------------------------------------------------------

  struct Conn {
    explicit Conn(tcp::socket s) : socket(std::move(s)) {}
    // Changes on a resume, when the connection takes the old session's number.
    int session = 0;
    tcp::socket socket;
    // Keeps the start of an unfinished frame from one read to the next.
    wire::FrameReader reader;
    std::array<char, 16 * 1024> buffer{};
    // The front entry is the one being written and is removed when its write completes.
    std::deque<std::shared_ptr<std::string>> writes;
    // True while a write is pending; a second one started then could mix its bytes with the first.
    bool writing = false;
    // Once set, further bytes are dropped and the connection closes when the queue is empty.
    bool close_after_writes = false;
    // Handlers that complete after Close see this cleared and leave at once.
    bool open = true;
    // Stops the answers and the request handler, but not cues, which SendBytes still lets through.
    bool silent = false;
  };
  using ConnPtr = std::shared_ptr<Conn>;

  // Every open connection of `session`, or all of them.
  std::vector<ConnPtr> Targets(int session) {
    // Collects the connections first, because callers such as Drop and Cut may close them, and
    // that erases entries from the map being walked.
    std::vector<ConnPtr> out;
    for (auto& [id, conn] : conns_) {
      if (conn->open && (session == kAllSessions || id == session)) out.push_back(conn);
    }
    return out;
  }

  void SendMessage(const ConnPtr& conn, MessageKind kind, const KeyValueObject& body) {
    std::string frame;
    if (wire::AppendFrame(kind, body, frame) != wire::WireError::None) {
      // Nothing on the I/O thread catches this, so a body that cannot be encoded ends the process.
      throw std::logic_error("game server peer: cannot encode its own message");
    }
    SendBytes(conn, std::move(frame));
  }

  void SendBytes(const ConnPtr& conn, std::string bytes) {
    if (!conn->open || conn->close_after_writes) return;
    conn->writes.push_back(std::make_shared<std::string>(std::move(bytes)));
    // With a write pending the bytes just wait; its completion handler takes them up in order.
    if (!conn->writing) WriteNext(conn);
  }

  // With a write pending the closing is left to its completion handler, so frames already queued
  // still go out.
  void CloseAfterWrites(const ConnPtr& conn) {
    conn->close_after_writes = true;
    if (!conn->writing) Close(conn);
  }

  void Cut(const ConnPtr& conn) {
    std::error_code ignored;
    // Has to be set while the socket is open. The tokens are left alone, so the session can be
    // resumed.
    conn->socket.set_option(asio::socket_base::linger(true, 0), ignored);  // RST, not FIN
    Close(conn);
  }

  // The map is keyed by token and a session that logs in twice has two, so the whole map is
  // searched.
  void Forget(int session) {
    for (auto it = tokens_.begin(); it != tokens_.end();) {
      it = it->second == session ? tokens_.erase(it) : std::next(it);
    }
  }

 private:
  void Accept() {
    acceptor_.async_accept([this](std::error_code ec, tcp::socket socket) {
      // Closing the acceptor fails the pending accept, which ends the chain of accepts here.
      if (ec) return;  // closed
      auto conn = std::make_shared<Conn>(std::move(socket));
      std::error_code ignored;
      // Lets small frames leave at once instead of being held back to join later ones.
      conn->socket.set_option(tcp::no_delay(true), ignored);
      conn->session = next_session_++;
      conns_[conn->session] = conn;
      {
        std::lock_guard lock(mutex_);
        ++connections_;
      }
      changed_.notify_all();
      Read(conn);
      Accept();
    });
  }

  void Read(const ConnPtr& conn) {
    // The captured pointer keeps the connection and its buffer alive while the read is pending,
    // even after the map has dropped it.
    conn->socket.async_read_some(asio::buffer(conn->buffer), [this, conn](std::error_code ec,
                                                                        size_t size) {
      // After the peer's own Close the pending read still completes; leaving here keeps it out of
      // the count of client closes.
      if (!conn->open) return;
      if (ec) {
        {
          std::lock_guard lock(mutex_);
          ++client_closes_;
        }
        changed_.notify_all();
        return Close(conn);
      }
      conn->reader.Append(std::string_view(conn->buffer.data(), size));
      // One read may bring several frames or a part of one, so whole frames are taken until none
      // is left. The open flag is tested each time, since a goodbye closes the connection midway.
      wire::Message message;
      while (conn->open && conn->reader.Next(message)) Handle(conn, std::move(message));
      if (!conn->open) return;
      // Frames ahead of the broken one have been handled by now. This close is the peer's doing
      // and is not counted as the client's.
      if (conn->reader.Error() != wire::WireError::None) return Close(conn);
      Read(conn);
    });
  }

  void Handle(const ConnPtr& conn, wire::Message message) {
    MessageKind kind = message.kind;
    // Kept separately because the message's own body is moved into the record, while the answer
    // still reads from it.
    KeyValueObject body = message.body;
    std::string login_error;
    bool accept_login;
    ResumePolicy resume_policy;
    GameServerPeer::RequestHandler request_handler;
    {
      // The script is read together with the recording, so one message is judged by one state of
      // it. The handler must run after the lock is released, or it could not call Messages, which
      // takes the same mutex.
      std::lock_guard lock(mutex_);
      messages_.push_back(PeerMessage{conn->session, kind, std::move(message.body)});
      accept_login = accept_logins_;
      login_error = login_error_;
      resume_policy = resume_policy_;
      if (kind == MessageKind::ExtensionRequest) request_handler = request_handler_;
    }
    // Waiters wake before the answer is sent, so a recorded message does not mean that its reply
    // is out.
    changed_.notify_all();
    if (conn->silent) return;
    // Runs on the I/O thread, so a handler that waited for another message would stall the reading
    // that has to bring it.
    if (request_handler) request_handler(PeerMessage{conn->session, kind, body});

    switch (kind) {
      case MessageKind::Hello: {
        KeyValueObject welcome;
        welcome.PutInt("version", wire::kProtocolVersion);
        SendMessage(conn, MessageKind::Welcome, welcome);
        break;
      }
      case MessageKind::Login: {
        PeerLogin login{conn->session, body.GetText("userName"), body.GetText("password"),
                        body.GetText("zone"), {}};
        if (accept_login) {
          login.session_token = NewToken();
          tokens_[login.session_token] = conn->session;
          KeyValueObject ok;
          ok.PutText("userName", login.user_name);
          ok.PutText("zone", login.zone);
          ok.PutText("sessionToken", login.session_token);
          SendMessage(conn, MessageKind::LoginOk, ok);
        } else {
          KeyValueObject error;
          error.PutText("errorMessage", login_error);
          SendMessage(conn, MessageKind::LoginError, error);
        }
        {
          // Recorded after the reply is queued, with the token in place. A client may thus hold
          // its answer before the login shows up in the records.
          std::lock_guard lock(mutex_);
          logins_.push_back(std::move(login));
        }
        changed_.notify_all();
        break;
      }
      case MessageKind::Ping: {
        KeyValueObject pong;
        // The id is echoed so that the client can match the pong to its ping.
        pong.PutInt("id", body.GetInt("id"));
        SendMessage(conn, MessageKind::Pong, pong);
        break;
      }
      case MessageKind::Resume: Resume(conn, body.GetText("sessionToken"), resume_policy); break;
      case MessageKind::Goodbye:
        // A client that says goodbye gives up its session, so its tokens stop working.
        Forget(conn->session);
        CloseAfterWrites(conn);
        break;
      default: break;  // extension requests are only recorded
    }
  }

  void Resume(const ConnPtr& conn, const std::string& token, ResumePolicy policy) {
    if (policy == ResumePolicy::Ignore) return;
    auto known = tokens_.find(token);
    // A refusal leaves the token in the map, so the same token can succeed once the policy is
    // Accept again.
    if (policy == ResumePolicy::Refuse || known == tokens_.end()) {
      KeyValueObject refused;
      refused.PutText("reason", policy == ResumePolicy::Refuse ? "refused" : "unknown session");
      SendMessage(conn, MessageKind::ResumeRefused, refused);
      return;
    }
    // The new connection takes over the old session's number.
    int session = known->second;
    // The old connection may still be open, as after GoSilent, and two must not share a number.
    // The second test spares a connection that resumes its own session.
    if (auto old = conns_.find(session); old != conns_.end() && old->second != conn) {
      Close(old->second);
    }
    // If connection 3 resumes session 1, entry 3 goes and the connection is filed under 1. Close
    // looks a connection up by its session, so the key and the field must change together.
    conns_.erase(conn->session);
    conn->session = session;
    conns_[session] = conn;
    SendMessage(conn, MessageKind::ResumeOk, KeyValueObject());
    {
      std::lock_guard lock(mutex_);
      ++resumes_;
    }
    changed_.notify_all();
  }

  // Needs a non-empty queue. The flag stays true from one frame to the next, so SendBytes only
  // queues meanwhile.
  void WriteNext(const ConnPtr& conn) {
    conn->writing = true;
    std::shared_ptr<std::string> bytes = conn->writes.front();
    // The handler holds the bytes too, because the buffer does not own them and they must last
    // until the write ends.
    asio::async_write(conn->socket, asio::buffer(*bytes),
                      [this, conn, bytes](std::error_code ec, size_t) {
                        if (!conn->open) return;
                        if (ec) return Close(conn);
                        conn->writes.pop_front();
                        if (!conn->writes.empty()) return WriteNext(conn);
                        conn->writing = false;
                        if (conn->close_after_writes) Close(conn);
                      });
  }

  void Close(const ConnPtr& conn) {
    if (!conn->open) return;
    // Cleared before the socket closes, so a second Close does nothing and the cancelled handlers
    // know to leave.
    conn->open = false;
    std::error_code ignored;
    conn->socket.close(ignored);
    // Erases the entry only when it is this connection's, so closing one cannot remove another
    // that holds the number.
    if (auto it = conns_.find(conn->session); it != conns_.end() && it->second == conn) {
      conns_.erase(it);
    }
  }

  std::string NewToken() {
    std::uniform_int_distribution<uint64_t> any;
    char text[40];
    // Pads to 16 hex digits, so 255 gives tok-00000000000000ff; with the terminator that is 21
    // bytes of the 40.
    std::snprintf(text, sizeof text, "tok-%016llx",
                  static_cast<unsigned long long>(any(random_)));
    return text;
  }

  std::string host_;
  uint16_t port_ = 0;
  asio::io_context io_;
  // Keeps run from returning when nothing is pending, as after StopListening with no client
  // connected.
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
  tcp::acceptor acceptor_{io_};
  tcp::socket port_holder_{io_};  // binds the port after StopListening, never listens

  // I/O thread only.
  std::map<int, ConnPtr> conns_;
  // Maps a token to its session number; entries stay when a connection closes and leave through
  // Forget.
  std::map<std::string, int> tokens_;
  // Starts at 1 because 0 means all sessions, and only grows, so a number is not given out twice.
  int next_session_ = 1;
  std::mt19937_64 random_{std::random_device{}()};

  // Shared with the test thread.
  mutable std::mutex mutex_;
  // Shared by messages, logins and counters, so every change wakes all waiters and each checks its
  // own condition.
  mutable std::condition_variable changed_;
  std::vector<PeerMessage> messages_;
  std::vector<PeerLogin> logins_;
  size_t connections_ = 0;
  size_t resumes_ = 0;
  size_t client_closes_ = 0;
  bool accept_logins_ = true;
  std::string login_error_;
  ResumePolicy resume_policy_ = ResumePolicy::Accept;
  GameServerPeer::RequestHandler request_handler_;

  std::thread thread_;
};

GameServerPeer::GameServerPeer(std::string loopback_address)
    : impl_(std::make_unique<Impl>(std::move(loopback_address))) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GameServerPeer::~GameServerPeer() = default;

const std::string& GameServerPeer::Host() const { return impl_->Host(); }
uint16_t GameServerPeer::Port() const { return impl_->Port(); }

void GameServerPeer::AcceptLogins() { impl_->SetLogins(true, {}); }
void GameServerPeer::RefuseLogins(std::string error_message) {
  impl_->SetLogins(false, std::move(error_message));
}
void GameServerPeer::SetResumePolicy(ResumePolicy policy) { impl_->SetResumePolicy(policy); }
void GameServerPeer::StopListening() { impl_->StopListening(); }
void GameServerPeer::SetRequestHandler(RequestHandler handler) { impl_->SetRequestHandler(std::move(handler)); }

std::vector<PeerMessage> GameServerPeer::Messages() const { return impl_->Messages(); }

std::optional<PeerMessage> GameServerPeer::AwaitMessage(wire::MessageKind kind, Timeout timeout,
                                                        size_t nth) const {
  return impl_->AwaitMessage([kind](const PeerMessage& m) { return m.kind == kind; }, timeout,
                             nth);
}

std::optional<PeerMessage> GameServerPeer::AwaitRequest(std::string_view command,
                                                        Timeout timeout, size_t nth) const {
  // The view is used only while this call waits, so the text need not be copied.
  return impl_->AwaitMessage(
      [command](const PeerMessage& m) {
        return m.kind == MessageKind::ExtensionRequest && m.Command() == command;
      },
      timeout, nth);
}

std::optional<PeerLogin> GameServerPeer::AwaitLogin(Timeout timeout, size_t nth) const {
  return impl_->AwaitLogin(timeout, nth);
}

bool GameServerPeer::AwaitConnections(size_t count, Timeout timeout) const {
  return impl_->AwaitCount(impl_->Connections(), count, timeout);
}

bool GameServerPeer::AwaitResumes(size_t count, Timeout timeout) const {
  return impl_->AwaitCount(impl_->Resumes(), count, timeout);
}

bool GameServerPeer::AwaitClientCloses(size_t count, Timeout timeout) const {
  return impl_->AwaitCount(impl_->ClientCloses(), count, timeout);
}

void GameServerPeer::SendExtensionResponse(int session, std::string_view command,
                                           const KeyValueObject& params) {
  KeyValueObject body;
  body.PutText("cmd", std::string(command));
  body.PutObject("params", params);
  // The targets are looked up when the cue runs, not when it is given, so a connection closed in
  // between is skipped.
  impl_->OnIo([this, session, body = std::move(body)] {
    for (auto& conn : impl_->Targets(session)) {
      impl_->SendMessage(conn, MessageKind::ExtensionResponse, body);
    }
  });
}

void GameServerPeer::SendObjectMessage(int session, const KeyValueObject& message) {
  KeyValueObject body;
  body.PutObject("message", message);
  impl_->OnIo([this, session, body = std::move(body)] {
    for (auto& conn : impl_->Targets(session)) {
      impl_->SendMessage(conn, MessageKind::ObjectMessage, body);
    }
  });
}

void GameServerPeer::SendRaw(int session, std::string bytes) {
  impl_->OnIo([this, session, bytes = std::move(bytes)] {
    // The bytes go out as given, without a frame header being added.
    for (auto& conn : impl_->Targets(session)) impl_->SendBytes(conn, bytes);
  });
}

void GameServerPeer::SendMalformed(int session, MalformedFrame kind) {
  SendRaw(session, MalformedBytes(kind));
}

void GameServerPeer::Drop(int session, std::string_view reason) {
  KeyValueObject body;
  body.PutText("reason", std::string(reason));
  impl_->OnIo([this, session, body = std::move(body)] {
    for (auto& conn : impl_->Targets(session)) {
      impl_->Forget(conn->session);
      // The goodbye must be queued before CloseAfterWrites, which makes SendBytes drop whatever
      // follows.
      impl_->SendMessage(conn, MessageKind::Goodbye, body);
      impl_->CloseAfterWrites(conn);
    }
  });
}

void GameServerPeer::Cut(int session) {
  impl_->OnIo([this, session] {
    for (auto& conn : impl_->Targets(session)) impl_->Cut(conn);
  });
}

void GameServerPeer::GoSilent(int session) {
  impl_->OnIo([this, session] {
    // Marks the connection, not the session, which is why a resumed session gets answers again.
    for (auto& conn : impl_->Targets(session)) conn->silent = true;
  });
}

}  // namespace velmora
