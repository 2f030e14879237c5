/*
 * Reads one mail from a row, with a local helper that turns a key's text into an integer or a
 * failure naming the key. The other values stay text and may be empty.
 */
#include "web/mail_list.h"

#include <fmt/format.h>

#include "platform/codec/number_parse.h"
#include "web/json.h"

namespace velmora {
namespace {

// The key's text as an integer: the number 1 and the text "1" read alike.
Expected<std::int32_t> IntegerText(const JSON& row, std::string_view key) {
  Expected<std::int32_t> n = ParseInt32(row.ToString(key));
  if (!n) return Failure{fmt::format("mail \"{}\" is no integer", key)};
  return n;
}

}  // namespace

Expected<MailList> MailList::FromRow(const JSON& row) {
  MailList mail;
  // The integers are checked in this order, and the first that fails is the one reported, even
  // when several are wrong.
  Expected<std::int32_t> id = IntegerText(row, "id");
  if (!id) return Failure{id.ErrorMessage()};
  Expected<std::int32_t> readed = IntegerText(row, "readed");
  if (!readed) return Failure{readed.ErrorMessage()};
  Expected<std::int32_t> recieved = IntegerText(row, "recieved");
  if (!recieved) return Failure{recieved.ErrorMessage()};
  mail.mail_id = *id;
  mail.mail_title = row.ToString("title");
  mail.mail_message = row.ToString("message");
  mail.mail_coin = row.ToString("coin");
  mail.mail_readed = *readed;
  mail.mail_recieved = *recieved;
  mail.mail_createday = row.ToString("created");
  return mail;
}

}  // namespace velmora
