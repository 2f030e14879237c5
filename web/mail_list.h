#pragma once
// MailList: one mail of the player's mail box, a row of the mail-box reply.

#include <cstdint>
#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class MailList {
 public:
  std::int32_t mail_id = 0;        // "id", what OpenMail and DeleteMail take
  std::string mail_title;          // "title"
  std::string mail_message;        // "message"
  std::string mail_coin;           // "coin", the coins attached
  std::int32_t mail_readed = 0;    // "readed", as the service keeps it
  std::int32_t mail_recieved = 0;  // "recieved", not 0 once the coins were collected
  std::string mail_createday;      // "created"

  // The three integers are the key's text read as a decimal integer; a row where one is
  // missing or no integer cannot be read.
  static Expected<MailList> FromRow(const JSON& row);

  void SetMail(const MailList& other) { *this = other; }

  friend bool operator==(const MailList&, const MailList&) = default;
};

}  // namespace velmora
