#pragma once
// UISGReel: one reel of the slot machine. Its symbols sit on a strip that scrolls down:
// each time the strip has moved one step, every symbol moves down a slot and a new one
// enters the hidden slot on top. Told to stop, it runs a last distance, brings in its
// final symbols bottom row first and settles with a small bounce.

#include <span>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora {
class SceneObject;
}

namespace velmora::RV {

class SlotGame;

class UISGReel : public Component {
 public:
  Handle<SceneObject> tr;
  Handle<SlotGame> game;
  bool InSpin = false;
  bool InStop = false;
  int ID = 0;
  std::vector<Vec3> SymbolPos;                 // RowCount + 1, row 0 lowest
  std::vector<Handle<SceneObject>> Symbols;    // same order
  Handle<SceneObject> SymbolFC;                // the full-column overlay while one is shown
  bool bWildFCExist = false;
  std::vector<int> FinalValues;
  float Speed = 0;
  float MinimumRotateDistance = 0;
  bool bSlotIndicateFirst = false;
  int StopOffset = 0;
  bool InDamping = false;
  int SpinCount = 0;
  float Offset = 0;  // how far the strip is below rest

  void Init(SlotGame* machine, int index);
  void Spin();
  void Stop() { InStop = true; }
  bool Completed() const { return !InStop && !InSpin; }
  void ApplyResult(std::span<const int> values);
  int GetRandom() const;
  void SetSymbol(int row, int id);
  void SetSymbolRandom();
  void SymbolShiftDown(int id);
  void SymbolScaleReset();
  // Where the strip's slots are, from the machine's symbol size and row count.
  void PlaceSlots();
  // Gives every symbol object back to the pool.
  void Clear();

  SceneObject* Strip() const { return strip_.Get(); }
  // The row's symbol object, or null.
  SceneObject* SymbolAt(int row) const;

 protected:
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void MoveStrip(float d);
  Handle<SceneObject> strip_;
};

}  // namespace velmora::RV
