/*
 * Reads the id before anything else, so a row that fails on it never yields a half-filled
 * promotion; title and description cannot fail.
 */
#include "web/list_promotion.h"

#include "web/integer_field.h"
#include "web/json.h"

namespace velmora {

Expected<ListPromotion> ListPromotion::FromRow(const JSON& row) {
  Expected<std::int32_t> id = IntegerField(row, "id", "promotion");
  if (!id) return Failure{id.ErrorMessage()};
  ListPromotion promotion;
  promotion.promotion_id = *id;
  promotion.promotion_title = row.ToString("title");
  promotion.promotion_decription = row.ToString("description");
  return promotion;
}

}  // namespace velmora
