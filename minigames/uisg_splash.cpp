/*
 * Fills the splash for a result type, ages it frame by frame and closes it when its time is up.
 * _Show stores the type and sets the age back to 0, OnFrame adds to that age, and Hide passes the
 * stored type to the current SlotViewHost. OnStart must have run before Show can find the splash.
 */
#include "minigames/uisg_splash.h"

#include <string>

#include "minigames/rv_format.h"
#include "minigames/slot_view_host.h"
#include "platform/canvas/text.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

namespace {

void SetText(const Handle<canvas::Text>& label, const std::string& text) {
  if (canvas::Text* t = label.Get()) t->SetContent(text);
}

}  // namespace

void UISGSplash::OnStart() {
  instance = Handle<UISGSplash>(this);
  Object().SetActive(false);
}

bool UISGSplash::Show(int type) {
  UISGSplash* view = LiveView(instance, "UISGSplash");
  if (view == nullptr) return false;
  view->_Show(type);
  return true;
}

void UISGSplash::_Show(int type) {
  ShowDialog();
  Type = type;
  fAge = 0;
  SlotViewHost* host = SlotViewHost::Current();
  switch (static_cast<SplashType>(type)) {
    case SplashType::FiveInRow:
      SetText(Info, "<color=yellow>5 in Row !!!</color>");
      SetText(Info2, "");
      break;
    case SplashType::BigWin:
      SetText(Info, "<color=yellow>BigWin !!!</color>");
      SetText(Info2, "");
      break;
    case SplashType::FreeSpin:
      // The count comes from the host's result; with no host both labels keep their earlier text.
      if (host == nullptr) break;
      SetText(Info, "<color=yellow>" + std::to_string(host->SlotResult().NewFreeSpinCount) + "</color>");
      SetText(Info2, "Free Spins Won !");
      break;
    case SplashType::FreeSpinEnd:
      if (host == nullptr) break;
      SetText(Info, "<color=yellow>" + PlainNumber(host->SlotResult().FreeSpinTotalWins) + " Won !!! </color>");
      SetText(Info2, std::to_string(host->SlotResult().FreeSpinTotalCount) + " Free Spins Completed !");
      break;
    default:
      break;
  }
}

void UISGSplash::OnFrame() {
  // With frames of 0.5 s and a life of 1.6, the age runs 0.5, 1.0, 1.5, 2.0, and the fourth frame
  // hides the splash.
  fAge += static_cast<float>(Time::Delta());
  if (fAge > fLife) Hide();
}

// uiState is cleared last, so it ends at 0 whatever OnSplashHide did to it.
void UISGSplash::Hide() {
  Object().SetActive(false);
  if (SlotViewHost* host = SlotViewHost::Current()) host->OnSplashHide(Type);
  SlotViewHost::uiState = 0;
}

}  // namespace velmora::RV
