#pragma once
// HudMessage: the persistent UI hub: the language tables of the login and home screens,
// the MD5 digest with which the web-service client signs its requests, and the popups,
// alert and loading overlay the game-server session uses. The rest of the hub (panel
// effect, result popup, music, lobby panels) joins them here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GSConnection;
class Label;
class SceneObject;

class HudMessage : public Component {
 public:
  // The one hub; the first hub object keeps it, later copies destroy themselves.
  static inline Handle<HudMessage> instance;

  // --- Configured on the hub's object --------------------------------------------------
  Handle<SceneObject> LOADING;       // the loading overlay
  Handle<SceneObject> Alertz;        // the alert strip
  Handle<Label> messageAlert;        // its text
  Handle<SceneObject> SmallPOPUP;    // the information popup
  Handle<Label> Title;
  Handle<Label> Content;
  Handle<SceneObject> BigPopup;      // the confirmation popup
  Handle<Label> BTitle;
  Handle<Label> BContent;
  Handle<SceneObject> BtnCloseBig;
  Handle<SceneObject> MiniGameButton;
  Handle<GSConnection> gsConnect;    // the lobby's game-server connection component

  // The big popup's OK binding: the method called by name on the object.
  CallTarget FunctionName;
  // 1: invitations are shown; 0: ignored.
  int CAN_RECIEVE_INVITE = 1;
  // The name of the screen shown.
  std::string CURRENTSCENE = "LoginScene";

  // --- Popups, alert and overlay -------------------------------------------------------
  // The last call wins: no counter, no nesting.
  void ENABLE_LOADING(bool open);
  void CALLALERT(const std::string& message);
  void CALLSMALLMESSAGE(const std::string& title, const std::string& content);
  // OK calls `functionName` by name on `target`; a second call replaces texts and binding.
  void CALLBIGMESSAGE(bool isShowClose, const std::string& title, const std::string& content,
                      SceneObject* target, const std::string& functionName);
  void onClickCancelBigMessage();

  // The game-server invitation "InviteUserJoinRoom": dropped while the big popup shows or
  // invitations are off; otherwise notes the kind and room in the play state and asks.
  void JOINROOMREQUEST(const std::string& name, int gameKind, int roomId, int64_t money);
  // The lobby's "TaiXiuTimeTable": the seconds left of the Tài Xỉu round, which the lobby
  // Tài Xỉu panel counts down.
  void TAIXIU_START(int time);

  // The scene a join loads for a game kind; "" for a kind without one (11 included).
  static std::string ConvertToSceneName(int gameKind);

  const MethodTable* Methods() const override;

  // Slots per language table; entries past the filled ones stay empty.
  static constexpr std::size_t kLanguageSlots = 100;
  using LanguageTable = std::array<std::string, kLanguageSlots>;

  // The screens copy entry i into their i-th label (the home screen entry i + 18).
  // `vietnam` is filled at 0..65, `english` and `khmer` at 0..75; `khmer` holds the Khmer
  // text of the English entry of the same index. From index 30 on the Vietnamese text of
  // English entry i stands at i - 10: the Vietnamese table has no lucky-wheel entries.
  static inline LanguageTable vietnam;
  static inline LanguageTable english;
  static inline LanguageTable khmer;

  // Builds the three tables anew. Vietnamese entry 25 ends with the fan page's short
  // link, the setting "links.fanpage_short", read at each call.
  static void CreateLanguage();

  // The MD5 digest of the UTF-8 bytes of `text` as 32 lower-case hex digits. Throws
  // std::runtime_error when hashing fails, so a request is never signed with a bad digest.
  static std::string XuLiMd5Key(std::string_view text);
  // The hashing step behind XuLiMd5Key; each call uses a fresh hasher.
  static std::string GetMd5Hash(std::string_view input);

 protected:
  void OnWake() override;
};

}  // namespace velmora
