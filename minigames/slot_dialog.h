#pragma once
// SlotDialog: what the slot kit's dialog views share. The view is hidden as soon as its
// object is created; showing it puts it at the centre of its parent, raises `uiState` and
// pops the dialog panel in; hiding it clears `uiState`. While it is up the back key
// (Escape) reaches OnBackKey.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/log.h"

namespace velmora::canvas {
class Image;
}

namespace velmora::RV {

class SlotDialog : public Component {
 public:
  Handle<canvas::Image> Dialog;

 protected:
  // The pop-in is left out for a view that animates itself.
  void ShowDialog(bool popIn = true);
  void HideDialog();
  void PopInDialog();
  // The back key while the view is up; nothing by default.
  virtual void OnBackKey() {}

  // Subclasses that override these call them.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int back_listener_ = -1;
};

// The live view behind a static Show: logs (as a fault of the scene's set-up) and gives
// null when there is none.
template <class T>
T* LiveView(const Handle<T>& instance, const char* name) {
  T* view = instance.Get();
  if (view == nullptr) Log::Error(std::string(name) + ": the scene has no such view");
  return view;
}

}  // namespace velmora::RV
