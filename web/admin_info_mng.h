#pragma once
// AdminInfoMNG: the service's switches and texts of the start-up data (which cashier
// buttons to show, the ticker and notice texts, the SMS top-up text), and at the same time
// the component of the home screen's news ticker that shows `_info`. As a record it is a
// plain object that no scene holds; as the ticker its three scene fields are set too.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class JSON;
class Label;
class OpacityTrack;

class AdminInfoMNG : public Component {
 public:
  std::string _info;                // "info": the ticker text
  std::string _telco;               // "telco": the SMS top-up text
  // The home screen shows the matching button when a switch is "1".
  std::string _showExchange;        // "showexchange"
  std::string _showIAP;             // "showaddcoin_iap"
  std::string _showSMS;             // "showaddcoin_sms"
  std::string _showCard;            // "showaddcoin_card"
  std::string _showPaypal;          // "showaddcoin_paypal"
  std::int32_t _1PlayerMaxFish = 0;  // "nbfish1player" .. "nbfish4player", unused here
  std::int32_t _2PlayerMaxFish = 0;
  std::int32_t _3PlayerMaxFish = 0;
  std::int32_t _4PlayerMaxFish = 0;
  std::string _info_important;      // "info_important": the important-notice text

  // The ticker's scene fields.
  Handle<OpacityTrack> SpriteAlpha;  // the ticker background's fade
  Handle<Label> infoLabel;           // the ticker text; its object carries a position track
  std::string TelcoString;           // set on the scene, read by nobody

  // Every field is text or a tolerant integer, so any object reads.
  static AdminInfoMNG FromRow(const JSON& row);

  // Called by the home screen after it wrote the ticker text; nothing to do here.
  void onLOOPSP() {}
  // Fades the background in and moves the text along (both tracks forward).
  void AlphaSpriteON();
  // Fades the background out again.
  void onFinisTween();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
};

}  // namespace velmora
