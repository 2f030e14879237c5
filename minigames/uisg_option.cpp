#include "minigames/uisg_option.h"

#include "minigames/slot_view_host.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

void UISGOption::OnWake() {
  instance = Handle<UISGOption>(this);
  Object().SetActive(false);
}

bool UISGOption::Show() {
  UISGOption* view = LiveView(instance, "UISGOption");
  if (view == nullptr) return false;
  view->_Show();
  return true;
}

void UISGOption::_Show() { ShowDialog(); }

void UISGOption::Hide() { HideDialog(); }

void UISGOption::OnEnabled() {
  SlotDialog::OnEnabled();
  SlotViewHost* host = SlotViewHost::Current();
  if (host == nullptr) return;
  // The stored state, not a change of it: the toggles' actions stay quiet.
  if (canvas::Toggle* t = uiMusicToggle.Get()) t->SetValueSilently(host->MusicVolume() == 0);
  if (canvas::Toggle* t = uiSoundToggle.Get()) t->SetValueSilently(host->SoundVolume() == 0);
}

void UISGOption::MusicToggled(bool v) {
  ClickSound();
  SlotViewHost* host = SlotViewHost::Current();
  if (host == nullptr) return;
  host->SetMusicVolume(v ? 0 : 100);
  host->SaveSettings();
  if (v) {
    host->MusicStop();
  } else if (!host->MusicIsPlaying()) {
    host->MusicPlay();
  }
}

void UISGOption::SoundToggled(bool v) {
  ClickSound();  // before the change: switching sound off still clicks, on is silent
  SlotViewHost* host = SlotViewHost::Current();
  if (host == nullptr) return;
  host->SetSoundVolume(v ? 0 : 100);
  host->SaveSettings();
}

void UISGOption::OnButtonMenu() {
  ClickSound();
  // This client has no kit lobby to go back to: the menu button closes the options.
  Hide();
}

void UISGOption::OnButtonContinue() { ClickSound(); }

void UISGOption::OnBackKey() { Hide(); }

const MethodTable* UISGOption::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("MusicToggled", &UISGOption::MusicToggled)
                                       .Add("SoundToggled", &UISGOption::SoundToggled)
                                       .Add("OnButtonMenu", &UISGOption::OnButtonMenu)
                                       .Add("OnButtonContinue", &UISGOption::OnButtonContinue)
                                       .Add("Hide", &UISGOption::Hide);
  return &table;
}

}  // namespace velmora::RV
