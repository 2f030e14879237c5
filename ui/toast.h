#pragma once
// Toast: a text panel of a canvas screen that shows for a few seconds and hides itself.
// A newer toast takes over at once and gets its full time: the hide of an earlier one is
// cancelled, so it cannot cut the newer text short.

#include <string>

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Toast : public Component {
 public:
  static constexpr float kDefaultSeconds = 3;

  Handle<canvas::Image> imgBackGroundToast;
  Handle<canvas::Text> txtContent;
  Handle<SceneObject> panelToast;

  // The toast of the current scene, set when its object starts.
  static inline Handle<Toast> instance;

  void ShowToast(const std::string& mess) { ShowToast(mess, kDefaultSeconds); }
  void ShowToastGame(const std::string& mess) { ShowToast(mess, kDefaultSeconds); }
  void ShowToast(const std::string& mess, float time);

  void OpenToast();
  void CloseToast();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override { instance = Handle<Toast>(this); }

 private:
  Routine Showing(std::string mess, float time);

  RoutineId showing_;
};

}  // namespace velmora
