/*
 * Runs one fuzz input against a live table: the bytes become game-client events injected into a
 * loaded scene, with frames run in between. The runtime is built once and shared by the whole
 * process, while the player, the random seed and the connection are set again for each input.
 * RunTable puts the connection, the room data and the game kind in place before it loads the
 * table's scene, then reads messages until the bytes run out. When it returns, the LiveRuntime
 * destructor swaps the scene for an empty one and then resets the session state.
 */
#include "fuzz/live_table.h"

#include <memory>
#include <utility>

#include "home/main_menu.h"
#include "minigames/login_scene_hud.h"
#include "platform/gameclient/game_client.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/random.h"
#include "platform/runtime/settings.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/server_define.h"
#include "session/session_test_support.h"
#include "ui/hud_message.h"

namespace velmora::fuzz {
namespace {

// Nothing leaves the process: every service address is a closed loopback port.
void UseOfflineSettings() {
  // The initialiser of a local static runs once, so later inputs in the same process keep these
  // settings.
  static const bool done = [] {
    Settings settings = DefaultSettings();
    for (const char* key : {"web.base_url", "portal.base_url", "links.paypal", "links.fanpage"}) {
      settings.Set(key, "http://127.0.0.1:9/servicevelmora");
    }
    settings.Set("gameserver.host", "127.0.0.1");
    settings.Set("gameserver.port", "9");
    settings.Set("web.timeout_seconds", "1");
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    return true;
  }();
  (void)done;
}

// Between inputs.
const std::string kEmptyScene = "Idle";

// The in-table chat reads its line itself (it has no decoder): every table scene hears it.
constexpr std::string_view kChatKeys[] = {KeyGSObject::ORDER, KeyGSObject::ID_USER, KeyGSObject::NAME_USER,
                                          KeyGSObject::MESSAGE, KeyGSObject::IS_CHAT_EMOTION};

}  // namespace

KeyValueObject CardRoom(int game_kind) {
  KeyValueObject room;
  room.PutBool("Success", true);
  room.PutBool("IsCreate", false);
  room.PutInt("OrderPlayer", 1);
  room.PutInt("Host", 0);
  room.PutIntArray("IndexLock", {});
  room.PutText("GameState", "Waiting");
  room.PutInt("IdRoom", 6);
  room.PutInt("RoomType", 1);
  room.PutLong("Money", 2000);
  room.PutInt("Time", 15);
  room.PutInt("GameKind", game_kind);
  room.PutInt("MaxMember", 5);
  room.PutText("Password", "");
  std::vector<KeyValueObjectPtr> players;
  const std::pair<int, const char*> seated[] = {{0, "u-host"}, {1, "u-1001"}, {2, "u-3"}};
  for (const auto& [order, id] : seated) {
    auto player = std::make_shared<KeyValueObject>();
    player->PutInt("Order", order);
    player->PutText("IdUser", id);
    // Only the host's flag is true; orders 1 and 2 get false.
    player->PutBool("PlayerState", order == 0);
    players.push_back(player);
  }
  room.PutObjectArray("Players", std::move(players));
  return room;
}

LiveRuntime::LiveRuntime(void (*register_scenes)(Runtime&)) {
  SilenceLog();
  UseOfflineSettings();
  SetPreferences(std::make_shared<MemoryPreferenceStore>());
  // The first construction in the process decides which scenes exist: a later one with another
  // register_scenes gets this same runtime, and its function is not called.
  static Runtime* const shared = [register_scenes] {
    auto* runtime = new Runtime();  // lives for the process, as the app's does
    runtime->RegisterScene(HudMessage::LOGIN, [](Runtime& rt) { BuildLoginSceneHud(rt); });
    runtime->RegisterScene("ConnectRoom", [](Runtime&) {});
    runtime->RegisterScene(kEmptyScene, [](Runtime&) {});
    runtime->RegisterScene("MainMenu_new", [](Runtime&) {});  // where a table goes when it leaves
    if (register_scenes) register_scenes(*runtime);
    runtime->LoadScene(HudMessage::LOGIN);
    runtime->RunFrame(1.0 / 30);
    return runtime;
  }();
  runtime_ = shared;
  // Seeding per input, not per process, keeps random draws from depending on the inputs that ran
  // before.
  Random::Seed(12345);
  UserData me;
  me.userID = "u-1001";
  me.userName = "Lan";
  MainMenu::USER_INFO = me;
}

LiveRuntime::~LiveRuntime() {
  runtime_->LoadScene(kEmptyScene);
  runtime_->RunFrame(1.0 / 30);
  testing::ResetSessionState();
}

// The low two bits give the count and bit 7 the length: 0x83 runs four frames of 0.5 s, 0x01 runs
// two of 1/30 s.
void LiveRuntime::Step(uint8_t frames) {
  const double delta = frames & 0x80 ? 0.5 : 1.0 / 30;
  for (int i = 0; i <= frames % 4; ++i) runtime_->RunFrame(delta);
}

int RunTable(const TableTarget& target, const uint8_t* data, size_t size) {
  LiveRuntime live(target.register_scene);
  Runtime& runtime = live.rt();
  // A client that never connects: what the table sends is dropped, what it hears comes
  // from here.
  auto client = std::make_shared<GameClient>();
  GameServerConnection::SetConnection(client);
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(target.room));
  MainMenu::GAMEKIND = target.game_kind;
  runtime.LoadScene(target.scene);
  live.Step(1);

  Reader in(data, size, target.spread);
  while (in.More()) {
    // One more command than the target's: the in-table chat's line.
    const size_t pick = in.Byte() % (target.commands.size() + 1);
    const bool chat = pick == target.commands.size();
    const std::string_view cmd = chat ? GSCommands::PLAYER_CHATTING : target.commands[pick];
    const uint8_t head = in.Byte();
    ParamMix mix = target.mix;
    // With a target maximum of 10, a head byte of 0x8c sets max_values to 12 % 11 = 1, and its bit
    // 7 withholds the object.
    mix.max_values = (head & 0x7f) % (target.mix.max_values + 1);
    // The values are read even when bit 7 withholds them, so that bit does not change how the
    // following bytes are split into messages.
    KeyValueObject params = FillParams(in, chat ? std::span<const std::string_view>(kChatKeys) : target.keys, mix);
    const bool with_params = (head & 0x80) == 0;
    // Chat bypasses accept because its command is not one of the target's. For the others accept
    // must run first, since the next step moves params into the event.
    if (chat || target.accept(cmd, with_params ? &params : nullptr)) {
      KeyValueObject event;
      event.PutText(MyGSParams::PARAM_CMD, std::string(cmd));
      if (with_params) event.PutObject(MyGSParams::PARAM_DATA, std::make_shared<KeyValueObject>(std::move(params)));
      client->Inject(GameEvent::ExtensionResponse, std::move(event));
    }
    live.Step(in.Byte());
  }
  return 0;
}

}  // namespace velmora::fuzz
