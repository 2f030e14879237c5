#pragma once
// infoDoiThe: one reward-redemption package the cashier's redemption panel offers.

#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class infoDoiThe {
 public:
  std::string _type;        // "type"
  std::string _value;       // "value"
  std::string _minuscoins;  // "minuscoin": coins required
  std::string _minuscash;   // "minuscash": cash required
  std::string _show;        // "show", kept but never consulted

  // Every field is text, so any object reads.
  static Expected<infoDoiThe> FromRow(const JSON& row);

  friend bool operator==(const infoDoiThe&, const infoDoiThe&) = default;
};

}  // namespace velmora
