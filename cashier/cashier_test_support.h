#pragma once
// Test support for the cashier (included by tests only): the home screen's object with
// the UI hub, the profile and the three panels as the home screen builds them, a scripted
// device, and a web service on loopback that checks every digest, rolls the key with each
// accepted signed request, keeps the player's balance and can be told to fail one
// operation (refuse it, answer with something that is not JSON, or never answer).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "cashier/cashier_panels_builder.h"
#include "cashier/in_game_nap.h"
#include "cashier/panel_doithe.h"
#include "cashier/panel_trans_money.h"
#include "home/home_panels_builder.h"
#include "home/main_menu.h"
#include "home/player_info.h"
#include "platform/device/scripted_device.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"
#include "web/web_test_fixture.h"

namespace velmora::cashier_test {

using web_test::kDigestConstant;
using web_test::kKey;
using web_test::kPublicKey;

// Refuse: a refusal from the service; Unavailable: a refusal in JSON with status 503 (a
// proxy's, say); AnswerLost: the service does its work but the reply never arrives.
enum class Fault { None, Refuse, Unavailable, NotJson, NeverAnswer, AnswerLost };

// The service's side. Operations it knows: congtieniap, cardmoney, exchange, getuserinfo,
// transfermoney, getdata (the player part alone); anything else gets an empty accepted
// envelope.
class CashierService {
 public:
  static constexpr const char* kRefusal = "Dịch vụ từ chối";
  static constexpr const char* kAlreadyCredited = "Giao dịch đã được cộng";

  WebServiceReply Answer(const WebServiceRequest& request) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> segments = web_test::ServiceSegments(request.raw_path);
    const std::string op = segments.empty() ? "" : segments.front();
    Fault fault = faults_.count(op) ? faults_[op] : Fault::None;
    if (fault == Fault::Refuse) return Refusal(kRefusal);
    if (fault == Fault::Unavailable) return WebServiceReply::Json(R"({"error":true,"message":"Service Unavailable"})", 503);
    if (fault == Fault::NotJson) return WebServiceReply::Text("<html>502 Bad Gateway</html>", 502);
    if (fault == Fault::NeverAnswer) return WebServiceReply::NeverAnswer();
    WebServiceReply reply = Serve(op, segments);
    // The service did its work; the reply never reaches the client.
    if (fault == Fault::AnswerLost) return WebServiceReply::NeverAnswer();
    return reply;
  }

  void SetFault(const std::string& op, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[op] = fault;
  }
  void AddPlayer(const std::string& id, const std::string& name) {
    std::lock_guard lock(mutex_);
    names_[id] = name;
  }
  std::string Key() {
    std::lock_guard lock(mutex_);
    return key_;
  }
  int Coins() {
    std::lock_guard lock(mutex_);
    return coins_;
  }
  int BadSignatures() {
    std::lock_guard lock(mutex_);
    return bad_signatures_;
  }
  // The order ids credited, decoded, in order.
  std::vector<std::string> Credited() {
    std::lock_guard lock(mutex_);
    return credited_;
  }

 private:
  static WebServiceReply Refusal(const std::string& message) {
    return WebServiceReply::Json(R"({"error":true,"message":")" + message + R"(","data":[]})");
  }

  // The digest of a signed request: its values, the key, then the constant.
  bool SignedRight(const std::vector<std::string>& segments, const std::string& constant) {
    std::string input;
    for (std::size_t i = 1; i + 1 < segments.size(); ++i) input += segments[i];
    if (Md5Hex(input + key_ + constant) == segments.back()) return true;
    ++bad_signatures_;
    return false;
  }

  std::string Player(const std::string& id, const std::string& name) const {
    return R"({"id":")" + id + R"(","username":")" + name + R"(","coin":")" + std::to_string(coins_) +
           R"(","cash":")" + std::to_string(cash_) + R"(","exp":"300","nbspin":"2","security":")" + key_ +
           R"(","email":"lan@example.com","phone":"0901","level":"4"})";
  }

  WebServiceReply Accepted(const std::string& message, const std::string& player) const {
    return WebServiceReply::Json(R"({"error":false,"message":")" + message + R"(","data":[{"User":[)" + player + "]}]}");
  }

  WebServiceReply Serve(const std::string& op, const std::vector<std::string>& s) {
    if (op == "congtieniap" && s.size() == 5) {
      if (!SignedRight(s, kPublicKey)) return Refusal("sai chữ ký");
      std::string order = Base64Decode(s[3]).ValueOr("?");
      if (std::find(credited_.begin(), credited_.end(), order) != credited_.end()) return Refusal(kAlreadyCredited);
      credited_.push_back(order);
      coins_ += std::stoi(s[2]) * 10000;
      Roll();
      return Accepted(web_test::CreditDigest(std::to_string(coins_), std::to_string(cash_), "2", key_, "300"),
                      Player("42", "Lan"));
    }
    if (op == "getdata") return Accepted("", Player("42", "Lan"));
    if (op == "cardmoney") return Accepted("Nạp thẻ thành công", Player("42", "Lan"));
    if (op == "exchange" && s.size() == 6) {
      if (!SignedRight(s, kDigestConstant)) return Refusal("sai chữ ký");
      coins_ -= 100000;
      cash_ -= 10;
      Roll();
      return Accepted("Đổi quà thành công", Player("42", "Lan"));
    }
    if (op == "getuserinfo" && s.size() == 2) {
      auto known = names_.find(s[1]);
      return Accepted("", Player(s[1], known == names_.end() ? "" : known->second));
    }
    if (op == "transfermoney" && s.size() == 5) {
      if (!SignedRight(s, kDigestConstant)) return Refusal("sai chữ ký");
      coins_ -= std::stoi(s[3]);
      Roll();
      return Accepted("Chuyển tiền thành công", Player("42", "Lan"));
    }
    return WebServiceReply::Json(R"({"error":false,"message":"","data":[]})");
  }

  void Roll() { key_ = "rolling-key-" + std::to_string(++generation_); }

  std::mutex mutex_;
  std::string key_ = kKey;
  int generation_ = 100;
  int coins_ = 1500;
  int cash_ = 20;
  int bad_signatures_ = 0;
  std::map<std::string, Fault> faults_;
  std::map<std::string, std::string> names_;
  std::vector<std::string> credited_;
};

class CashierTest : public web_test::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    HudMessage::Language = HudMessage::VNL;
    PlayerInfo::LoginasFacebook = false;
    InGame_Nap::adsShowed = 0;
    MainMenu::USER_INFO->userCoins = 1500;
    MainMenu::USER_INFO->userCash = "20";
    peer_.SetHandler([this](const WebServiceRequest& r) { return service_.Answer(r); });
    device_ = std::make_shared<ScriptedDevice>();
    rt_->SetService<Device>(device_);
    BuildLoginSceneHud(rt_.rt());
    home_ = rt_->CreateObject("MainMenu");
    home_->AddComponent<MainMenu>()->SetEnabled(false);  // the screen object only, without its start-up
    profile_ = BuildPlayerInfo(*home_);
    nap_ = BuildInGameNap(*home_);
    redeem_ = BuildPanelDoithe(*home_);
    transfer_ = BuildPanelTransMoney(*home_);
    rt_.Step(2);
  }
  void TearDown() override {
    HudMessage::Language = HudMessage::VNL;
    MainMenu::instance = Handle<MainMenu>();
    WebTest::TearDown();
  }

  // A shorter web time-out, for the requests that never answer.
  void ShortTimeOut() {
    Settings settings = CurrentSettings();
    settings.Set("web.timeout_seconds", "0.3");
    SetCurrentSettings(settings);  // read when the client is made, on first use
  }

  // The raw paths of the requests to one operation, in order.
  std::vector<std::string> PathsTo(std::string_view op) const {
    std::vector<std::string> out;
    const std::string needle = "/servicevelmora/" + std::string(op) + "/";
    for (const WebServiceRequest& r : peer_.Requests()) {
      if (r.raw_path.rfind(needle, 0) == 0) out.push_back(r.raw_path);
    }
    return out;
  }

  HudMessage& Hub() { return *HudMessage::instance; }
  bool Loading() { return Hub().LOADING->ActiveSelf(); }
  bool SmallShown() { return Hub().SmallPOPUP->ActiveSelf(); }
  std::string SmallTitle() { return Hub().Title->text(); }
  std::string SmallText() { return Hub().Content->text(); }
  std::string Alert() { return Hub().messageAlert->text(); }
  void CloseSmall() { Hub().SmallPOPUP->SetActive(false); }
  static void Type(const Handle<InputField>& input, std::string text) { input->SetText(std::move(text)); }

  // Opens a panel as the home screen does (it wakes and starts on its first opening).
  void Open(Component& panel) {
    panel.Object().SetActive(true);
    rt_.Step(2);
  }

  CashierService service_;
  std::shared_ptr<ScriptedDevice> device_;
  SceneObject* home_ = nullptr;
  PlayerInfo* profile_ = nullptr;
  InGame_Nap* nap_ = nullptr;
  PanelDoithe* redeem_ = nullptr;
  PanelTransMoney* transfer_ = nullptr;
};

}  // namespace velmora::cashier_test
