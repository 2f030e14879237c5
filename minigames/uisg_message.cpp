/*
 * Shows one shared message box and passes the pressed button to the caller as a number. _Show
 * fills the texts, stores the callback and lays out the buttons by type; each button handler goes
 * through Callback, which answers first and then calls Hide. Hide plays a short closing animation
 * in a routine before the dialog goes away.
 */
#include "minigames/uisg_message.h"

#include "minigames/slot_view_host.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

namespace {

void Place(const Handle<canvas::Button>& button, bool shown, Vec3 at = {}) {
  canvas::Button* b = button.Get();
  if (b == nullptr) return;
  b->Object().SetActive(shown);
  // A hidden button keeps its old position, since it gets a new one whenever it is shown.
  if (shown) b->Object().SetLocalPosition(at);
}

}  // namespace

void UISGMessage::OnWake() {
  instance = Handle<UISGMessage>(this);
  ButtonCallback.Clear();
  Object().SetActive(false);
}

bool UISGMessage::Show(const std::string& title, const std::string& info, MsgType type, ResultCallback callback) {
  UISGMessage* view = LiveView(instance, "UISGMessage");
  if (view == nullptr) return false;
  view->_Show(title, info, type, std::move(callback));
  return true;
}

void UISGMessage::_Show(const std::string& title, const std::string& info, MsgType type, ResultCallback callback) {
  StopRoutine("Hide");  // a box shown again while it closes stays up
  ShowDialog();
  if (canvas::Text* t = Title.Get()) t->SetContent(title);
  if (canvas::Text* t = Info.Get()) t->SetContent(info);
  Type = type;
  // Drops the previous caller's callback, so an answer reaches only the caller of the latest show.
  ButtonCallback.Clear();
  // An empty std::function would throw when invoked, so it is not added.
  if (callback) ButtonCallback.Add(std::move(callback));
  switch (type) {
    case MsgType::None:
      Place(buttonOk, false);
      Place(buttonCancel, false);
      break;
    case MsgType::Ok:
      Place(buttonOk, true, {0, -120, 0});
      Place(buttonCancel, false);
      break;
    case MsgType::OkCancel:
      // The pair sits 100 to either side of the place a single OK button takes.
      Place(buttonOk, true, {-100, -120, 0});
      Place(buttonCancel, true, {100, -120, 0});
      break;
    default:
      break;
  }
}

void UISGMessage::OnButtonOk() {
  ClickSound();
  Callback(0);
}

void UISGMessage::OnButtonCancel() {
  ClickSound();
  Callback(1);
}

void UISGMessage::OnButtonClose() {
  ClickSound();
  Callback(-1);
}

void UISGMessage::Callback(int value) {
  ButtonCallback.Invoke(value);
  Hide();
}

void UISGMessage::Hide() {
  if (!Object().ActiveInHierarchy()) {  // nothing to animate: hidden now
    HideDialog();
    return;
  }
  // A second call during the 0.1 second wait leaves the running close alone.
  if (IsRoutineRunning(hiding_)) return;
  PopInDialog();
  // The name must match the one _Show passes to StopRoutine, or reopening could not cancel the
  // close.
  hiding_ = StartRoutine(HideAfterPopIn(), "Hide");
}

Routine UISGMessage::HideAfterPopIn() {
  co_await Seconds(0.1);
  HideDialog();
}

void UISGMessage::OnBackKey() { Hide(); }

const MethodTable* UISGMessage::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnButtonOk", &UISGMessage::OnButtonOk)
                                       .Add("OnButtonCancel", &UISGMessage::OnButtonCancel)
                                       .Add("OnButtonClose", &UISGMessage::OnButtonClose)
                                       .Add("Callback", &UISGMessage::Callback)
                                       .Add("Hide", &UISGMessage::Hide);
  return &table;
}

}  // namespace velmora::RV
