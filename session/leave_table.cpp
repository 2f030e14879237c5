/*
 * Routes an exit press either straight to the controller's leave method or through a popup that
 * calls the same method later.
 */
#include "session/leave_table.h"

#include "ui/zq_ads_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/phom_request.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"

namespace velmora {

void ConfirmLeaveTable(bool started, SceneObject* controller, const std::string& leaveMethod, const std::string& title,
                       const std::string& content) {
  if (controller == nullptr) return;
  if (!started) {
    controller->GetRuntime().SendMessage(controller, leaveMethod);
    return;
  }
  // Without a HUD no question can be asked, so the press does nothing.
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLBIGMESSAGE(true, title, content, controller, leaveMethod);
}

void LeaveTableToHome() {
  PhomRequest::SendLeaveRoom(PlayerId());
  // Without a runtime only the scene change is skipped.
  if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->LoadScene(HudMessage::MAINMENU);
  ZQAdsController::ZQshowInterstitial();
}

}  // namespace velmora
