#pragma once
// Test support for the home screen's panels (included by tests only): the lobby of the
// session tests (hub, game-server peer), a web-service peer answering each operation as the
// test routes it, scripted phone services, and the home screen opened until the player
// record has arrived and its buttons are pressable.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "home/login_test_support.h"
#include "home/main_menu.h"
#include "home/main_menu_scene.h"
#include "platform/runtime/scene_object.h"
#include "session/session_test_support.h"
#include "testing/http_idle.h"
#include "testing/web_service_peer.h"
#include "web/web_test_fixture.h"

namespace velmora::home_test {

// The start-up reply; each notice part is a JSON list ("[]": the part is absent).
struct Bootstrap {
  std::string id = "u-1001";
  std::string promotions = "[]";
  std::string events = "[]";
  std::string missions = "[]";
  std::string daily = "[]";

  std::string Json() const {
    return std::string(R"({"error":false,"message":"","data":[{"User":[)") + web_test::PlayerJson(id, "k-boot") +
           R"(]},{"Promotion":)" + promotions + R"(},{"Event":)" + events + R"(},{"Mission":)" + missions +
           R"(},{"Dailybonus":)" + daily + "}," +
           R"({"Luckywheel":[{"1":1,"2":2,"3":3,"4":4,"5":5,"6":6,"7":7,"8":8,"9":9,"10":10,"11":11,"12":12}]},)" +
           R"({"Onlinecontinuous":[{"5 minutes":5,"30 minutes":30,"60 minutes":60,"120 minutes":120}]},)" +
           R"({"Admininfo":[]},{"Exchange":[]},{"Cashratio":[]}]})";
  }
};

inline const std::string kEmptyOk = R"({"error":false,"message":"","data":[]})";

class HomeScreenTest : public testing::LobbyTest {
 protected:
  using Route = std::function<WebServiceReply(const WebServiceRequest&)>;

  HomeScreenTest() : phone(rt.rt()) {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    SetCurrentSettings(settings);
    web.SetHandler([this](const WebServiceRequest& request) {
      const std::string op = Operation(request.raw_path);
      std::lock_guard lock(mutex_);
      if (op == "getdata") return WebServiceReply::Json(bootstrap.Json());
      auto route = routes_.find(op);
      return route != routes_.end() ? route->second(request) : WebServiceReply::Json(kEmptyOk);
    });
    login_test::ResetPlayState();
    MainMenu::userid = "device-77";
    FBManager::PlName = "Lan";
    RegisterMainMenuScene(rt.rt());
  }
  ~HomeScreenTest() override {
    login_test::ResetPlayState();
    MainMenu::PUBLICKEY.clear();
    MainMenu::hasInternet = false;
  }

  // The operation's path word: "allmailbox" of ".../servicevelmora/allmailbox/u-1001".
  static std::string Operation(const std::string& raw_path) {
    const std::string base = "/servicevelmora/";
    size_t start = raw_path.find(base);
    if (start == std::string::npos) return "";
    start += base.size();
    return raw_path.substr(start, raw_path.find('/', start) - start);
  }

  void Answer(const std::string& op, Route route) {
    std::lock_guard lock(mutex_);
    routes_[op] = std::move(route);
  }
  void Answer(const std::string& op, std::string json) {
    Answer(op, [json](const WebServiceRequest&) { return WebServiceReply::Json(json); });
  }

  // Opens the home screen and pumps until the player record is in and the buttons are on.
  MainMenu* Open() {
    MainMenu::USER_INFO.reset();  // the record of this start, not the last one
    rt->LoadScene(HudMessage::MAINMENU);
    rt.Step(2);
    MainMenu* screen = MainMenu::instance.Get();
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(rt.PumpUntil([&] { return MainMenu::USER_INFO && MainMenu::USER_INFO->userID == bootstrap.id &&
                                          screen && !screen->isFinishGetdata && RequestsTo("getdata") > 0; },
                             testing::kWatchdog));
    rt.Step();
    return screen;
  }

  std::vector<WebServiceRequest> RequestsOf(const std::string& op) const {
    std::vector<WebServiceRequest> found;
    for (const WebServiceRequest& r : web.Requests()) {
      if (Operation(r.raw_path) == op) found.push_back(r);
    }
    return found;
  }
  size_t RequestsTo(const std::string& op) const { return RequestsOf(op).size(); }
  // Pumps until the operation has been asked `count` times and its replies had time to land.
  bool AwaitRequests(const std::string& op, size_t count) {
    bool arrived = rt.PumpUntil([&] { return RequestsTo(op) >= count; }, testing::kWatchdog);
    bool idle = testing::AwaitHttpIdle(rt, web, ReqAPI::Instance().Http());
    rt.Step(2);
    return arrived && idle;
  }
  // Until every request sent so far has reached the web-service peer (AwaitHttpArrived):
  // only then is a count of the peer's record final.
  bool AwaitArrived() { return testing::AwaitHttpArrived(rt, web, ReqAPI::Instance().Http()); }

  // The live children of an object (rows marked for destruction left out).
  static std::vector<SceneObject*> Rows(SceneObject* parent) {
    std::vector<SceneObject*> rows;
    for (SceneObject* child : parent->Children()) {
      if (!child->IsDestroying()) rows.push_back(child);
    }
    return rows;
  }

  WebServicePeer web;
  login_test::ScriptedPhone phone;
  Bootstrap bootstrap;

 private:
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
};

}  // namespace velmora::home_test
