#pragma once
// ShowHistory: the slot panel's list of past spins, asked from the web service each time
// it is shown, under the loading overlay. An answer fills the list; a request that ends
// without one (refused, unreadable, or ended by the web client's time-out) and a list
// closed while it waits put the overlay away too, so it never stays up.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "web/slot_history.h"

namespace velmora {

class SceneObject;
namespace canvas {
class RectArea;
}

class ShowHistory : public Component {
 public:
  std::shared_ptr<const TemplateAsset> pfHistory;  // the row template
  Handle<canvas::RectArea> rtHistoryScrollContent;

  void OnShowHistory();
  void OnCloseHistory();
  // Fills the list from an answer and clears the overlay.
  void ShowRows(const std::vector<slotHistory>& rows);

  int RowCount() const { return rowCounter_; }
  bool Waiting() const { return waiting_; }

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
  void OnDisabled() override;

 private:
  void NoAnswer();

  int rowCounter_ = 0;
  bool waiting_ = false;
  uint64_t request_ = 0;  // the request whose answer the list still takes
};

}  // namespace velmora
