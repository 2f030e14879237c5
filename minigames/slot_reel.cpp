/*
 * Runs one reel as a strip of RowCount visible symbols plus a spare on top, recycled through the
 * object pool. Spin starts the motion, ApplyResult supplies the final column, and OnFrame speeds
 * up, feeds in the result once InStop is set, overshoots and settles. Offset is how far the strip
 * has slid down within one step; whenever it passes a step, the symbols move down a row and a new
 * one enters on top. Call Spin before ApplyResult, because Spin clears the full-column wild flag
 * that ApplyResult sets.
 */
#include "minigames/slot_reel.h"

#include <algorithm>
#include <cmath>

#include "minigames/rv_object_pool.h"
#include "minigames/slot_game.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

namespace {
// A slow frame never moves a reel by more than this much time of travel.
constexpr float kMaxStep = 0.1f;
}  // namespace

// Can be run again on a live reel: Clear hands the old symbols back before the arrays are
// overwritten, and the strip object is reused.
void UISGReel::Init(SlotGame* machine, int index) {
  Clear();
  game = machine;
  ID = index;
  tr = &Object();
  if (strip_.Get() == nullptr) strip_ = GetRuntime().CreateObject("Strip", &Object());
  const int rows = machine->RowCount;
  Symbols.assign(static_cast<size_t>(rows) + 1, Handle<SceneObject>());
  FinalValues.assign(static_cast<size_t>(rows), -1);
  PlaceSlots();
  InSpin = InStop = InDamping = false;
}

void UISGReel::PlaceSlots() {
  const SlotGame* machine = game.Get();
  if (machine == nullptr) return;
  const int rows = machine->RowCount;
  const float step = machine->SymbolSizePlusMargin;
  SymbolPos.resize(static_cast<size_t>(rows) + 1);
  for (int row = 0; row <= rows; ++row) {
    // Row 0 is the lowest. With 3 rows and a step of 185 the heights are -185, 0 and 185, and the
    // spare row waits at 370.
    SymbolPos[static_cast<size_t>(row)] = {0, (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * step, 0};
    if (SceneObject* symbol = SymbolAt(row)) symbol->SetLocalPosition(SymbolPos[static_cast<size_t>(row)]);
  }
}

void UISGReel::Clear() {
  // Goes through the instance handle because the pool may already be gone when the reel is
  // destroyed; the handles are then simply dropped.
  if (RVObjectPool* pool = RVObjectPool::instance.Get()) {
    for (auto& symbol : Symbols) pool->Unspawn(symbol.Get());
    pool->Unspawn(SymbolFC.Get());
  }
  for (auto& symbol : Symbols) symbol = nullptr;
  SymbolFC = nullptr;
}

void UISGReel::OnDestroyed() { Clear(); }

SceneObject* UISGReel::SymbolAt(int row) const {
  return row >= 0 && row < static_cast<int>(Symbols.size()) ? Symbols[static_cast<size_t>(row)].Get() : nullptr;
}

void UISGReel::Spin() {
  const SlotGame* machine = game.Get();
  Speed = 0;
  bSlotIndicateFirst = false;
  SpinCount = 0;
  StopOffset = -2;
  MinimumRotateDistance = machine ? machine->MinimumRotateDistance : 0;
  bWildFCExist = false;
  Offset = 0;
  MoveStrip(0);
  if (machine) SetSymbol(machine->RowCount, GetRandom());
  InSpin = true;
  InStop = false;
  InDamping = false;
}

// Needs one value per row, bottom first, as the stop phase reads FinalValues up to index RowCount
// - 1. A full-column wild is replaced by the plain Wild and remembered in a flag, and the overlay
// is spawned later.
void UISGReel::ApplyResult(std::span<const int> values) {
  FinalValues.assign(values.begin(), values.end());
  const SlotGame* machine = game.Get();
  const int wild = machine ? machine->GetSymbolIdxByType(SymbolType::Wild) : -1;
  for (int& value : FinalValues) {
    const Symbol* symbol = machine ? machine->GetSymbol(value) : nullptr;
    if (symbol != nullptr && symbol->type == SymbolType::WildFC) {
      bWildFCExist = true;
      value = wild;
    }
  }
}

int UISGReel::GetRandom() const {
  const SlotGame* machine = game.Get();
  if (machine == nullptr || machine->Symbols.empty()) return -1;
  return Random::Range(0, static_cast<int>(machine->Symbols.size()));
}

// Returns the row's old symbol to the pool first; an id without a template leaves the row empty.
void UISGReel::SetSymbol(int row, int id) {
  if (row < 0 || row >= static_cast<int>(Symbols.size())) return;
  RVObjectPool& pool = RVObjectPool::Instance();
  Handle<SceneObject>& slot = Symbols[static_cast<size_t>(row)];
  pool.Unspawn(slot.Get());
  slot = nullptr;
  const SlotGame* machine = game.Get();
  const TemplateAsset* tmpl = machine ? machine->SymbolTemplate(id) : nullptr;
  if (tmpl == nullptr) return;
  SceneObject* symbol = pool.Spawn(*tmpl, strip_.Get(), SymbolPos[static_cast<size_t>(row)]);
  if (symbol != nullptr) symbol->SetName("Symbol" + std::to_string(row));
  slot = symbol;
}

void UISGReel::SetSymbolRandom() {
  for (int row = 0; row < static_cast<int>(Symbols.size()); ++row) SetSymbol(row, GetRandom());
}

void UISGReel::SymbolShiftDown(int id) {
  SlotGame* machine = game.Get();
  if (machine == nullptr) return;
  const int rows = machine->RowCount;
  const float step = machine->SymbolSizePlusMargin;
  SpinCount += 1;
  RVObjectPool& pool = RVObjectPool::Instance();
  // StopOffset is -1 just as the first final symbol enters, so the overlay comes in with the
  // result.
  if (bWildFCExist && SymbolFC.Get() == nullptr && StopOffset == -1) {
    const TemplateAsset* overlay = machine->OverlayTemplate();
    if (overlay == nullptr) {
      Log::Warning("No Wild-FullColumn found!!!");
    } else {
      Vec3 at = SymbolPos[static_cast<size_t>(rows)];
      // With 3 rows it starts at 370 + 185 = 555; the three shifts still to come bring it to 0,
      // centred on the column.
      at.y += static_cast<float>(rows - 1) * step / 2;
      SymbolFC = pool.Spawn(*overlay, strip_.Get(), at);
    }
  }
  // An overlay left from the last spin has moved down a full column after this many shifts and is
  // out of the visible rows.
  if (SymbolFC.Get() != nullptr && SpinCount == rows) {
    pool.Unspawn(SymbolFC.Get());
    SymbolFC = nullptr;
  }
  pool.Unspawn(Symbols[0].Get());
  for (int row = 0; row < rows; ++row) {
    Symbols[static_cast<size_t>(row)] = Symbols[static_cast<size_t>(row) + 1];
    if (SceneObject* symbol = Symbols[static_cast<size_t>(row)].Get()) {
      symbol->SetLocalPosition(SymbolPos[static_cast<size_t>(row)]);
      symbol->SetName("Symbol" + std::to_string(row));
    }
  }
  // This handle now belongs to the row below; without clearing it, SetSymbol would return that
  // symbol to the pool.
  Symbols[static_cast<size_t>(rows)] = nullptr;
  SetSymbol(rows, id);
}

void UISGReel::SymbolScaleReset() {
  for (auto& symbol : Symbols) {
    if (SceneObject* s = symbol.Get()) s->SetLocalScale(Vec3::One());
  }
  if (SceneObject* overlay = SymbolFC.Get()) overlay->SetLocalScale(Vec3::One());
}

void UISGReel::MoveStrip(float d) {
  Offset += d;
  if (SceneObject* strip = strip_.Get()) strip->SetLocalPosition({0, -Offset, 0});
}

void UISGReel::OnFrame() {
  SlotGame* machine = game.Get();
  if (!InSpin || machine == nullptr) return;
  const float dt = std::min(static_cast<float>(Time::Delta()), kMaxStep);
  const float step = machine->SymbolSizePlusMargin;
  const int rows = machine->RowCount;
  auto shift = [&](int id) {
    if (SceneObject* overlay = SymbolFC.Get()) {
      Vec3 at = overlay->LocalPosition();
      at.y -= step;
      overlay->SetLocalPosition(at);
    }
    // Taking off a step while the symbols drop one row keeps the picture still: at Offset 200 a
    // symbol at 0 shows at -200, and afterwards at -185 - 15, the same place.
    Offset -= step;
    SymbolShiftDown(id);
  };

  // The remaining distance only counts down after InStop is set, so the reel still turns that far
  // before the result enters.
  if (!InStop || MinimumRotateDistance > 0) {
    Speed = std::min(Speed + dt * machine->Acceleration, machine->SpeedMax);
    const float d = dt * Speed;
    Offset += d;
    if (InStop) MinimumRotateDistance -= d;
    while (Offset > step) shift(GetRandom());
  } else if (StopOffset < rows) {
    Offset += dt * Speed;
    while (Offset > step && StopOffset < rows) {
      // StopOffset runs from -2: for 3 rows the shifts bring a random symbol, FinalValues 0, 1 and
      // 2, then a random one for the spare row. That last shift drops the result into rows 0 to 2.
      const bool final = StopOffset >= -1 && StopOffset < rows - 1;
      shift(final ? FinalValues[static_cast<size_t>(StopOffset) + 1] : GetRandom());
      StopOffset += 1;
    }
  } else if (!InDamping) {
    // The result is in place; the reel runs on at its last speed until it has overshot by
    // DampingHeight.
    Offset += dt * Speed;
    if (Offset > machine->DampingHeight) InDamping = true;
  } else {
    // Closes a share of the gap each frame: at 60 frames a second and BoundSpeed 30, half of it,
    // so 64, 32, 16. The cap at 1 keeps a slow frame from swinging past 0.
    Offset += (0 - Offset) * std::min(1.f, machine->BoundSpeed * dt);
    // The cast drops the fraction, so the spin ends once less than one unit is left.
    if (static_cast<int>(Offset) == 0) {
      Offset = 0;
      InSpin = false;
      InStop = false;
    }
  }
  MoveStrip(0);
}

}  // namespace velmora::RV
