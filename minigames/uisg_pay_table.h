#pragma once
// UISGPayTable: the machine's pay table: one row per paying symbol with its pay for runs
// of 2 to 5, and the pay lines two to a row, each cell of a line tinted in its colour.
// The lists are built once, from the machine given to the first Show.

#include <memory>

#include "minigames/slot_dialog.h"
#include "minigames/slot_rules.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {
class SceneObject;
namespace canvas {
class Image;
class RectArea;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

class UISGPayTable : public SlotDialog {
 public:
  static inline Handle<UISGPayTable> instance;

  // The machine whose table is shown; read only while the lists are built.
  const SlotRules* game = nullptr;
  std::shared_ptr<const TemplateAsset> templateSymbolItem;
  std::shared_ptr<const TemplateAsset> templateLineItem;
  Handle<canvas::RectArea> rtSymbolScrollContent;
  Handle<canvas::RectArea> rtLineScrollContent;

  // False (logged) when the scene has no pay table.
  static bool Show(const SlotRules& game);
  void _Show(const SlotRules& game);
  void Hide();
  void OnButtonPrev();
  void OnButtonNext();
  void OnButtonBackToGame();
  void ImageShow(int) {}

  bool ListsBuilt() const { return built_; }

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnBackKey() override;

 private:
  void BuildLists();
  void BuildSymbolRows();
  void BuildLineRows();

  bool built_ = false;
};

}  // namespace velmora::RV
