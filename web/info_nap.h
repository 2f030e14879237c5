#pragma once
// infoNap: one top-up price row of the cashier's top-up panel.

#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class infoNap {
 public:
  std::string _type;      // "type": the row's price caption
  std::string _coinplus;  // "coinplus": coins gained
  std::string _cashplus;  // "cashplus": cash gained

  // Every field is text, so any object reads.
  static Expected<infoNap> FromRow(const JSON& row);

  friend bool operator==(const infoNap&, const infoNap&) = default;
};

}  // namespace velmora
