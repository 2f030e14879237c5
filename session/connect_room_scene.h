#pragma once
// The room-list scene "ConnectRoom": its builder and its registration.

namespace velmora {

class ListRoomController;
class Runtime;

inline constexpr const char* kItemRoomTemplate = "ConnectRoom/ItemRoom";

// Builds the screen into the current scene; the row template is registered as well.
ListRoomController* BuildConnectRoomScene(Runtime& runtime);
void RegisterConnectRoomScene(Runtime& runtime);

}  // namespace velmora
