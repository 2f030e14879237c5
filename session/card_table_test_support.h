#pragma once
// Test support for the card tables' whole-game tests: a logged-in lobby against the
// game-server peer, the web-service peer answering every player-record request from
// `records`, a room snapshot builder, and small helpers that make a hand read like a
// transcript (the server sends, the client sent, a visible button pressed).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/session_test_support.h"
#include "testing/http_idle.h"
#include "testing/web_service_peer.h"
#include "web/req_api.h"

namespace velmora::testing {

struct Seated {
  int order;
  std::string id;
  bool state;
};

class CardTableTest : public LobbyTest {
 protected:
  struct RoomOptions {
    int idRoom = 4;
    int roomType = 1;
    int64_t money = 1000;
    int time = 15;
    int gameKind = 0;
    bool isCreate = false;
    std::optional<int> maxMember = std::nullopt;  // sent by the tables that read it
    std::optional<std::string> password = std::nullopt;
  };

  CardTableTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", "dummy-client-key");
    settings.Set("web.digest_constant", "dummy-digest");
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    web.SetHandler([this](const WebServiceRequest& request) { return RecordReply(request); });
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  static KeyValueObject Room(int gameKind, int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}) {
    return RoomSnapshotOf(myOrder, host, players, started, std::move(locks), RoomOptions{.gameKind = gameKind});
  }

  // A join answer: own order, host, seated players, whether a hand runs, locked orders.
  static KeyValueObject RoomSnapshotOf(int myOrder, int host, const std::vector<Seated>& players, bool started,
                                       std::vector<int> locks, const RoomOptions& options) {
    KeyValueObject room;
    room.PutBool("Success", true);
    room.PutBool("IsCreate", options.isCreate);
    room.PutInt("OrderPlayer", myOrder);
    room.PutInt("Host", host);
    room.PutIntArray("IndexLock", std::move(locks));
    room.PutText("GameState", started ? "Started" : "Waiting");
    room.PutInt("IdRoom", options.idRoom);
    room.PutInt("RoomType", options.roomType);
    room.PutLong("Money", options.money);
    room.PutInt("Time", options.time);
    room.PutInt("GameKind", options.gameKind);
    if (options.maxMember) room.PutInt("MaxMember", *options.maxMember);
    if (options.password) room.PutText("Password", *options.password);
    std::vector<KeyValueObjectPtr> list;
    for (const Seated& p : players) {
      auto o = std::make_shared<KeyValueObject>();
      o->PutInt("Order", p.order);
      o->PutText("IdUser", p.id);
      o->PutBool("PlayerState", p.state);
      list.push_back(o);
    }
    room.PutObjectArray("Players", list);
    return room;
  }

  // Logged in, the home screen gone (it removed every listener), `scene` opened from `room`.
  void OpenScene(const KeyValueObject& room, int gameKind, const std::string& scene) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    MainMenu::GAMEKIND = gameKind;
    rt->LoadScene(scene);
    rt.Step(2);
  }

  // The server sends `command`; pumps until the table's dispatcher has taken it.
  void Server(std::string_view command, const KeyValueObject& params) { Respond(command, params); }
  // "PlayerJoinRoom": `idUser` sat down at `order`.
  static KeyValueObject JoinOf(int order, const std::string& idUser) {
    KeyValueObject join;
    join.PutInt("Order", order);
    join.PutText("IdUser", idUser);
    return join;
  }
  // The own ready pressed on `button`: the client sends `command` with "OrderPlayer"
  // `order` under the loading overlay, and the server's confirmation (ready state true)
  // lifts the overlay.
  void PressReadyConfirmed(const Handle<SceneObject>& button, std::string_view command, int order) {
    Press(button);
    EXPECT_EQ(Sent(command)->GetInt("OrderPlayer"), order);
    EXPECT_TRUE(Loading());
    KeyValueObject ready;
    ready.PutInt("OrderPlayer", order);
    ready.PutBool("Success", true);
    ready.PutBool("PlayerState", true);
    Server(command, ready);
    EXPECT_FALSE(Loading());
  }

  // What the client sent as its nth `command` (from 0).
  KeyValueObjectPtr Sent(std::string_view command, size_t nth = 0) {
    std::optional<PeerMessage> got = peer.AwaitRequest(command, kWatchdog, nth);
    EXPECT_TRUE(got) << command << " #" << nth << " never sent";
    return got ? got->Params() : std::make_shared<KeyValueObject>();
  }
  std::vector<std::pair<std::string, ValueType>> SentKeys(std::string_view command, size_t nth = 0) {
    std::optional<PeerMessage> got = peer.AwaitRequest(command, kWatchdog, nth);
    EXPECT_TRUE(got) << command << " #" << nth << " never sent";
    return got ? got->ParamKeysAndTypes() : std::vector<std::pair<std::string, ValueType>>{};
  }
  // True when the client has sent no nth `command` so far.
  bool NotSent(std::string_view command, size_t nth = 0) {
    CatchUpWithPeer();
    return !peer.AwaitRequest(command, std::chrono::milliseconds(0), nth);
  }

  // The top bar of a table opened in the default room of RoomOptions: room 4 shown as
  // "Bàn 5", type 1 "Đại Gia", the stake 1000 and 15 s a turn.
  template <class Table>
  static void ExpectDefaultRoomLabels(const Table& table) {
    EXPECT_EQ(Text(table.txtRoomIndex), "Bàn 5");
    EXPECT_EQ(Text(table.txtRoomType), "Đại Gia");
    EXPECT_EQ(Text(table.txtRoomMoney), "1.000");
    EXPECT_EQ(Text(table.txtRoomTime), "15s");
  }

  // Presses a button the player can see.
  void Press(const Handle<SceneObject>& button) {
    ASSERT_TRUE(Shown(button)) << (button ? button->Name() : "no button") << " is not shown";
    button->GetComponent<Button>()->Trigger();
  }

  static std::string Text(const Handle<Label>& label) { return label ? label->text() : std::string("<none>"); }
  static std::string Content(const Handle<SceneObject>& button) {
    SceneObject* c = button ? button->Find("Content") : nullptr;
    return c ? c->GetComponent<Label>()->text() : "<none>";
  }
  static std::string MarkOf(const Handle<Sprite>& mark) {
    return mark && mark->Object().ActiveSelf() ? mark->sprite_name() : "";
  }
  // The texts of the live money labels (a child "MONEY") under `anchor`.
  static std::vector<std::string> MoneyAlerts(SceneObject* anchor) {
    std::vector<std::string> texts;
    for (SceneObject* alert : anchor->Children()) {
      SceneObject* money = alert->Find("MONEY");
      if (alert->IsDestroying() || money == nullptr) continue;
      texts.push_back(money->GetComponent<Label>()->text());
    }
    return texts;
  }
  // The table as a person sees it on the 640 x 960 screen: every shown card of `hand` lies
  // on the screen, and no shown button overlaps another button, a card of `hand` or a
  // room label (the labels that hang straight from a scene root). Buttons wholly off the
  // screen are not seen.
  void ExpectLaidOut(SceneObject* hand) {
    ASSERT_NE(hand, nullptr);
    auto overlap = [](const Rect& a, const Rect& b) {
      return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    std::vector<std::pair<std::string, Rect>> cards, buttons, labels;
    for (Widget* card : hand->GetComponentsInChildren<Widget>()) {
      if (card->IsActiveAndEnabled()) cards.emplace_back(card->Object().Name(), card->WorldRect());
    }
    for (SceneObject* root : rt->Roots()) {
      if (!root->ActiveInHierarchy()) continue;
      for (Button* button : root->GetComponentsInChildren<Button>()) {
        Widget* face = button->Object().GetComponent<Widget>();
        // A panel parked off the screen (a closed chat panel) is not seen.
        if (face != nullptr && button->IsActiveAndEnabled() && overlap(face->WorldRect(), Rect{0, 0, 640, 960})) {
          buttons.emplace_back(button->Object().Name(), face->WorldRect());
        }
      }
      for (SceneObject* child : root->Children()) {
        Label* label = child->GetComponent<Label>();
        if (label != nullptr && label->IsActiveAndEnabled() && !label->PlainText().empty()) {
          labels.emplace_back(label->PlainText(), label->WorldTextRect());
        }
      }
    }
    EXPECT_FALSE(cards.empty()) << "no card shows in the hand";
    for (const auto& [name, r] : cards) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 640 && r.y + r.height <= 960)
          << "card " << name << " runs off the screen at x " << r.x << ".." << r.x + r.width;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& [name, r] = buttons[i];
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(overlap(r, buttons[j].second)) << name << " covers " << buttons[j].first;
      }
      for (const auto& [card, c] : cards) EXPECT_FALSE(overlap(r, c)) << name << " covers card " << card;
      for (const auto& [text, l] : labels) EXPECT_FALSE(overlap(r, l)) << name << " covers '" << text << "'";
    }
  }

  bool Loading() const { return Shown(hub->LOADING); }
  std::string AlertText() const { return hub->messageAlert ? hub->messageAlert->text() : ""; }
  // How many player records the peer has received; an exact count needs AwaitWebArrived first.
  size_t RecordRequests() const { return web.RequestCount(); }
// Until every request sent so far has reached the peer (AwaitHttpArrived): only then is a
  // count of the peer's record final.
  bool AwaitWebArrived() { return AwaitHttpArrived(rt, web, ReqAPI::Instance().Http()); }

  // The texts of the money alerts under a seat's anchor.
  static std::vector<std::string> MoneyAlertsUnder(const Handle<SceneObject>& anchor) {
    std::vector<std::string> texts;
    if (!anchor) return texts;
    for (SceneObject* alert : anchor->Children()) {
      if (alert->IsDestroying()) continue;
      texts.push_back(alert->Find("MONEY")->GetComponent<Label>()->text());
    }
    return texts;
  }

  // Name and coins the web service gives each player id.
  std::map<std::string, std::pair<std::string, int>> records = {
      {"u-1001", {"Lan", 50000}}, {"u-host", {"Minh", 120000}}, {"u-3", {"Tuan", 8000}}, {"u-4", {"Hoa", 9000}}};

  WebServicePeer web;

 private:
  WebServiceReply RecordReply(const WebServiceRequest& request) {
    for (const auto& [id, record] : records) {
      const std::string& path = request.raw_path;
      size_t at = path.find("/" + id);
      size_t end = at + id.size() + 1;
      if (at == std::string::npos || (end < path.size() && path[end] != '/' && path[end] != '?')) continue;
      return WebServiceReply::Json(R"({"error":false,"message":"","data":[{"User":[{"id":")" + id +
                                   R"(","username":")" + record.first + R"(","coin":)" + std::to_string(record.second) +
                                   R"(,"avatarid":"0"}]}]})");
    }
    return WebServiceReply::Json(R"({"error":true,"message":"no such user","data":[]})");
  }
};

}  // namespace velmora::testing
