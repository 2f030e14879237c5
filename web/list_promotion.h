#pragma once
// ListPromotion: one promotion notice of the start-up data, shown on the notice board.

#include <cstdint>
#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class ListPromotion {
 public:
  std::int32_t promotion_id = 0;     // "id"
  std::string promotion_title;       // "title"
  std::string promotion_decription;  // "description"

  // "id" is its text read as a decimal integer; a row without one cannot be read.
  static Expected<ListPromotion> FromRow(const JSON& row);

  void SetMail(const ListPromotion& other) { *this = other; }

  friend bool operator==(const ListPromotion&, const ListPromotion&) = default;
};

}  // namespace velmora
