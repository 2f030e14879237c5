#pragma once
// AlertDialog: the modal dialog of a canvas screen (a title, a text, OK and Cancel with
// the caller's actions), which also floats short in-game messages up the screen. Each
// scene that uses it holds one; `instance` is the one of the current scene.
//
// A press runs the caller's action first and then closes the dialog, so an action may
// open the dialog again and still be closed by the press that ran it. Each form rewires
// only the buttons it shows; a button it hides keeps its earlier actions but cannot be
// pressed while hidden.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/action_list.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class AlertDialog : public Component {
 public:
  using Action = std::function<void()>;

  static inline Handle<AlertDialog> instance;
  // Takes the loading backdrop down; set by the loading controller when it wakes.
  static inline Action hideLoading;

  Handle<canvas::Button> popupCover;
  Handle<SceneObject> panelAlerDialog;
  Handle<canvas::Text> txtContent;
  Handle<canvas::Text> txtTitle;
  Handle<canvas::Button> BtnOK;
  Handle<canvas::Button> BtnCancel;
  // Each floating message is a copy of it; its first child carries the text.
  std::shared_ptr<const TemplateAsset> alertGameTemplate;

  static inline const std::string FIRST_HIT = "Bạn là người đánh trước!!!";
  static inline const std::string START_NOT_READY = "Vui lòng chờ đối thủ!!!";
  static inline const std::string NOT_ENOUGE_MONEY = "Bạn không đủ tiền!!!";
  static inline const std::string CANNOT_HIT_CARD = "Vui lòng chọn quân bài khác!!!";
  static inline const std::string CANNOT_KICK = "Không thể kick người chơi khi game đang bắt đầu!!!";
  static inline const std::string PHOM_CANNOT_CREATE_PHOM = "Không thể tạo phỏm!!!";
  static inline const std::string PHOM_CANNOT_SHOW_PHOM = "Vui lòng tạo phỏm!!!";
  static inline const std::string PHOM_CANNOT_CATCH_CARD = "Không thể ăn bài!!!";
  static inline const std::string PHOM_CANNOT_SEND_CARD = "Không thể gửi bài!!!";

  static inline const std::string kDefaultTitle = "Thông báo";

  static AlertDialog* Instance() { return instance.Get(); }

  bool IsOpen() const { return isOpen; }
  // Shows or hides the panel and the cover together.
  void IsOpen(bool value);

  void ShowAlerDialog(const std::string& content);
  // Also hides the room loading backdrop first.
  void ShowAlerDialog(const std::string& title, const std::string& content);
  void ShowAlerDialog(const std::string& content, Action ok);
  void ShowAlerDialog(const std::string& title, const std::string& content, Action ok);
  void ShowAlerDialog(const std::string& content, Action ok, Action cancel);
  void ShowAlerDialog(const std::string& title, const std::string& content, Action ok, Action cancel);
  // As the (title, content, ok) form with Cancel hidden.
  void ShowDisconect(const std::string& title, const std::string& content, Action ok);

  // A copy of the message template under the dialog that rises and goes after 2 s; the
  // dialog itself stays as it is. Several may float at once.
  void ShowAlertInGame(const std::string& mess);

  void ALertFirstHit() { ShowAlerDialog(FIRST_HIT); }
  void AlertCannotHitCard() { ShowAlerDialog(CANNOT_HIT_CARD); }
  void AlertNotEnoughMoney() { ShowAlerDialog(NOT_ENOUGE_MONEY); }
  void AlertNotReady() { ShowAlerDialog(START_NOT_READY); }
  void AlertCannotCreatePhom() { ShowAlertInGame(PHOM_CANNOT_CREATE_PHOM); }
  void AlertCannotCatchCard() { ShowAlertInGame(PHOM_CANNOT_CATCH_CARD); }
  void AlertCannotSendCard() { ShowAlertInGame(PHOM_CANNOT_SEND_CARD); }
  void AlertCannotShowPhom() { ShowAlertInGame(PHOM_CANNOT_SHOW_PHOM); }

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;

 private:
  // What one form does to one button: hide it (its actions stay), or show it with new ones.
  enum class Wiring { Hide, Show };
  struct ButtonActions {
    std::vector<canvas::ActionId> added;
  };

  void Fill(const std::string& title, const std::string& content, Wiring ok, Action okAction, Wiring cancel,
            Action cancelAction);
  void Rewire(canvas::Button* button, ButtonActions& record, Wiring wiring, Action action);
  Routine FloatMessage(std::string mess);
  void Close() { IsOpen(false); }

  bool isOpen = false;
  ButtonActions okActions_;
  ButtonActions cancelActions_;
};

}  // namespace velmora
