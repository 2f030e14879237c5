#pragma once
// Test support for the session's tests: a lobby on the virtual clock (the login scene
// with the UI hub and its GSConnection), settings that point at a game-server peer on
// loopback, and the process-wide session state put back afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "home/main_menu.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/prefs/preference_store.h"
#include "platform/widgets/label.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_connection.h"
#include "session/room_requests.h"
#include "session/scenes.h"
#include "session/server_define.h"
#include "testing/game_server_peer.h"
#include "testing/test_runtime.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"

namespace velmora::testing {

// A parameter object filled in place: O([](auto& o) { o.PutInt("Order", 1); }).
inline KeyValueObject O(const std::function<void(KeyValueObject&)>& fill) {
  KeyValueObject o;
  fill(o);
  return o;
}

inline constexpr std::chrono::seconds kWatchdog{10};

// Puts every process-wide piece of session state back to how the process starts.
inline void ResetSessionState() {
  GameServerConnection::ReleaseClients();
  GameServerConnection::persistentData.reset();
  MainMenu::GAMEKIND = 0;
  MainMenu::MAXPLAYER = 0;
  MainMenu::ROOMTYPE = 0;
  MainMenu::ROOMID = 0;
  MainMenu::MY_CURRENT_ORDER = 0;
  MainMenu::IS_HOST = false;
  MainMenu::GAMESTATE = GameState::Idle;
  Scenes::CURRENTSCENE.clear();
  Scenes::PREV_SCENES.clear();
  GameConfig::gameKind = 0;
  GameConfig::isReconnect = false;
  GameConfig::isBeKick = false;
  GameConfig::User.reset();
  MainMenu::USER_INFO.reset();
  ForgetAcceptedInvitation();
}

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() {
    Settings settings = DefaultSettings();
    settings.Set("gameserver.host", peer.Host());
    settings.Set("gameserver.port", std::to_string(peer.Port()));
    settings.Set("gameserver.zone_password", kZonePassword);
    // A lost connection is reported at once: the lobby never waits on reconnection.
    settings.Set("gameserver.reconnect_window_seconds", "0");
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    UserData player;
    player.userID = "u-1001";
    player.userName = "Lan";
    MainMenu::USER_INFO = player;
    rt->RegisterScene("MainMenu_new", [](Runtime&) {});
    BuildHub();
  }

  ~LobbyTest() override {
    ResetSessionState();
    SetCurrentSettings(saved_);
    ServerDefine::Reload();
  }

  // The login scene with the hub, as the app opens it; the hub has had its first frame.
  void BuildHub() {
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    rt->RegisterScene(HudMessage::LOGIN, [](Runtime& runtime) { BuildLoginSceneHud(runtime); });
    rt->LoadScene(HudMessage::LOGIN);
    rt.Step(2);
    hub = HudMessage::instance.Get();
    ASSERT_NE(hub, nullptr);
    gs = hub->gsConnect.Get();
    ASSERT_NE(gs, nullptr);
  }

  bool Shown(const Handle<SceneObject>& object) const { return object && object->ActiveInHierarchy(); }

  // Connects and pumps until the shared client is the session's own and logged in; the
  // server's session of that login becomes `session`.
  void LogIn() {
    gs->ConnectGSSever();
    ASSERT_TRUE(rt.PumpUntil([&] { return GameServerConnection::gameServer && GameServerConnection::gameServer == gs->gsConnectObj; }, kWatchdog))
        << rt.log().Text();
    std::optional<PeerLogin> login = peer.AwaitLogin(kWatchdog, logins_++);
    ASSERT_TRUE(login);
    session = login->session;
  }

  // The server sends `command`; pumps until the lobby handler has taken it.
  void Respond(std::string_view command, const KeyValueObject& params) {
    std::string seen = "cmd = " + std::string(command);
    size_t before = rt.log().Count(seen);
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count(seen) > before; }, kWatchdog)) << command;
  }

  // Presses OK of the big popup: it closes and calls its bound method by name.
  void PressBigPopupOk() { hub->onClickOKBigMessage(); }

  // Returns once everything the client has sent so far on the shared connection has
  // reached the peer: a marker sent after it on the same socket arrives after it. Reading
  // the peer's record without this can miss a message still in transit, and waiting alone
  // can never show that nothing more is coming.
  void CatchUpWithPeer() {
    const std::shared_ptr<GameClient>& client = GameServerConnection::gameServer;
    if (!client || !client->IsConnected()) return;
    client->SendExtensionRequest(kCatchUpMarker, KeyValueObject{});
    ASSERT_TRUE(peer.AwaitRequest(kCatchUpMarker, kWatchdog, markers_++)) << "the marker never reached the peer";
  }
  // How many `command` requests the client has sent so far.
  size_t SentCount(std::string_view command) {
    CatchUpWithPeer();
    size_t n = 0;
    for (const PeerMessage& m : peer.Messages()) n += m.Command() == command ? 1 : 0;
    return n;
  }
  static constexpr const char* kCatchUpMarker = "TestCatchUpMarker";

  static constexpr const char* kZonePassword = "zone-secret-4711";

  TestRuntime rt;
  GameServerPeer peer;
  HudMessage* hub = nullptr;
  GSConnection* gs = nullptr;
  int session = 0;

 private:
  size_t logins_ = 0;
  size_t markers_ = 0;
  Settings saved_ = CurrentSettings();
};

// One sender of a table's request test: the command it sends, its keys in order with
// their types, and a check of the values.
struct RequestCase {
  std::string command;
  std::function<void()> send;
  std::vector<std::pair<std::string, ValueType>> keys;
  std::function<void(const KeyValueObject&)> values;
};

// Each case's sender run and its request read at the peer: the command, the keys and the
// values. A command that several cases send is read in their order.
inline void ExpectRequests(GameServerPeer& peer, std::span<const RequestCase> cases) {
  std::map<std::string, size_t> sent;
  for (const RequestCase& c : cases) {
    c.send();
    std::optional<PeerMessage> got = peer.AwaitRequest(c.command, kWatchdog, sent[c.command]++);
    ASSERT_TRUE(got) << c.command;
    EXPECT_EQ(got->ParamKeysAndTypes(), c.keys) << c.command;
    c.values(*got->Params());
  }
}

// One malformed message of a decoder test, and what its log line must say.
struct MalformedCase {
  std::string cmd;
  KeyValueObject params;
  std::string logged;
};

// Each message decodes to nothing, with one warning that names its command and says why.
template <class Decode>
void ExpectMalformedIgnored(TestRuntime& rt, std::span<const MalformedCase> cases, Decode decode) {
  for (const MalformedCase& c : cases) {
    size_t before = rt.log().Count(LogLevel::Warning);
    EXPECT_FALSE(decode(c.cmd, &c.params)) << c.cmd << " " << c.logged;
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), before + 1) << c.cmd;
    EXPECT_TRUE(rt.log().Contains(c.cmd + ": ")) << c.cmd;
    EXPECT_TRUE(rt.log().Contains(c.logged)) << c.logged << "\n" << rt.log().Text();
  }
}

}  // namespace velmora::testing
