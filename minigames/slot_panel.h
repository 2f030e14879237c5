#pragma once
// The slot machine's panel: builds the machine (the lobby's 5 reels of 3 rows and 25
// lines), its screen controller, stored settings, sounds, controls and the views over
// them under the hub's SlotPanel. The symbol and marker templates come from the asset
// index when it has them; otherwise plain images of the symbols' sprites stand in.

namespace velmora {
class Runtime;
class SceneObject;
}  // namespace velmora

namespace velmora::RV {

class SceneSlotGame;

inline constexpr const char* kMarkerTemplate = "Slot/Marker";
inline constexpr const char* kClickClip = "Slot/Sounds/Click";
inline constexpr const char* kReelStopClip = "Slot/Sounds/ReelStop";
inline constexpr const char* kSplashClip = "Slot/Sounds/Splash";
inline constexpr const char* kMusicClip = "Slot/Sounds/Music";

// Fills `panel` (inactive until the mini-game menu opens it) and returns the controller.
SceneSlotGame* BuildSlotPanel(Runtime& runtime, SceneObject& panel);

}  // namespace velmora::RV
