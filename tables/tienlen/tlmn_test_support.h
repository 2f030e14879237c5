#pragma once
// Test support for the Tiến lên table: the real table scene opened from a room snapshot on
// a logged-in session against the game-server peer, the web-service peer answering every
// player-record request, and small helpers that make a hand read like a transcript.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/session_test_support.h"
#include "session/turn_ring.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_btn_controller.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/tienlen/tlmn_scene.h"
#include "testing/web_service_peer.h"

namespace velmora::testing {

struct Seated {
  int order;
  std::string id;
  bool state;
};

inline KeyValueObject O(const std::function<void(KeyValueObject&)>& fill) {
  KeyValueObject o;
  fill(o);
  return o;
}

// The id of a card by its Tiến lên number (3..15) and suit (1..4).
inline int Id(int number, int suite) {
  const int face = number == 14 ? 0 : number == 15 ? 1 : number - 1;
  return 4 * face + suite - 1;
}

class TLMNTableTest : public LobbyTest {
 public:
  // Own order, host, the seated players, the state of the hand, locked orders, think time.
  static KeyValueObject Room(int myOrder, int host, std::vector<Seated> players, bool started = false,
                             std::vector<int> locks = {}, int time = 15) {
    return RoomOf(myOrder, host, std::move(players), started, std::move(locks), time);
  }

 protected:
  TLMNTableTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", "dummy-client-key");
    settings.Set("web.digest_constant", "dummy-digest");
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    web.SetHandler([this](const WebServiceRequest& request) { return RecordReply(request); });
    RegisterTLMNScene(rt.rt());
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  // Own order, host, the seated players, the state of the hand, locked orders, think time.
  static KeyValueObject RoomOf(int myOrder, int host, std::vector<Seated> players, bool started,
                               std::vector<int> locks, int time) {
    KeyValueObject room;
    room.PutBool("Success", true);
    room.PutBool("IsCreate", false);
    room.PutInt("OrderPlayer", myOrder);
    room.PutInt("Host", host);
    room.PutIntArray("IndexLock", std::move(locks));
    room.PutText("GameState", started ? "Started" : "Waiting");
    room.PutInt("IdRoom", 6);
    room.PutInt("RoomType", 2);
    room.PutLong("Money", 2000);
    room.PutInt("Time", time);
    room.PutInt("GameKind", 3);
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

  // Logged in, the home screen gone (it removed every listener), the table opened from
  // `room` by its scene name.
  void OpenTable(const KeyValueObject& room) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    MainMenu::GAMEKIND = 3;
    rt->LoadScene(HudMessage::TIENLENMIENNAM);
    rt.Step(2);
    table = GameTLMN::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
    buttons = table->btnPut->Parent()->GetComponent<TLMNBtnController>();
  }

  // The server sends `command`; pumps until the table's dispatcher has taken it.
  void Server(std::string_view command, const KeyValueObject& params) { Respond(command, params); }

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
  size_t SentCount(std::string_view command) const {
    size_t n = 0;
    for (const PeerMessage& m : peer.Messages()) {
      if (m.Command() == command) ++n;
    }
    return n;
  }

  // Presses a button the player can see.
  void Press(const Handle<SceneObject>& button) {
    ASSERT_TRUE(Shown(button)) << (button ? button->Name() : "no button") << " is not shown";
    button->GetComponent<Button>()->Trigger();
  }

  TLMNCard* Card(int id) const {
    for (TLMNCard* card : me->CardViews()) {
      if (card->id == id) return card;
    }
    return nullptr;
  }
  void Tap(int id) {
    TLMNCard* card = Card(id);
    ASSERT_NE(card, nullptr) << "card " << id << " is not in the hand";
    PointerEvent e;
    card->OnPointerDown(e);
  }
  std::vector<int> HandIds() const {
    std::vector<int> ids;
    for (TLMNCard* card : me->CardViews()) ids.push_back(card->id);
    return ids;
  }
  std::vector<int> Selected() const {
    std::vector<int> ids;
    for (const TLMNCardData& c : me->GetOnHandCard()) ids.push_back(c.id);
    return ids;
  }

  TLMNPlayer* Seat(int order) { return table->SeatOfOrder(order); }

  static std::string Text(const Handle<Label>& label) { return label ? label->text() : std::string("<none>"); }
  static std::string ChildText(const Handle<SceneObject>& parent, const std::string& child) {
    SceneObject* c = parent ? parent->Find(child) : nullptr;
    Label* label = c != nullptr ? c->GetComponent<Label>() : nullptr;
    return label != nullptr ? label->text() : "<none>";
  }
  static std::string Picture(const Handle<Sprite>& mark) {
    return mark && mark->Object().ActiveSelf() ? mark->sprite_name() : "";
  }
  bool Loading() const { return Shown(hub->LOADING); }
  static std::vector<std::string> MoneyAlerts(TLMNPlayer* seat) {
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
  GameTLMN* table = nullptr;
  TLMNMyPlayer* me = nullptr;
  TLMNBtnController* buttons = nullptr;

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
