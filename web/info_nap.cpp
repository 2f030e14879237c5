/*
 * Copies a top-up price row's three fields as text, leaving the amounts unparsed.
 */
#include "web/info_nap.h"

#include "web/json.h"

namespace velmora {

Expected<infoNap> infoNap::FromRow(const JSON& row) {
  infoNap price;
  price._type = row.ToString("type");
  price._coinplus = row.ToString("coinplus");
  price._cashplus = row.ToString("cashplus");
  return price;
}

}  // namespace velmora
