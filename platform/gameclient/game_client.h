#pragma once
// The game-server client. Network I/O runs on the client's own background thread; what it
// learns is queued as events, and handlers run only inside DeliverEvents on the main
// thread. All other methods are for the main thread too. docs/gameclient.md has the event
// list with their argument keys, the handler rules and the reconnection behaviour.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/gameclient/wire.h"

namespace velmora {

enum class GameEvent : uint8_t {
  Connection,         // "success" bool; on failure also "errorMessage" text
  ConnectionLost,     // "reason" text, one of the lost_reason values or the server's own
  Login,              // what the server sent: "userName" text, "zone" text, ...
  LoginError,         // "errorMessage" text
  ExtensionResponse,  // "cmd" text, "params" object
  ObjectMessage,      // "message" object
  ConnectionResume,   // no arguments
  ConnectionRetry,    // no arguments
  PingPong,           // "lagMs" int
};

std::string_view GameEventName(GameEvent type);

// Values of "reason" in ConnectionLost. A server that says goodbye gives its own reason.
namespace lost_reason {
inline constexpr std::string_view kDisconnect = "disconnect";          // we asked for it
// The two below are followed by ": " and what broke the connection (and for the window's
// end, "; last attempt: " and what the last attempt met).
inline constexpr std::string_view kNetworkError = "network error";     // no session to resume
inline constexpr std::string_view kReconnectFailed = "reconnect failed";  // window ended
inline constexpr std::string_view kProtocolError = "protocol error";   // malformed frame
inline constexpr std::string_view kResumeRefused = "resume refused";
inline constexpr std::string_view kServerClosed = "server closed";     // goodbye, no reason
}  // namespace lost_reason

struct GameClientConfig {
  // How long an unexpectedly lost session is retried before ConnectionLost; 0 disables it.
  double reconnect_window_seconds = 10.0;
  // One connect attempt, handshake included.
  double connect_timeout_seconds = 10.0;
  // Pause between failed reconnect attempts.
  double retry_interval_seconds = 0.5;
  // While the connection is open the client pings this often, and a server silent for
  // keepalive_timeout_seconds counts as a lost connection (then the reconnection window).
  // An interval of 0 turns the keepalive off.
  double keepalive_interval_seconds = 5.0;
  double keepalive_timeout_seconds = 15.0;
  wire::Limits limits;
};

using GameEventHandler = std::function<void(const KeyValueObject& args)>;
using HandlerId = uint64_t;

class GameClient {
 public:
  explicit GameClient(GameClientConfig config = {});
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // Answers with Connection. Ignored (and logged) while a connection is open or opening.
  void Connect(std::string host, uint16_t port);
  // As of the events delivered so far: true after Connection success or ConnectionResume,
  // false after ConnectionLost or ConnectionRetry.
  bool IsConnected() const { return connected_; }
  // Answers with Login or LoginError. The password is never logged.
  void Login(std::string_view user_name, std::string_view password, std::string_view zone);
  // The server's answer comes as ExtensionResponse. `params` is encoded at once, so the
  // caller may change it afterwards.
  void SendExtensionRequest(std::string_view command, const KeyValueObject& params);
  // Answers with PingPong.
  void SendPing();
  // Closes on purpose: ConnectionLost with reason "disconnect", never a retry.
  void Disconnect();
  // Sending while not connected is harmless: the request is dropped and logged.

  // A handler is identified by (type, owner, name): adding an identical one again is
  // ignored and returns the id it already has. Handlers added during delivery first see the
  // next event; handlers removed during delivery are not called again, not even for the
  // event being delivered.
  HandlerId AddHandler(GameEvent type, const void* owner, std::string_view name,
                       GameEventHandler handler);
  // An anonymous handler: every call adds a new one.
  HandlerId AddHandler(GameEvent type, GameEventHandler handler);
  bool RemoveHandler(HandlerId id);
  bool RemoveHandler(GameEvent type, const void* owner, std::string_view name);
  void RemoveHandlersOf(const void* owner);
  void RemoveAllHandlers();
  // Whether the named handler is there, for a listener that outlives the screens which
  // remove every handler.
  bool HasHandler(GameEvent type, const void* owner, std::string_view name) const;

  // The pump: delivers the events queued before this call, each to every handler of its
  // type, and returns how many. Several pumps may run per frame; each event is delivered
  // once. A pump from inside a handler does nothing. A handler may destroy the client:
  // delivery stops there.
  size_t DeliverEvents();
  size_t PendingEventCount() const;
  // Queues an event as if the connection had brought it, for the next pump: for tools that
  // drive the handlers without a server (the fuzz targets).
  void Inject(GameEvent type, KeyValueObject args) { Queue(type, std::move(args)); }

  // Blocks until at least `count` events are queued or the timeout passes; for tests and
  // tools that wait on the network without spinning.
  bool WaitForPendingEvents(size_t count, std::chrono::milliseconds timeout) const;

 private:
  class Io;
  struct Event {
    GameEvent type;
    KeyValueObject args;
  };
  struct Handler {
    HandlerId id;
    GameEvent type;
    const void* owner;
    std::string name;
    bool anonymous;
    GameEventHandler call;
    bool removed = false;
  };

  void Queue(GameEvent type, KeyValueObject args);
  void SendFrame(wire::MessageKind kind, const KeyValueObject& body, std::string_view what);
  // Logs and says no when not connected.
  bool CanSend(std::string_view what) const;
  // Sends a frame encoded without error, or logs the error.
  void Send(wire::WireError encoded, std::string frame, std::string_view what);
  HandlerId Add(GameEvent type, const void* owner, std::string_view name, bool anonymous,
                GameEventHandler handler);
  void MarkRemoved(std::vector<std::shared_ptr<Handler>>::iterator at);

  const GameClientConfig config_;

  mutable std::mutex queue_mutex_;
  mutable std::condition_variable queue_changed_;
  std::deque<Event> queue_;

  bool connected_ = false;
  bool delivering_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // expires with the client
  HandlerId next_handler_id_ = 1;
  std::vector<std::shared_ptr<Handler>> handlers_;

  std::unique_ptr<Io> io_;  // last: its thread stops before the rest goes
};

}  // namespace velmora
