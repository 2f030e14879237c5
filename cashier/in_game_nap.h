#pragma once
// InGame_Nap: the top-up panel. So far what the home screen fills from the start-up data:
// the four method buttons the service's switches show or hide, the offers the rows are
// labelled with, and the SMS top-up text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "web/info_nap.h"

namespace velmora {

class SceneObject;

class InGame_Nap : public Component {
 public:
  // In-app purchase, SMS, phone card, PayPal, in this order.
  std::vector<Handle<SceneObject>> BtnShow;
  std::vector<infoNap> listNap;
  // The SMS top-up: the number to send to and the message body.
  std::string mobileNum;
  std::string _Message;
  bool TelcoAvailable = false;

  // "<number>@<prefix>": the number, and the prefix + " " + the player's id as the body.
  // A text without "@" leaves SMS top-up unavailable.
  void XuliTelco(std::string_view telco);
};

}  // namespace velmora
