#pragma once
// Waiting for the HTTP side of a test to come to rest, before reading a web-service peer's
// record or what the client made of the replies. The peer records a request once it has
// read it, on its own thread, so a request the client has started may not be in the record
// yet; a count read before then can miss it, and waiting for a count alone can never show
// that nothing more is coming. What these prove covers the requests started so far: one a
// timer starts later is not.

#include <chrono>
#include <cstddef>
#include <initializer_list>

#include "platform/http/http_client.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"

namespace velmora::testing {

// Steps frames until every request `clients` have started has reached `peer`: none is
// queued, and each one still running is one the peer holds unanswered (a reply delayed,
// held or never given). Then the peer's record is complete, so a count of 0, or of exactly
// N, is proven. `clients` are all that talk to `peer`. No frame is stepped when this holds
// already, so the game time stands. False when the deadline passes first.
inline bool AwaitHttpArrived(TestRuntime& rt, const WebServicePeer& peer,
                             std::initializer_list<const HttpClient*> clients,
                             std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  return rt.PumpUntil(
      [&] {
        std::size_t running = 0;
        for (const HttpClient* http : clients) {
          if (http->QueuedCount() != 0) return false;
          running += http->RunningCount();
        }
        return running <= static_cast<std::size_t>(peer.InFlight());
      },
      deadline);
}
inline bool AwaitHttpArrived(TestRuntime& rt, const WebServicePeer& peer, const HttpClient& http,
                             std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  return AwaitHttpArrived(rt, peer, {&http}, deadline);
}

// Steps frames until the peer has answered everything it received and the client has taken
// every reply: nothing queued or running, nothing held. A routine reads a reply in the
// frame after the poll saw it done, so a test that checks what the client made of it steps
// a frame or two more. False when the deadline passes first (a held reply never ends).
inline bool AwaitHttpIdle(TestRuntime& rt, const WebServicePeer& peer, const HttpClient& http,
                          std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  return rt.PumpUntil(
      [&] { return peer.InFlight() == 0 && http.RunningCount() == 0 && http.QueuedCount() == 0; }, deadline);
}

}  // namespace velmora::testing
