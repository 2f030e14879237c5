#pragma once
// ListEvent: one event notice of the start-up data, with the page it links to.

#include <cstdint>
#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class ListEvent {
 public:
  std::int32_t event_id = 0;     // "id"
  std::string event_title;       // "title"
  std::string event_decription;  // "description"
  std::string event_url;         // "link"

  // "id" is its text read as a decimal integer; a row without one cannot be read.
  static Expected<ListEvent> FromRow(const JSON& row);

  void SetMail(const ListEvent& other) { *this = other; }

  friend bool operator==(const ListEvent&, const ListEvent&) = default;
};

}  // namespace velmora
