// The hub's popups, alert, overlay and invitation, as the game-server session uses them.

#include <fmt/format.h>

#include "home/main_menu.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {
namespace {

// A handle whose object is gone resolves to null and is skipped, so a popup with one unbound part
// still updates its other parts.
void SetActive(const Handle<SceneObject>& object, bool active) {
  if (SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void HudMessage::OnWake() { GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst); }

// Starts from the Component table so the inherited entries stay callable by name, and adds the
// close handler. The static is built on the first call and shared by later ones.
const MethodTable* HudMessage::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickCancelBigMessage", &HudMessage::onClickCancelBigMessage);
  return &table;
}

void HudMessage::ENABLE_LOADING(bool open) { SetActive(LOADING, open); }

void HudMessage::CALLALERT(const std::string& message) {
  SetActive(Alertz, true);
  SetText(messageAlert, message);
}

void HudMessage::CALLSMALLMESSAGE(const std::string& title, const std::string& content) {
  SetActive(SmallPOPUP, true);
  SetText(Title, title);
  SetText(Content, content);
}

void HudMessage::CALLBIGMESSAGE(bool isShowClose, const std::string& title,
                                const std::string& content, SceneObject* target,
                                const std::string& functionName) {
  SetActive(BigPopup, true);
  // Set on every call because the same popup object is reused: after a message with isShowClose
  // false, the button would otherwise stay hidden for the next one.
  SetActive(BtnCloseBig, isShowClose);
  SetText(BTitle, title);
  SetText(BContent, content);
  // Only records whom to call and by which name; nothing is invoked here. Each new big message
  // overwrites the previous target.
  FunctionName = CallTarget{Handle<SceneObject>(target), functionName};
}

void HudMessage::onClickCancelBigMessage() { SetActive(BigPopup, false); }

void HudMessage::JOINROOMREQUEST(const std::string& name, int gameKind, int roomId, int64_t money) {
  SceneObject* popup = BigPopup.Get();
  // An invitation is dropped, not queued, while another big message is up or CAN_RECIEVE_INVITE is
  // anything but 1. This also keeps a second invitation from overwriting the stored room while the
  // first is still on display.
  if ((popup != nullptr && popup->ActiveSelf()) || CAN_RECIEVE_INVITE != 1) return;
  MainMenu::GAMEKIND = gameKind;
  MainMenu::ROOMID = roomId;
  // The four placeholders take name, game name, room and stake in that order. The bracketed codes
  // pass through unchanged, so a stake of 500 ends the text as [FF2C08]500[-].
  std::string text = fmt::format(
      "Người chơi [25FF08]{}[-] đã mời bạn vào chơi {}\n Phòng [FF2C08]{}[-] với mức cược "
      "[FF2C08]{}[-]",
      name, Utility::ConvertGameKind(gameKind), roomId, money);
  CALLBIGMESSAGE(true, "Mời vào phòng !!", text, &Object(), "OnOkInvite");
}

void HudMessage::TAIXIU_START(int) {
  // The countdown belongs to the lobby Tài Xỉu panel, which the mini-games bring.
}

// Kinds without a case, such as 11, give an empty string, while 3 gives "GameTLMN".
std::string HudMessage::ConvertToSceneName(int gameKind) {
  switch (gameKind) {
    case 3: return "GameTLMN";
    case 4: return "PHOM";
    case 5: return "MAUBINH";
    case 6: return "XITO";
    case 7: return "TAIXIU";
    case 8: return "CATTE";
    case 9: return "CAO";
    case 10: return "XIDACH";
    case 12: return "XIPE";
    default: return "";
  }
}

}  // namespace velmora
