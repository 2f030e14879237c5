/*
 * Keeps a session with a game server over TCP and turns what happens on it into events for
 * handlers. Io owns a thread on which the socket, the timers and the session state live; public
 * calls post work to it, and its events come back through a mutex-guarded queue that DeliverEvents
 * empties on the caller's thread. The caller's connected_ follows delivered events, so it can lag
 * behind the phase in Io, and sends are checked on both sides. After a login, a broken connection
 * is retried within a time window and resumed by token before the loss is reported.
 */
#include "platform/gameclient/game_client.h"

#include <algorithm>
#include <array>
#include <climits>
#include <asio.hpp>
#include <exception>
#include <map>
#include <thread>

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace velmora {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Without a default case, compilers that warn about unhandled enumerators point here when an event
// is added.
std::string_view GameEventName(GameEvent type) {
  switch (type) {
    case GameEvent::Connection: return "connection";
    case GameEvent::ConnectionLost: return "connection lost";
    case GameEvent::Login: return "login";
    case GameEvent::LoginError: return "login error";
    case GameEvent::ExtensionResponse: return "extension response";
    case GameEvent::ObjectMessage: return "object message";
    case GameEvent::ConnectionResume: return "connection resume";
    case GameEvent::ConnectionRetry: return "connection retry";
    case GameEvent::PingPong: return "ping-pong";
  }
  return "unknown";
}

namespace {

// Negative settings are clamped to zero, so a timer set from one expires at once.
Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, seconds)));
}

KeyValueObject Args(std::string_view key, std::string_view text) {
  KeyValueObject args;
  args.PutText(key, std::string(text));
  return args;
}

}  // namespace

// Everything here runs on the I/O thread, except the public methods, which only post work
// to it. Each socket attempt has a number; callbacks of an abandoned attempt see another
// number and return, and so do timers of an ended reconnection window.
class GameClient::Io {
 public:
  using Emit = std::function<void(GameEvent, KeyValueObject)>;

  // The configuration is kept by reference and must outlive this object. The thread starts in the
  // body, when all members exist.
  Io(const GameClientConfig& config, Emit emit)
      : config_(config), emit_(std::move(emit)), reader_(config.limits) {
    thread_ = std::thread([this] { io_.run(); });
  }

  // Closing is posted so that the socket is touched on its own thread. After the join no callback
  // runs and no event is emitted, so the owner can go on destroying what the emitter uses. This
  // must not run on the I/O thread, which cannot join itself.
  ~Io() {
    asio::post(io_, [this] {
      CloseSocket();
      work_.reset();
      io_.stop();
    });
    thread_.join();
  }

  void Connect(std::string host, uint16_t port) {
    asio::post(io_, [this, host = std::move(host), port] {
      if (phase_ != Phase::Idle) {
        Log::Warning("gameclient: connect ignored, a connection is already open or opening");
        return;
      }
      CloseSocket();  // a goodbye still flushing from an earlier session
      host_ = host;
      port_ = port;
      phase_ = Phase::Connecting;
      Log::Info(fmt::format("gameclient: connecting to {}:{}", host_, port_));
      StartAttempt();
    });
  }

  void Send(std::string frame, std::string what) {
    asio::post(io_, [this, frame = std::move(frame), what = std::move(what)]() mutable {
      // The caller's check may be out of date by now, so the phase is checked again here. A frame
      // that comes too late is dropped and not kept for a resumed session.
      if (phase_ != Phase::Open) {
        Log::Warning(fmt::format("gameclient: {} dropped, the connection is not open", what));
        return;
      }
      Write(std::move(frame));
    });
  }

  void Ping() {
    asio::post(io_, [this] {
      if (phase_ != Phase::Open) {
        Log::Warning("gameclient: ping dropped, the connection is not open");
        return;
      }
      // After INT32_MAX the remainder is 0 and the next id is 1, so 0 stays free for keepalive
      // pings.
      last_ping_id_ = last_ping_id_ % INT32_MAX + 1;  // 1..INT32_MAX, wrapping
      int32_t id = last_ping_id_;
      // The map is ordered by id and the trimming below drops the smallest: with 1 to 16
      // unanswered, sending 17 forgets 1, and a late pong for 1 raises no event.
      pings_[id] = Clock::now();
      while (pings_.size() > kMaxPingsInFlight) pings_.erase(pings_.begin());
      KeyValueObject body;
      body.PutInt("id", id);
      WriteMessage(wire::MessageKind::Ping, body);
    });
  }

  void Disconnect() {
    asio::post(io_, [this] {
      // Remembered because the phase is reset before the choice of farewell and event, both of
      // which depend on it.
      Phase was = phase_;
      if (was == Phase::Idle) {
        Log::Info("gameclient: disconnect ignored, not connected");
        return;
      }
      EndWindow();
      session_token_.clear();
      pings_.clear();
      // Idle is set before the goodbye goes out: from here incoming messages are ignored, a write
      // error merely closes the socket, and a new Connect is accepted.
      phase_ = Phase::Idle;
      if (was == Phase::Open) {
        // Say goodbye after what is queued, so the server ends the session; a stuck
        // server gets a short grace before the socket closes anyway.
        WriteMessage(wire::MessageKind::Goodbye, KeyValueObject());
        // Has to follow the goodbye, since Write refuses frames once this is set. The callback of
        // the last queued write then closes the socket.
        closing_ = true;
        ArmAttemptTimer(std::chrono::seconds(1));
      } else {
        CloseSocket();
      }
      Log::Info("gameclient: disconnected");
      // A connection that was never reported open ends as a failed Connection event; an open or
      // reconnecting one ends as ConnectionLost. Either is emitted without waiting for the goodbye
      // to be flushed.
      if (was == Phase::Connecting) {
        EmitConnectionFailed("disconnect");
      } else {
        emit_(GameEvent::ConnectionLost, Args("reason", lost_reason::kDisconnect));
      }
    });
  }

 private:
  enum class Phase { Idle, Connecting, Open, Reconnecting };
  static constexpr size_t kMaxPingsInFlight = 16;
  // Keepalive pings carry this id, which no ping of SendPing has: their pongs raise no event.
  static constexpr int32_t kKeepalivePingId = 0;

  // --- attempts -------------------------------------------------------------------------

  void StartAttempt() {
    // Closing advances the attempt number, so the number is read after it; read before, it would
    // make this attempt's own callbacks look abandoned.
    CloseSocket();
    uint64_t attempt = attempt_;
    awaiting_welcome_ = true;
    awaiting_resume_ = false;
    Clock::duration timeout = Seconds(config_.connect_timeout_seconds);
    if (phase_ == Phase::Reconnecting) {
      // An attempt may not outlast the window: with a time-out of 10 s and 3 s left, it gets 3 s.
      timeout = std::min(timeout, window_end_ - Clock::now());
    }
    ArmAttemptTimer(timeout);
    resolver_.async_resolve(
        host_, std::to_string(port_),
        [this, attempt](std::error_code ec, tcp::resolver::results_type endpoints) {
          if (attempt != attempt_) return;
          if (ec) return AttemptFailed(ec.message());
          asio::async_connect(socket_, endpoints,
                              [this, attempt](std::error_code ec, const tcp::endpoint&) {
                                if (attempt != attempt_) return;
                                if (ec) return AttemptFailed(ec.message());
                                std::error_code ignored;
                                // A failure here costs only latency, so it does not fail the
                                // attempt.
                                socket_.set_option(tcp::no_delay(true), ignored);
                                StartRead(attempt);
                                // A connected socket is not yet an open connection: the phase
                                // stays as it is until the server answers this hello with a
                                // welcome.
                                KeyValueObject hello;
                                hello.PutInt("version", wire::kProtocolVersion);
                                WriteMessage(wire::MessageKind::Hello, hello);
                              });
        });
  }

  // Bounds an attempt until its welcome (and resume) arrive, or a goodbye's flush. A wait
  // that completed just before it was re-armed or cancelled sees another arming number.
  void ArmAttemptTimer(Clock::duration timeout) {
    uint64_t arming = ++timer_armings_;
    attempt_timer_.expires_after(timeout);
    attempt_timer_.async_wait([this, arming](std::error_code ec) {
      if (ec || arming != timer_armings_) return;
      // The same timer bounds the flush of a goodbye, when there is no attempt to fail, so this
      // case is told apart first.
      if (closing_) return CloseSocket();
      if (awaiting_welcome_ || awaiting_resume_) AttemptFailed("timed out");
    });
  }

  // A half-open link (the peer gone without a word, a dead route) shows no error: only
  // silence. Ping every interval; a server silent for the time-out has gone. The timer
  // wakes at whichever comes first, the next ping or the end of the silence allowed, so
  // the silence is noticed at the time-out whatever the interval.
  void StartKeepalive() {
    // An interval of zero or less turns off the silence check as well as the pings.
    if (config_.keepalive_interval_seconds <= 0) return;
    last_heard_ = Clock::now();
    next_ping_ = last_heard_ + Seconds(config_.keepalive_interval_seconds);
    ArmKeepalive(attempt_);
  }

  void ArmKeepalive(uint64_t attempt) {
    // With pings every 20 s and a time-out of 30 s, the timer wakes at 20 and pings, then is set
    // for 30 because nothing has been heard yet. If a pong came at 20.1, the wake at 30 finds 9.9
    // s of silence and simply re-arms for the next ping at 40.
    keepalive_timer_.expires_at(std::min(next_ping_, last_heard_ + Seconds(config_.keepalive_timeout_seconds)));
    keepalive_timer_.async_wait([this, attempt](std::error_code ec) {
      if (ec || attempt != attempt_ || phase_ != Phase::Open) return;
      const Clock::time_point now = Clock::now();
      // Bytes of whatever kind count as a sign of life, since last_heard_ is set on each
      // successful read and not just on pongs.
      if (now - last_heard_ >= Seconds(config_.keepalive_timeout_seconds)) {
        return ConnectionBroke(
            fmt::format("no word from the server for {} s", config_.keepalive_timeout_seconds));
      }
      if (now >= next_ping_) {
        KeyValueObject body;
        body.PutInt("id", kKeepalivePingId);
        WriteMessage(wire::MessageKind::Ping, body);
        next_ping_ = now + Seconds(config_.keepalive_interval_seconds);
      }
      ArmKeepalive(attempt);
    });
  }

  // The phase decides what a failure means: a first connect gives up and reports it, while a
  // reconnection notes the detail and tries again after the retry interval. Attempts are not
  // counted; the window timer is what ends them.
  void AttemptFailed(const std::string& detail) {
    CloseSocket();
    if (phase_ == Phase::Connecting) {
      phase_ = Phase::Idle;
      Log::Warning(fmt::format("gameclient: connect to {}:{} failed: {}", host_, port_, detail));
      EmitConnectionFailed(detail);
    } else if (phase_ == Phase::Reconnecting) {
      last_attempt_failure_ = detail;
      // Refused attempts come quickly: at most one line a second says how many failed.
      ++unlogged_failures_;
      // If five failures follow a logged line within the second and the next comes after it, that
      // one is logged as 6 failed attempts and the count starts over.
      const Clock::time_point now = Clock::now();
      if (now - last_retry_line_ >= std::chrono::seconds(1)) {
        Log::Info(unlogged_failures_ == 1
                      ? fmt::format("gameclient: reconnect attempt failed: {}", detail)
                      : fmt::format("gameclient: {} reconnect attempts failed, the last: {}", unlogged_failures_,
                                    detail));
        last_retry_line_ = now;
        unlogged_failures_ = 0;
      }
      retry_timer_.expires_after(Seconds(config_.retry_interval_seconds));
      // The window number is captured by value, so a retry left over from an ended window does not
      // start an attempt in a later one.
      retry_timer_.async_wait([this, window = window_](std::error_code ec) {
        if (!ec && window == window_ && phase_ == Phase::Reconnecting) StartAttempt();
      });
    }
  }

  // Failure uses the same event type as success, so handlers of Connection have to look at
  // "success"; DeliverEvents takes connected_ from it too.
  void EmitConnectionFailed(std::string_view detail) {
    KeyValueObject args;
    args.PutBool("success", false);
    args.PutText("errorMessage", std::string(detail));
    emit_(GameEvent::Connection, std::move(args));
  }

  // --- losses ---------------------------------------------------------------------------

  // The socket failed or the server went away without a goodbye.
  void ConnectionBroke(const std::string& detail) {
    switch (phase_) {
      // The end of this session was already reported when the phase became Idle, so a socket
      // failing during the goodbye raises no second event.
      case Phase::Idle:
        CloseSocket();
        return;
      case Phase::Connecting:
      case Phase::Reconnecting:
        return AttemptFailed(detail);
      case Phase::Open:
        break;
    }
    CloseSocket();
    // Pongs for these pings can no longer arrive, and ids kept over a resume would give
    // meaningless lags.
    pings_.clear();
    // Without a token there was no login the server could resume, so the loss is final at once, as
    // it is when the window is configured away.
    if (session_token_.empty() || config_.reconnect_window_seconds <= 0) {
      Log::Warning(fmt::format("gameclient: connection lost: {}", detail));
      return EndSession(fmt::format("{}: {}", lost_reason::kNetworkError, detail));
    }
    Log::Warning(fmt::format("gameclient: connection lost ({}), reconnecting for {} s", detail,
                             config_.reconnect_window_seconds));
    phase_ = Phase::Reconnecting;
    lost_because_ = detail;
    last_attempt_failure_.clear();
    last_retry_line_ = Clock::time_point();
    unlogged_failures_ = 0;
    // The new number separates this window's timers from callbacks of an earlier one that may
    // still be queued.
    ++window_;
    window_end_ = Clock::now() + Seconds(config_.reconnect_window_seconds);
    window_timer_.expires_at(window_end_);
    window_timer_.async_wait([this, window = window_](std::error_code ec) {
      if (ec || window != window_ || phase_ != Phase::Reconnecting) return;
      Log::Warning("gameclient: reconnect window ended");
      // An attempt may be under way when the window ends; closing makes its callbacks stale before
      // the session is given up.
      CloseSocket();
      // The reason names why the connection went and why it could not be had back.
      std::string reason = fmt::format("{}: {}", lost_reason::kReconnectFailed, lost_because_);
      if (!last_attempt_failure_.empty()) reason += "; last attempt: " + last_attempt_failure_;
      EndSession(reason);
    });
    // Emitted before the first attempt starts, so handlers see the retry ahead of the resume or
    // the loss that settles it.
    emit_(GameEvent::ConnectionRetry, KeyValueObject());
    StartAttempt();
  }

  // A malformed frame or a message out of place: the stream cannot be trusted any more.
  void ProtocolError(const std::string& detail) {
    // Unlike a broken connection this is not retried, even with a session token: the session ends,
    // or the connect fails.
    Log::Error(fmt::format("gameclient: {}; closing the connection", detail));
    CloseSocket();
    if (phase_ == Phase::Connecting) {
      phase_ = Phase::Idle;
      EmitConnectionFailed(lost_reason::kProtocolError);
    } else if (phase_ != Phase::Idle) {
      EndSession(lost_reason::kProtocolError);
    }
  }

  // Leaves the socket alone; the callers close it first. The event comes last, when phase, token
  // and pings are already reset.
  void EndSession(std::string_view reason) {
    EndWindow();
    phase_ = Phase::Idle;
    session_token_.clear();
    pings_.clear();
    emit_(GameEvent::ConnectionLost, Args("reason", reason));
  }

  void EndWindow() {
    // Cancelling does not recall a completion that is already queued, so the number changes as
    // well.
    ++window_;
    window_timer_.cancel();
    retry_timer_.cancel();
  }

  // Drops the socket and all state tied to it but leaves phase and token to the caller, who
  // decides whether this is a retry or an end. Advancing both numbers first makes pending
  // callbacks return without effect. It is harmless when nothing is open, so each attempt can
  // begin with it.
  void CloseSocket() {
    ++attempt_;
    ++timer_armings_;
    std::error_code ignored;
    resolver_.cancel();
    attempt_timer_.cancel();
    keepalive_timer_.cancel();
    socket_.close(ignored);
    reader_.Reset();
    writes_.clear();
    writing_ = false;
    closing_ = false;
  }

  // --- reading --------------------------------------------------------------------------

  void StartRead(uint64_t attempt) {
    socket_.async_read_some(
        asio::buffer(read_buffer_), [this, attempt](std::error_code ec, size_t size) {
          if (attempt != attempt_) return;
          if (ec) {
            return ConnectionBroke(ec == asio::error::eof ? "closed by the server"
                                                          : ec.message());
          }
          // Set for raw bytes, before a full message exists, so a large message arriving slowly is
          // not taken for silence.
          last_heard_ = Clock::now();
          reader_.Append(std::string_view(read_buffer_.data(), size));
          // One read may bring several messages. Handling one can close the socket, so the attempt
          // number is compared before each further one: the remaining bytes belong to a connection
          // that has ended.
          wire::Message message;
          while (attempt == attempt_ && reader_.Next(message)) Handle(std::move(message));
          if (attempt != attempt_) return;
          // Messages complete before the bad frame have been handled by now; the loop also ends
          // when more bytes are needed, so the error tells the two apart.
          if (reader_.Error() != wire::WireError::None) {
            return ProtocolError(fmt::format("malformed frame from the server ({})",
                                             wire::WireErrorName(reader_.Error())));
          }
          // The next read starts after the handling, so one read at a time uses the shared buffer.
          StartRead(attempt);
        });
  }

  void Handle(wire::Message message) {
    using wire::MessageKind;
    if (phase_ == Phase::Idle) return;  // draining a socket we are closing
    KeyValueObject& body = message.body;
    bool open = phase_ == Phase::Open;
    // A case that returns has dealt with its message. A break leads to the protocol error at the
    // end, which is how a known message in the wrong phase is rejected: a second welcome, or a
    // login reply before the connection is open.
    switch (message.kind) {
      case MessageKind::Welcome:
        if (!awaiting_welcome_) break;
        if (body.GetInt("version") != wire::kProtocolVersion) {
          return ProtocolError(
              fmt::format("server speaks protocol version {}", body.GetInt("version")));
        }
        awaiting_welcome_ = false;
        if (phase_ == Phase::Connecting) {
          // The attempt has succeeded, so its time-out is disarmed by number as well as by
          // cancelling.
          ++timer_armings_;
          attempt_timer_.cancel();
          phase_ = Phase::Open;
          StartKeepalive();
          Log::Info(fmt::format("gameclient: connected to {}:{}", host_, port_));
          KeyValueObject args;
          args.PutBool("success", true);
          emit_(GameEvent::Connection, std::move(args));
        } else {
          // The attempt timer is left running, so welcome and resume share one time-out. The phase
          // stays Reconnecting until the server agrees.
          awaiting_resume_ = true;
          KeyValueObject resume;
          resume.PutText("sessionToken", session_token_);
          WriteMessage(MessageKind::Resume, resume);
        }
        return;
      case MessageKind::ResumeOk:
        if (!awaiting_resume_) break;
        awaiting_resume_ = false;
        ++timer_armings_;
        attempt_timer_.cancel();
        // Ends the window and its retry timer; otherwise the window could still expire on a
        // session that is open again.
        EndWindow();
        phase_ = Phase::Open;
        StartKeepalive();
        Log::Info("gameclient: session resumed");
        emit_(GameEvent::ConnectionResume, KeyValueObject());
        return;
      case MessageKind::ResumeRefused:
        if (!awaiting_resume_) break;
        Log::Warning(fmt::format("gameclient: the server refused to resume the session: {}",
                                 body.GetText("reason")));
        CloseSocket();
        // A refusal is final: the token is dropped and the rest of the window is not used.
        return EndSession(lost_reason::kResumeRefused);
      case MessageKind::Goodbye: {
        std::string reason = body.GetText("reason");
        if (reason.empty()) reason = lost_reason::kServerClosed;
        Log::Info(fmt::format("gameclient: the server closed the connection: {}", reason));
        CloseSocket();
        // While connecting, the goodbye is reported as a failed connect. In the other phases it
        // ends the session without retrying, because the server chose to close.
        if (phase_ == Phase::Connecting) {
          phase_ = Phase::Idle;
          EmitConnectionFailed(reason);
          return;
        }
        return EndSession(reason);
      }
      case MessageKind::LoginOk:
        if (!open) break;
        // The token is kept for a later resume and taken out of the body, so login handlers do not
        // receive it. If it is empty, a later break is not retried.
        session_token_ = body.GetText("sessionToken");
        body.Remove("sessionToken");
        Log::Info(fmt::format("gameclient: logged in as '{}'", body.GetText("userName")));
        emit_(GameEvent::Login, std::move(body));
        return;
      case MessageKind::LoginError:
        if (!open) break;
        Log::Warning(fmt::format("gameclient: login refused: {}", body.GetText("errorMessage")));
        emit_(GameEvent::LoginError, std::move(body));
        return;
      case MessageKind::ExtensionResponse:
        if (!open) break;
        // The command must be text. Missing params pass, because the check itself puts an empty
        // object in their place.
        if (body.TypeOf("cmd") != ValueType::Text || !HasObjectOrNothing(body, "params")) {
          return ProtocolError("extension response without a command or with bad params");
        }
        emit_(GameEvent::ExtensionResponse, std::move(body));
        return;
      case MessageKind::ObjectMessage:
        if (!open) break;
        if (!HasObjectOrNothing(body, "message")) {
          return ProtocolError("object message whose message is not an object");
        }
        emit_(GameEvent::ObjectMessage, std::move(body));
        return;
      case MessageKind::Pong: {
        if (!open) break;
        auto sent = pings_.find(body.GetInt("id"));
        // Keepalive pongs end here as well, since their id 0 is not entered in pings_.
        if (sent == pings_.end()) return;  // answered after a reset, or not ours
        auto lag = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() -
                                                                         sent->second);
        pings_.erase(sent);
        KeyValueObject args;
        args.PutInt("lagMs", static_cast<int32_t>(lag.count()));
        emit_(GameEvent::PingPong, std::move(args));
        return;
      }
      // These kinds do not belong in a server's stream; naming them keeps the switch complete
      // without a default.
      case MessageKind::Hello:
      case MessageKind::Login:
      case MessageKind::ExtensionRequest:
      case MessageKind::Ping:
      case MessageKind::Resume:
        break;
    }
    ProtocolError(
        fmt::format("unexpected {} from the server", wire::MessageKindName(message.kind)));
  }

  // Makes an absent object key an empty object, so handlers always find one.
  static bool HasObjectOrNothing(KeyValueObject& body, std::string_view key) {
    // Read before the insertion, so the result speaks of what the server sent. Another type is
    // left as it is and gives false.
    ValueType type = body.TypeOf(key);
    if (type == ValueType::None) body.PutObject(key, KeyValueObject::Create());
    return type == ValueType::None || type == ValueType::Object;
  }

  // --- writing --------------------------------------------------------------------------

  void WriteMessage(wire::MessageKind kind, const KeyValueObject& body) {
    std::string frame;
    wire::WireError error = wire::AppendFrame(kind, body, frame, config_.limits);
    // A message that cannot be encoded is logged and not sent; the connection stays up.
    if (error != wire::WireError::None) {
      Log::Error(fmt::format("gameclient: cannot encode {}: {}", wire::MessageKindName(kind),
                             wire::WireErrorName(error)));
      return;
    }
    Write(std::move(frame));
  }

  void Write(std::string frame) {
    if (closing_) return;
    // Frames queue up behind the one being written, because overlapping async_write calls on one
    // socket could interleave their bytes.
    writes_.push_back(std::make_shared<std::string>(std::move(frame)));
    if (!writing_) WriteNext(attempt_);
  }

  void WriteNext(uint64_t attempt) {
    writing_ = true;
    // The callback holds its own share of the frame, so the bytes stay valid if CloseSocket clears
    // the queue while the write is pending. The frame stays at the front until it is fully
    // written.
    std::shared_ptr<std::string> frame = writes_.front();
    asio::async_write(socket_, asio::buffer(*frame),
                      [this, attempt, frame](std::error_code ec, size_t) {
                        if (attempt != attempt_) return;
                        if (ec) return ConnectionBroke(ec.message());
                        writes_.pop_front();
                        if (!writes_.empty()) return WriteNext(attempt);
                        writing_ = false;
                        // The queue has run dry after a goodbye, so the server has been sent
                        // everything and the socket can go.
                        if (closing_) CloseSocket();
                      });
  }

  const GameClientConfig& config_;
  Emit emit_;

  asio::io_context io_;
  // Keeps run() from returning while nothing is pending, as before the first Connect.
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
  tcp::resolver resolver_{io_};
  tcp::socket socket_{io_};
  asio::steady_timer attempt_timer_{io_};
  asio::steady_timer window_timer_{io_};
  asio::steady_timer retry_timer_{io_};
  asio::steady_timer keepalive_timer_{io_};
  Clock::time_point last_heard_;  // the last bytes from the server
  Clock::time_point next_ping_;   // when the keepalive pings next

  Phase phase_ = Phase::Idle;
  std::string host_;
  uint16_t port_ = 0;
  // This number and the next two only grow. A callback captures the value current when it was
  // started and does nothing once the member has moved on.
  uint64_t attempt_ = 0;
  uint64_t timer_armings_ = 0;
  uint64_t window_ = 0;
  Clock::time_point window_end_;
  // Within a reconnection window: what broke the connection, what the last attempt met,
  // when a failed attempt was last logged and how many failed since.
  std::string lost_because_;
  std::string last_attempt_failure_;
  Clock::time_point last_retry_line_;
  int unlogged_failures_ = 0;
  // While either of these is set the attempt timer may fail the attempt; closing_ marks the flush
  // of a goodbye instead.
  bool awaiting_welcome_ = false;
  bool awaiting_resume_ = false;
  bool closing_ = false;

  std::string session_token_;  // a secret: never logged
  int32_t last_ping_id_ = 0;
  // When each unanswered ping was sent, by id.
  std::map<int32_t, Clock::time_point> pings_;

  wire::FrameReader reader_;
  std::array<char, 16 * 1024> read_buffer_{};
  std::deque<std::shared_ptr<std::string>> writes_;
  // True while the front of writes_ is on its way to the socket.
  bool writing_ = false;

  std::thread thread_;  // last: starts once everything above exists
};

// --- GameClient ---------------------------------------------------------------------------

GameClient::GameClient(GameClientConfig config)
    : config_(config),
      io_(std::make_unique<Io>(config_, [this](GameEvent type, KeyValueObject args) {
        // Runs on the I/O thread, so it only queues; handlers run later, in DeliverEvents.
        Queue(type, std::move(args));
      })) {}

// Joins the I/O thread while the queue and its mutex still exist, since that thread may be queuing
// an event at this moment.
GameClient::~GameClient() { io_.reset(); }

void GameClient::Queue(GameEvent type, KeyValueObject args) {
  {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(Event{type, std::move(args)});
  }
  // Notified after the lock is released, so a woken waiter does not block on it straight away.
  queue_changed_.notify_all();
}

void GameClient::Connect(std::string host, uint16_t port) { io_->Connect(std::move(host), port); }

void GameClient::Login(std::string_view user_name, std::string_view password,
                       std::string_view zone) {
  Log::Info(fmt::format("gameclient: login as '{}' to zone '{}' (password {})", user_name, zone,
                        MaskSecret(password)));
  KeyValueObject body;
  body.PutText("userName", std::string(user_name));
  body.PutText("password", std::string(password));
  body.PutText("zone", std::string(zone));
  SendFrame(wire::MessageKind::Login, body, "login");
}

void GameClient::SendExtensionRequest(std::string_view command, const KeyValueObject& params) {
  std::string what = fmt::format("extension request '{}'", command);
  // Checked before encoding, so a request that cannot go out costs no encoding.
  if (!CanSend(what)) return;
  std::string frame;
  wire::WireError error = wire::AppendCommandFrame(wire::MessageKind::ExtensionRequest, command,
                                                   params, frame, config_.limits);
  Send(error, std::move(frame), what);
}

void GameClient::SendPing() {
  // Checks the caller's view; Io checks the phase again when the posted ping runs.
  if (!connected_) {
    Log::Warning("gameclient: ping dropped, not connected");
    return;
  }
  io_->Ping();
}

void GameClient::Disconnect() { io_->Disconnect(); }

void GameClient::SendFrame(wire::MessageKind kind, const KeyValueObject& body,
                           std::string_view what) {
  if (!CanSend(what)) return;
  std::string frame;
  wire::WireError error = wire::AppendFrame(kind, body, frame, config_.limits);
  Send(error, std::move(frame), what);
}

// connected_ changes in DeliverEvents, so even with the socket open nothing is sent until the
// Connection event has been delivered.
bool GameClient::CanSend(std::string_view what) const {
  if (!connected_) Log::Warning(fmt::format("gameclient: {} dropped, not connected", what));
  return connected_;
}

void GameClient::Send(wire::WireError encoded, std::string frame, std::string_view what) {
  if (encoded != wire::WireError::None) {
    Log::Error(fmt::format("gameclient: cannot encode {}: {}", what, wire::WireErrorName(encoded)));
    return;
  }
  io_->Send(std::move(frame), std::string(what));
}

// Type, owner and name together identify such a handler, for adding as well as for removing.
HandlerId GameClient::AddHandler(GameEvent type, const void* owner, std::string_view name,
                                 GameEventHandler handler) {
  return Add(type, owner, name, false, std::move(handler));
}

// Without an owner or name to find it by, it can be removed singly only through the returned id.
HandlerId GameClient::AddHandler(GameEvent type, GameEventHandler handler) {
  return Add(type, nullptr, {}, true, std::move(handler));
}

HandlerId GameClient::Add(GameEvent type, const void* owner, std::string_view name,
                          bool anonymous, GameEventHandler handler) {
  // An empty callable is not stored, and 0 is returned in place of an id.
  if (!handler) return 0;
  if (!anonymous) {
    for (const auto& h : handlers_) {
      if (!h->anonymous && h->type == type && h->owner == owner && h->name == name) {
        // Adding the same handler twice keeps the first callable and returns its id; the new one
        // is dropped, so an event does not run it twice.
        return h->id;
      }
    }
  }
  HandlerId id = next_handler_id_++;
  handlers_.push_back(std::make_shared<Handler>(
      Handler{id, type, owner, std::string(name), anonymous, std::move(handler)}));
  return id;
}

// The flag matters as well as the erasure: DeliverEvents may hold this handler in its list for the
// current event and skips it by the flag. The iterator is invalid afterwards.
void GameClient::MarkRemoved(std::vector<std::shared_ptr<Handler>>::iterator at) {
  (*at)->removed = true;
  handlers_.erase(at);
}

bool GameClient::RemoveHandler(HandlerId id) {
  auto at = std::find_if(handlers_.begin(), handlers_.end(),
                         [id](const auto& h) { return h->id == id; });
  if (at == handlers_.end()) return false;
  MarkRemoved(at);
  return true;
}

bool GameClient::RemoveHandler(GameEvent type, const void* owner, std::string_view name) {
  auto at = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) {
    return !h->anonymous && h->type == type && h->owner == owner && h->name == name;
  });
  if (at == handlers_.end()) return false;
  MarkRemoved(at);
  return true;
}

void GameClient::RemoveHandlersOf(const void* owner) {
  for (auto& h : handlers_) {
    // Anonymous handlers are stored with a null owner, so this test keeps them when a null owner
    // is passed.
    if (!h->anonymous && h->owner == owner) h->removed = true;
  }
  std::erase_if(handlers_, [](const auto& h) { return h->removed; });
}

bool GameClient::HasHandler(GameEvent type, const void* owner, std::string_view name) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) {
    return !h->anonymous && h->type == type && h->owner == owner && h->name == name;
  });
}

void GameClient::RemoveAllHandlers() {
  // Flagged before the list is cleared, so a delivery in progress stops calling them.
  for (auto& h : handlers_) h->removed = true;
  handlers_.clear();
}

size_t GameClient::DeliverEvents() {
  // A handler calling back into this gets 0, and the outer call goes on delivering in order.
  if (delivering_) return 0;
  delivering_ = true;
  // A handler may destroy this client (a screen closing on a reply): then nothing more is
  // delivered and no member is touched again.
  std::weak_ptr<void> alive = alive_;
  // The queue is taken whole under the lock, so handlers run without it and the I/O thread can
  // keep queuing. Events that arrive meanwhile wait for the next call.
  std::deque<Event> batch;
  {
    std::lock_guard lock(queue_mutex_);
    batch.swap(queue_);
  }
  size_t delivered = 0;
  for (const Event& event : batch) {
    ++delivered;
    // The state changes before the handlers run, so a handler of a successful Connection can log
    // in at once and one of ConnectionLost already finds sending refused.
    switch (event.type) {
      case GameEvent::Connection: connected_ = event.args.GetBool("success"); break;
      case GameEvent::ConnectionResume: connected_ = true; break;
      case GameEvent::ConnectionLost:
      case GameEvent::ConnectionRetry: connected_ = false; break;
      default: break;
    }
    // A copy, because handlers may add or remove others while it is walked. One added now misses
    // this event but gets the next of the batch; the shared pointers keep a handler alive even if
    // it removes itself while running.
    std::vector<std::shared_ptr<Handler>> present;
    for (const auto& h : handlers_) {
      if (h->type == event.type) present.push_back(h);
    }
    for (const auto& h : present) {
      if (h->removed) continue;
      // An exception is logged and stays here, so the remaining handlers and events are still
      // served.
      try {
        h->call(event.args);
      } catch (const std::exception& e) {
        Log::Error(fmt::format("gameclient: {} handler '{}' threw: {}", GameEventName(event.type),
                               h->name, e.what()));
      } catch (...) {
        Log::Error(fmt::format("gameclient: {} handler '{}' threw", GameEventName(event.type),
                               h->name));
      }
      // Only locals are used on this way out, which is why delivering_ is left unreset: it went
      // with the object.
      if (alive.expired()) return delivered;
    }
  }
  delivering_ = false;
  return delivered;
}

size_t GameClient::PendingEventCount() const {
  std::lock_guard lock(queue_mutex_);
  return queue_.size();
}

bool GameClient::WaitForPendingEvents(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(queue_mutex_);
  // The predicate is tested before waiting, so events already queued count and a count of 0
  // returns true at once. False means the time ran out first.
  return queue_changed_.wait_for(lock, timeout, [&] { return queue_.size() >= count; });
}

}  // namespace velmora
