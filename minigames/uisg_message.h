#pragma once
// UISGMessage: the slot kit's message box (the spin refusals). OK answers 0, Cancel 1 and
// the exit button -1 to the caller's callback, then the box hides; Escape hides it without
// answering.

#include <functional>
#include <string>

#include "minigames/slot_dialog.h"
#include "platform/canvas/action_list.h"
#include "platform/runtime/handle.h"

namespace velmora {
class SceneObject;
namespace canvas {
class Image;
class Text;
class Button;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

enum class MsgType : int { None = -1, Ok = 0, OkCancel = 1, Max = 2 };

class UISGMessage : public SlotDialog {
 public:
  using ResultCallback = std::function<void(int)>;

  static inline Handle<UISGMessage> instance;

  Handle<canvas::Text> Title;
  Handle<canvas::Text> Info;
  Handle<canvas::Button> buttonOk;
  Handle<canvas::Button> buttonCancel;
  Handle<canvas::Button> buttonExit;
  MsgType Type = MsgType::None;
  canvas::ActionList<int> ButtonCallback;

  // False (logged) when the scene has no message box.
  static bool Show(const std::string& title, const std::string& info, MsgType type, ResultCallback callback);
  void _Show(const std::string& title, const std::string& info, MsgType type, ResultCallback callback);
  void Hide();

  void OnButtonOk();
  void OnButtonCancel();
  void OnButtonClose();
  void Callback(int value);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnBackKey() override;

 private:
  Routine HideAfterPopIn();

  RoutineId hiding_;
};

}  // namespace velmora::RV
