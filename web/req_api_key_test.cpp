// The rolling key against a service that checks every digest and hands out the next key
// with each accepted signed request.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "testing/rolling_key_service.h"
#include "web/req_api.h"
#include "web/web_test_fixture.h"

namespace velmora::web_test {
namespace {

// A service that checks every digest with the account's current key and hands out the
// next key with each accepted signed request.
class KeyRollingService {
 public:
  explicit KeyRollingService(std::string first_key) { keys_.SetKey("42", std::move(first_key)); }

  WebServiceReply Answer(const WebServiceRequest& request) {
    std::vector<std::string> segments = ServiceSegments(request.raw_path);
    const std::string& op = segments.front();
    if (RollingKeyService::IsSigned(op) && !keys_.Admit(segments)) {
      return WebServiceReply::Json(R"({"error":true,"message":"sai chữ ký","data":[]})");
    }
    const std::string key = Key();
    std::string message = RollingKeyService::IsCredit(op) ? CreditDigest("1500", "20", "2", key, "300") : "ok";
    return WebServiceReply::Json(R"({"error":false,"message":")" + message + R"(","data":[{"User":[)" +
                                 PlayerJson("42", key) + R"(]},{"Result":[{"result":3}]}]})");
  }

  std::string Key() { return keys_.Key("42"); }
  int Rejected() { return keys_.Rejected(); }

 private:
  RollingKeyService keys_{kDigestConstant, kPublicKey};
};

using Calls = std::vector<std::string>;

class RollingKey : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    peer_.SetHandler([this](const WebServiceRequest& r) { return service_.Answer(r); });
  }

  // A signed request the service accepts only with the key it handed out last.
  bool SignedRequestAccepted() {
    bool accepted = false;
    RunToEnd(Api().BuySpin("42", "1", [&](bool ok, std::vector<std::string> got) {
      accepted = ok;
      if (ok) MainMenu::USER_INFO->userKey = got.at(3);
    }));
    return accepted;
  }

  KeyRollingService service_{kKey};
};

TEST_F(RollingKey, EachOperationThatReturnsAKeyHandsOnTheOneToSignWithNext) {
  // What each caller does with the reply: it stores the key (or the whole record).
  struct Case {
    const char* name;
    std::function<Routine(ReqAPI&)> start;
  };
  auto& me = MainMenu::USER_INFO;
  const Case cases[] = {
      {"BuySpin",
       [&](ReqAPI& api) { return api.BuySpin("42", "5", [&](bool, std::vector<std::string> v) { me->userKey = v.at(3); }); }},
      {"SaveData", [&](ReqAPI& api) { return api.SaveData("42", "10", "3", [&](bool, std::string k) { me->userKey = k; }); }},
      {"Exchange",
       [&](ReqAPI& api) {
         return api.Exchange("42", "card", "10000", "VIETTEL", [&](bool, std::vector<std::string> v) { me->userKey = v.at(3); });
       }},
      {"QuaySlot",
       [&](ReqAPI& api) {
         return api.QuaySlot("42", "9", "100", "0", "0", [&](bool, std::string k, std::string) { me->userKey = k; });
       }},
      {"TransferMoney",
       [&](ReqAPI& api) {
         return api.TransferMoney("42", "77", "500", [&](std::optional<UserData> u, std::string) { me = u; });
       }},
      {"IAPMoneyPlus",
       [&](ReqAPI& api) {
         return api.IAPMoneyPlus("42", "2", "GPA.33-44", me->userKey,
                                 [&](ReqAPI::CreditOutcome outcome, std::string, std::string k) {
                                   if (outcome == ReqAPI::CreditOutcome::Credited) me->userKey = k;
                                 });
       }},
      {"VideoRewarded",
       [&](ReqAPI& api) {
         return api.VideoRewarded("42", "100", me->userKey, [&](bool ok, std::string, std::string k) {
           if (ok) me->userKey = k;
         });
       }},
      {"GetUserInfo of the own record", [&](ReqAPI& api) { return api.GetUserInfo("42", [&](UserData u) { me = u; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = me->userKey;
    RunToEnd(c.start(Api()));
    ASSERT_TRUE(me.has_value());
    EXPECT_EQ(me->userKey, service_.Key());
    if (std::string(c.name) != "GetUserInfo of the own record") {
      EXPECT_NE(me->userKey, before);
    }
    EXPECT_TRUE(SignedRequestAccepted());
  }
  EXPECT_EQ(service_.Rejected(), 0);
}

TEST_F(RollingKey, AStaleKeyIsRefusedAndTheKeyIsReadWhenTheRequestIsBuilt) {
  const std::string stale = MainMenu::USER_INFO->userKey;
  ASSERT_TRUE(SignedRequestAccepted());

  MainMenu::USER_INFO->userKey = stale;
  Calls refused;
  RunToEnd(Api().BuySpin("42", "1", [&](bool ok, std::vector<std::string> v) { refused.push_back(ok ? "ok" : v.at(0)); }));
  EXPECT_EQ(refused, Calls{"sai chữ ký"});

  // A routine made with the stale key in place but started after the key was refreshed
  // signs with the fresh one.
  bool accepted = false;
  Routine later = Api().BuySpin("42", "1", [&](bool ok, std::vector<std::string>) { accepted = ok; });
  MainMenu::USER_INFO->userKey = service_.Key();
  RunToEnd(std::move(later));
  EXPECT_TRUE(accepted);
}

TEST_F(RollingKey, ARecordWithoutSecuritySignsWithAnEmptyKey) {
  peer_.SetHandler({});
  peer_.QueueReply(WebServiceReply::Json(R"({"error":false,"data":[{"User":[{"id":"42","coin":5}]}]})"));
  RunToEnd(Api().GetUserInfo("42", [](UserData u) { MainMenu::USER_INFO = u; }));
  ASSERT_EQ(MainMenu::USER_INFO->userKey, "");
  RunToEnd(Api().BuySpin("42", "5", {}));
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/buynbspin/42/5/" + Md5Hex(std::string("425") + kDigestConstant));
}

TEST_F(RollingKey, TwoRequestsBuiltBeforeTheFirstReplySignWithTheSameKey) {
  peer_.SetHandler({});  // plain replies; only the digests matter here
  screen_->StartRoutine(Api().BuySpin("42", "1", {}));
  screen_->StartRoutine(Api().BuySpin("42", "1", {}));
  ASSERT_TRUE(peer_.AwaitRequests(2, std::chrono::seconds(10), [&] { rt_.Step(); }));
  auto requests = peer_.Requests();
  EXPECT_EQ(requests[0].raw_path, requests[1].raw_path);
}

// A refusal of a credit is its answer only when the key it went with was the one the
// service expected: no signed request since the record was last read lost its reply or
// was still on its way. Otherwise it is not confirmed, and the caller renews the key.
TEST_F(RollingKey, ACreditsRefusalCountsOnlyWhileTheKeyIsKnownToBeCurrent) {
  Settings settings = CurrentSettings();
  settings.Set("web.timeout_seconds", "0.3");
  SetCurrentSettings(settings);
  std::atomic<bool> hold_spins{false};
  std::atomic<int> refusal_status{200};
  peer_.SetHandler([&](const WebServiceRequest& r) {
    const std::string op = ServiceSegments(r.raw_path).front();
    if (op == "congtieniap") return WebServiceReply::Json(R"({"error":true,"message":"sai chữ ký","data":[]})", refusal_status);
    WebServiceReply reply = WebServiceReply::Json(PlayerReply("42", kKey));
    if (op == "buynbspin" && hold_spins) reply.fault = WebServiceReply::Fault::Hold;  // until released, or never
    return reply;
  });
  auto credit = [&] {
    std::optional<ReqAPI::CreditOutcome> outcome;
    RunToEnd(Api().IAPMoneyPlus("42", "5", "GPA.1", kKey,
                                [&](ReqAPI::CreditOutcome o, std::string, std::string) { outcome = o; }));
    return outcome;
  };
  auto spin = [&] { RunToEnd(Api().BuySpin("42", "1", {})); };
  auto read_record = [&] { RunToEnd(Api().GetAllData("42", "Lan", [](const std::string&) {})); };
  const auto kRefused = ReqAPI::CreditOutcome::Refused;
  const auto kNotConfirmed = ReqAPI::CreditOutcome::NotConfirmed;

  EXPECT_EQ(credit(), kRefused);  // nothing signed before it
  spin();                         // answered: the key it brought is known
  EXPECT_EQ(credit(), kRefused);

  hold_spins = true;
  spin();  // its reply never comes: the service may have rolled the key
  EXPECT_EQ(credit(), kNotConfirmed);
  EXPECT_EQ(credit(), kNotConfirmed);
  hold_spins = false;
  read_record();
  EXPECT_EQ(credit(), kRefused);

  // Another signed request on its way when the credit is sent: its answer may have
  // rolled the key first.
  auto start_held_spin = [&] {
    hold_spins = true;
    RoutineId id = screen_->StartRoutine(Api().BuySpin("42", "1", {}));
    EXPECT_TRUE(peer_.AwaitRequests(peer_.RequestCount() + 1, std::chrono::seconds(10), [&] { rt_.Step(); }));
    hold_spins = false;
    return id;
  };
  auto release = [&](RoutineId id) {
    peer_.ReleaseHeld();
    ASSERT_TRUE(rt_.PumpUntil([&] { return !screen_->IsRoutineRunning(id); }));
  };
  RoutineId running = start_held_spin();
  EXPECT_EQ(credit(), kNotConfirmed);
  release(running);
  EXPECT_EQ(credit(), kRefused);  // both answered: the key is known again

  // A record read while a signed request is on its way may miss the key it brings.
  hold_spins = true;
  spin();  // lost
  hold_spins = false;
  running = start_held_spin();
  read_record();
  release(running);
  EXPECT_EQ(credit(), kNotConfirmed);
  read_record();
  EXPECT_EQ(credit(), kRefused);

  // A signed request whose host goes before its reply is read.
  {
    hold_spins = true;
    SceneObject* panel = rt_->CreateObject("Panel");
    panel->AddComponent<Screen>()->StartRoutine(Api().BuySpin("42", "1", {}));
    ASSERT_TRUE(peer_.AwaitRequests(peer_.RequestCount() + 1, std::chrono::seconds(10), [&] { rt_.Step(); }));
    rt_->Destroy(panel);
    rt_.Step(2);
    hold_spins = false;
    EXPECT_EQ(credit(), kNotConfirmed);
    read_record();
    EXPECT_EQ(credit(), kRefused);
  }

  // A refusal with another status than 2xx is nobody's answer, and the key is in doubt after it.
  refusal_status = 503;
  EXPECT_EQ(credit(), kNotConfirmed);
  refusal_status = 200;
  EXPECT_EQ(credit(), kNotConfirmed);
  read_record();
  EXPECT_EQ(credit(), kRefused);
  peer_.ReleaseHeld();
}

}  // namespace
}  // namespace velmora::web_test
