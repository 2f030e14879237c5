#pragma once
// RVSetting: the slot kit's stored settings (music and sound switches, run counters) and
// the animated gold shown on the slot screen. The fields are process-wide; the component
// runs the gold's animation and loads and saves the settings. The gold itself is never
// stored: it starts from the player's coins each time.

#include "minigames/rv_number.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {
class SceneObject;
}

namespace velmora::RV {

class RVSetting : public Component {
 public:
  static inline Handle<RVSetting> instance;
  static inline int MusicVolume = 100;
  static inline int SoundVolume = 100;
  static inline bool bFirstRun = false;
  static inline int StageRunCount = 0;
  static inline int ShowInstruction = 100;
  static inline RVNumber Gold;

  // Reads the stored settings; with none stored yet writes the defaults and raises bFirstRun.
  static void Load();
  static void Save();
  // Keeps a panel inside the screen, as RVUtil does; true when it had to move.
  static bool MakeUIInsideScreen(SceneObject& panel);

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;
};

}  // namespace velmora::RV
