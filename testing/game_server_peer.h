#pragma once
// A scriptable game server on loopback for tests. It speaks our wire protocol
// (docs/wire.md): answers the handshake and pings by itself, accepts or refuses logins and
// resumes as scripted, records every message the clients send, and on cue sends responses,
// says goodbye, cuts a connection abruptly or sends malformed frames. It serves on its own
// thread; every method may be called from the test's thread, and the Await methods block
// with a timeout instead of making the test sleep.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/gameclient/wire.h"

namespace velmora {

// A message a client sent, in arrival order. `session` is the peer's number for the
// client's session, kept across a resume.
struct PeerMessage {
  int session = 0;
  wire::MessageKind kind = wire::MessageKind::Hello;
  KeyValueObject body;

  // For extension requests.
  const std::string& Command() const { return body.GetText("cmd"); }
  KeyValueObjectPtr Params() const;
  std::vector<std::pair<std::string, ValueType>> ParamKeysAndTypes() const;
};

struct PeerLogin {
  int session = 0;
  std::string user_name;
  std::string password;
  std::string zone;
  std::string session_token;  // what the peer handed out, empty when refused
};

enum class ResumePolicy {
  Accept,  // resume a known session
  Refuse,  // answer every resume with a refusal
  Ignore,  // never answer, so the client's window runs out
};

enum class MalformedFrame {
  UnknownTag,      // a well-framed payload with a value tag nobody knows
  UnknownKind,     // a well-framed payload with an unknown message kind
  OversizedHeader,  // a header announcing far more than the frame limit
  LyingCount,      // an object count larger than the bytes that follow
  BadUtf8,         // a text value that is not UTF-8
};

class GameServerPeer {
 public:
  using Timeout = std::chrono::milliseconds;
  static constexpr int kAllSessions = 0;

  // Binds `loopback_address` (127.0.0.0/8 only) on an ephemeral port and starts serving.
  explicit GameServerPeer(std::string loopback_address = "127.0.0.1");
  ~GameServerPeer();
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  const std::string& Host() const;
  uint16_t Port() const;

  // Script. Logins are accepted and resumes of known sessions taken back until told
  // otherwise.
  void AcceptLogins();
  void RefuseLogins(std::string error_message);
  void SetResumePolicy(ResumePolicy policy);
  // Closes the listening socket: connects made after the call are refused, and the port
  // stays this peer's (bound, never listening) until it is destroyed.
  void StopListening();

  // Runs on the peer's thread for every extension request once it is recorded, so a
  // script (a lobby, a table) can answer at once with SendExtensionResponse.
  using RequestHandler = std::function<void(const PeerMessage&)>;
  void SetRequestHandler(RequestHandler handler);

  // What arrived.
  std::vector<PeerMessage> Messages() const;
  // The nth (from 0) message of `kind` or request for `command`, waiting for it if needed.
  std::optional<PeerMessage> AwaitMessage(wire::MessageKind kind, Timeout timeout,
                                          size_t nth = 0) const;
  std::optional<PeerMessage> AwaitRequest(std::string_view command, Timeout timeout,
                                          size_t nth = 0) const;
  std::optional<PeerLogin> AwaitLogin(Timeout timeout, size_t nth = 0) const;
  bool AwaitConnections(size_t count, Timeout timeout) const;  // accepted sockets
  bool AwaitResumes(size_t count, Timeout timeout) const;      // sessions taken back
  bool AwaitClientCloses(size_t count, Timeout timeout) const;  // sockets the client closed

  // Cues; `session` may be kAllSessions. Sessions without an open connection are skipped.
  void SendExtensionResponse(int session, std::string_view command, const KeyValueObject& params);
  void SendObjectMessage(int session, const KeyValueObject& message);
  void SendRaw(int session, std::string bytes);
  void SendMalformed(int session, MalformedFrame kind);
  // Says goodbye with `reason` and closes; the session cannot be resumed.
  void Drop(int session, std::string_view reason);
  // Resets the connection without a word; the session stays resumable.
  void Cut(int session);
  // Keeps the connection open but answers nothing on it any more (what arrives is still
  // recorded), as a half-open link looks to the client. A resume on a new connection is
  // answered as usual.
  void GoSilent(int session);

  // The bytes SendMalformed sends.
  static std::string MalformedBytes(MalformedFrame kind);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
