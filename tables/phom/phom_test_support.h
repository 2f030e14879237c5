#pragma once
// Test support for the Phỏm table: the real table scene opened from a room snapshot on a
// logged-in session against the game-server peer, the web-service peer answering every
// player-record request, and small helpers that make a hand read like a transcript.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/session_test_support.h"
#include "session/turn_ring.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_scene.h"
#include "testing/web_service_peer.h"

namespace velmora::testing {

struct Seated {
  int order;
  std::string id;
  bool state;
};

class PhomTableTest : public LobbyTest {
 protected:
  PhomTableTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", "dummy-client-key");
    settings.Set("web.digest_constant", "dummy-digest");
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    web.SetHandler([this](const WebServiceRequest& request) { return RecordReply(request); });
    RegisterPhomScene(rt.rt());
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
    GamePhom::cardReadyHits.clear();
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}) {
    KeyValueObject room;
    room.PutBool("Success", true);
    room.PutBool("IsCreate", false);
    room.PutInt("OrderPlayer", myOrder);
    room.PutInt("Host", host);
    room.PutIntArray("IndexLock", std::move(locks));
    room.PutText("GameState", started ? "Started" : "Waiting");
    room.PutInt("IdRoom", 4);
    room.PutInt("RoomType", 1);
    room.PutLong("Money", 1000);
    room.PutInt("Time", 15);
    room.PutInt("GameKind", 4);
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

  // Logged in, the home screen gone (it removed every listener), the table opened by its
  // join name from `room`.
  void OpenTable(const KeyValueObject& room) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    MainMenu::GAMEKIND = 4;
    rt->LoadScene("PHOM");
    rt.Step(2);
    table = GamePhom::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
  }

  // The server sends `command`; pumps until the table's dispatcher has taken it.
  void Server(std::string_view command, const KeyValueObject& params) { Respond(command, params); }

  // What the client sent as its nth `command` (from 0).
  KeyValueObjectPtr Sent(std::string_view command, size_t nth = 0) {
    std::optional<PeerMessage> got = peer.AwaitRequest(command, kWatchdog, nth);
    EXPECT_TRUE(got) << command << " #" << nth << " never sent";
    return got ? got->Params() : std::make_shared<KeyValueObject>();
  }

  // Presses a button the player can see.
  void Press(const Handle<SceneObject>& button) {
    ASSERT_TRUE(Shown(button)) << (button ? button->Name() : "no button") << " is not shown";
    button->GetComponent<Button>()->Trigger();
  }

  void Tap(int id) {
    PhomCard* card = me->GetCardInHandBy(id);
    ASSERT_NE(card, nullptr) << "card " << id << " is not in the hand";
    PointerEvent e;
    card->OnPointerDown(e);
  }

  PhomPlayer* Seat(int order) { return table->GetPlayerInRoomBy(order); }

  static std::string Text(const Handle<Label>& label) { return label ? label->text() : std::string("<none>"); }
  std::string Content(const Handle<SceneObject>& button) {
    SceneObject* c = button ? button->Find("Content") : nullptr;
    return c ? c->GetComponent<Label>()->text() : "<none>";
  }
  static std::string MarkOf(const Handle<Sprite>& mark) {
    return mark && mark->Object().ActiveSelf() ? mark->sprite_name() : "";
  }
  bool Loading() const { return Shown(hub->LOADING); }
  std::string AlertText() const { return hub->messageAlert ? hub->messageAlert->text() : ""; }

  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (const auto& c : me->cardInHands) ids.push_back(c->id);
    return ids;
  }
  static std::vector<std::string> MoneyAlerts(PhomPlayer* seat) {
    std::vector<std::string> texts;
    for (SceneObject* alert : seat->flyingMoney->Children()) {
      if (alert->IsDestroying()) continue;
      texts.push_back(alert->Find("MONEY")->GetComponent<Label>()->text());
    }
    return texts;
  }
  size_t RecordRequests() const { return web.RequestCount(); }

  // Name and coins the web service gives each player id.
  std::map<std::string, std::pair<std::string, int>> records = {
      {"u-1001", {"Lan", 50000}}, {"u-host", {"Minh", 120000}}, {"u-3", {"Tuan", 8000}}, {"u-4", {"Hoa", 9000}}};

  WebServicePeer web;
  GamePhom* table = nullptr;
  PhomMyPlayer* me = nullptr;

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
