#pragma once
// A stand-in for the tables not built yet, for runs against the local peers: under each
// table scene name that no table has registered it opens a scene that only logs the room
// it was seated in (from the room snapshot), so the road from the home screen to a seat can
// be walked end to end. A real table registers its own scene names first and replaces it.

namespace velmora {

class Runtime;

inline constexpr const char* kPlaceholderTableObject = "PlaceholderTable";

// Registers the stand-in under every table scene name (with its short names) still free.
void RegisterPlaceholderTables(Runtime& runtime);

}  // namespace velmora
