/*
 * Runs a real GameClient over loopback against a scripted GameServerPeer and checks three things:
 * the events handlers receive, the messages the peer gets, and what is logged. Network events
 * arrive on the client's own thread but only reach handlers when the test thread pumps, so most
 * tests go through PumpUntil, which alternates pumping with sleeping on the client's queue. An
 * EventLog attached to the client keeps the delivered events, and the waits compare its running
 * totals. Fault tests follow one order: log in, script the peer's behaviour, cut or silence the
 * connection, then wait for the resulting event.
 */
#include "platform/gameclient/game_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <asio.hpp>

#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/runtime/log.h"
#include "testing/log_capture.h"
#include "testing/game_server_peer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using wire::MessageKind;

// Generous: these bound a wait on loopback, they are not expectations of speed.
constexpr auto kWatchdog = 10s;

using testing::LogCapture;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Records every event the client delivers, through one anonymous handler per type.
class EventLog {
 public:
  // The handlers capture `this` and are not removed here, so the log must stay at the same address
  // for as long as the client is pumped. It keeps no reference to the client and may outlive it.
  // Built right after the client, its handlers come first in the list, so an event is already
  // recorded when a test's own handler runs.
  explicit EventLog(GameClient& client) {
    // The list names every GameEvent value. A type left out would go unrecorded, and the tests
    // that compare the whole history through Types() would not notice a stray event of that type.
    for (GameEvent type :
         {GameEvent::Connection, GameEvent::ConnectionLost, GameEvent::Login,
          GameEvent::LoginError, GameEvent::ExtensionResponse, GameEvent::ObjectMessage,
          GameEvent::ConnectionResume, GameEvent::ConnectionRetry, GameEvent::PingPong}) {
      client.AddHandler(type, [this, type](const KeyValueObject& args) {
        // The pair holds its own copy of the arguments, so they can still be read after the
        // delivery has ended.
        events.emplace_back(type, args);
      });
    }
  }
  size_t Count(GameEvent type) const {
    size_t n = 0;
    // The comparison adds 1 or 0. The total covers the log's whole life, which is why repeated
    // waits ask for a higher number instead of resetting anything.
    for (const auto& e : events) n += e.first == type;
    return n;
  }
  // Searches from the newest event back. The result refers into `events`, so a later pump that
  // records another event can invalidate it; read it before pumping again.
  const KeyValueObject& Last(GameEvent type) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->first == type) return it->second;
    }
    // Static, so the returned reference stays valid when no event of that type was recorded. The
    // caller then sees an object without keys.
    static const KeyValueObject none;
    return none;
  }
  // The order of delivery across all types. Comparing it with a full list also proves that nothing
  // extra was raised.
  std::vector<GameEvent> Types() const {
    std::vector<GameEvent> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  std::vector<std::pair<GameEvent, KeyValueObject>> events;
};

// Pumps until `done` holds, sleeping on the client's queue in between; false at the watchdog.
template <typename Done>
bool PumpUntil(GameClient& client, Done done) {
  // Fixed once for the whole wait, so a stream of unrelated events cannot keep extending it.
  auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  while (true) {
    // Pumping comes before the check, so events already queued count at once and `done` is
    // evaluated at least once. Only a queued event ends the sleep below early, so `done` should
    // depend on delivered events; a condition changed elsewhere might be seen only at the
    // watchdog.
    client.DeliverEvents();
    if (done()) return true;
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= 0s) return false;
    // The cast rounds down: with 0.4 ms left it waits 0 ms, and the loop simply goes round until
    // the deadline has passed.
    client.WaitForPendingEvents(1, std::chrono::duration_cast<std::chrono::milliseconds>(left));
  }
}

// The short retry pause keeps reconnect tests quick, and tests that need the window to run out
// pass a smaller one. The keepalive keeps its defaults of 5 s and 15 s unless a test sets its own.
GameClientConfig TestConfig(double window_seconds = 10) {
  GameClientConfig config;
  config.reconnect_window_seconds = window_seconds;
  config.retry_interval_seconds = 0.02;
  config.connect_timeout_seconds = 5;
  return config;
}

// Connects and logs in, waiting for the server's answer to both.
void ConnectAndLogin(GameClient& client, EventLog& events, GameServerPeer& peer,
                     std::string_view user = "an", std::string_view password = "pw") {
  // Taken before Connect, so a second call on the same log waits for a new answer and is not
  // satisfied by the Connection event of an earlier round.
  size_t connections = events.Count(GameEvent::Connection);
  client.Connect(peer.Host(), peer.Port());
  // ASSERT_ macros need a function returning void and leave only this helper, so the calling test
  // carries on after a failure here.
  ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(GameEvent::Connection) > connections; }));
  ASSERT_TRUE(events.Last(GameEvent::Connection).GetBool("success"));
  // Both possible answers are added together, so a refused login ends the wait just as an accepted
  // one does. The caller checks which of the two came.
  size_t logins = events.Count(GameEvent::Login) + events.Count(GameEvent::LoginError);
  client.Login(user, password, "CardZone");
  ASSERT_TRUE(PumpUntil(client, [&] {
    return events.Count(GameEvent::Login) + events.Count(GameEvent::LoginError) > logins;
  }));
}

// `count` is the total since the log was created, not the number of new events: after one loss,
// waiting for the next takes a count of 2.
bool AwaitEvent(GameClient& client, const EventLog& events, GameEvent type, size_t count = 1) {
  return PumpUntil(client, [&] { return events.Count(type) >= count; });
}

// Gives each test a fresh peer, client and log. Members are built in declaration order, so the log
// gets a finished client, and they are destroyed in reverse, so the client is gone before the peer
// it talks to.
class GameClientTest : public ::testing::Test {
 protected:
  GameClientTest() : client_(TestConfig()), events_(client_) {}

  GameClient& client() { return client_; }

  void ConnectAndLogin(std::string_view user = "an", std::string_view password = "pw") {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    velmora::ConnectAndLogin(client_, events_, peer_, user, password);
  }

  // The peer's number for our first session, once it has logged in.
  int Session() {
    auto login = peer_.AwaitLogin(kWatchdog);
    // -1 stands for no login within the watchdog. A test that logs in more than once must ask the
    // peer for the later login by index, since this gives the first.
    return login ? login->session : -1;
  }

  bool AwaitEvent(GameEvent type, size_t count = 1) {
    return velmora::AwaitEvent(client_, events_, type, count);
  }

  GameServerPeer peer_;
  GameClient client_;
  EventLog events_;
};

TEST_F(GameClientTest, ConnectsAndLogsIn) {
  EXPECT_FALSE(client().IsConnected());
  ConnectAndLogin("alice", "secret");
  EXPECT_TRUE(client().IsConnected());

  auto login = peer_.AwaitLogin(kWatchdog);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->user_name, "alice");
  EXPECT_EQ(login->password, "secret");
  EXPECT_EQ(login->zone, "CardZone");

  const KeyValueObject& args = events_.Last(GameEvent::Login);
  EXPECT_EQ(args.GetText("userName"), "alice");
  EXPECT_EQ(args.GetText("zone"), "CardZone");
  // The peer does issue a token, which the resume relies on, but handlers must not find it among
  // the login arguments.
  EXPECT_FALSE(args.Has("sessionToken"));  // the client keeps it to itself
  EXPECT_EQ(events_.Types(), (std::vector<GameEvent>{GameEvent::Connection, GameEvent::Login}));
}

TEST_F(GameClientTest, RefusedLoginRaisesLoginErrorAndStaysConnected) {
  // Set before logging in, because the helper connects and logs in without a pause. The refusal
  // concerns the login alone, so the connection stays usable for another try.
  peer_.RefuseLogins("Sai mật khẩu");
  ConnectAndLogin();
  EXPECT_EQ(events_.Count(GameEvent::Login), 0u);
  EXPECT_EQ(events_.Last(GameEvent::LoginError).GetText("errorMessage"), "Sai mật khẩu");
  EXPECT_TRUE(client().IsConnected());
}

TEST(GameClientConnect, ConnectThatCannotCompleteRaisesConnectionFailure) {
  // A closed port refuses at once; a socket that listens but never answers the hello runs
  // into the connect timeout, kept short here since timing out is the expected outcome.
  GameServerPeer closed;
  // The port number came from a listener that really existed, so it is a valid port with nobody
  // behind it.
  closed.StopListening();
  asio::io_context io;
  // Port 0 lets the system choose a free one. The acceptor listens but nothing calls accept; the
  // kernel still completes the TCP connection from its backlog, so the client gets through and
  // then waits for a welcome that does not come.
  asio::ip::tcp::acceptor silent(io, {asio::ip::make_address("127.0.0.1"), 0});
  struct Case {
    const char* name;
    uint16_t port;
    std::string error;  // empty: any
  };
  const Case cases[] = {
      {"nothing listens", closed.Port(), ""},
      {"no welcome", silent.local_endpoint().port(), "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameClientConfig config = TestConfig();
    // Covers the attempt with its handshake, so the silent socket fails after about 0.2 s instead
    // of the 5 s of TestConfig.
    config.connect_timeout_seconds = 0.2;
    GameClient client(config);
    EventLog events(client);
    client.Connect("127.0.0.1", c.port);
    ASSERT_TRUE(AwaitEvent(client, events, GameEvent::Connection));
    const KeyValueObject& args = events.Last(GameEvent::Connection);
    EXPECT_FALSE(args.GetBool("success"));
    // Checks that the key is present as a Bool, which the false value alone does not show.
    EXPECT_EQ(args.TypeOf("success"), ValueType::Bool);
    if (c.error.empty()) {
      EXPECT_FALSE(args.GetText("errorMessage").empty());
    } else {
      EXPECT_EQ(args.GetText("errorMessage"), c.error);
    }
    EXPECT_FALSE(client.IsConnected());
  }
}

TEST_F(GameClientTest, ExtensionRequestArrivesWithKeysInOrderAndTypes) {
  ConnectAndLogin();
  KeyValueObject params;
  // Starting with "Zeta" makes the order check count: sorted by name it would come last, after
  // "Seats", while the peer must see it first.
  params.PutText("Zeta", "z");
  params.PutInt("Order", 3);
  // Too big for 32 bits, whose unsigned limit is 4,294,967,295. Cut to 32 bits it would arrive as
  // 705,032,704, so the check below catches a narrowing.
  params.PutLong("Money", 5'000'000'000);
  params.PutBool("Ready", true);
  params.PutIntArray("IdCard", {12, 51});
  auto seat = KeyValueObject::Create();
  seat->PutInt("Seat", 1);
  params.PutObjectArray("Seats", {seat});
  client().SendExtensionRequest("JoinTable", params);
  params.PutInt("Order", 99);  // changing it after the call does not change what was sent

  auto request = peer_.AwaitRequest("JoinTable", kWatchdog);
  ASSERT_TRUE(request);
  using KT = std::pair<std::string, ValueType>;
  EXPECT_EQ(request->ParamKeysAndTypes(),
            (std::vector<KT>{{"Zeta", ValueType::Text},
                             {"Order", ValueType::Int},
                             {"Money", ValueType::Long},
                             {"Ready", ValueType::Bool},
                             {"IdCard", ValueType::IntArray},
                             {"Seats", ValueType::ObjectArray}}));
  // 3 is the value at the time of the call. Had the client kept a reference and encoded later, 99
  // could have arrived.
  EXPECT_EQ(request->Params()->GetInt("Order"), 3);
  EXPECT_EQ(request->Params()->GetLong("Money"), 5'000'000'000);
  EXPECT_EQ(request->Params()->GetObjectArray("Seats")[0]->GetInt("Seat"), 1);
}

TEST_F(GameClientTest, ResponsesAreDeliveredOnlyByThePumpOnItsThread) {
  ConnectAndLogin();
  std::vector<std::thread::id> threads;
  std::vector<std::string> commands;
  client().AddHandler(GameEvent::ExtensionResponse, [&](const KeyValueObject& args) {
    threads.push_back(std::this_thread::get_id());
    commands.push_back(args.GetText("cmd"));
    EXPECT_EQ(args.GetObject("params")->GetInt("Seat"), 2);
  });
  KeyValueObject params;
  params.PutInt("Seat", 2);
  peer_.SendExtensionResponse(Session(), "Sit", params);
  peer_.SendExtensionResponse(Session(), "Deal", params);
  peer_.SendExtensionResponse(GameServerPeer::kAllSessions, "Turn", params);

  // Waits without pumping. ConnectAndLogin has already delivered the Connection and Login events,
  // so the three counted here are the three responses.
  ASSERT_TRUE(client().WaitForPendingEvents(3, kWatchdog));
  EXPECT_TRUE(commands.empty());  // queued, not delivered

  // Several pumps in one frame: the first delivers all three, later ones find nothing.
  EXPECT_EQ(client().DeliverEvents(), 3u);
  EXPECT_EQ(client().DeliverEvents(), 0u);
  EXPECT_EQ(client().DeliverEvents(), 0u);
  EXPECT_EQ(commands, (std::vector<std::string>{"Sit", "Deal", "Turn"}));
  // The handler noted the thread it ran on; each must be this one, the thread that pumped, and not
  // the client's I/O thread.
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(GameClientTest, PumpFromInsideAHandlerDoesNothing) {
  ConnectAndLogin();
  auto send = [&](const char* n) {
    KeyValueObject message;
    message.PutText("n", n);
    peer_.SendObjectMessage(Session(), message);
  };
  std::vector<std::string> seen;
  client().AddHandler(GameEvent::ObjectMessage, [&](const KeyValueObject& args) {
    seen.push_back(args.GetObject("message")->GetText("n"));
    // Only the first call sends and tries the nested pump. Without this return the second message
    // would send a third, and so on.
    if (seen.size() > 1) return;
    send("2");
    ASSERT_TRUE(client().WaitForPendingEvents(1, kWatchdog));  // "2" is queued now
    EXPECT_EQ(client().DeliverEvents(), 0u);                   // but waits for the outer pump
    EXPECT_EQ(seen.size(), 1u);
  });
  send("1");
  // The outer pump delivers only what was queued before it began, so "2" arrives with a later pump
  // of this wait, after the handler for "1" has returned.
  ASSERT_TRUE(AwaitEvent(GameEvent::ObjectMessage, 2));
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
}

TEST_F(GameClientTest, HandlerChangesDuringDispatchFollowTheListRule) {
  ConnectAndLogin();
  std::vector<std::string> calls;
  // Only the addresses matter: they are the owner part of each handler's identity, and the values
  // are not read.
  int owner_a = 0, owner_b = 0, owner_c = 0;
  // Builds a handler that appends its name and the message's "n", such as "A:1". The name is
  // captured by value because the parameter is gone once `record` returns.
  auto record = [&](std::string name) {
    return [&calls, name](const KeyValueObject& args) {
      calls.push_back(name + ":" + args.GetObject("message")->GetText("n"));
    };
  };
  // A, on the first event: removes B (not yet called), adds C, removes itself.
  client().AddHandler(GameEvent::ObjectMessage, &owner_a, "A", [&](const KeyValueObject& args) {
    record("A")(args);
    client().RemoveHandler(GameEvent::ObjectMessage, &owner_b, "B");
    client().AddHandler(GameEvent::ObjectMessage, &owner_c, "C", record("C"));
    // A removes itself while it is still running, so the client must keep the callable alive until
    // the call returns.
    client().RemoveHandlersOf(&owner_a);
  });
  client().AddHandler(GameEvent::ObjectMessage, &owner_b, "B", record("B"));

  auto send = [&](const char* n) {
    KeyValueObject message;
    message.PutText("n", n);
    peer_.SendObjectMessage(Session(), message);
  };
  send("1");
  send("2");
  ASSERT_TRUE(AwaitEvent(GameEvent::ObjectMessage, 2));
  // Message 1 reaches only A: B was removed before its turn, and C, added during the delivery, has
  // to wait. For message 2 only C is left.
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "C:2"}));

  // Remove-all from inside a handler: nobody after it runs, for this event or the next.
  calls.clear();
  // The earlier A was removed, so this is a new registration, not a duplicate. It goes behind C,
  // which is still there from the first half, and that gives C:3 before A:3.
  client().AddHandler(GameEvent::ObjectMessage, &owner_a, "A", [&](const KeyValueObject& args) {
    record("A")(args);
    client().RemoveAllHandlers();
  });
  client().AddHandler(GameEvent::ObjectMessage, &owner_b, "B", record("B"));
  send("3");
  send("4");
  // RemoveAllHandlers also takes away the log's own handlers, so the log records message 3 but not
  // message 4 and AwaitEvent would time out. Both messages are therefore awaited in the queue and
  // delivered by one pump.
  ASSERT_TRUE(client().WaitForPendingEvents(2, kWatchdog));
  client().DeliverEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"C:3", "A:3"}));
}

TEST_F(GameClientTest, IdenticalHandlerAddedTwiceIsCalledOnce) {
  ConnectAndLogin();
  int owner = 0, other_owner = 0;
  int calls = 0;
  auto count = [&](const KeyValueObject&) { ++calls; };
  HandlerId first = client().AddHandler(GameEvent::PingPong, &owner, "OnPong", count);
  // Type, owner and name all match, so the call adds nothing and returns the existing id.
  EXPECT_EQ(client().AddHandler(GameEvent::PingPong, &owner, "OnPong", count), first);
  // Same owner and name under another event type, or another owner: different handlers.
  EXPECT_NE(client().AddHandler(GameEvent::ObjectMessage, &owner, "OnPong", count), first);
  HandlerId other = client().AddHandler(GameEvent::PingPong, &other_owner, "OnPong", count);
  EXPECT_NE(other, first);

  client().SendPing();
  ASSERT_TRUE(AwaitEvent(GameEvent::PingPong));
  EXPECT_EQ(calls, 2);  // the first handler once, the other owner's once
  // The lag over loopback can round down to 0 ms, so 0 has to be accepted.
  EXPECT_GE(events_.Last(GameEvent::PingPong).GetInt("lagMs"), 0);
  EXPECT_EQ(events_.Last(GameEvent::PingPong).TypeOf("lagMs"), ValueType::Int);

  EXPECT_TRUE(client().HasHandler(GameEvent::PingPong, &other_owner, "OnPong"));
  EXPECT_TRUE(client().RemoveHandler(other));
  // The id is spent after the first removal, so a second one finds nothing and reports false.
  EXPECT_FALSE(client().RemoveHandler(other));
  EXPECT_FALSE(client().HasHandler(GameEvent::PingPong, &other_owner, "OnPong"));
  EXPECT_TRUE(client().HasHandler(GameEvent::PingPong, &owner, "OnPong"));
  EXPECT_FALSE(client().HasHandler(GameEvent::PingPong, &owner, "OnPing"));
  client().SendPing();
  ASSERT_TRUE(AwaitEvent(GameEvent::PingPong, 2));
  // 2 from the first ping plus 1: only the first owner's PingPong handler is left.
  EXPECT_EQ(calls, 3);
  client().RemoveAllHandlers();
  EXPECT_FALSE(client().HasHandler(GameEvent::PingPong, &owner, "OnPong"));
}

TEST_F(GameClientTest, HandlerThatThrowsDoesNotStopTheOthers) {
  LogCapture log;
  ConnectAndLogin();
  int later = 0;
  // Registered ahead of the counting handler, so `later` reaching 1 shows that delivery went on
  // past the exception. Its name is what the log line must mention.
  client().AddHandler(GameEvent::PingPong, this, "Thrower",
                      [](const KeyValueObject&) { throw std::runtime_error("boom"); });
  client().AddHandler(GameEvent::PingPong, [&](const KeyValueObject&) { ++later; });
  client().SendPing();
  ASSERT_TRUE(AwaitEvent(GameEvent::PingPong));
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(log.Contains("Thrower"));
}

TEST_F(GameClientTest, SendingWhileNotConnectedIsHarmlessAndLogged) {
  LogCapture log;
  client().SendExtensionRequest("Early", KeyValueObject());
  client().Login("an", "pw", "CardZone");
  client().SendPing();
  client().Disconnect();
  EXPECT_TRUE(log.Contains("'Early' dropped"));

  ConnectAndLogin();
  client().Disconnect();
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionLost));
  client().SendExtensionRequest("Late", KeyValueObject());
  client().SendPing();
  EXPECT_TRUE(log.Contains("'Late' dropped"));
  // TCP keeps the order of sending, so once the goodbye is in, frames sent before it have been
  // received too, and the search below does not run too early.
  ASSERT_TRUE(peer_.AwaitMessage(MessageKind::Goodbye, kWatchdog));
  for (const PeerMessage& m : peer_.Messages()) {
    EXPECT_NE(m.Command(), "Early");
    EXPECT_NE(m.Command(), "Late");
  }
  EXPECT_EQ(events_.Count(GameEvent::Connection), 1u);  // nothing came of the early calls
}

TEST_F(GameClientTest, DeliberateCloseOnEitherSideRaisesLostWithoutRetry) {
  ConnectAndLogin();
  client().Disconnect();
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionLost));
  EXPECT_EQ(events_.Last(GameEvent::ConnectionLost).GetText("reason"), lost_reason::kDisconnect);
  EXPECT_FALSE(client().IsConnected());
  // The server was told, so it will not keep the session for a resume.
  EXPECT_TRUE(peer_.AwaitMessage(MessageKind::Goodbye, kWatchdog));

  // The client can connect again; now the server says goodbye with its own reason.
  ConnectAndLogin();
  // The index counts from 0, so 1 is the second login. Session() would name the first session,
  // which is already closed.
  peer_.Drop(peer_.AwaitLogin(kWatchdog, 1)->session, "kicked by admin");
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionLost, 2));
  EXPECT_EQ(events_.Last(GameEvent::ConnectionLost).GetText("reason"), "kicked by admin");
  EXPECT_EQ(events_.Count(GameEvent::ConnectionRetry), 0u);
}

TEST_F(GameClientTest, MalformedFrameClosesWithProtocolError) {
  LogCapture log;
  const MalformedFrame cases[] = {MalformedFrame::UnknownTag, MalformedFrame::UnknownKind,
                                  MalformedFrame::OversizedHeader, MalformedFrame::LyingCount,
                                  MalformedFrame::BadUtf8};
  size_t lost = 0;
  for (MalformedFrame kind : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    ConnectAndLogin();
    // `lost` does two jobs. Before the increment it is the number of earlier rounds and so the
    // index of this round's login; after it, the total of losses to wait for. The first round uses
    // login 0 and waits for 1 loss, the fifth uses login 4 and waits for 5.
    peer_.SendMalformed(peer_.AwaitLogin(kWatchdog, lost)->session, kind);
    ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionLost, ++lost));
    EXPECT_EQ(events_.Last(GameEvent::ConnectionLost).GetText("reason"),
              lost_reason::kProtocolError);
    EXPECT_FALSE(client().IsConnected());
  }
  EXPECT_EQ(events_.Count(GameEvent::ConnectionRetry), 0u);  // a bad stream is not retried
  EXPECT_TRUE(log.Contains("malformed frame"));
}

TEST_F(GameClientTest, CutConnectionIsRetriedAndResumed) {
  ConnectAndLogin();
  // The number is kept from before the cut, to compare with the one the peer reports after the
  // resume.
  int session = Session();
  peer_.Cut(session);
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionResume));
  // The complete history: one cut gives exactly one retry followed by one resume, with no
  // ConnectionLost and no second Login.
  EXPECT_EQ(events_.Types(),
            (std::vector<GameEvent>{GameEvent::Connection, GameEvent::Login,
                                    GameEvent::ConnectionRetry, GameEvent::ConnectionResume}));
  EXPECT_TRUE(client().IsConnected());
  EXPECT_TRUE(peer_.AwaitResumes(1, kWatchdog));

  // The resumed session carries on under the same number.
  client().SendExtensionRequest("AfterResume", KeyValueObject());
  auto request = peer_.AwaitRequest("AfterResume", kWatchdog);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->session, session);
  peer_.SendExtensionResponse(session, "Welcome back", KeyValueObject());
  ASSERT_TRUE(AwaitEvent(GameEvent::ExtensionResponse));
}

TEST(GameClientReconnect, CutConnectionThatCannotBeResumedEndsAsLost) {
  // Where the window running out is the outcome, it is short; a refusal ends a long one.
  struct Case {
    const char* name;
    double window_seconds;
    // Runs after the login and before the cut, so the login goes normally and only the resume
    // meets the changed peer.
    std::function<void(GameServerPeer&)> script;
    std::string reason;  // how the reason starts
  };
  const Case cases[] = {
      {"server ignores resumes", 0.3,
       [](GameServerPeer& p) { p.SetResumePolicy(ResumePolicy::Ignore); },
       std::string(lost_reason::kReconnectFailed) + ": "},
      {"server gone", 0.3, [](GameServerPeer& p) { p.StopListening(); },
       std::string(lost_reason::kReconnectFailed) + ": "},
      {"server refuses resumes", 10,
       [](GameServerPeer& p) { p.SetResumePolicy(ResumePolicy::Refuse); },
       std::string(lost_reason::kResumeRefused)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServerPeer peer;
    GameClient client(TestConfig(c.window_seconds));
    EventLog events(client);
    ConnectAndLogin(client, events, peer);
    int session = peer.AwaitLogin(kWatchdog)->session;
    c.script(peer);
    peer.Cut(session);
    ASSERT_TRUE(AwaitEvent(client, events, GameEvent::ConnectionLost));
    // Retry is raised once for the loss, not for each attempt: a 0.3 s window with pauses of 0.02
    // s leaves room for up to about 15 attempts.
    EXPECT_EQ(events.Count(GameEvent::ConnectionRetry), 1u);
    EXPECT_EQ(events.Count(GameEvent::ConnectionResume), 0u);
    EXPECT_THAT(events.Last(GameEvent::ConnectionLost).GetText("reason"), StartsWith(c.reason));
    EXPECT_FALSE(client.IsConnected());
  }
}

TEST(GameClientReconnect, FailedAttemptsAreLoggedAtMostOnceASecondAndTheLossNamesItsCause) {
  LogCapture log;
  GameServerPeer peer;
  GameClientConfig config = TestConfig(2.5);  // attempts every 0.02 s, refused at once
  GameClient client(config);
  EventLog events(client);
  ConnectAndLogin(client, events, peer);
  int session = peer.AwaitLogin(kWatchdog)->session;
  // Must come before the cut; the other way round the client could reconnect and resume before the
  // port closes.
  peer.StopListening();
  peer.Cut(session);
  ASSERT_TRUE(AwaitEvent(client, events, GameEvent::ConnectionLost));
  // With a pause of 0.02 s, a 2.5 s window holds up to about 125 attempts. At one line a second
  // they may log near 0, 1 and 2 s, hence at most 3.
  EXPECT_LE(log.Count("reconnect attempt"), 3u) << log.Text();
  EXPECT_GE(log.Count("reconnect attempt"), 1u);
  const std::string reason = events.Last(GameEvent::ConnectionLost).GetText("reason");
  EXPECT_THAT(reason, StartsWith(std::string(lost_reason::kReconnectFailed) + ": "));
  EXPECT_THAT(reason, HasSubstr("; last attempt: Connection refused"));
}

TEST_F(GameClientTest, LossBeforeLoginHasNoSessionToResume) {
  client().Connect(peer_.Host(), peer_.Port());
  ASSERT_TRUE(AwaitEvent(GameEvent::Connection));
  ASSERT_TRUE(peer_.AwaitMessage(MessageKind::Hello, kWatchdog));
  // There was no login to take the session number from, so it comes from the hello. Waiting for
  // the hello also makes sure the peer has a connection to cut.
  peer_.Cut(peer_.AwaitMessage(MessageKind::Hello, kWatchdog)->session);
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionLost));
  EXPECT_THAT(events_.Last(GameEvent::ConnectionLost).GetText("reason"),
              StartsWith(std::string(lost_reason::kNetworkError) + ": "));
  EXPECT_EQ(events_.Count(GameEvent::ConnectionRetry), 0u);
}

TEST_F(GameClientTest, SecretsNeverReachTheLog) {
  LogCapture log;
  const std::string password = "Mk-7f3a9!zq";
  ConnectAndLogin("bob", password);
  std::string token = peer_.AwaitLogin(kWatchdog)->session_token;
  // Searching for an empty string matches at position 0 of any line, so without a real token the
  // checks below would mean nothing.
  ASSERT_FALSE(token.empty());
  peer_.Cut(Session());  // the resume sends the token again
  ASSERT_TRUE(AwaitEvent(GameEvent::ConnectionResume));
  // Set after the first login has succeeded, so one log covers an accepted login, a resume and a
  // refused login, each of which handles a secret.
  peer_.RefuseLogins("bad password");
  client().Login("bob", password, "CardZone");
  ASSERT_TRUE(AwaitEvent(GameEvent::LoginError));

  std::vector<LogCapture::Line> lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  bool masked = false;
  for (const auto& [level, line] : lines) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    // The name and the mask must be in the same line. Without such a line the password's absence
    // could just mean that logins were not logged at all.
    masked = masked || (line.find("bob") != std::string::npos &&
                        line.find(kSecretMask) != std::string::npos);
  }
  EXPECT_TRUE(masked);  // the login line is there, with the password masked
}

// On Linux each entry of this directory is one thread of the process. The count includes the
// test's and the peer's own threads, so it is only useful compared with an earlier count.
size_t ThreadCount() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// A joined thread can stay listed under /proc for a moment after the join returns (the
// kernel reaps it a little later), so the count is awaited rather than read once.
size_t ThreadCountSettledTo(size_t expected) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  size_t n = ThreadCount();
  // Waits only for the number to fall. It returns the last count even on timeout, so the caller's
  // comparison shows the real figure.
  while (n > expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    n = ThreadCount();
  }
  return n;
}

TEST(GameClientLifetime, DestroyingAConnectedClientStopsCleanly) {
  GameServerPeer peer;
  // Taken once the peer exists and before the client does, so the difference is the client's
  // thread alone.
  const size_t threads = ThreadCount();
  auto client = std::make_unique<GameClient>(TestConfig());
  EXPECT_EQ(ThreadCount(), threads + 1) << "the client's I/O thread";
  int delivered = 0;
  client->AddHandler(GameEvent::PingPong, [&](const KeyValueObject&) { ++delivered; });
  client->AddHandler(GameEvent::Connection, [&](const KeyValueObject&) { ++delivered; });
  client->Connect(peer.Host(), peer.Port());
  ASSERT_TRUE(PumpUntil(*client, [&] { return delivered == 1; }));
  client->SendPing();
  // Does not pump, so the pong is still undelivered when the client is destroyed and `delivered`
  // has to stay at 1.
  ASSERT_TRUE(client->WaitForPendingEvents(1, kWatchdog));  // the pong waits in the queue
  client.reset();
  EXPECT_TRUE(peer.AwaitClientCloses(1, kWatchdog)) << "the socket is closed at the peer";
  EXPECT_EQ(ThreadCountSettledTo(threads), threads) << "the I/O thread has been joined";
  EXPECT_EQ(delivered, 1) << "the queued pong is dropped, not delivered";
}

TEST(GameClientLifetime, AHandlerMayDestroyItsClient) {
  GameServerPeer peer;
  auto client = std::make_unique<GameClient>(TestConfig());
  EventLog events(*client);
  ConnectAndLogin(*client, events, peer);
  int session = peer.AwaitLogin(kWatchdog)->session;
  peer.SendExtensionResponse(session, "Close", KeyValueObject());
  peer.SendExtensionResponse(session, "After", KeyValueObject());
  // Both responses must be queued first, so that a single pump still has "After" ahead of it when
  // "Close" destroys the client.
  ASSERT_TRUE(client->WaitForPendingEvents(2, kWatchdog));
  int later_calls = 0;
  client->AddHandler(GameEvent::ExtensionResponse, [&](const KeyValueObject& args) {
    if (args.GetText("cmd") == "Close") client.reset();  // a screen closing on its reply
  });
  client->AddHandler(GameEvent::ExtensionResponse, [&](const KeyValueObject&) { ++later_calls; });
  // The handler empties `client` while the pump is still running, so the call goes through a plain
  // pointer. It dangles afterwards and must not be used again.
  GameClient* pump = client.get();
  pump->DeliverEvents();
  EXPECT_EQ(client, nullptr);
  // Were delivery to go on, this handler would be called twice, for "Close" and for "After".
  EXPECT_EQ(later_calls, 0) << "nothing is delivered once the client is gone";
}

TEST(GameClientKeepalive, PingsWhileHealthyAndASilentServerCountsAsLost) {
  GameServerPeer peer;
  GameClientConfig config = TestConfig();
  config.keepalive_interval_seconds = 0.05;
  // Six ping intervals long, so a server that answers the pings is heard from well within the
  // limit, while real silence is noticed in about 0.3 s.
  config.keepalive_timeout_seconds = 0.3;
  GameClient client(config);
  EventLog events(client);
  ConnectAndLogin(client, events, peer);
  int session = peer.AwaitLogin(kWatchdog)->session;

  // Healthy: the keepalive pings flow and raise no ping-pong event.
  ASSERT_TRUE(peer.AwaitMessage(MessageKind::Ping, kWatchdog, 3));
  client.DeliverEvents();
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(events.Count(GameEvent::PingPong), 0u);

  // Half-open: the socket stays, the server says nothing. The loss is noticed and the
  // session is resumed on a new connection.
  peer.GoSilent(session);
  ASSERT_TRUE(AwaitEvent(client, events, GameEvent::ConnectionResume));
  EXPECT_EQ(events.Types(), (std::vector<GameEvent>{GameEvent::Connection, GameEvent::Login,
                                                    GameEvent::ConnectionRetry, GameEvent::ConnectionResume}));
  EXPECT_TRUE(client.IsConnected());
}

TEST(GameClientKeepalive, ASilentServerIsNoticedAtTheTimeOutNotAtTheNextPing) {
  GameServerPeer peer;
  GameClientConfig config = TestConfig();
  // Far longer than the timeout on purpose. A client that checked for silence only when sending a
  // ping would notice after about 10 s instead of 0.5 s, and the 5 s bound below tells the two
  // apart.
  config.keepalive_interval_seconds = 10;
  config.keepalive_timeout_seconds = 0.5;
  GameClient client(config);
  EventLog events(client);
  ConnectAndLogin(client, events, peer);
  peer.GoSilent(peer.AwaitLogin(kWatchdog)->session);
  const auto silent = std::chrono::steady_clock::now();
  // Waits for the retry rather than the resume because the retry marks the moment the loss is
  // noticed, without the time spent reconnecting.
  ASSERT_TRUE(AwaitEvent(client, events, GameEvent::ConnectionRetry));
  // A generous bound, far below the ping interval.
  EXPECT_LT(std::chrono::steady_clock::now() - silent, 5s);
}

}  // namespace
}  // namespace velmora
