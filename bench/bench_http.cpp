// HTTP client figures over loopback: form encoding, and whole request round trips
// through the client's per-frame poll against the test web-service peer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "testing/web_service_peer.h"

namespace velmora {
namespace {

HttpForm LoginLikeForm() {
  HttpForm form;
  form.Add("username", "nguoi_choi_123")
      .Add("password", "mật khẩu & ký tự=+%")
      .Add("device", "a1b2c3d4-e5f6-7890-abcd-ef0123456789")
      .Add("version", "1.0.42")
      .Add("sign", "0123456789abcdef0123456789abcdef");
  return form;
}

void BM_FormEncode(benchmark::State& state) {
  HttpForm form = LoginLikeForm();
  for (auto _ : state) benchmark::DoNotOptimize(form.EncodedBody());
}
BENCHMARK(BM_FormEncode);

// state.range(0) requests in flight at once, all answered at once by the peer.
void BM_LoopbackRoundTrips(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  WebServicePeer peer;
  peer.SetHandler([](const WebServiceRequest&) { return WebServiceReply::Json(R"({"ok":1})"); });
  HttpClientSettings settings;
  settings.max_concurrent = batch;
  HttpClient client(settings);
  HttpForm form = LoginLikeForm();
  const std::string url = peer.Url("/api/login");
  for (auto _ : state) {
    std::vector<HttpRequest> requests;
    for (int i = 0; i < batch; ++i) requests.push_back(client.PostForm(url, form));
    for (std::size_t done = 0; done < requests.size();) {
      client.Poll();
      client.WaitForActivity(10);
      done = 0;
      for (const HttpRequest& r : requests) done += r.IsDone() ? 1 : 0;
    }
    client.Poll();
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LoopbackRoundTrips)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
