/*
 * Checks the test web-service peer over real loopback sockets, from the bytes a client sends to
 * the bytes it gets back. A test scripts the peer with queued replies or a handler, sends request
 * text through RawClient, reads until RepliesArrived is satisfied or the connection closes, and
 * splits the text with CompleteReplies. The peer runs on its own thread, so its counters and
 * recorded requests are read only after something has synchronised with it: a reply, a close or
 * AwaitRequests.
 */
#include "testing/web_service_peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <asio.hpp>
#include <optional>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Pair;
using asio::ip::tcp;
using Fault = WebServiceReply::Fault;

// Bounds one wait, so a peer that hangs fails its test and does not stall the whole run.
constexpr auto kWatchdog = 10s;

// A client that writes exact bytes, so what the peer records is not shaped by an HTTP
// library.
class RawClient {
 public:
  explicit RawClient(std::uint16_t port) : socket_(io_) {
    socket_.connect({asio::ip::make_address_v4("127.0.0.1"), port});
  }

  void Send(std::string_view bytes) { asio::write(socket_, asio::buffer(bytes.data(), bytes.size())); }

  // Reads until `enough` holds for what has arrived, or the peer closes.
  std::string ReadUntil(const std::function<bool(const std::string&)>& enough) {
    bool finished = false;
    // Held in a std::function so that the completion handler can start the next read. The handlers
    // refer to these locals, so none may still be pending when the method returns.
    std::function<void()> read = [&] {
      socket_.async_read_some(asio::buffer(chunk_), [&](asio::error_code error, std::size_t n) {
        received_.append(chunk_.data(), n);
        if (error) {
          // End of file and a reset both arrive as errors; what was read before them stays in
          // received_.
          closed_ = true;
          finished = true;
        } else if (enough && enough(received_)) {
          finished = true;
        } else {
          read();
        }
      });
    };
    read();
    // A run that ends for want of work leaves the context stopped, and without the restart a
    // second ReadUntil on the same client would return before handling anything.
    io_.restart();
    io_.run_for(kWatchdog);
    if (!finished) {
      ADD_FAILURE() << "watchdog: the peer neither answered nor closed";
      // The cancelled read must deliver its handler while the locals it refers to still exist, so
      // the context runs again until nothing is pending. The handler sees an error and starts no
      // further read.
      socket_.cancel();
      io_.restart();
      io_.run();
    }
    return received_;
  }
  std::string ReadToClose() { return ReadUntil({}); }
  bool Closed() const { return closed_; }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  std::array<char, 4096> chunk_{};
  std::string received_;
  bool closed_ = false;
};

struct RawReply {
  int status = 0;
  std::string head;
  std::string body;
};

// The complete replies at the front of `text`, read by their Content-Length.
std::vector<RawReply> CompleteReplies(std::string_view text) {
  std::vector<RawReply> replies;
  for (;;) {
    std::size_t head_end = text.find("\r\n\r\n");
    // An unfinished head, or text that is no HTTP/1.1 reply, ends the scan; the replies found
    // before it are kept.
    if (head_end == std::string_view::npos || !text.starts_with("HTTP/1.1 ")) return replies;
    RawReply reply;
    reply.head = std::string(text.substr(0, head_end));
    // "HTTP/1.1 " is 9 characters, so "HTTP/1.1 404 ..." gives 404.
    reply.status = std::stoi(reply.head.substr(9, 3));
    std::size_t at = reply.head.find("Content-Length: ");
    // The header's name, colon and space take 16 characters. A reply without the header counts as
    // having an empty body.
    std::size_t length = at == std::string::npos ? 0 : std::stoul(reply.head.substr(at + 16));
    // A cut body is no complete reply: with 10 bytes announced and 5 received it is left out, so a
    // wait on RepliesArrived runs on until the peer closes.
    if (text.size() < head_end + 4 + length) return replies;
    reply.body = std::string(text.substr(head_end + 4, length));
    replies.push_back(std::move(reply));
    text.remove_prefix(head_end + 4 + length);
  }
}

// Parses all the text again after each read, so it does not matter how replies are split across
// reads. The count is captured by value because the function outlives this call.
std::function<bool(const std::string&)> RepliesArrived(std::size_t count) {
  return [count](const std::string& text) { return CompleteReplies(text).size() >= count; };
}

TEST(WebServicePeerTest, RecordsEachRequestExactlyAsReceived) {
  WebServicePeer peer;
  // Covers the edges of form decoding: "%26+x" becomes "& x", "c" has no "=" and gets an empty
  // value, "=e" has an empty key, the empty piece in "&&" yields no field, and the malformed
  // "%zz%4" stays as it is.
  const std::string body = "b=2&a=%26+x&c&=e&&d=%E1%BB%87&f=%zz%4";
  RawClient client(peer.Port());
  // The doubled slash, the "%2F" and the ".." must survive in raw_path, while the spaces around
  // the X-Trace value are trimmed.
  client.Send("POST //a%2Fb/../c?x=%2F HTTP/1.1\r\n"
              "Host: 127.0.0.1\r\n"
              "content-type: application/x-www-form-urlencoded; charset=utf-8\r\n"
              "X-Trace:   spaced value  \r\n"
              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  ASSERT_EQ(CompleteReplies(client.ReadUntil(RepliesArrived(1))).at(0).status, 200);

  ASSERT_EQ(peer.RequestCount(), 1u);
  WebServiceRequest got = peer.Requests()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.raw_path, "//a%2Fb/../c?x=%2F");
  EXPECT_EQ(got.content_type, "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(got.body, body);
  EXPECT_EQ(got.Header("X-TRACE"), "spaced value");
  EXPECT_EQ(got.Header("Missing"), "");
  EXPECT_EQ(got.headers.front().first, "Host");
  EXPECT_THAT(got.form, ElementsAre(Pair("b", "2"), Pair("a", "& x"), Pair("c", ""), Pair("", "e"),
                                    Pair("d", "ệ"), Pair("f", "%zz%4")));
  EXPECT_EQ(got.FormValue("a"), "& x");
}

TEST(WebServicePeerTest, AnswersCannedRepliesFirstThenTheHandlerOverOneConnection) {
  WebServicePeer peer;
  // The only queued reply goes to /one, which leaves /two and /throw to the handler.
  peer.QueueReply(WebServiceReply::Json(R"({"error":1})", 404));
  peer.SetHandler([](const WebServiceRequest& request) {
    if (request.raw_path == "/throw") throw std::runtime_error("scripted");
    WebServiceReply reply = WebServiceReply::Text("echo " + request.raw_path);
    reply.headers.emplace_back("X-Extra", "1");
    return reply;
  });
  RawClient client(peer.Port());
  // Pipelined in one write: the peer answers them in order.
  client.Send("GET /one HTTP/1.1\r\nHost: h\r\n\r\n"
              "GET /two HTTP/1.1\r\nHost: h\r\n\r\n"
              "GET /throw HTTP/1.1\r\nHost: h\r\n\r\n");
  std::vector<RawReply> replies = CompleteReplies(client.ReadUntil(RepliesArrived(3)));
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0].status, 404);
  EXPECT_EQ(replies[0].body, R"({"error":1})");
  EXPECT_THAT(replies[0].head, ::testing::HasSubstr("Content-Type: application/json"));
  EXPECT_EQ(replies[1].status, 200);
  EXPECT_EQ(replies[1].body, "echo /two");
  EXPECT_THAT(replies[1].head, ::testing::HasSubstr("X-Extra: 1"));
  EXPECT_EQ(replies[2].status, 500);
  EXPECT_THAT(replies[2].body, ::testing::HasSubstr("scripted"));
  EXPECT_EQ(peer.ConnectionCount(), 1u);
  EXPECT_EQ(peer.RequestCount(), 3u);
}

TEST(WebServicePeerTest, RefusesMalformedRequestsAndCloses) {
  struct Case {
    std::string request;
    int status;
  };
  // The 413 case sends no body, so the announced length alone must be enough to refuse it. The
  // last case sends over 70 KiB of header with no blank line, so the peer has to refuse while the
  // head is still unfinished.
  const Case cases[] = {
      {"GARBAGE\r\n\r\n", 400},
      {"GET / HTTP/2.0\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
      {"GET / HTTP/1.1\r\nX: " + std::string(70 * 1024, 'a'), 431},
  };
  WebServicePeer peer;
  for (const Case& c : cases) {
    RawClient client(peer.Port());
    client.Send(c.request);
    std::string received = client.ReadToClose();
    std::vector<RawReply> replies = CompleteReplies(received);
    ASSERT_EQ(replies.size(), 1u) << c.request.substr(0, 40);
    EXPECT_EQ(replies[0].status, c.status) << c.request.substr(0, 40);
    EXPECT_TRUE(client.Closed());
  }
  // Refused requests are neither recorded nor left counted as in flight.
  EXPECT_EQ(peer.RequestCount(), 0u);
  EXPECT_EQ(peer.InFlight(), 0);
}

TEST(WebServicePeerTest, InjectsFaultsPerReply) {
  struct Case {
    const char* name;
    Fault fault;
    std::chrono::milliseconds delay;
  };
  const Case cases[] = {
      {"close without reply", Fault::CloseWithoutReply, 0ms},
      {"cut body", Fault::TruncateBody, 0ms},
      {"delayed", Fault::None, 20ms},
  };
  WebServicePeer peer;
  for (const Case& c : cases) {
    WebServiceReply reply = WebServiceReply::Text("0123456789");
    reply.fault = c.fault;
    reply.delay = c.delay;
    peer.QueueReply(reply);
    // A new connection for each case, since two of the faults end the one they are used on.
    RawClient client(peer.Port());
    client.Send("GET /x HTTP/1.1\r\nHost: h\r\n\r\n");
    // For the two closing faults the condition never holds, so this returns at the close. Half of
    // the ten-byte body is "01234", which shows exactly where it was cut.
    std::string received = client.ReadUntil(RepliesArrived(1));
    switch (c.fault) {
      case Fault::CloseWithoutReply:
        EXPECT_EQ(received, "") << c.name;
        EXPECT_TRUE(client.Closed()) << c.name;
        break;
      case Fault::TruncateBody:
        EXPECT_THAT(received, ::testing::HasSubstr("Content-Length: 10\r\n")) << c.name;
        EXPECT_TRUE(received.ends_with("\r\n\r\n01234")) << c.name;
        EXPECT_TRUE(client.Closed()) << c.name;
        break;
      default:
        ASSERT_EQ(CompleteReplies(received).size(), 1u) << c.name;
        EXPECT_EQ(CompleteReplies(received)[0].body, "0123456789") << c.name;
        break;
    }
  }
  EXPECT_EQ(peer.InFlight(), 0);
}

TEST(WebServicePeerTest, HeldRepliesWaitForReleaseAndCountAsInFlight) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest&) { return WebServiceReply::NeverAnswer(); });
  // Two connections let both requests be outstanding together, without one waiting behind the
  // other.
  RawClient first(peer.Port()), second(peer.Port());
  first.Send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
  second.Send("GET /b HTTP/1.1\r\nHost: h\r\n\r\n");
  // ReleaseHeld sends only what is held so far, so both requests must have arrived before it is
  // called.
  ASSERT_TRUE(peer.AwaitRequests(2, kWatchdog));
  EXPECT_EQ(peer.InFlight(), 2);

  // The held replies were already made by the old handler, so clearing it must not keep them from
  // being sent.
  peer.SetHandler({});
  peer.ReleaseHeld();
  EXPECT_EQ(CompleteReplies(first.ReadUntil(RepliesArrived(1))).size(), 1u);
  EXPECT_EQ(CompleteReplies(second.ReadUntil(RepliesArrived(1))).size(), 1u);
  EXPECT_EQ(peer.InFlight(), 0);
  // The maximum keeps its peak of 2 after the current count has dropped to 0.
  EXPECT_EQ(peer.MaxInFlight(), 2);
}

TEST(WebServicePeerTest, AwaitRequestsGivesUpAtItsDeadline) {
  WebServicePeer peer;
  int between_calls = 0;
  EXPECT_FALSE(peer.AwaitRequests(1, 30ms));
  EXPECT_FALSE(peer.AwaitRequests(1, 30ms, [&] { ++between_calls; }));
  EXPECT_GT(between_calls, 0);
}

TEST(WebServicePeerTest, RefusingPortAndAStoppedPeerRefuseConnections) {
  // Connects with an error code, so a refusal does not throw. Only connection_refused counts; any
  // other failure to connect gives false.
  auto refused = [](std::uint16_t port) {
    asio::io_context io;
    tcp::socket socket(io);
    asio::error_code error;
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), port}, error);
    return error == asio::error::connection_refused;
  };
  RefusingPort refusing;
  EXPECT_TRUE(refused(refusing.Port()));

  WebServicePeer peer;
  RawClient held(peer.Port());
  peer.SetHandler([](const WebServiceRequest&) { return WebServiceReply::NeverAnswer(); });
  held.Send("GET /h HTTP/1.1\r\nHost: h\r\n\r\n");
  ASSERT_TRUE(peer.AwaitRequests(1, kWatchdog));
  // The port number must still be readable after Stop, because the next line connects to it.
  peer.Stop();
  EXPECT_TRUE(refused(peer.Port()));
  EXPECT_EQ(held.ReadToClose(), "") << "Stop closes held connections too";
}

}  // namespace
}  // namespace velmora
