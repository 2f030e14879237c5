/*
 * Runs HttpClient against a scripted peer on the loopback address and checks both ends: what the
 * caller gets back and what the peer received. A typical test scripts replies with SetHandler or
 * QueueReply, issues requests, and polls through PollUntil or AwaitAtPeer, since the client makes
 * no progress unless Poll is called. It then compares the HttpRequest, the Completion that counted
 * callbacks, the peer's request list and the files in a TempFolder. Tests that need no network use
 * ftp URLs, which the client refuses at once and which still deliver their callbacks from Poll.
 */
#include "platform/http/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/runtime/log.h"
#include "testing/web_service_peer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Pair;
using Fault = WebServiceReply::Fault;

// Bounds a wait that would otherwise hang the test. It is reached when the awaited event fails to
// happen, so it adds no time to a passing run.
constexpr auto kWatchdog = 30s;

// Polls the client as a frame loop would until `done` holds; false if the watchdog ran
// out first.
bool PollUntil(HttpClient& client, const std::function<bool()>& done) {
  // A steady clock, so a change of the system time cannot shorten or stretch the wait.
  auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  for (;;) {
    client.Poll();
    // Tested after Poll and before the deadline, so `done` is asked at least once and a condition
    // met on the last round still counts as success.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Returns early when a transfer has something to do, and at once when the next Poll has work,
    // so 20 ms is the longest pause rather than a fixed delay.
    client.WaitForActivity(20);
  }
}

// Poll runs callbacks after it has collected finished transfers, so once this returns true the
// request's callback, unless it was dropped, has run too.
bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  return PollUntil(client, [&] { return request.IsDone(); });
}

// Polls the client until the peer has seen `count` requests.
bool AwaitAtPeer(WebServicePeer& peer, HttpClient& client, std::size_t count) {
  // The client has no thread of its own, so the wait at the peer has to keep polling it; otherwise
  // the requests would never leave.
  return peer.AwaitRequests(count, kWatchdog, [&] {
    client.Poll();
    client.WaitForActivity(5);
  });
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in place, so each TempFolder gets a directory of its own, and the
    // path is stored after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-http-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  // Lists hidden names as well, so a leftover such as ".bundle.bin.part-" plus its suffix shows up
  // in the comparisons.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path) {
  // A file that is missing reads as an empty string, so tests that expect content fail on it as
  // well. Binary mode keeps the bytes as they are.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  // The stream is a temporary, so the content is flushed and the file closed by the end of this
  // statement.
  std::ofstream(path, std::ios::binary) << content;
}

// Gives 256 * `repeat` bytes that include NUL, CR and LF, which would expose code that treats a
// body as a C string or as lines of text.
std::string AllByteValues(std::size_t repeat) {
  std::string bytes;
  for (std::size_t r = 0; r < repeat; ++r)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Counts how often a callback ran and keeps the last response.
struct Completion {
  int calls = 0;
  HttpResponse last;
  HttpDone Callback() {
    // Captures `this`, so a Completion must stay where it is while its callback can still run.
    // Declaring it after the client is fine, because the client's destructor drops callbacks
    // without running them.
    return [this](const HttpResponse& response) {
      ++calls;
      last = response;
    };
  }
};

// The client's own Kind is defined in its source file and is not reachable from here.
enum class Kind { Get, PostForm, Download };

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Get: return "Get";
    case Kind::PostForm: return "PostForm";
    case Kind::Download: return "Download";
  }
  return "";
}

// `destination` matters for downloads alone, so callers that issue the other kinds may pass an
// empty path. A form post always carries the single field k=v.
HttpRequest Issue(HttpClient& client, Kind kind, const std::string& url,
                  const std::filesystem::path& destination, HttpDone done = {},
                  HttpOwner owner = {}) {
  switch (kind) {
    case Kind::Get: return client.Get(url, std::move(done), std::move(owner));
    case Kind::PostForm:
      return client.PostForm(url, HttpForm{{"k", "v"}}, std::move(done), std::move(owner));
    case Kind::Download:
      return client.Download(url, destination, std::move(done), std::move(owner));
  }
  return {};
}

TEST(HttpClientPost, FormFieldsArriveInOrderDecodedAndNoLineCarriesTheBody) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest& request) {
    return WebServiceReply::Json(R"({"seen":)" + std::to_string(request.form.size()) + "}");
  });
  std::vector<std::string> log_lines;
  // Installed before the client exists, so lines logged during its construction are captured as
  // well.
  LogSink previous = Log::SetSink(
      [&](LogLevel, std::string_view line) { log_lines.emplace_back(line); });

  HttpForm form;
  form.Add("user", "Trần Văn A")
      .Add("password", "s3cr3t&p=w+d%")
      .Add("amount", "")
      .Add("user", "again")
      .Add("a b", "1 2")
      .Add("blob", std::string(2 << 20, 'z'));  // large enough that curl would ask to continue
  HttpClient client;
  Completion completion;
  HttpRequest request = client.PostForm(peer.Url("/api/login"), form, completion.Callback());
  bool done = PollUntilDone(client, request);
  // Restored before the first ASSERT: a failed ASSERT returns from the test, which would leave a
  // sink that refers to the destroyed `log_lines`.
  Log::SetSink(std::move(previous));
  ASSERT_TRUE(done);

  ASSERT_EQ(peer.RequestCount(), 1u);
  WebServiceRequest got = peer.Requests()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.raw_path, "/api/login");
  EXPECT_EQ(got.content_type, "application/x-www-form-urlencoded");
  // Compares the raw body with the encoder's own output, while the next check compares the decoded
  // fields. Together they show that the client passes the form on unaltered.
  EXPECT_EQ(got.body, form.EncodedBody());
  EXPECT_THAT(got.form, ElementsAre(Pair("user", "Trần Văn A"), Pair("password", "s3cr3t&p=w+d%"),
                                    Pair("amount", ""), Pair("user", "again"), Pair("a b", "1 2"),
                                    Pair("blob", std::string(2 << 20, 'z'))));
  // The client sends an "Expect:" entry without a value, which makes curl leave the header out
  // even for this form of more than 2 MiB.
  EXPECT_EQ(got.Header("Expect"), "");

  EXPECT_EQ(completion.calls, 1);
  EXPECT_TRUE(completion.last.Succeeded());
  EXPECT_EQ(completion.last.status, 200);
  // Six fields, since the repeated "user" and the empty "amount" each count.
  EXPECT_EQ(completion.last.Text(), R"({"seen":6})");
  for (const std::string& line : log_lines) {
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
  }
}

TEST(HttpClientPath, RawPathReachesThePeerExactlyAsGiven) {
  // Paths that a normalising client would alter: "/a/./b/../c" would shrink to "/a/c", and "%2F"
  // could be decoded or change its letter case. The last one carries the same traps in the query.
  const char* paths[] = {
      "/a//b",
      "//leading/double",
      "/api/x%2Fy/z",
      "/api/x%2fy%2F%2F/",
      "/a/./b/../c",
      "/q?x=%2F&y=a//b&z=%20+",
  };
  WebServicePeer peer;
  HttpClient client;
  for (Kind kind : {Kind::Get, Kind::PostForm}) {
    for (const char* path : paths) {
      HttpRequest request = Issue(client, kind, peer.Url(path), {});
      ASSERT_TRUE(PollUntilDone(client, request)) << path;
      EXPECT_TRUE(request.Response().Succeeded()) << path;
      ASSERT_FALSE(peer.Requests().empty());
      // One request is finished before the next is issued, so the last entry at the peer belongs
      // to this path.
      EXPECT_EQ(peer.Requests().back().raw_path, path) << KindName(kind);
    }
  }
}

TEST(HttpClientGet, TextAndBytesComeBackUnchanged) {
  const std::string text = "xin chào, {\"bàn\": 3}\n";
  const std::string bytes = AllByteValues(64);  // NULs and high bytes, 16 KiB
  WebServicePeer peer;
  peer.SetHandler([&](const WebServiceRequest& request) {
    if (request.raw_path == "/bytes") {
      WebServiceReply reply = WebServiceReply::Text(bytes);
      reply.content_type = "application/octet-stream";
      return reply;
    }
    return WebServiceReply::Text(text);
  });
  HttpClient client;
  Completion completion;
  HttpRequest text_request = client.Get(peer.Url("/text"), completion.Callback());
  HttpRequest bytes_request = client.Get(peer.Url("/bytes"));
  // Both requests are under way together, which also shows that their bodies do not mix.
  ASSERT_TRUE(PollUntil(client, [&] { return text_request.IsDone() && bytes_request.IsDone(); }));

  EXPECT_EQ(text_request.Response().Text(), text);
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.last.Text(), text);
  std::span<const std::uint8_t> got = bytes_request.Response().Bytes();
  ASSERT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
  EXPECT_EQ(bytes_request.Progress(), 1.0f);
  // The two requests may arrive in either order, so this checks the method, which they share, and
  // not the path.
  EXPECT_EQ(peer.Requests()[0].method, "GET");
}

// The web service answers JSON on errors too, so a reply of any status keeps its body;
// only the status tells success.
TEST(HttpClientGet, AnyReplyKeepsItsBodyWhateverTheStatus) {
  struct Case {
    int status;
    std::string body;
    bool succeeded;
  };
  // The first row matters most: an empty body with status 200 is a success, so emptiness alone
  // must not be taken for a transport failure.
  const Case cases[] = {
      {200, "", true},
      {200, "<html>not json</html>", true},
      {404, R"({"error":"no such table"})", false},
      {500, R"({"error":"boom"})", false},
      {503, "plain text", false},
  };
  WebServicePeer peer;
  HttpClient client;
  for (const Case& c : cases) {
    peer.QueueReply(WebServiceReply::Text(c.body, c.status));
    HttpRequest request = client.Get(peer.Url("/x"));
    ASSERT_TRUE(PollUntilDone(client, request));
    const HttpResponse& response = request.Response();
    EXPECT_TRUE(response.TransportOk()) << c.status << " " << response.transport_error;
    EXPECT_EQ(response.Succeeded(), c.succeeded) << c.status;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.Text(), c.body) << c.status;
  }
}

TEST(HttpClientGet, FollowsRedirectsOnlyToHttpSchemes) {
  WebServicePeer peer;
  // The ftp target is the peer's own port: a client that followed it would connect again.
  const std::string ftp_target = "ftp://127.0.0.1:" + std::to_string(peer.Port()) + "/x";
  peer.SetHandler([&](const WebServiceRequest& request) {
    if (request.raw_path == "/final") return WebServiceReply::Text("arrived");
    WebServiceReply reply = WebServiceReply::Text("", 302);
    reply.headers.emplace_back("Location", request.raw_path == "/to-ftp" ? ftp_target : "/final");
    return reply;
  });
  HttpClientSettings settings;
  // Well below the watchdog, so an attempt to reach the ftp target would end as a time-out of the
  // request and not as a failed wait.
  settings.timeout_seconds = 5;
  HttpClient client(settings);
  HttpRequest followed = client.Get(peer.Url("/to-final"));
  ASSERT_TRUE(PollUntilDone(client, followed));
  EXPECT_EQ(followed.Response().Text(), "arrived");
  EXPECT_EQ(followed.Response().status, 200);
  // Taken after the first request is done. The refused one may reuse that connection for its first
  // hop, so the count should not change at all.
  const std::size_t connections = peer.ConnectionCount();

  HttpRequest refused = client.Get(peer.Url("/to-ftp"));
  ASSERT_TRUE(PollUntilDone(client, refused));
  EXPECT_FALSE(refused.Response().TransportOk());
  EXPECT_EQ(refused.Response().Text(), "");
  EXPECT_EQ(peer.ConnectionCount(), connections) << "the ftp redirect was followed";
}

TEST(HttpClientDownload, WritesTheWholeFileWithProgressReachingOne) {
  const std::string payload = AllByteValues(1024);  // 256 KiB
  WebServicePeer peer;
  peer.SetHandler([&](const WebServiceRequest&) {
    WebServiceReply reply = WebServiceReply::Text(payload);
    reply.content_type = "application/octet-stream";
    return reply;
  });
  TempFolder folder;
  const auto destination = folder.Path() / "bundle.bin";
  // An existing file makes the final rename replace something, which is the case a plain move onto
  // a free name would not cover.
  WriteFile(destination, "an older version");

  HttpClient client;
  Completion completion;
  HttpRequest request = client.Download(peer.Url("/assets/bundle.bin"), destination,
                                        completion.Callback());
  std::vector<float> progress;
  ASSERT_TRUE(PollUntil(client, [&] {
    // Sampled after each Poll, including the one that finishes the request. The list therefore has
    // at least one entry, and its last one is taken when the request is done.
    progress.push_back(request.Progress());
    return request.IsDone();
  }));

  EXPECT_TRUE(request.Response().Succeeded()) << request.Response().transport_error;
  EXPECT_EQ(request.Response().Text(), "");
  EXPECT_EQ(completion.calls, 1);
  // Progress may stand still between samples but must not go back, even when it jumps to 1 at the
  // end.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GE(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(ReadFile(destination), payload);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"bundle.bin"});
}

struct FailedDownloadCase {
  const char* name;
  Fault fault;
  int status;
  bool refused;
  bool transport_ok;
};

// Makes gtest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const FailedDownloadCase& c, std::ostream* out) { *out << c.name; }

class HttpClientFailedDownload : public ::testing::TestWithParam<FailedDownloadCase> {};

TEST_P(HttpClientFailedDownload, LeavesNothingWrittenAndTheOldFileUntouched) {
  const FailedDownloadCase& c = GetParam();
  WebServicePeer peer;
  RefusingPort refusing;
  WebServiceReply reply = WebServiceReply::Text(std::string(64 * 1024, 'x'), c.status);
  reply.fault = c.fault;
  // The 64 KiB body serves the cases with status 200, where a cut can fall in the middle. The 404
  // case gets a short text that can be compared in full.
  if (c.status != 200) reply.body = R"({"error":"missing"})";
  peer.QueueReply(reply);
  TempFolder folder;
  const auto destination = folder.Path() / "bundle.bin";
  WriteFile(destination, "old");

  HttpClient client;
  std::string url = c.refused ? refusing.Url("/bundle.bin") : peer.Url("/bundle.bin");
  HttpRequest request = client.Download(url, destination);
  ASSERT_TRUE(PollUntilDone(client, request));

  const HttpResponse& response = request.Response();
  EXPECT_FALSE(response.Succeeded());
  EXPECT_EQ(response.TransportOk(), c.transport_ok) << response.transport_error;
  // A complete 404 is no transport failure: its text reaches the caller through the response body,
  // while the file must still be left alone.
  if (c.transport_ok) {
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.Text(), R"({"error":"missing"})");
  } else {
    EXPECT_EQ(response.Text(), "");
  }
  EXPECT_EQ(ReadFile(destination), "old");
  // Comparing the whole listing catches a leftover temporary file as well as a missing
  // destination.
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"bundle.bin"});
}

// The case name becomes the last part of the test name, so it must be unique in this list and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailedDownload,
    ::testing::Values(
        FailedDownloadCase{"CutMidBody", Fault::TruncateBody, 200, false, false},
        FailedDownloadCase{"ClosedWithoutReply", Fault::CloseWithoutReply, 200, false, false},
        FailedDownloadCase{"ConnectionRefused", Fault::None, 200, true, false},
        FailedDownloadCase{"NotFound", Fault::None, 404, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TransportFailureCase {
  const char* name;
  Kind kind;
  enum class Peer { Refusing, NeverAnswers, ClosesWithoutReply, CutsBody, TooLarge } peer;
};

void PrintTo(const TransportFailureCase& c, std::ostream* out) { *out << c.name; }

class HttpClientTransportFailure : public ::testing::TestWithParam<TransportFailureCase> {};

TEST_P(HttpClientTransportFailure, EndsWithAnEmptyBodyAndAReason) {
  using P = TransportFailureCase::Peer;
  const TransportFailureCase& c = GetParam();
  WebServicePeer peer;
  RefusingPort refusing;
  WebServiceReply reply = WebServiceReply::Text(std::string(4096, 'x'));
  if (c.peer == P::NeverAnswers) reply = WebServiceReply::NeverAnswer();
  if (c.peer == P::ClosesWithoutReply) reply.fault = Fault::CloseWithoutReply;
  if (c.peer == P::CutsBody) reply.fault = Fault::TruncateBody;
  peer.QueueReply(reply);
  TempFolder folder;

  HttpClientSettings settings;
  // Keeps the cases without an answer short. The get and the post end by the total time-out, the
  // download by the stall rule, which also comes to one second here.
  settings.timeout_seconds = 1;
  // Less than the 4096 bytes of the reply, so the client has to stop the transfer itself.
  if (c.peer == P::TooLarge) settings.max_body_bytes = 1000;
  HttpClient client(settings);
  Completion completion;
  std::string url = c.peer == P::Refusing ? refusing.Url("/x") : peer.Url("/x");
  HttpRequest request = Issue(client, c.kind, url, folder.Path() / "file", completion.Callback());
  ASSERT_TRUE(PollUntilDone(client, request));
  // One more Poll after completion would show a callback that is run twice.
  client.Poll();

  EXPECT_EQ(completion.calls, 1);
  const HttpResponse& response = request.Response();
  EXPECT_FALSE(response.TransportOk());
  EXPECT_FALSE(response.transport_error.empty());
  EXPECT_EQ(response.Text(), "");
  EXPECT_EQ(completion.last.transport_error, response.transport_error);
  // A failure and a cancellation both end in an error text, and this is what tells them apart for
  // the caller.
  EXPECT_FALSE(request.IsCancelled());
  EXPECT_EQ(request.Progress(), 1.0f);
  EXPECT_TRUE(folder.Entries().empty());
  // In these two cases no status line arrives. A reply that is cut or too large has already
  // delivered its status, so the value is not checked for the rest.
  if (c.peer == P::NeverAnswers || c.peer == P::Refusing) {
    EXPECT_EQ(response.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientTransportFailure,
    ::testing::Values(
        TransportFailureCase{"GetRefused", Kind::Get, TransportFailureCase::Peer::Refusing},
        TransportFailureCase{"PostRefused", Kind::PostForm, TransportFailureCase::Peer::Refusing},
        TransportFailureCase{"GetTimesOut", Kind::Get, TransportFailureCase::Peer::NeverAnswers},
        TransportFailureCase{"PostTimesOut", Kind::PostForm,
                             TransportFailureCase::Peer::NeverAnswers},
        TransportFailureCase{"DownloadTimesOut", Kind::Download,
                             TransportFailureCase::Peer::NeverAnswers},
        TransportFailureCase{"GetClosedWithoutReply", Kind::Get,
                             TransportFailureCase::Peer::ClosesWithoutReply},
        TransportFailureCase{"GetCutMidBody", Kind::Get, TransportFailureCase::Peer::CutsBody},
        TransportFailureCase{"GetReplyTooLarge", Kind::Get, TransportFailureCase::Peer::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientUrl, OnlyHttpAndHttpsUrlsGoOut) {
  WebServicePeer peer;
  const std::string host = "127.0.0.1:" + std::to_string(peer.Port());
  struct Case {
    std::string url;
    bool accepted;
  };
  // Covers the scheme check and the byte check in turn. The upper-case scheme must pass; a space,
  // a CR LF pair that would add a header line, and the two bytes of a UTF-8 letter must not.
  const Case cases[] = {
      {"HTTP://" + host + "/upper", true},
      {"ftp://" + host + "/x", false},
      {"file:///etc/hostname", false},
      {"gopher://" + host + "/x", false},
      {host + "/no-scheme", false},
      {"", false},
      {"http://" + host + "/a b", false},
      {"http://" + host + "/a\r\nX-Injected: 1", false},
      {"http://" + host + "/caf\xc3\xa9", false},
  };
  HttpClient client;
  for (const Case& c : cases) {
    Completion completion;
    HttpRequest request = client.Get(c.url, completion.Callback());
    if (!c.accepted) {
      // Refusal happens inside Get, before a Poll. The accepted URL is left out of this check
      // because it has to travel first.
      EXPECT_TRUE(request.IsDone()) << c.url;
      EXPECT_EQ(completion.calls, 0) << "callbacks wait for Poll: " << c.url;
    }
    ASSERT_TRUE(PollUntilDone(client, request));
    client.Poll();
    EXPECT_EQ(completion.calls, 1) << c.url;
    EXPECT_EQ(completion.last.TransportOk(), c.accepted) << c.url;
  }
  // Of all the URLs tried, one reached the peer, so the refused ones did not go out under another
  // form.
  ASSERT_EQ(peer.RequestCount(), 1u);
  EXPECT_EQ(peer.Requests()[0].raw_path, "/upper");
}

TEST(HttpClientOwner, RequestOfAGoneOwnerStopsAndItsCallbackNeverRuns) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest& request) {
    return request.raw_path == "/held" ? WebServiceReply::NeverAnswer() : WebServiceReply{};
  });
  HttpClientSettings settings;
  // With a single slot the held download keeps the second request in the queue, so one test covers
  // an owner lost while running and one lost while queued.
  settings.max_concurrent = 1;
  HttpClient client(settings);
  TempFolder folder;

  // Running: a download the peer holds, owned by a shared object.
  auto owner = std::make_shared<int>(0);
  Completion running_completion;
  HttpRequest running = client.Download(peer.Url("/held"), folder.Path() / "f",
                                        running_completion.Callback(), owner);
  // Queued behind it: owned through a predicate, as a component handle would be.
  bool queued_owner_alive = true;
  Completion queued_completion;
  HttpRequest queued = client.Get(peer.Url("/queued"), queued_completion.Callback(),
                                  HttpOwner::While([&] { return queued_owner_alive; }));
  ASSERT_TRUE(AwaitAtPeer(peer, client, 1));
  EXPECT_EQ(client.QueuedCount(), 1u);

  owner.reset();
  queued_owner_alive = false;
  // One Poll must be enough, since orphans are cancelled at its start. The queued request must not
  // slip into the slot that its neighbour gives up.
  client.Poll();
  EXPECT_TRUE(running.IsCancelled());
  EXPECT_TRUE(queued.IsCancelled());
  EXPECT_EQ(client.RunningCount() + client.QueuedCount(), 0u);
  EXPECT_TRUE(folder.Entries().empty());

  // A later request goes through; the gone owners' callbacks never ran.
  peer.ReleaseHeld();
  HttpRequest later = client.Get(peer.Url("/later"));
  ASSERT_TRUE(PollUntilDone(client, later));
  client.Poll();
  EXPECT_EQ(running_completion.calls, 0);
  EXPECT_EQ(queued_completion.calls, 0);
  std::vector<std::string> paths;
  for (const auto& request : peer.Requests()) paths.push_back(request.raw_path);
  // "/queued" is missing from the list: the request was dropped before it was sent, not merely
  // ignored on return.
  EXPECT_THAT(paths, ElementsAre("/held", "/later"));
}

TEST(HttpClientCancel, CancelledRequestsStopAndTheirCallbacksNeverRun) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest& request) {
    return request.raw_path == "/held" ? WebServiceReply::NeverAnswer() : WebServiceReply{};
  });
  HttpClientSettings settings;
  settings.max_concurrent = 1;
  HttpClient client(settings);
  TempFolder folder;

  Completion completion;
  HttpRequest running =
      client.Download(peer.Url("/held"), folder.Path() / "f", completion.Callback());
  HttpRequest queued = client.Get(peer.Url("/queued"), completion.Callback());
  ASSERT_TRUE(AwaitAtPeer(peer, client, 1));
  // The destination appears only after the rename, so the single entry here is the temporary file,
  // and the check below shows that Cancel deletes it.
  ASSERT_EQ(folder.Entries().size(), 1u) << "the temporary file exists while running";

  client.Cancel(queued);
  client.Cancel(running);
  // No Poll lies between the cancellation and these checks, so both requests must already be in
  // their final state.
  for (const HttpRequest& request : {running, queued}) {
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsCancelled());
    EXPECT_FALSE(request.Response().TransportOk());
    EXPECT_EQ(request.Response().Text(), "");
  }
  EXPECT_TRUE(folder.Entries().empty());

  peer.ReleaseHeld();
  HttpRequest later = client.Get(peer.Url("/later"));
  ASSERT_TRUE(PollUntilDone(client, later));
  client.Poll();
  EXPECT_EQ(completion.calls, 0);
  EXPECT_EQ(peer.RequestCount(), 2u) << "the queued request never went out";

  client.Cancel(later);  // already done: stays done, not cancelled
  EXPECT_FALSE(later.IsCancelled());
  EXPECT_TRUE(later.Response().Succeeded());
}

TEST(HttpClientCallbacks, MayStartAndCancelRequestsAndAThrowDoesNotStopOthers) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest& request) {
    // The sibling gets no answer, so it is still running when the callback of "/first" cancels it.
    if (request.raw_path == "/sibling") return WebServiceReply::NeverAnswer();
    return WebServiceReply::Text(request.raw_path);
  });
  std::vector<std::string> errors;
  LogSink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  HttpClient client;
  Completion sibling_completion, chained_completion;
  HttpRequest sibling = client.Get(peer.Url("/sibling"), sibling_completion.Callback());
  HttpRequest chained;
  HttpRequest first = client.Get(peer.Url("/first"), [&](const HttpResponse&) {
    client.Cancel(sibling);
    // Started from inside a callback, this request is queued at once and gets its slot on a later
    // Poll, which the outer loop supplies.
    chained = client.Get(peer.Url("/chained"), chained_completion.Callback());
    client.Poll();  // nested: does nothing
  });
  int thrower_calls = 0;
  // The returned handle is dropped on purpose of the test's counter: the client keeps the request
  // alive itself, and `thrower_calls` tells when it has finished.
  client.Get(peer.Url("/thrower"), [&](const HttpResponse&) {
    ++thrower_calls;
    throw std::runtime_error("callback failure");
  });
  bool done = PollUntil(client, [&] {
    return first.IsDone() && thrower_calls == 1 && chained.IsDone() && sibling.IsDone();
  });
  client.Poll();
  Log::SetSink(std::move(previous));
  ASSERT_TRUE(done);

  EXPECT_EQ(chained_completion.calls, 1);
  EXPECT_EQ(chained_completion.last.Text(), "/chained");
  EXPECT_EQ(sibling_completion.calls, 0);
  // Exactly one error line, so the exception was caught and logged once, and the other requests
  // reported nothing.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("callback failure"));
}

// Requests refused at once all finish before the next Poll, so their callbacks run in one
// batch: what an earlier callback does must hold for the later ones.
TEST(HttpClientCallbacks, AnEarlierCallbackInTheSameFrameCanStopALaterOne) {
  HttpClient client;
  auto owner = std::make_shared<int>(0);
  Completion owned, cancelled, untouched;
  HttpRequest cancelled_request;
  // The callbacks run in the order the requests were made. This one therefore acts before the
  // others, and it may use `cancelled_request`, assigned further down, because it does not run
  // until Poll.
  client.Get("ftp://first", [&](const HttpResponse&) {
    owner.reset();
    client.Cancel(cancelled_request);
  });
  // The request keeps only a weak reference, so the reset in the first callback really ends the
  // owner, and the check just before this callback sees it.
  client.Get("ftp://owned", owned.Callback(), owner);
  cancelled_request = client.Get("ftp://cancelled", cancelled.Callback());
  HttpRequest untouched_request = client.Get("ftp://untouched", untouched.Callback());
  client.Poll();

  EXPECT_EQ(owned.calls, 0);
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(untouched.calls, 1);
  EXPECT_TRUE(cancelled_request.IsDone());
  EXPECT_FALSE(cancelled_request.IsCancelled()) << "it was done already: the response stays";
  EXPECT_FALSE(cancelled_request.Response().transport_error.empty());
}

TEST(HttpClientLifetime, DestroyingTheClientCancelsEverythingWithoutCallbacks) {
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest&) { return WebServiceReply::NeverAnswer(); });
  TempFolder folder;
  Completion completion;
  // Declared outside the inner block so that the handles outlive the client and can be read after
  // its destruction.
  HttpRequest running, queued;
  {
    HttpClientSettings settings;
    settings.max_concurrent = 1;
    HttpClient client(settings);
    running = client.Download(peer.Url("/held"), folder.Path() / "f", completion.Callback());
    queued = client.Get(peer.Url("/queued"), completion.Callback());
    ASSERT_TRUE(AwaitAtPeer(peer, client, 1));
  }
  EXPECT_TRUE(running.IsCancelled());
  EXPECT_TRUE(queued.IsCancelled());
  EXPECT_EQ(completion.calls, 0);
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(HttpClientLifetime, ACallbackMayDestroyTheClientAndTheRestNeverRun) {
  auto client = std::make_unique<HttpClient>();
  Completion later;
  int first = 0;
  client->Get("ftp://first", [&](const HttpResponse&) {
    ++first;
    // The callback runs from a local copy that RunCallbacks holds, so the client can go while the
    // lambda is still executing. Poll must then return without touching its members.
    client.reset();  // a screen closing on its reply takes its client along
  });
  client->Get("ftp://second", later.Callback());
  client->Poll();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later.calls, 0);
  EXPECT_EQ(client, nullptr);
}

TEST(HttpClientSingleAttempt, APostWhoseConnectionClosesIsNeverSentAgain) {
  // The first request opens a connection the client keeps; the peer then reads the second
  // request and closes without a reply, as a server does when it dies mid-request.
  for (bool single_attempt : {false, true}) {
    SCOPED_TRACE(single_attempt ? "single attempt" : "default");
    WebServicePeer peer;
    HttpClient client;
    // Leaves an open connection behind for the next post. Without it the default case would have
    // nothing to reuse, and curl would not send again.
    HttpRequest warm = client.PostForm(peer.Url("/warm"), HttpForm{{"a", "1"}});
    ASSERT_TRUE(PollUntilDone(client, warm));
    ASSERT_TRUE(warm.Response().Succeeded());
    WebServiceReply closing;
    closing.fault = Fault::CloseWithoutReply;
    // One closing reply is queued, which the first "/pay" uses up. A repeated send is then
    // answered normally, so the default round can complete.
    peer.QueueReply(closing);
    HttpRequest signed_post = client.PostForm(peer.Url("/pay"), HttpForm{{"money", "5"}}, {}, {},
                                              HttpRequestOptions{.single_attempt = single_attempt});
    ASSERT_TRUE(PollUntilDone(client, signed_post));
    std::size_t pays = 0;
    // The comparison adds 1 for each match, so `pays` counts how often the peer saw the post.
    for (const WebServiceRequest& r : peer.Requests()) pays += r.raw_path == "/pay";
    if (single_attempt) {
      EXPECT_EQ(pays, 1u);
      EXPECT_FALSE(signed_post.Response().TransportOk());
      // One connection from the warm-up and one opened for this post, so the kept connection was
      // not reused.
      EXPECT_EQ(peer.ConnectionCount(), 2u) << "a fresh connection";
    } else {
      // Pins the libcurl behaviour that the option exists to avoid.
      EXPECT_EQ(pays, 2u) << "libcurl re-sends over a fresh connection after a reused one died";
    }
  }
}

TEST(HttpClientSingleAttempt, ARedirectIsAFailureAndTheBodyGoesNowhereElse) {
  WebServicePeer peer;
  // Written by the test and read in the peer's handler, hence atomic.
  std::atomic<int> redirect{0};
  peer.SetHandler([&](const WebServiceRequest& request) {
    if (request.raw_path == "/elsewhere") return WebServiceReply::Json(R"({"error":false})");
    WebServiceReply reply = WebServiceReply::Json(R"({"error":false})", redirect);
    reply.headers.emplace_back("Location", "/elsewhere");
    return reply;
  });
  HttpClient client;
  // After 301, 302 or 303 curl would usually turn the post into a get, while 307 and 308 repeat it
  // with its body. None of them may be followed here.
  for (int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    redirect = status;
    HttpRequest pay = client.PostForm(peer.Url("/pay"), HttpForm{{"money", "5"}}, {}, {},
                                      HttpRequestOptions{.single_attempt = true});
    ASSERT_TRUE(PollUntilDone(client, pay));
    EXPECT_FALSE(pay.Response().TransportOk());
    EXPECT_THAT(pay.Response().transport_error, ::testing::HasSubstr(fmt::format("redirected (HTTP {})", status)));
    EXPECT_EQ(pay.Response().Text(), "");
  }
  // `redirect` still holds 308 from the last round, so this request without the option shows a
  // post being sent on to the new address.
  HttpRequest plain = client.PostForm(peer.Url("/pay"), HttpForm{{"money", "5"}});
  ASSERT_TRUE(PollUntilDone(client, plain));
  EXPECT_TRUE(plain.Response().Succeeded()) << "other requests follow";
  std::vector<std::string> paths;
  for (const WebServiceRequest& r : peer.Requests()) paths.push_back(r.raw_path);
  // Five single attempts and the plain post make six "/pay" entries, and the one "/elsewhere"
  // comes from the plain post.
  EXPECT_THAT(paths, ElementsAre("/pay", "/pay", "/pay", "/pay", "/pay", "/pay", "/elsewhere"));
}

class HttpClientConcurrency : public ::testing::TestWithParam<int> {};

TEST_P(HttpClientConcurrency, AtMostTheCapAreInFlightAndTheRestStartInOrder) {
  const int cap = GetParam();
  constexpr int kRequests = 6;
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest&) { return WebServiceReply::NeverAnswer(); });
  HttpClientSettings settings;
  settings.max_concurrent = cap;
  HttpClient client(settings);
  std::vector<HttpRequest> requests;
  for (int i = 0; i < kRequests; ++i) requests.push_back(client.Get(peer.Url("/r" + std::to_string(i))));

  // The peer holds the first `cap`; the rest must wait in the client.
  ASSERT_TRUE(AwaitAtPeer(peer, client, static_cast<std::size_t>(cap)));
  // Gives the client one more chance to start too many before the counts are read. With a cap of
  // 3, three run and 6 - 3 = 3 wait.
  client.Poll();
  EXPECT_EQ(client.RunningCount(), static_cast<std::size_t>(cap));
  EXPECT_EQ(client.QueuedCount(), static_cast<std::size_t>(kRequests - cap));
  EXPECT_EQ(peer.InFlight(), cap);

  peer.SetHandler([](const WebServiceRequest&) {
    WebServiceReply reply;
    reply.delay = 10ms;  // keep each one in flight a moment, so an overlap would show
    return reply;
  });
  peer.ReleaseHeld();
  ASSERT_TRUE(PollUntil(client, [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r.IsDone(); });
  }));
  for (const HttpRequest& request : requests) EXPECT_TRUE(request.Response().Succeeded());
  // Equality checks both sides: the cap was never exceeded, and the client did use all of its
  // slots.
  EXPECT_EQ(peer.MaxInFlight(), cap);

  std::vector<std::string> arrived;
  for (const auto& request : peer.Requests()) arrived.push_back(request.raw_path);
  ASSERT_EQ(arrived.size(), static_cast<std::size_t>(kRequests));
  // Requests started together may arrive in any order, so the first `cap` arrivals are compared as
  // a set. For a cap of 3 that is /r0, /r1 and /r2.
  std::set<std::string> first_batch(arrived.begin(), arrived.begin() + cap);
  std::set<std::string> expected_first;
  for (int i = 0; i < cap; ++i) expected_first.insert("/r" + std::to_string(i));
  EXPECT_EQ(first_batch, expected_first);
  // With one slot each request finishes before the next begins, so here the exact order can be
  // checked.
  if (cap == 1) {
    EXPECT_THAT(arrived, ElementsAre("/r0", "/r1", "/r2", "/r3", "/r4", "/r5"));
  }
}

INSTANTIATE_TEST_SUITE_P(Caps, HttpClientConcurrency, ::testing::Values(1, 3),
                         [](const auto& info) { return "Cap" + std::to_string(info.param); });

}  // namespace
}  // namespace velmora
