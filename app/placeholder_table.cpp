/*
 * Fills the table scenes that are still free with a scene holding one component, which logs the
 * room snapshot when it starts. Registration only stores a builder for each scene; the snapshot is
 * read later, once the scene has opened, so it must be in GameServerConnection by then.
 */
#include "app/placeholder_table.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/game_server_connection.h"
#include "session/key_gs_object.h"
#include "session/scenes.h"

namespace velmora {
namespace {

class PlaceholderTable : public Component {
 public:
  explicit PlaceholderTable(std::string scene) : scene_(std::move(scene)) {}

 protected:
  void OnStart() override {
    KeyValueObjectPtr room = GameServerConnection::PersistentData();
    // A scene opened without joining a room has no snapshot; it warns and stays open.
    if (!room) {
      Log::Warning("table " + scene_ + ": no room snapshot");
      return;
    }
    const bool created = room->GetBool(KeyGSObject::IS_CREATE);
    // The room id is logged one higher, so id 4 reads "room 5". The host is put at seat order 0
    // without reading ORDER_PLAYER.
    Log::Info(fmt::format("table {} (placeholder): room {}, {} at seat order {}, {} players, stake {}", scene_,
                          room->GetInt(KeyGSObject::ID_ROOM) + 1, created ? "host" : "guest",
                          created ? 0 : room->GetInt(KeyGSObject::ORDER_PLAYER),
                          room->GetObjectArray(KeyGSObject::PLAYERS).size(), room->GetLong(KeyGSObject::MONEY)));
  }

 private:
  std::string scene_;
};

}  // namespace

void RegisterPlaceholderTables(Runtime& runtime) {
  for (std::string_view scene : {Scenes::GAME_TLMN, Scenes::GAME_PHOM, Scenes::GAME_MAU_BINH, Scenes::GAME_XI_PE,
                                 Scenes::GAME_TAI_XIU, Scenes::GAME_CATTE, Scenes::GAME_CAO, Scenes::GAME_XIZACH}) {
    // Keeps a scene registered earlier, so real tables must register before this runs.
    if (runtime.HasScene(scene)) continue;
    // The builder owns a copy of the name, since it runs after this loop has ended.
    Scenes::RegisterTableScene(runtime, scene, [name = std::string(scene)](Runtime& rt) {
      rt.CreateObject(kPlaceholderTableObject)->AddComponent<PlaceholderTable>(name);
    });
  }
}

}  // namespace velmora
