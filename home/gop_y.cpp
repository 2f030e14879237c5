/*
 * Turns the player's typed title and text into a "mailto:" link and hands it to the device's mail
 * application. onSendMail drives it: the player id goes into the subject, MailBody adds the device
 * model and system, then the form is emptied and closed. OpenMail joins its parts unchanged, so
 * subject and body must arrive already escaped.
 */
#include "home/gop_y.h"

#include "home/main_menu.h"
#include "ui/phone_services.h"
#include "platform/codec/url_encoding.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"

namespace velmora {

const MethodTable* GopY::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("onSendMail", &GopY::onSendMail).Add("onClose", &GopY::onClose);
  return &table;
}

// Form encoding writes a blank as "+", which a mail link would show literally. A typed "+" is
// already "%2B" by then, so "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string GopY::MyEscapeURL(const std::string& text) { return ReplacePlusWithPercent20(FormUrlEncode(text)); }

std::string GopY::MailBody(const std::string& content) {
  Device* device = PhoneServices::GetDevice();
  const std::string model = device ? device->ModelName() : "";
  const std::string os = device ? device->OsName() : "";
  return MyEscapeURL(content + "\n\n\n________Model: " + model + "\n\nOS: " + os + "\n\n________");
}

void GopY::OpenMail(const std::string& address, const std::string& subject, const std::string& body) {
  Device* device = PhoneServices::GetDevice();
  if (!device) {
    Log::Warning("feedback: no device to open the mail application");
    return;
  }
  device->OpenLink("mailto:" + address + "?subject=" + subject + "&body=" + body);
}

void GopY::onSendMail() {
  InputField* title = MailTitle.Get();
  InputField* content = MailContent.Get();
  const std::string id = PlayerId();
  // The subject is escaped whole: the blanks of " - " would make the link one the device
  // refuses, and an id is plain text like any other.
  OpenMail(email, MyEscapeURL(id + " - " + (title ? title->text() : "")), MailBody(content ? content->text() : ""));
  // Runs even when there was no device to open the link.
  if (title) title->SetText("");
  if (content) content->SetText("");
  onClose();
}

void GopY::onClose() {
  if (HudMessage* hud = HudMessage::instance.Get()) StartRoutine(hud->EFFECTPANEL(false, &Object()), "EFFECTPANEL");
}

}  // namespace velmora
