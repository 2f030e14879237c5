/*
 * Carries each request from queue to callback in one shared RequestState, held by the client's
 * lists and by the caller's HttpRequest handles. Enqueue puts it in `queued`, Start moves it to
 * `running` with its own curl easy handle, and Finish turns curl's result into an HttpResponse,
 * which RunCallbacks hands over from `finished`. Poll drives these steps in that order, and curl
 * calls OnBody and OnProgress during curl_multi_perform with the state as user pointer. The client
 * takes no lock around its lists, so it belongs to one thread. The multi handle must outlive the
 * easy handles added to it.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/runtime/log.h"

namespace velmora {
namespace http_detail {

enum class Kind { Get, PostForm, Download };
enum class Phase { Queued, Running, Done, Cancelled };

// Can outlive both the transfer and the client, because a caller's handle shares it. While a
// transfer runs, curl holds raw pointers to this object and to its buffers, so it must stay at one
// address.
struct RequestState {
  std::uint64_t id = 0;
  Kind kind = Kind::Get;
  std::string url;
  std::string post_body;
  std::filesystem::path destination;
  HttpDone on_done;
  HttpOwner owner;
  std::size_t max_body_bytes = 0;
  HttpRequestOptions options;

  // Queued leads to Running, Done or Cancelled, and Running to Done or Cancelled. The last two are
  // final: CancelState leaves the phase of a finished request alone.
  Phase phase = Phase::Queued;
  float progress = 0;
  HttpResponse response;

  // While running.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};
  std::string received;
  std::string failure;  // our own reason to abort, which curl only sees as a write error
  std::FILE* file = nullptr;
  std::filesystem::path temp_path;
  // Set when the first body bytes of a download arrive. A 2xx reply with an empty body never sets
  // it, and Finish then moves the empty temporary file into place.
  bool body_target_chosen = false;
  bool body_to_file = false;
};

}  // namespace http_detail

using http_detail::Kind;
using http_detail::Phase;
using http_detail::RequestState;
using StatePtr = std::shared_ptr<RequestState>;

namespace {

constexpr std::string_view kCancelled = "cancelled";

bool IsHttpScheme(std::string_view url) {
  auto starts_with_nocase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return starts_with_nocase("http://") || starts_with_nocase("https://");
}

// Why a URL is refused before it reaches curl, or "" when it may go. The URL itself never
// appears in the reason: it may carry a key.
std::string UrlRefusal(std::string_view url) {
  if (!IsHttpScheme(url)) return "refused URL: only http and https are allowed";
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    // An encoded URL is printable ASCII; anything else would be re-encoded or could
    // split the request line.
    if (c <= 0x20 || c >= 0x7F) return "refused URL: space, control or non-ASCII byte";
  }
  return {};
}

bool Is2xx(long status) { return status >= 200 && status < 300; }

long StatusOf(CURL* easy) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Returning a count other than `length` makes curl abort with a write error, so both failure paths
// return 0 and leave the real reason in `failure`, which Finish prefers over curl's own text.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* state = static_cast<RequestState*>(user);
  std::size_t length = size * count;
  if (state->kind == Kind::Download && !state->body_target_chosen) {
    // Redirect bodies never reach here, so this is the final reply's status.
    state->body_target_chosen = true;
    // A body with another status stays in memory, where the size limit below applies, so the
    // caller can read the error reply.
    state->body_to_file = Is2xx(StatusOf(state->easy));
  }
  if (state->body_to_file) {
    if (std::fwrite(data, 1, length, state->file) != length) {
      state->failure = "cannot write the download file";
      return 0;
    }
    return length;
  }
  // Checked before appending, so `received` never grows past the limit. With a limit of 1000 and
  // 900 bytes held, 100 more are accepted, while 101 more end the transfer.
  if (state->received.size() + length > state->max_body_bytes) {
    state->failure = "reply larger than " + std::to_string(state->max_body_bytes) + " bytes";
    return 0;
  }
  state->received.append(data, length);
  return length;
}

int OnProgress(void* user, curl_off_t down_total, curl_off_t down_now, curl_off_t, curl_off_t) {
  auto* state = static_cast<RequestState*>(user);
  // The total is 0 while the size is unknown; progress then keeps its last value and nothing is
  // divided by zero. 50 of 200 bytes gives 0.25.
  if (down_total > 0) {
    double fraction = static_cast<double>(down_now) / static_cast<double>(down_total);
    state->progress = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  }
  return 0;
}

// May be called twice for one file: the second call finds `file` null and goes on to the removal.
// Finish relies on this, closing with `keep` set first and calling again to delete the file if the
// rename fails.
void CloseTempFile(RequestState& state, bool keep) {
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (!state.temp_path.empty() && !keep) {
    std::error_code ignored;
    std::filesystem::remove(state.temp_path, ignored);
  }
}

// Creates the temporary file beside the destination, so the final rename stays on one
// file system. Returns a reason on failure.
std::string OpenTempFile(RequestState& state) {
  std::string name = state.destination.filename().string();
  if (name.empty() || name == "." || name == "..") return "download destination has no file name";
  std::filesystem::path folder = state.destination.parent_path();
  std::string pattern = (folder / ("." + name + ".part-XXXXXX")).string();
  // mkostemp replaces the X's in `pattern` in place, so the path is stored after the call. For
  // "bundle.bin" the name starts with ".bundle.bin.part-".
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create the download file";
  state.temp_path = pattern;
  state.file = fdopen(fd, "wb");
  if (!state.file) {
    ::close(fd);
    CloseTempFile(state, false);
    return "cannot create the download file";
  }
  return {};
}

// The easy handle leaves the multi handle before it is cleaned up, and the header list is freed
// after the handle that points to it. Swapping with empty strings gives the memory back, since a
// caller's HttpRequest may keep the state for a long time.
void ReleaseTransfer(CURLM* multi, RequestState& state) {
  if (state.easy) {
    curl_multi_remove_handle(multi, state.easy);
    curl_easy_cleanup(state.easy);
    state.easy = nullptr;
  }
  if (state.headers) {
    curl_slist_free_all(state.headers);
    state.headers = nullptr;
  }
  std::string().swap(state.received);
  std::string().swap(state.post_body);
}

void EnsureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Holds a weak reference, so a request does not prolong its owner's life. An empty pointer counts
// as expired: a request made for a null shared_ptr is dropped, unlike one with the default
// HttpOwner.
HttpOwner::HttpOwner(std::weak_ptr<void> owner)
    : alive_([owner = std::move(owner)] { return !owner.expired(); }) {}

HttpOwner HttpOwner::While(std::function<bool()> alive) {
  HttpOwner owner;
  owner.alive_ = std::move(alive);
  return owner;
}

HttpRequest::HttpRequest(std::shared_ptr<RequestState> state) : state_(std::move(state)) {}

std::uint64_t HttpRequest::Id() const { return state_ ? state_->id : 0; }

bool HttpRequest::IsDone() const {
  return state_ && (state_->phase == Phase::Done || state_->phase == Phase::Cancelled);
}

bool HttpRequest::IsCancelled() const { return state_ && state_->phase == Phase::Cancelled; }

float HttpRequest::Progress() const { return state_ ? state_->progress : 0.0f; }

const HttpResponse& HttpRequest::Response() const {
  static const HttpResponse kEmpty;
  return IsDone() ? state_->response : kEmpty;
}

struct HttpClient::Impl {
  HttpClientSettings settings;
  CURLM* multi = nullptr;
  std::uint64_t next_id = 1;
  std::deque<StatePtr> queued;
  std::vector<StatePtr> running;
  std::vector<StatePtr> finished;  // done, callback not yet run
  bool polling = false;
  std::shared_ptr<char> alive = std::make_shared<char>(0);  // expires with the client

  // At least 1, since a cap of 0 would leave the queue waiting for ever and a negative one would
  // turn into a huge size_t.
  std::size_t Cap() const { return static_cast<std::size_t>(std::max(1, settings.max_concurrent)); }

  HttpRequest Enqueue(Kind kind, std::string url, std::string post_body,
                      std::filesystem::path destination, HttpDone on_done, HttpOwner owner,
                      HttpRequestOptions options = {}) {
    auto state = std::make_shared<RequestState>();
    state->id = next_id++;
    state->kind = kind;
    state->url = std::move(url);
    state->post_body = std::move(post_body);
    state->destination = std::move(destination);
    state->on_done = std::move(on_done);
    state->owner = std::move(owner);
    state->max_body_bytes = settings.max_body_bytes;
    state->options = options;
    // A refused request is already Done when its handle is returned, but its callback waits in
    // `finished` for the next Poll.
    if (std::string refusal = UrlRefusal(state->url); !refusal.empty()) {
      FailAtOnce(state, std::move(refusal));
    } else {
      queued.push_back(state);
    }
    return HttpRequest(state);
  }

  void FailAtOnce(const StatePtr& state, std::string reason) {
    state->response.transport_error = std::move(reason);
    state->phase = Phase::Done;
    state->progress = 1;
    finished.push_back(state);
  }

  // Called with the state already taken off `queued`. On success it joins `running`; on failure it
  // goes to `finished` and takes up no slot. The temporary file comes first, so a folder that
  // cannot be written is reported before the network is used.
  void Start(const StatePtr& state) {
    RequestState& s = *state;
    if (s.kind == Kind::Download) {
      if (std::string reason = OpenTempFile(s); !reason.empty()) {
        FailAtOnce(state, std::move(reason));
        return;
      }
    }
    s.easy = curl_easy_init();
    if (!s.easy) {
      CloseTempFile(s, false);
      FailAtOnce(state, "cannot start a transfer");
      return;
    }
    CURL* e = s.easy;
    curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A single-attempt request goes to its own address only: following a redirect would
    // send its body once more, perhaps to another host.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.options.single_attempt ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Paths are sent exactly as the caller encoded them ("//" and "%2F" included).
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The client talks to its hosts directly, whatever proxy the environment names.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.error_buffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (s.options.single_attempt) {
      // libcurl re-sends only over a reused connection; a fresh one is never re-sent.
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }

    // Clamped to at least 1 because curl does not read 0 as "at once" but as its default or as no
    // limit. 30 seconds gives 30000 ms, and 0.0002 gives 1 ms rather than 0.
    auto timeout_ms = static_cast<long>(std::max(1.0, settings.timeout_seconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    if (s.kind == Kind::Download) {
      // A long download is fine as long as bytes keep coming.
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
      // Whole seconds, rounded up: 0.5 gives 1 and 1.2 gives 2. A value of 0 would switch the
      // stall check off.
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(std::max(1.0, std::ceil(settings.timeout_seconds))));
    } else {
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout_ms);
    }

    if (s.kind == Kind::PostForm) {
      s.headers = curl_slist_append(s.headers, "Content-Type: application/x-www-form-urlencoded");
      // No "Expect: 100-continue" round trip before larger forms.
      s.headers = curl_slist_append(s.headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, s.headers);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl keeps the pointer rather than a copy, so `post_body` must stay unchanged until
      // ReleaseTransfer. The explicit size saves curl from measuring the form with strlen.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.post_body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.post_body.data());
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      ReleaseTransfer(multi, s);
      CloseTempFile(s, false);
      FailAtOnce(state, "cannot start a transfer");
      return;
    }
    s.phase = Phase::Running;
    running.push_back(state);
  }

  void StartQueued() {
    // A failed Start adds nothing to `running`, so the loop goes on to the next request instead of
    // wasting the slot.
    while (running.size() < Cap() && !queued.empty()) {
      StatePtr next = std::move(queued.front());
      queued.pop_front();
      Start(next);
    }
  }

  void Finish(RequestState& s, CURLcode code) {
    HttpResponse& response = s.response;
    response.status = StatusOf(s.easy);
    if (code != CURLE_OK) {
      if (!s.failure.empty()) {
        response.transport_error = s.failure;
      } else if (s.error_buffer[0] != '\0') {
        response.transport_error = s.error_buffer;
      } else {
        response.transport_error = curl_easy_strerror(code);
      }
    } else if (s.options.single_attempt && response.status >= 300 && response.status < 400) {
      // With redirects switched off curl reports a 302 as a success, so it is turned into a
      // failure here. The status stays readable.
      response.transport_error = fmt::format("redirected (HTTP {}); a single-attempt request is not sent on",
                                             response.status);
    } else {
      response.body = std::move(s.received);
    }

    if (s.kind == Kind::Download) {
      bool complete = code == CURLE_OK && Is2xx(response.status);
      // On disk before the rename, so a crash cannot leave a replaced but empty file.
      if (complete && s.file && (std::fflush(s.file) != 0 || ::fsync(fileno(s.file)) != 0)) {
        response.transport_error = "cannot write the download file";
        complete = false;
      }
      // A complete reply that is not 2xx loses its temporary file but keeps its body, and is no
      // transport failure.
      CloseTempFile(s, complete);
      if (complete) {
        std::error_code error;
        std::filesystem::rename(s.temp_path, s.destination, error);
        if (error) {
          response.transport_error = "cannot move the download into place";
          CloseTempFile(s, false);
        }
      }
    }
    if (!response.TransportOk()) response.body.clear();

    ReleaseTransfer(multi, s);
    s.phase = Phase::Done;
    s.progress = 1;
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running.begin(), running.end(),
                             [&](const StatePtr& s) { return s->easy == message->easy_handle; });
      if (it == running.end()) continue;
      StatePtr state = std::move(*it);
      running.erase(it);
      // The result code is copied into the call, because `message` is no longer valid once Finish
      // has removed the easy handle.
      Finish(*state, message->data.result);
      finished.push_back(std::move(state));
    }
  }

  // `state` must not refer to an element of `queued` or `running`, since the erase below would
  // change it while it is in use; callers pass a handle's pointer or an entry of a separate list.
  // A request that is Done keeps its response.
  void CancelState(const StatePtr& state) {
    switch (state->phase) {
      case Phase::Done:
        state->on_done = nullptr;  // finished this frame, but the callback must not run
        return;
      case Phase::Cancelled:
        return;
      case Phase::Queued:
        std::erase(queued, state);
        break;
      case Phase::Running:
        std::erase(running, state);
        ReleaseTransfer(multi, *state);
        CloseTempFile(*state, false);
        break;
    }
    state->phase = Phase::Cancelled;
    state->response = HttpResponse{};
    state->response.transport_error = kCancelled;
    state->on_done = nullptr;
    state->owner = HttpOwner();
  }

  void CancelOrphans() {
    // Gathered first, because CancelState erases from both containers and would break the loops.
    // Requests in `finished` have their owner checked in RunCallbacks instead.
    std::vector<StatePtr> orphans;
    for (const StatePtr& s : queued)
      if (!s->owner.Alive()) orphans.push_back(s);
    for (const StatePtr& s : running)
      if (!s->owner.Alive()) orphans.push_back(s);
    for (const StatePtr& s : orphans) CancelState(s);
  }

  // False when a callback destroyed the client: then nothing of it may be touched again.
  bool RunCallbacks() {
    std::weak_ptr<void> client_alive = alive;
    std::vector<StatePtr> batch;
    // The batch is taken out whole. A request that a callback makes and that is refused at once
    // lands in the new `finished` list and waits for the next Poll, so this loop's iterators stay
    // valid.
    batch.swap(finished);
    for (const StatePtr& s : batch) {
      if (client_alive.expired()) return false;
      // Moved to a local so that the function being run stays intact if it destroys the client or
      // cancels this very request.
      HttpDone on_done = std::move(s->on_done);
      s->on_done = nullptr;
      // Asked now rather than when the batch was taken, as an earlier callback may have released
      // the owner.
      bool owner_alive = s->owner.Alive();
      s->owner = HttpOwner();
      if (!on_done || !owner_alive) continue;
      try {
        on_done(s->response);
      } catch (const std::exception& e) {
        Log::Error("http: callback of request " + std::to_string(s->id) + " threw: " + e.what());
      } catch (...) {
        Log::Error("http: callback of request " + std::to_string(s->id) +
                   " threw a non-standard exception");
      }
    }
    return !client_alive.expired();
  }
};

HttpClient::HttpClient(HttpClientSettings settings) : impl_(std::make_unique<Impl>()) {
  EnsureCurlGlobal();
  impl_->settings = settings;
  impl_->multi = curl_multi_init();
  if (!impl_->multi) Log::Error("http: cannot create the transfer set");
}

HttpClient::~HttpClient() {
  // Copied, since CancelState erases from both lists. It must run before curl_multi_cleanup,
  // because it still removes easy handles from the multi handle.
  std::vector<StatePtr> all(impl_->queued.begin(), impl_->queued.end());
  all.insert(all.end(), impl_->running.begin(), impl_->running.end());
  for (const StatePtr& s : all) impl_->CancelState(s);
  for (const StatePtr& s : impl_->finished) s->on_done = nullptr;
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequest HttpClient::PostForm(std::string url, const HttpForm& form, HttpDone on_done,
                                 HttpOwner owner, HttpRequestOptions options) {
  return impl_->Enqueue(Kind::PostForm, std::move(url), form.EncodedBody(), {},
                        std::move(on_done), std::move(owner), options);
}

HttpRequest HttpClient::Get(std::string url, HttpDone on_done, HttpOwner owner) {
  return impl_->Enqueue(Kind::Get, std::move(url), {}, {}, std::move(on_done), std::move(owner));
}

HttpRequest HttpClient::Download(std::string url, std::filesystem::path destination,
                                 HttpDone on_done, HttpOwner owner) {
  return impl_->Enqueue(Kind::Download, std::move(url), {}, std::move(destination),
                        std::move(on_done), std::move(owner));
}

void HttpClient::Cancel(const HttpRequest& request) {
  if (request.state_) impl_->CancelState(request.state_);
}

void HttpClient::Poll() {
  if (impl_->polling || !impl_->multi) return;
  impl_->polling = true;
  impl_->CancelOrphans();
  impl_->StartQueued();
  int still_running = 0;
  curl_multi_perform(impl_->multi, &still_running);
  impl_->CollectFinished();
  // Fills the slots that just came free, so the next requests need not wait for another Poll to be
  // started.
  impl_->StartQueued();
  // A callback may destroy the client (a screen closing on its reply): then stop there.
  if (!impl_->RunCallbacks()) return;
  impl_->polling = false;
}

void HttpClient::WaitForActivity(int max_wait_ms) {
  if (!impl_->multi || max_wait_ms <= 0) return;
  // Nothing running means nothing to wake for; queued work or pending callbacks mean the
  // next Poll has work at once.
  if (impl_->running.empty() || !impl_->finished.empty()) return;
  // A slot can be free with work still queued, for instance after a Cancel between two polls.
  if (!impl_->queued.empty() && impl_->running.size() < impl_->Cap()) return;
  curl_multi_poll(impl_->multi, nullptr, 0, max_wait_ms, nullptr);
}

std::size_t HttpClient::RunningCount() const { return impl_->running.size(); }

std::size_t HttpClient::QueuedCount() const { return impl_->queued.size(); }

}  // namespace velmora
