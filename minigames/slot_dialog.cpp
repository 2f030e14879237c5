/*
 * Shows and hides a slot dialog by switching its object's active state together with the shared
 * uiState, and keeps a back-key listener registered between OnEnabled and OnDisabled.
 */
#include "minigames/slot_dialog.h"

#include "minigames/rv_util.h"
#include "minigames/slot_view_host.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/ui_input.h"

namespace velmora::RV {

void SlotDialog::ShowDialog(bool popIn) {
  Object().SetLocalPosition({0, 0, 0});
  Object().SetActive(true);
  SlotViewHost::uiState = 1;
  if (popIn) PopInDialog();
}

void SlotDialog::HideDialog() {
  Object().SetActive(false);
  SlotViewHost::uiState = 0;
}

void SlotDialog::PopInDialog() { RVUtil::PopIn(*this, Dialog); }

void SlotDialog::OnEnabled() {
  // The listener holds a handle, not a raw pointer, so a key press after the view is gone finds
  // null and does nothing.
  Handle<SlotDialog> self(this);
  back_listener_ = UiInput::Current().AddBackListener([self] {
    if (SlotDialog* view = self.Get(); view != nullptr && view->IsActiveAndEnabled()) view->OnBackKey();
  });
}

void SlotDialog::OnDisabled() {
  if (back_listener_ < 0) return;
  if (UiInput* input = UiInput::Existing()) input->RemoveBackListener(back_listener_);
  back_listener_ = -1;
}

}  // namespace velmora::RV
