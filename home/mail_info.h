#pragma once
// The mail box's pieces: MailInfo is one row of the list (made from the row template for
// each mail), MailPopupControl the confirmation popup that collects or deletes a mail.
// Both hand the player's choice to the home screen, which talks to the web service.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Button;
class Label;
class SceneObject;

class MailInfo : public Component {
 public:
  int MailID = 0;
  std::string MailTitle;
  std::string Coins;  // as the service sent them, "0" when none
  std::string MailMessage;
  Handle<SceneObject> NotOpenMail;  // the unread look, holding the open button
  Handle<SceneObject> OpenedMail;   // the collected look
  Handle<Label> Decription;
  // Each calls the method named in its target on the row.
  Handle<Button> ButtonOpenMail;
  Handle<Button> ButtonDeleteMail;
  Handle<SceneObject> MailBG;  // shown on every other row

  // The row's buttons: the popup in collect or in delete mode.
  void SendIdtoOpenMail();
  void SendIdtoDeleteMail();

  const MethodTable* Methods() const override;
};

class MailPopupControl : public Component {
 public:
  Handle<SceneObject> _popup_seemail;
  Handle<Label> _title;
  Handle<Label> _content;
  Handle<SceneObject> _btnOK;  // carries the Button whose target the popup sets
  Handle<SceneObject> _btnCancel;
  Handle<Label> _textOK;
};

}  // namespace velmora
