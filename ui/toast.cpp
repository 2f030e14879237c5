/*
 * Runs each toast as one routine that sets the text, opens the panel, waits and closes it again.
 * ShowToast stops the routine remembered in showing_ before starting the next, so the order of
 * those two calls matters.
 */
#include "ui/toast.h"

#include <utility>

#include "platform/runtime/scene_object.h"

namespace velmora {

void Toast::ShowToast(const std::string& mess, float time) {
  StopRoutine(showing_);
  showing_ = StartRoutine(Showing(mess, time), "ShowToast");
}

// The text is taken by value so that the routine's own frame holds it; a reference would depend on
// the caller's string still existing whenever the body runs.
Routine Toast::Showing(std::string mess, float time) {
  if (txtContent) txtContent->SetContent(std::move(mess));
  OpenToast();
  co_await Seconds(time);
  CloseToast();
}

void Toast::OpenToast() {
  if (panelToast) panelToast->SetActive(true);
}

void Toast::CloseToast() {
  if (panelToast) panelToast->SetActive(false);
}

const MethodTable* Toast::Methods() const {
  // The cast picks the one-argument overload, as the bare name ShowToast is ambiguous.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ShowToast", static_cast<void (Toast::*)(const std::string&)>(&Toast::ShowToast))
                                       .Add("ShowToastGame", &Toast::ShowToastGame)
                                       .Add("OpenToast", &Toast::OpenToast)
                                       .Add("CloseToast", &Toast::CloseToast);
  return &table;
}

}  // namespace velmora
