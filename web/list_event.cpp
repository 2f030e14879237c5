/*
 * Builds an event notice from a row: the id is read first and its failure passed on, while absent
 * texts simply come out empty.
 */
#include "web/list_event.h"

#include "web/integer_field.h"
#include "web/json.h"

namespace velmora {

Expected<ListEvent> ListEvent::FromRow(const JSON& row) {
  Expected<std::int32_t> id = IntegerField(row, "id", "event");
  if (!id) return Failure{id.ErrorMessage()};
  ListEvent event;
  event.event_id = *id;
  event.event_title = row.ToString("title");
  event.event_decription = row.ToString("description");
  event.event_url = row.ToString("link");
  return event;
}

}  // namespace velmora
