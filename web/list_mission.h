#pragma once
// ListMission: one mission notice of the start-up data.

#include <cstdint>
#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class ListMission {
 public:
  std::int32_t mission_id = 0;     // "id"
  std::string mission_title;       // "title"
  std::string mission_decription;  // "description"

  // "id" is its text read as a decimal integer; a row without one cannot be read.
  static Expected<ListMission> FromRow(const JSON& row);

  void SetMail(const ListMission& other) { *this = other; }

  friend bool operator==(const ListMission&, const ListMission&) = default;
};

}  // namespace velmora
