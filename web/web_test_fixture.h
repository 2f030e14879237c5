#pragma once
// Test support for the web-service client (included by tests only): a runtime on the
// virtual clock, the loopback web-service peer behind "web.base_url", dummy keys, a
// signed-in player and a screen component to host the operations' routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/main_menu.h"
#include "platform/codec/digest.h"
#include "platform/codec/url_encoding.h"
#include "platform/runtime/settings.h"
#include "testing/http_idle.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"
#include "web/req_api.h"

namespace velmora::web_test {

inline constexpr const char* kClientKey = "AbcDef";  // sent lower-cased
inline constexpr const char* kDigestConstant = "DIGESTC";
inline constexpr const char* kPublicKey = "PUBKEYC";  // what the home screen put in PUBLICKEY
inline constexpr const char* kKey = "rolling-key-0001";
inline constexpr const char* kNextKey = "rolling-key-0002";

class Screen : public Component {};

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings settings = DefaultSettings();
    settings.Set("web.base_url", peer_.Url("/servicevelmora"));
    settings.Set("web.client_key", kClientKey);
    settings.Set("web.digest_constant", kDigestConstant);
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    UserData me;
    me.userID = "42";
    me.userName = "Lan";
    me.userKey = kKey;
    MainMenu::USER_INFO = me;
    MainMenu::PUBLICKEY = kPublicKey;
    screen_ = rt_->CreateObject("Screen")->AddComponent<Screen>();
  }

  void TearDown() override {
    MainMenu::USER_INFO.reset();
    MainMenu::PUBLICKEY.clear();
    SetCurrentSettings(DefaultSettings());
  }

  ReqAPI& Api() { return ReqAPI::Instance(); }

  // The client goes (as at the end of a run of the app); the next use makes a new one.
  void FreshClient() {
    if (ReqAPI* api = ReqAPI::instance.Get()) rt_->Destroy(&api->Object());
    rt_.Step(1);
  }

  // Starts the routine on the screen and steps frames until it has ended.
  void RunToEnd(Routine routine) {
    RoutineId id = screen_->StartRoutine(std::move(routine));
    ASSERT_TRUE(rt_.PumpUntil([&] { return !screen_->IsRoutineRunning(id); })) << "the operation never ended";
  }

  // Steps frames until the peer has answered `count` requests and the client has read every
  // reply and run its callback (the peer's side alone is done before the client has read).
  void AwaitReplies(size_t count) {
    ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() >= count; })) << "requests: " << peer_.RequestCount();
    ASSERT_TRUE(testing::AwaitHttpIdle(rt_, peer_, Api().Http()));
    rt_.Step(3);
  }
  // Until every request sent so far has reached the peer (AwaitHttpArrived): only then is a
  // count of the peer's record final.
  bool AwaitArrived() { return testing::AwaitHttpArrived(rt_, peer_, Api().Http()); }

  // The raw path and form of the last request the peer received.
  WebServiceRequest LastRequest() const {
    auto requests = peer_.Requests();
    EXPECT_FALSE(requests.empty());
    return requests.empty() ? WebServiceRequest{} : requests.back();
  }

  WebServicePeer peer_;  // outlives the runtime and its HTTP client
  testing::TestRuntime rt_;
  Screen* screen_ = nullptr;
};

// A player object as the service sends it.
inline std::string PlayerJson(std::string_view id, std::string_view security, std::string_view extra = "") {
  return std::string(R"({"id":")") + std::string(id) +
         R"(","username":"Lan","coin":1500,"cash":"20","exp":"300","avatarid":"3","nbspin":"2","security":")" +
         std::string(security) + R"(","email":"lan@example.com","phone":"0901","level":"4","disableAds":"0")" +
         std::string(extra) + "}";
}

// An accepted reply carrying a player object (and the wheel result in data element 1).
inline std::string PlayerReply(std::string_view id = "42", std::string_view security = kNextKey,
                               std::string_view message = "Thành công") {
  return std::string(R"({"error":false,"message":")") + std::string(message) + R"(","data":[{"User":[)" +
         PlayerJson(id, security) + R"(],"language":"1"},{"Result":[{"result":7}]}]})";
}

// The digest a credit reply proves its player object with.
inline std::string CreditDigest(std::string_view coin, std::string_view cash, std::string_view nbspin,
                                std::string_view security, std::string_view exp) {
  return Md5Hex(std::string(coin) + std::string(cash) + std::string(nbspin) + std::string(security) +
                std::string(exp) + kDigestConstant);
}

// The decoded path segments of a request to the service, the operation first; none for a
// path outside "/servicevelmora/".
inline std::vector<std::string> ServiceSegments(std::string_view raw_path) {
  constexpr std::string_view kRoot = "/servicevelmora/";
  if (raw_path.substr(0, kRoot.size()) != kRoot) return {};
  raw_path.remove_prefix(kRoot.size());
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = raw_path.find('/', start);
    std::string_view part = raw_path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    out.push_back(PercentDecode(part).ValueOr(""));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

inline const char* kRefusal = R"({"error":true,"message":"Từ chối","data":[]})";

}  // namespace velmora::web_test
