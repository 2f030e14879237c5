#pragma once
// A seat's money alert: a copy of the table's money template under the seat's anchor whose
// child label "MONEY" reads "+ " and the amount in yellow for a gain, "- " and the amount in
// red for a loss, gone after 3 s; meanwhile the seat's coin label counts up or down by the
// amount (EffectSimple).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

class Component;
class Label;
class Player;
class SceneObject;
struct TemplateAsset;

inline constexpr double kFlyingMoneySeconds = 3;

// A money alert as shown at a seat, for whoever follows the hands without seeing them (the
// headless front-end): the seat's player (empty when the alert has no seat), the amount's
// magnitude and whether it is a gain.
struct SeatMoney {
  std::string id;
  std::string name;
  int64_t amount = 0;
  bool gain = false;
};
// One listener, told of every alert; an empty one removes it.
void SetSeatMoneyListener(std::function<void(const SeatMoney&)> listener);
// Tells the listener of an alert that a table draws in its own way: `seat` is the seat's
// player (null when the alert has no seat), `amount` the amount as shown, either sign.
void TellSeatMoney(const Player* seat, int64_t amount, bool gain);

// Nothing is shown without a template or an anchor; the count still runs on a coin label.
// `lossPrefix` stands before a loss's amount ("-" where a table writes it as a signed number).
void ShowFlyingMoney(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                     bool increase, Component& host, std::string_view lossPrefix = "- ");

// The same alert for a table whose server may send a loss as a negative or as a positive
// amount: a gain reads "+ " and the amount in yellow, anything else the amount as sent in
// red; the coin label moves by the amount's magnitude, up for a gain and down otherwise.
void ShowFlyingMoneyAsSent(const TemplateAsset* moneyTemplate, SceneObject* anchor, Label* coins, int64_t money,
                           bool increase, Component& host);

}  // namespace velmora
