/*
 * Checks the scripted peer with a bare client that writes and reads wire frames itself. Each test
 * starts a peer of its own, so records and session numbers begin afresh. The peer records and
 * answers on another thread, so the tests wait for an answer or an Await call before they look at
 * the records.
 */
#include "testing/game_server_peer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <asio.hpp>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using wire::MessageKind;

// Generous, because a passing test waits only until the event comes.
constexpr auto kWatchdog = 10s;

// A bare protocol speaker, to check the peer without the real client. Reads block for at
// most the watchdog time, so a silent peer fails the test instead of hanging it.
class RawClient {
 public:
  explicit RawClient(const GameServerPeer& peer) {
    socket_.connect(tcp::endpoint(asio::ip::make_address(peer.Host()), peer.Port()));
    timeval timeout{static_cast<time_t>(kWatchdog.count()), 0};
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }

  void Send(MessageKind kind, const KeyValueObject& body) {
    std::string frame;
    // A fatal assertion returns from the function it is in, which therefore has to be void; the
    // calling test goes on.
    ASSERT_EQ(wire::AppendFrame(kind, body, frame), wire::WireError::None);
    asio::write(socket_, asio::buffer(frame));
  }

  // The next message, or nothing when the stream ends, breaks or times out.
  std::optional<wire::Message> Receive() {
    wire::Message message;
    // Asks the reader first, since an earlier read may have brought more than one frame.
    while (!reader_.Next(message)) {
      if (reader_.Error() != wire::WireError::None) return std::nullopt;
      char buffer[4096];
      std::error_code ec;
      size_t size = socket_.read_some(asio::buffer(buffer), ec);
      if (ec) return std::nullopt;
      reader_.Append(std::string_view(buffer, size));
    }
    return message;
  }

  // Takes the next message as the answer, so it fits only while nothing else is on its way from
  // the peer.
  std::optional<wire::Message> Exchange(MessageKind kind, const KeyValueObject& body) {
    Send(kind, body);
    return Receive();
  }

  // Handshake and login; returns the session token.
  std::string Login(std::string_view user) {
    KeyValueObject hello;
    hello.PutInt("version", wire::kProtocolVersion);
    auto welcome = Exchange(MessageKind::Hello, hello);
    // Does not stop the function, as a fatal assertion cannot be used where a value is returned.
    EXPECT_TRUE(welcome && welcome->kind == MessageKind::Welcome);
    KeyValueObject login;
    login.PutText("userName", std::string(user));
    login.PutText("password", "pw");
    login.PutText("zone", "Z");
    auto ok = Exchange(MessageKind::Login, login);
    // A refusal and a missing answer both give an empty token.
    if (!ok || ok->kind != MessageKind::LoginOk) return {};
    return ok->body.GetText("sessionToken");
  }

 private:
  asio::io_context io_;
  tcp::socket socket_{io_};
  wire::FrameReader reader_;
};

TEST(GameServerPeerTest, AnswersHandshakeLoginAndPingAndRecordsInOrder) {
  GameServerPeer peer;
  RawClient raw(peer);
  std::string token = raw.Login("alice");
  EXPECT_FALSE(token.empty());
  // Has to be waited for even with the answer in hand, because the peer records the login after
  // queueing its reply.
  auto login = peer.AwaitLogin(kWatchdog);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->user_name, "alice");
  EXPECT_EQ(login->session_token, token);

  KeyValueObject ping;
  ping.PutInt("id", 77);
  auto pong = raw.Exchange(MessageKind::Ping, ping);
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->kind, MessageKind::Pong);
  EXPECT_EQ(pong->body.GetInt("id"), 77);

  KeyValueObject request;
  request.PutText("cmd", "Bet");
  KeyValueObject params;
  params.PutLong("Money", 10);
  params.PutBool("AllIn", false);
  request.PutObject("params", params);
  raw.Send(MessageKind::ExtensionRequest, request);
  // The peer sends no answer to a request by itself, so the record is the only sign that it
  // arrived.
  auto recorded = peer.AwaitRequest("Bet", kWatchdog);
  ASSERT_TRUE(recorded);
  EXPECT_EQ(recorded->session, login->session);
  using KT = std::pair<std::string, ValueType>;
  // Checks order and type: the keys come back as they were put in, and 10 stays a Long although it
  // would fit an int.
  EXPECT_EQ(recorded->ParamKeysAndTypes(),
            (std::vector<KT>{{"Money", ValueType::Long}, {"AllIn", ValueType::Bool}}));

  std::vector<MessageKind> kinds;
  // The request was the last message sent on this connection and is already recorded, so the three
  // before it are there too.
  for (const PeerMessage& m : peer.Messages()) kinds.push_back(m.kind);
  EXPECT_EQ(kinds, (std::vector<MessageKind>{MessageKind::Hello, MessageKind::Login,
                                             MessageKind::Ping, MessageKind::ExtensionRequest}));
  // Index 1 asks for a second request; the short wait keeps the expected timeout cheap.
  EXPECT_FALSE(peer.AwaitRequest("Bet", 1ms, 1));  // only one was sent
}

TEST(GameServerPeerTest, RefusesLoginsWhenScripted) {
  GameServerPeer peer;
  // Set before the client connects, so the login cannot be handled under the default script.
  peer.RefuseLogins("locked");
  RawClient raw(peer);
  EXPECT_EQ(raw.Login("bob"), "");
  // A refused login is recorded like an accepted one, only without a token.
  auto login = peer.AwaitLogin(kWatchdog);
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->session_token.empty());
}

TEST(GameServerPeerTest, SendsToOneOrAllSessions) {
  GameServerPeer peer;
  RawClient first(peer), second(peer);
  first.Login("a");
  second.Login("b");
  // The first client had its answer before the second logged in, so index 0 is the first client's
  // login.
  int first_session = peer.AwaitLogin(kWatchdog, 0)->session;

  KeyValueObject params;
  params.PutInt("n", 1);
  peer.SendExtensionResponse(first_session, "OnlyFirst", params);
  peer.SendExtensionResponse(GameServerPeer::kAllSessions, "Everyone", params);
  // The first client gets its own response and then the shared one. Had the first cue gone to
  // both, the second client would read OnlyFirst here and fail the last check.
  auto a1 = first.Receive(), a2 = first.Receive(), b1 = second.Receive();
  ASSERT_TRUE(a1 && a2 && b1);
  EXPECT_EQ(a1->body.GetText("cmd"), "OnlyFirst");
  EXPECT_EQ(a1->body.GetObject("params")->GetInt("n"), 1);
  EXPECT_EQ(a2->body.GetText("cmd"), "Everyone");
  EXPECT_EQ(b1->body.GetText("cmd"), "Everyone");
}

TEST(GameServerPeerTest, CutSessionResumesOnANewConnectionUnlessDropped) {
  GameServerPeer peer;
  std::string token;
  int session;
  {
    RawClient raw(peer);
    token = raw.Login("a");
    session = peer.AwaitLogin(kWatchdog)->session;
    // Closes the connection but keeps the token, which the cases below depend on.
    peer.Cut(session);
    EXPECT_FALSE(raw.Receive());  // the stream just ends
  }
  struct Case {
    const char* name;
    ResumePolicy policy;
    std::string token;
    MessageKind answer;
  };
  // The order matters: the first two refusals must leave the real token usable for the third case,
  // whose session is then dropped.
  const Case cases[] = {
      {"refused by script", ResumePolicy::Refuse, token, MessageKind::ResumeRefused},
      {"unknown token", ResumePolicy::Accept, "tok-none", MessageKind::ResumeRefused},
      {"known token", ResumePolicy::Accept, token, MessageKind::ResumeOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.SetResumePolicy(c.policy);
    // This connection starts with a number of its own and gives it up only if the resume succeeds.
    RawClient again(peer);
    KeyValueObject hello;
    hello.PutInt("version", wire::kProtocolVersion);
    ASSERT_TRUE(again.Exchange(MessageKind::Hello, hello));
    KeyValueObject resume;
    resume.PutText("sessionToken", c.token);
    auto answer = again.Exchange(MessageKind::Resume, resume);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, c.answer);
    if (c.answer != MessageKind::ResumeOk) continue;

    EXPECT_TRUE(peer.AwaitResumes(1, kWatchdog));
    peer.Drop(session, "bye");  // the resumed connection answers to the old number
    auto goodbye = again.Receive();
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->kind, MessageKind::Goodbye);
    EXPECT_EQ(goodbye->body.GetText("reason"), "bye");
    // The peer closes once the goodbye is written, so the next read finds the end of the stream.
    EXPECT_FALSE(again.Receive());
  }

  // A dropped session is forgotten.
  RawClient last(peer);
  KeyValueObject hello;
  hello.PutInt("version", wire::kProtocolVersion);
  ASSERT_TRUE(last.Exchange(MessageKind::Hello, hello));
  KeyValueObject resume;
  // The policy is still Accept and this token worked a moment ago, so the refusal can only come
  // from the drop.
  resume.PutText("sessionToken", token);
  auto answer = last.Exchange(MessageKind::Resume, resume);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, MessageKind::ResumeRefused);
}

TEST(GameServerPeerTest, MalformedCuesAreMalformedAsNamed) {
  // Each cue is paired with its own error, so a frame that is rejected for some other reason fails
  // the test.
  const std::pair<MalformedFrame, wire::WireError> cases[] = {
      {MalformedFrame::UnknownTag, wire::WireError::BadTag},
      {MalformedFrame::UnknownKind, wire::WireError::BadKind},
      {MalformedFrame::OversizedHeader, wire::WireError::FrameTooLarge},
      {MalformedFrame::LyingCount, wire::WireError::Truncated},
      {MalformedFrame::BadUtf8, wire::WireError::BadUtf8},
  };
  for (const auto& [kind, error] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A new reader for each case, so that one error cannot carry over to the next.
    wire::FrameReader reader;
    reader.Append(GameServerPeer::MalformedBytes(kind));
    wire::Message message;
    EXPECT_FALSE(reader.Next(message));
    // Next also returns false for a frame that is merely incomplete; the error tells the two
    // apart.
    EXPECT_EQ(reader.Error(), error);
  }
  // And they do go out on the wire.
  GameServerPeer peer;
  RawClient raw(peer);
  raw.Login("a");
  peer.SendMalformed(peer.AwaitLogin(kWatchdog)->session, MalformedFrame::UnknownTag);
  // The client's reader rejects the bytes, so no message comes out.
  EXPECT_FALSE(raw.Receive());
}

TEST(GameServerPeerTest, ServesLoopbackOnly) {
  // The address is checked before a socket is opened, so this machine need not have it.
  EXPECT_THROW(GameServerPeer("10.1.2.3"), std::invalid_argument);
  GameServerPeer other_loopback("127.0.0.2");
  EXPECT_EQ(other_loopback.Host(), "127.0.0.2");
  EXPECT_NE(other_loopback.Port(), 0);
}

TEST(GameServerPeerTest, AStoppedPeerRefusesAndKeepsItsPortFromOtherServers) {
  GameServerPeer peer;
  // Returns only once the listening socket is closed, so the connect below cannot get in before
  // that.
  peer.StopListening();
  asio::io_context io;
  // The port number was stored at construction and stays readable after the listening ends.
  const tcp::endpoint port(asio::ip::make_address(peer.Host()), peer.Port());
  tcp::socket client(io);
  std::error_code refused;
  client.connect(port, refused);
  EXPECT_EQ(refused, asio::error::connection_refused);
  // Another server asking for that port (as one of a test run beside this one may) is
  // turned away, so a reconnect cannot reach a stranger.
  tcp::acceptor other(io);
  other.open(tcp::v4());
  // The bind has to fail even so: address reuse must be set on both sockets, and the peer's holder
  // sets only port reuse.
  other.set_option(tcp::acceptor::reuse_address(true));
  std::error_code taken;
  other.bind(port, taken);
  EXPECT_EQ(taken, asio::error::address_in_use);
}

}  // namespace
}  // namespace velmora
