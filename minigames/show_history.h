#pragma once
// ShowHistory: the slot panel's list of past spins, asked from the web service each time
// it is shown, under the loading overlay. An answer fills the list; a request that fails
// or never answers clears the overlay after `timeoutSeconds` and leaves the list empty.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "web/slot_history.h"

namespace velmora {

class SceneObject;
namespace canvas {
class RectArea;
}

class ShowHistory : public Component {
 public:
  Handle<SceneObject> pfHistory;  // the row template
  Handle<canvas::RectArea> rtHistoryScrollContent;
  // How long the overlay waits for an answer ("slot.history_timeout_seconds").
  double timeoutSeconds = 0;

  void OnShowHistory();
  void OnCloseHistory();
  // Fills the list from an answer and clears the overlay.
  void ShowRows(const std::vector<slotHistory>& rows);

  int RowCount() const { return rowCounter_; }
  bool Waiting() const { return waiting_; }

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  Routine WaitForAnswer(uint64_t request);

  int rowCounter_ = 0;
  bool waiting_ = false;
  uint64_t request_ = 0;  // the request whose answer the list still takes
};

}  // namespace velmora
