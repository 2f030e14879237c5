#pragma once
// Server notifications on the canvas UI: NotificationManager listens for a friend request,
// a titled server notice, an invitation into a room and an invitation into a tournament
// room, and shows them with its own popup NotificationController (a text with OK and
// Cancel that closes itself after 10 s), the dialog AlertDialog and the toast Toast.

#include <memory>
#include <optional>
#include <string>

#include "platform/canvas/action_list.h"
#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class AlertDialog;
class Runtime;
class SceneObject;
class Toast;
namespace canvas {
class Button;
class Text;
}

class NotificationController : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr double kShowSeconds = 10;

  static inline Handle<NotificationController> instance;
  Handle<SceneObject> panelNotify;
  Handle<canvas::Text> txtContentNotify;  // takes colour tags
  Handle<canvas::Button> btnOK;
  Handle<canvas::Button> btnCancel;

  // Shows `text` for 10 s with these actions in place of the ones code set before (the
  // one-button form leaves Cancel as it is). A newer popup takes over the whole 10 s.
  void ShowNotify(const std::string& text, Action ok);
  void ShowNotify(const std::string& text, Action ok, Action cancel);
  void OpenNotify();
  void CloseNotify();
  [[nodiscard]] Routine IEShowNotify(float seconds);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override { instance = this; }

 private:
  void Show(const std::string& text);
  canvas::ActionId okAction_;
  canvas::ActionId cancelAction_;
};

class NotificationManager : public Component {
 public:
  Handle<AlertDialog> alertDialog;
  Handle<Toast> toast;
  Handle<NotificationController> notify;
  std::weak_ptr<GameClient> gsConnectObj;

  // Adds the listener when the shared client is connected (once: adding again is harmless).
  void ConectGS();
  void AddConnect() { ConectGS(); }
  void OnExtensionResponse(const KeyValueObject& event);

  // A received text made safe to sit between colour tags: its own tags do not act.
  static std::string Untagged(std::string_view text);

  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override { ConectGS(); }
  void OnDisabled() override { RemoveListener(); }
  void OnDestroyed() override { RemoveListener(); }
  void OnFrame() override;

 private:
  void RemoveListener();
  void OnAddFriend(const KeyValueObject& data);
  void OnInvite(const KeyValueObject& data);
  void OnTournament(const KeyValueObject& data);
  void ReplyFriend(const std::string& idUser, int reply);
};

// The popup as the app places it: a root "Notifications" with its own canvas above the
// screens' panels and below the hub's alert and loading overlay, holding the manager, the
// dialog, the toast and the popup "Notify" (text, OK and Cancel; Cancel also closes it). It
// is kept across scene loads, like the hub, so it reaches the player on every screen; a
// later call while it lives builds nothing and returns it.
NotificationManager* BuildNotificationPopup(Runtime& runtime);

}  // namespace velmora
