/*
 * Opens, fills and closes the modal dialog and runs the short floating messages. The public show
 * forms all end in Fill, which opens the panel first, writes the texts and passes each button to
 * Rewire with the record of actions it added earlier. Rewire puts the caller's action before a
 * close, so one press runs both in that order. Floating messages take a separate path: a routine
 * copies the template, slides the copy and destroys it, without touching the open state or the
 * buttons.
 */
#include "ui/alert_dialog.h"

#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace velmora {

// The last dialog to wake takes over `instance`. Only the panel is hidden here; the cover keeps
// the state it was built with.
void AlertDialog::OnWake() {
  instance = Handle<AlertDialog>(this);
  if (panelAlerDialog) panelAlerDialog->SetActive(false);
}

void AlertDialog::IsOpen(bool value) {
  isOpen = value;
  if (panelAlerDialog) panelAlerDialog->SetActive(value);
  if (popupCover) popupCover->Object().SetActive(value);
}

void AlertDialog::ShowAlerDialog(const std::string& content) {
  // A shown button with a null action still gets its close, so Cancel simply dismisses the dialog.
  Fill(kDefaultTitle, content, Wiring::Hide, nullptr, Wiring::Show, nullptr);
}

void AlertDialog::ShowAlerDialog(const std::string& title, const std::string& content) {
  // Calling an empty std::function throws, so the check covers the case where no loading
  // controller has set it.
  if (hideLoading) hideLoading();
  Fill(title, content, Wiring::Hide, nullptr, Wiring::Show, nullptr);
}

void AlertDialog::ShowAlerDialog(const std::string& content, Action ok) {
  Fill(kDefaultTitle, content, Wiring::Show, std::move(ok), Wiring::Show, nullptr);
}

void AlertDialog::ShowAlerDialog(const std::string& title, const std::string& content, Action ok) {
  Fill(title, content, Wiring::Show, std::move(ok), Wiring::Show, nullptr);
}

void AlertDialog::ShowAlerDialog(const std::string& content, Action ok, Action cancel) {
  Fill(kDefaultTitle, content, Wiring::Show, std::move(ok), Wiring::Show, std::move(cancel));
}

void AlertDialog::ShowAlerDialog(const std::string& title, const std::string& content, Action ok,
                                 Action cancel) {
  Fill(title, content, Wiring::Show, std::move(ok), Wiring::Show, std::move(cancel));
}

void AlertDialog::ShowDisconect(const std::string& title, const std::string& content, Action ok) {
  Fill(title, content, Wiring::Show, std::move(ok), Wiring::Hide, nullptr);
}

void AlertDialog::Fill(const std::string& title, const std::string& content, Wiring ok, Action okAction,
                       Wiring cancel, Action cancelAction) {
  IsOpen(true);
  if (txtContent) txtContent->SetContent(content);
  if (txtTitle) txtTitle->SetContent(title);
  Rewire(BtnOK.Get(), okActions_, ok, std::move(okAction));
  Rewire(BtnCancel.Get(), cancelActions_, cancel, std::move(cancelAction));
}

void AlertDialog::Rewire(canvas::Button* button, ButtonActions& record, Wiring wiring, Action action) {
  if (button == nullptr) return;
  button->Object().SetActive(wiring == Wiring::Show);
  // Returning before the removal keeps the recorded ids, so the next form that shows this button
  // can still remove the old actions.
  if (wiring == Wiring::Hide) return;
  // Only ids recorded here are removed, so actions that other code put on the button stay.
  for (canvas::ActionId id : record.added) button->Clicked().Remove(id);
  record.added.clear();
  if (canvas::ActionId id = button->Clicked().Add(std::move(action))) record.added.push_back(id);
  // The close holds a handle: the button may outlive the dialog's component.
  record.added.push_back(button->Clicked().Add([self = Handle<AlertDialog>(this)] {
    if (self) self->Close();
  }));
}

void AlertDialog::ShowAlertInGame(const std::string& mess) {
  StartRoutine(FloatMessage(mess), "ShowAlertInGame");
}

// The text is taken by value because it must live in the coroutine frame across the wait; a
// reference could outlive the caller's string.
Routine AlertDialog::FloatMessage(std::string mess) {
  if (alertGameTemplate == nullptr) {
    Log::Warning("AlertDialog: no message template for \"" + mess + "\"");
    co_return;
  }
  SceneObject* made = GetRuntime().Instantiate(*alertGameTemplate, Vec3{});
  if (made == nullptr) co_return;
  made->SetParent(&Object(), true);
  made->SetLocalScale(Vec3::One());
  made->SetLocalPosition({0, -250, 0});
  if (SceneObject* first = made->Child(0)) {
    if (auto* text = first->GetComponent<canvas::Text>()) text->SetContent(mess);
  }
  // The rise from y -250 to 100 takes 1 s, so the copy rests there for the second left of the 2 s
  // wait.
  Tweens::SlideTo(made, {0, 100, 0}, 1, {.space = Space::Local, .axes = Axes::XY});
  // A handle, since the copy may be destroyed elsewhere during the wait.
  Handle<SceneObject> copy(made);
  co_await Seconds(2);
  if (copy) GetRuntime().Destroy(copy.Get());
}

const MethodTable* AlertDialog::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ShowAlertInGame", &AlertDialog::ShowAlertInGame)
                                       .Add("ALertFirstHit", &AlertDialog::ALertFirstHit)
                                       .Add("AlertCannotHitCard", &AlertDialog::AlertCannotHitCard)
                                       .Add("AlertNotEnoughMoney", &AlertDialog::AlertNotEnoughMoney)
                                       .Add("AlertNotReady", &AlertDialog::AlertNotReady)
                                       .Add("AlertCannotCreatePhom", &AlertDialog::AlertCannotCreatePhom)
                                       .Add("AlertCannotCatchCard", &AlertDialog::AlertCannotCatchCard)
                                       .Add("AlertCannotSendCard", &AlertDialog::AlertCannotSendCard)
                                       .Add("AlertCannotShowPhom", &AlertDialog::AlertCannotShowPhom);
  return &table;
}

}  // namespace velmora
