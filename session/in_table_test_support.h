#pragma once
// Test support for the in-table services: a four-seat table scene opened from a room
// snapshot on a logged-in session, with seat views that have an avatar and a bubble anchor,
// a chat controller with its two bubble templates, and an OutGamePlayManager with a turn
// marker. A test adds what else it needs to the scene in `extra`.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_list.h"
#include "platform/widgets/texture_view.h"
#include "platform/tween/tween_track.h"
#include "session/chat_controller.h"
#include "session/dealer_seat_table.h"
#include "session/emotion_seat.h"
#include "session/game_manager.h"
#include "session/out_game_play_manager.h"
#include "session/player.h"
#include "session/session_test_support.h"
#include "testing/http_idle.h"
#include "testing/web_service_peer.h"
#include "web/web_test_fixture.h"

namespace velmora::testing {

class SeatTable : public GameManager {
 public:
  std::array<Handle<Player>, 4> players;
  std::vector<std::string> infoRequests;  // SetInfoUser calls

  std::vector<EmotionSeat*> EmotionSeats() override {
    std::vector<EmotionSeat*> seats;
    for (const Handle<Player>& p : players) seats.push_back(p.Get());
    return seats;
  }
  void SetInfoUser(const std::string& userId) override { infoRequests.push_back(userId); }

 protected:
  void OnStart() override {
    KeyValueObjectPtr room = GameServerConnection::PersistentData();
    CreateGS();
    myOrder = room ? room->GetInt("OrderPlayer") : 0;
    roomMoney = room ? room->GetLong("Money") : 0;
    password = room ? room->GetText("Password") : "";
    MainMenu::MY_CURRENT_ORDER = myOrder;
    MainMenu::MAXPLAYER = 4;
  }
};

// Another game's table, for the typed-instance checks.
class OtherTable : public GameManager {};

// The same table with a player-held dealer seat.
class DealerTable : public SeatTable, public DealerSeatTable {};

class InTableTest : public LobbyTest {
 protected:
  InTableTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    SetCurrentSettings(settings);
    // The user lookup answers with a record of the id asked for, unless told to hold it.
    web.SetHandler([](const WebServiceRequest& request) {
      const std::string op = "/getuserinfo/";
      size_t at = request.raw_path.find(op);
      if (at == std::string::npos) return WebServiceReply::Json(R"({"error":true,"message":"","data":[]})");
      std::string id = request.raw_path.substr(at + op.size());
      WebServiceReply reply = WebServiceReply::Json(web_test::PlayerReply(id, "k-1"));
      if (id == "u-slow") reply.delay = std::chrono::milliseconds(300);
      return reply;
    });
    Scenes::RegisterTableScene(rt.rt(), "GamePhom", [this](Runtime& runtime) { BuildTable(runtime); });
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
    auto texture = std::make_shared<TextureAsset>();
    texture->name = "emotion";
    for (int id : {0, 30}) rt->Assets().AddTexture("EmotionChat/" + std::to_string(id), texture);
  }

  // Logged in, the home screen closed, the table open from a snapshot with own order
  // `myOrder` at a game of kind `kind`.
  void OpenTable(int myOrder = 2, int kind = 4, KeyValueObject room = {}) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    room.PutBool("Success", true);
    room.PutInt("OrderPlayer", myOrder);
    room.PutInt("GameKind", kind);
    GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
    MainMenu::GAMEKIND = kind;
    rt->LoadScene("PHOM");
    rt.Step(2);
    table = GameManager::InstanceAs<SeatTable>();
    ASSERT_NE(table, nullptr);
    chat = ChatController::instance.Get();
    manager = OutGamePlayManager::instance.Get();
  }

  // The server sends `command` to the table; pumps until the frame that handled it.
  void Send(std::string_view command, const KeyValueObject& params, const std::function<bool()>& done) {
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil(done, kWatchdog)) << command;
  }

// Until every request sent so far has reached the peer (AwaitHttpArrived): only then is a
  // count of the peer's record final.
  bool AwaitWebArrived() { return AwaitHttpArrived(rt, web, ReqAPI::Instance().Http()); }

  WebServicePeer web;
  bool dealer = false;  // the table is a DealerTable
  std::function<void(Runtime&, SceneObject& root)> extra;
  SeatTable* table = nullptr;
  ChatController* chat = nullptr;
  OutGamePlayManager* manager = nullptr;
  Handle<InputField> chatInput;
  Handle<velmora::TextList> chatLog;
  Handle<OpacityTrack> chatStrip;
  Handle<Label> chatStripLabel;

 private:
  void BuildTable(Runtime& runtime) {
    SceneObject* root = runtime.CreateObject("GamePhom");
    SceneObject* seats = runtime.CreateObject("Seats", root);
    SceneObject* tableObject = runtime.CreateObject("Table", root);
    SeatTable* t = dealer ? tableObject->AddComponent<DealerTable>() : tableObject->AddComponent<SeatTable>();
    for (int i = 0; i < 4; ++i) {
      SceneObject* seat = runtime.CreateObject("Seat" + std::to_string(i), seats);
      seat->SetLocalPosition({static_cast<float>(100 * i), -300, 0});
      auto* player = seat->AddComponent<Player>();
      SceneObject* avatar = runtime.CreateObject("Avatar", seat);
      player->imgAvatar = avatar->AddComponent<Sprite>();
      SceneObject* place = runtime.CreateObject("EmotionPlace", seat);
      place->SetLocalPosition({0, 80, 0});
      player->EmotionPlace = place;
      t->players[i] = player;
    }
    auto* c = runtime.CreateObject("Chat", root)->AddComponent<ChatController>();
    c->EmotionTemplate = std::make_shared<TemplateAsset>(
        TemplateAsset{"Chat/Emotion", "Emotion", true, [](SceneObject& o) { o.AddComponent<TextureView>(); }});
    c->QuickChatTemplate = std::make_shared<TemplateAsset>(
        TemplateAsset{"Chat/Quick", "QuickChat", true, [](SceneObject& o) { o.AddComponent<Label>(); }});
    SceneObject* input = runtime.CreateObject("ChatInput", root);
    chatInput = c->ChatInputLine = input->AddComponent<InputField>();
    chatLog = c->TextList = runtime.CreateObject("ChatLog", root)->AddComponent<velmora::TextList>();
    SceneObject* strip = runtime.CreateObject("ChatLine", root);
    chatStrip = c->ChatLine = strip->AddComponent<OpacityTrack>(0.f, 1.f, 0.3);
    chatStrip->SetEnabled(false);
    chatStripLabel = runtime.CreateObject("ChatLabel", strip)->AddComponent<Label>();
    auto* m = runtime.CreateObject("OutGame", root)->AddComponent<OutGamePlayManager>();
    m->EFFHASTURN = runtime.CreateObject("TurnMarker", root);
    if (extra) extra(runtime, *root);
  }
};

}  // namespace velmora::testing
