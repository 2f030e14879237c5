#pragma once
// Leaving a card table: the exit button leaves at once while no hand runs and asks first
// during a hand; the leave itself sends "PlayerLeaveRoom" with the own user id, loads the
// home screen and shows an interstitial, without waiting for an answer.

#include <string>

namespace velmora {

class SceneObject;

// Started: the big popup (with its close button) asks `content` under `title`; OK calls
// `leaveMethod` on `controller` by name. Not started: `leaveMethod` is called at once.
void ConfirmLeaveTable(bool started, SceneObject* controller, const std::string& leaveMethod, const std::string& title,
                       const std::string& content);

// SendLeaveRoom(own id), then "MainMenu_new" and an interstitial.
void LeaveTableToHome();

}  // namespace velmora
