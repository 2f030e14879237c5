#pragma once
// SlotGame: the slot machine on screen. The rules and money (SlotRules) are its base; this
// adds the reels (UISGReel), the line markers, the spin cycle that stops the reels one
// after another, the result sequence over the splash types and the winning-line display.
// The screen (SceneSlotGame) serves its four events.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "minigames/slot_rules.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"

namespace velmora {
class SceneObject;
}

namespace velmora::RV {

class UISGReel;
class SlotLineRenderer;

// One line's marker beside the reels.
struct Marker {
  Handle<SceneObject> go;
  int index = 0;
  Handle<canvas::Image> image;  // tinted with the line's colour
  Handle<canvas::Text> text;    // the child "Text": the line number, 1-based
};

// On each marker: pressing it toggles its line on the machine.
class OnChooseLine : public Component {
 public:
  int index = 0;
  void OnClick();
  const MethodTable* Methods() const override;
};

// The engine's and the time-seeded generator as the rules' uniform sources.
class EngineUniform final : public UniformSource {
 public:
  int Below(int total) override;
};

class SystemUniform final : public UniformSource {
 public:
  SystemUniform();
  int Below(int total) override;

 private:
  std::minstd_rand generator_;
};

class SlotGame : public Component, public SlotRules {
 public:
  static inline Handle<SlotGame> instance;

  std::optional<TemplateAsset> prefMarker;
  Handle<SlotLineRenderer> line;
  Handle<canvas::Image> imgSelection;
  Handle<SceneObject> tr;
  std::vector<Marker> Markers;
  int SymbolSize = 160;
  int MarginSize = 25;
  float SymbolSizePlusMargin = 185;
  float DampingHeight = 64;
  SystemUniform randomSystem;
  std::vector<Handle<UISGReel>> Reels;
  float SpinAge = 0;
  int ActiveReel = -1;
  float BoundSpeed = 30;
  float Acceleration = 3000;
  float SpeedMax = 2000;
  float MinimumRotateDistance = 640;
  float MinimumRotateDistancePredict = 4000;
  bool InSplashShow = false;
  int WinOffset = 0;
  float WinShowAge = 0;
  int WinShowBlinkCount = 2;
  float WinShowPeriod = 1.2f;
  std::function<void(int)> ReelStopCallback;
  std::function<void()> SpinEndCallback;
  std::function<void(int)> SplashShowCallback;
  std::function<void()> SplashEndCallback;

  SlotReturnCode Spin();
  void LineSet(int n);
  void TestSlot(int index);
  std::span<const int> GetDeck();
  void ApplyResult();
  void CheckWin();
  void MarkerCreate();
  void SetRandomSymbolToReel();
  void MatchLineHide();
  void Simulation();
  // The display template of a symbol id (a full-column wild shows as the Wild), and the
  // full-column overlay's.
  const TemplateAsset* SymbolTemplate(int id) const;
  const TemplateAsset* OverlayTemplate() const;
  const Symbol* GetSymbolByType(SymbolType type) const { return GetSymbol(GetSymbolIdxByType(type)); }

  void SetReelCount(int n);
  void SetRowCount(int n);
  void SetSymbolSize(int size);
  void SetMarginSize(int size);
  void RepositionSymbols();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void SpinCycle(float dt);
  void ResultStep();
  void LineDisplay(float dt);
  void PaintMarkers();

  EngineUniform randomEngine_;
  std::vector<std::shared_ptr<const TemplateAsset>> symbolTemplates_;
};

}  // namespace velmora::RV
