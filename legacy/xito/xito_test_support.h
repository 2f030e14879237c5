#pragma once
// Test support for the Xì Tố table: the real scene opened from a room snapshot on a
// logged-in session against the game-server peer, the web-service peer answering the
// player records, and helpers that make a hand read like a transcript.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "legacy/xito/game_xito.h"
#include "legacy/xito/xito_player.h"
#include "legacy/xito/xito_scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/card.h"
#include "session/session_test_support.h"
#include "testing/web_service_peer.h"
#include "ui/utility.h"

namespace velmora::testing {

struct XiToSeated {
  int order;
  std::string id;
  bool state;
};

class XiToTableTest : public LobbyTest {
 protected:
  XiToTableTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", "dummy-client-key");
    settings.Set("web.digest_constant", "dummy-digest");
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    web.SetHandler([this](const WebServiceRequest& request) { return RecordReply(request); });
    RegisterXiToScene(rt.rt());
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  static KeyValueObject Room(int myOrder, int host, std::vector<XiToSeated> players, bool started = false,
                             std::vector<int> locks = {}, bool create = false) {
    KeyValueObject room;
    room.PutBool("Success", true);
    room.PutBool("IsCreate", create);
    room.PutInt("OrderPlayer", myOrder);
    room.PutInt("Host", host);
    room.PutIntArray("IndexLock", std::move(locks));
    room.PutText("GameState", started ? "Started" : "Waiting");
    room.PutInt("IdRoom", 0);
    room.PutInt("RoomType", 1);
    room.PutLong("Money", 1000);
    room.PutInt("Time", 15);
    room.PutInt("GameKind", 6);
    room.PutInt("MaxMember", 5);
    room.PutText("Password", "");
    std::vector<KeyValueObjectPtr> list;
    for (const XiToSeated& p : players) {
      auto o = std::make_shared<KeyValueObject>();
      o->PutInt("Order", p.order);
      o->PutText("IdUser", p.id);
      o->PutBool("PlayerState", p.state);
      list.push_back(o);
    }
    room.PutObjectArray("Players", list);
    return room;
  }

  // Logged in, the table opened by its scene name from `room`, the seat records in.
  void OpenTable(const KeyValueObject& room) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    rt->LoadScene("XITO");
    rt.Step(2);
    table = GameXiTo::Instance();
    ASSERT_NE(table, nullptr);
    const size_t seated = room.GetObjectArray("Players").size();
    ASSERT_TRUE(rt.PumpUntil([&] { return web.RequestCount() >= seated && RecordsIn(); }, kWatchdog));
  }

  bool RecordsIn() const {
    for (XiToPlayer* seat : table->playerInRooms.Seats()) {
      if (seat->nameUser.empty()) return false;
    }
    return true;
  }

  void Server(std::string_view command, const KeyValueObject& params) { Respond(command, params); }

  KeyValueObjectPtr Sent(std::string_view command, size_t nth = 0) {
    std::optional<PeerMessage> got = peer.AwaitRequest(command, kWatchdog, nth);
    EXPECT_TRUE(got) << command << " #" << nth << " never sent";
    return got ? got->Params() : std::make_shared<KeyValueObject>();
  }
  size_t SentCount(std::string_view command) const {
    size_t n = 0;
    for (const PeerMessage& m : peer.Messages()) {
      if (m.Command() == command) ++n;
    }
    return n;
  }

  void Press(const Handle<SceneObject>& button) {
    ASSERT_TRUE(Shown(button)) << (button ? button->Name() : "no button") << " is not shown";
    button->GetComponent<Button>()->Trigger();
  }

  XiToPlayer* Seat(int seat) const { return table->SeatView(seat); }
  SceneObject* Holder(int seat) const { return table->ReturnPlayer(seat); }
  size_t CardCount(int seat) const { return Holder(seat) ? Holder(seat)->Children().size() : 0; }
  std::string Money(int seat) const { return Text(Seat(seat)->txtUserMoney); }
  std::string Action(int seat) const { return Text(Seat(seat)->actionText); }
  static std::string Text(const Handle<Label>& label) { return label ? label->text() : std::string("<none>"); }
  std::string Badge(const Handle<Sprite>& badge) const {
    return badge && badge->Object().ActiveSelf() ? badge->sprite_name() : "";
  }
  // The floating texts now on the table.
  std::vector<std::string> Notes() {
    std::vector<std::string> texts;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
      if (o->IsDestroying()) return;
      if (TextNotify* n = o->GetComponent<TextNotify>(); n != nullptr && n->text) texts.push_back(n->text->text());
      for (SceneObject* child : o->Children()) walk(child);
    };
    for (SceneObject* root : rt->Roots()) walk(root);
    return texts;
  }
  std::string AlertText() const { return hub->messageAlert ? hub->messageAlert->text() : ""; }

  std::map<std::string, std::pair<std::string, int>> records = {{"u-1001", {"Lan", 50000}},
                                                                {"u-host", {"Minh", 120000}},
                                                                {"u-3", {"Tuan", 80000}},
                                                                {"u-4", {"Hoa", 9000}}};

  WebServicePeer web;
  GameXiTo* table = nullptr;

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
