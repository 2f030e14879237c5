/*
 * Copies a redemption row's five fields as text, without parsing amounts, so a malformed number is
 * not detected here.
 */
#include "web/info_doi_the.h"

#include "web/json.h"

namespace velmora {

Expected<infoDoiThe> infoDoiThe::FromRow(const JSON& row) {
  infoDoiThe package;
  package._type = row.ToString("type");
  package._value = row.ToString("value");
  package._minuscoins = row.ToString("minuscoin");
  package._minuscash = row.ToString("minuscash");
  package._show = row.ToString("show");
  return package;
}

}  // namespace velmora
