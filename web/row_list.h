#pragma once
// Turning a reply's "data" rows into a list of records: one record per element, in reply
// order. The list is all or nothing: a null element or a row that cannot be read fails
// the whole read, so a caller never shows half a mail box.

#include <optional>
#include <string>
#include <vector>

#include "platform/codec/result.h"
#include "web/json.h"

namespace velmora {

// Row needs `static Expected<Row> FromRow(const JSON&)`.
template <class Row>
Expected<std::vector<Row>> ReadRows(const std::vector<std::optional<JSON>>& rows) {
  std::vector<Row> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) return Failure{"row " + std::to_string(i) + " is null"};
    Expected<Row> row = Row::FromRow(*rows[i]);
    if (!row) return Failure{"row " + std::to_string(i) + ": " + row.ErrorMessage()};
    out.push_back(std::move(*row));
  }
  return out;
}

}  // namespace velmora
