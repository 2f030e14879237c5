#pragma once
// OutGamePlayManager: the shared in-table services of a table scene: the turn marker, the
// next-round banner, the invitation panel, the room-settings dialog, the player-info panel,
// the in-table notices and the lobby music. One per table scene.

#include <memory>
#include <optional>
#include <string>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"

namespace velmora {

class InvitePlayerController;
class PlayerInfoIngame;
class SceneObject;
class SettingGameCard;

class OutGamePlayManager : public Component {
 public:
  Handle<InvitePlayerController> inviteController;
  Handle<SettingGameCard> PanelSetting;
  std::weak_ptr<GameClient> gsConnectObj;  // the shared client it listens on
  // The next-round banner the Phỏm and Catte tables copy at each new round.
  std::shared_ptr<const TemplateAsset> NEXTROUND;
  Handle<SceneObject> EFFHASTURN;  // the turn marker
  std::shared_ptr<const TemplateAsset> Slash;  // not used
  std::optional<ClipAsset> nextround_sound;  // played with the round banner
  std::optional<ClipAsset> slashSound;  // not used
  // The scene's manager, set when it starts; empty once its table scene is gone.
  static inline Handle<OutGamePlayManager> instance;
  Handle<PlayerInfoIngame> Info_Player;

  // Shows or hides the turn marker at `position` (world).
  void EnableTurn(bool isOpen, Vec3 position);
  void OnClickSetting();
  void ShowInvitePlayer();
  void OnClickClose();
  // Opens the player-info panel of the seat with server order `order`.
  virtual void OPEN_INFO_PLAYER(const std::string& id, int order);
  void OnExtensionResponse(const KeyValueObject& event);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace velmora
