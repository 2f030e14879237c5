#pragma once
// GopY: the feedback form. Sending hands a prepared e-mail (title, text, the phone's model
// and OS) to the device's mail application; the app itself sends nothing.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;

class GopY : public Component {
 public:
  Handle<InputField> MailTitle;
  Handle<InputField> MailContent;
  std::string email;  // where the feedback goes

  // Opens the mail, clears both inputs and closes the form.
  void onSendMail();
  void onClose();

  // Form-encodes the text (spaces as "+") and then writes every "+" as "%20", so a space
  // arrives as a space and a typed plus sign, encoded as %2B, as a plus sign.
  static std::string MyEscapeURL(const std::string& text);
  // The escaped body: the text, then the phone's model and OS.
  static std::string MailBody(const std::string& content);
  // "mailto:" + address + "?subject=" + subject + "&body=" + body, handed to the device.
  static void OpenMail(const std::string& address, const std::string& subject, const std::string& body);

  const MethodTable* Methods() const override;
};

}  // namespace velmora
