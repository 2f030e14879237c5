/*
 * Makes a mission notice from a row; without a readable id the row fails, while a missing title or
 * description is left empty.
 */
#include "web/list_mission.h"

#include "web/integer_field.h"
#include "web/json.h"

namespace velmora {

Expected<ListMission> ListMission::FromRow(const JSON& row) {
  Expected<std::int32_t> id = IntegerField(row, "id", "mission");
  if (!id) return Failure{id.ErrorMessage()};
  ListMission mission;
  mission.mission_id = *id;
  mission.mission_title = row.ToString("title");
  mission.mission_decription = row.ToString("description");
  return mission;
}

}  // namespace velmora
