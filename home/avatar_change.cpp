/*
 * Fills a picker panel with one item per sprite of the avatar atlas and sends the chosen one to
 * the web service. The items write their index into CHOSENID through the static instance, and
 * onOKButton turns that index back into a name from NameList. Start-up has an order: the names are
 * read, then the items are built from them, then a stored choice is copied to the player record
 * and the profile. After OK, the preference, the record and the profile change only in the reply's
 * success branch.
 */
#include "home/avatar_change.h"

#include <utility>

#include "home/main_menu.h"
#include "home/player_info.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "ui/hud_message.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// Without a live profile screen this does nothing; the id then stays only in the player record and
// the preference.
void ShowOnProfile(const std::string& avatarId) {
  PlayerInfo* profile = PlayerInfo::instance.Get();
  if (profile == nullptr) return;
  profile->ShowPresetAvatar(avatarId);
  if (TextureView* header = profile->_defaultAvatar.Get()) header->Object().SetActive(true);
}

}  // namespace

// The items reach the picker through this handle, so a click before it is set has no effect.
void AvatarChange::OnWake() { instance = Handle<AvatarChange>(this); }

void AvatarChange::OnStart() {
  // The scene references are set once the builder is done, so the atlas is read here.
  if (SceneObject* panel = AvatarChangePanel.Get()) panel->SetActive(false);
  ListInfo.clear();
  ListSpriteName.clear();
  for (const SpriteAsset& sprite : GetRuntime().Assets().SpritesIn(AvatarAtlas)) ListSpriteName.push_back(sprite.name);
  NameList = ListSpriteName;

  // Must follow the filling of NameList, because one item is created per name and the ring is
  // placed by comparing names.
  CreateItems();
  PreferenceStore& prefs = Preferences();
  if (!prefs.Contains(kAvatarPreference)) {
    CHOSENID = 1;
    return;
  }
  if (!MainMenu::USER_INFO) return;
  MainMenu::USER_INFO->userAvatarId = prefs.ReadText(kAvatarPreference, "1");
  ShowOnProfile(MainMenu::USER_INFO->userAvatarId);
}

void AvatarChange::CreateItems() {
  SceneObject* parent = grid.Get();
  if (parent == nullptr) return;
  for (size_t i = 0; i < NameList.size(); ++i) {
    SceneObject* item = GetRuntime().Instantiate(itemTemplate, parent);
    AvatarInfo* info = item != nullptr ? item->GetComponent<AvatarInfo>() : nullptr;
    if (info == nullptr) continue;
    // The index into NameList is stored on the item because positions in ListInfo can differ: if
    // the item for index 2 cannot be created, index 3 lands in slot 2.
    info->chooseID = static_cast<int>(i);
    if (Button* button = item->GetComponent<Button>()) button->SetClickTarget(item, "ChosingAvatar");
    if (info->ShowCircle) info->ShowCircle->Object().SetActive(false);
    if (info->AvatarSprite) info->AvatarSprite->SetSpriteName(NameList[i]);
    ListInfo.emplace_back(info);
  }
  if (Grid* layout = parent->GetComponent<Grid>()) layout->Reposition();
  PreferenceStore& prefs = Preferences();
  // The ring goes to the stored id or, with nothing stored, to the first sprite. A stored id that
  // is no longer in the atlas matches no item, so no ring is shown.
  std::string marked;
  if (prefs.Contains(kAvatarPreference)) {
    marked = prefs.ReadText(kAvatarPreference);
  } else if (!NameList.empty()) {
    marked = NameList[0];
  }
  for (const Handle<AvatarInfo>& item : ListInfo) {
    AvatarInfo* info = item.Get();
    if (info == nullptr || !info->ShowCircle) continue;
    const size_t index = static_cast<size_t>(info->chooseID);
    if (NameList[index] == marked) info->ShowCircle->Object().SetActive(true);
  }
}

// The index is checked before use, as the atlas may hold fewer sprites than CHOSENID assumes or
// none. The early return has to switch the loading display off again.
void AvatarChange::onOKButton() {
  HudMessage::EnableLoadingIfAny(true);
  if (CHOSENID < 0 || static_cast<size_t>(CHOSENID) >= NameList.size() || !MainMenu::USER_INFO) {
    HudMessage::EnableLoadingIfAny(false);
    return;
  }
  // The name is copied into the callback, so picking another item while the request runs does not
  // change what gets stored.
  const std::string chosen = NameList[static_cast<size_t>(CHOSENID)];
  // The picker may be gone when the reply comes. The stored data is still updated then, and only
  // closing the panel is skipped.
  Handle<AvatarChange> self(this);
  // The record and the preference take the new id once the service has it: an id the
  // service never took would override the service's own on every start.
  StartRoutine(ReqAPI::Instance().ChangeAvatar(MainMenu::USER_INFO->userID, chosen,
                                               [self, chosen](bool success, std::string message) {
                                                 if (success) {
                                                   Preferences().WriteText(kAvatarPreference, chosen);
                                                   if (MainMenu::USER_INFO) MainMenu::USER_INFO->userAvatarId = chosen;
                                                   MainMenu::PlayerAvatarName = chosen;
                                                   ShowOnProfile(chosen);
                                                   if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(message);
                                                 }
                                                 HudMessage::EnableLoadingIfAny(false);
                                                 if (AvatarChange* picker = self.Get()) picker->Effect(false);
                                               }),
               "ChangeAvatar");
}

// Without a hub the panel still opens and closes, just without the effect.
void AvatarChange::Effect(bool open) {
  SceneObject* panel = AvatarChangePanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(open);
  if (HudMessage* hub = HudMessage::instance.Get()) StartRoutine(hub->EFFECTPANEL(open, panel));
  if (!open) panel->SetActive(false);
}

void AvatarChange::OpenPanel() { Effect(true); }

void AvatarChange::onClosePanel() { Effect(false); }

// The button click targets call these methods by string, so a name here has to match the one used
// there.
const MethodTable* AvatarChange::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OpenPanel", &AvatarChange::OpenPanel)
                                       .Add("onClosePanel", &AvatarChange::onClosePanel)
                                       .Add("onOKButton", &AvatarChange::onOKButton)
                                       .Add("CreateItems", &AvatarChange::CreateItems);
  return &table;
}

}  // namespace velmora
