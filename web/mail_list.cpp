#include "web/mail_list.h"

#include "web/integer_field.h"
#include "web/json.h"

namespace velmora {

Expected<MailList> MailList::FromRow(const JSON& row) {
  MailList mail;
  Expected<std::int32_t> id = IntegerField(row, "id", "mail");
  if (!id) return Failure{id.ErrorMessage()};
  Expected<std::int32_t> readed = IntegerField(row, "readed", "mail");
  if (!readed) return Failure{readed.ErrorMessage()};
  Expected<std::int32_t> recieved = IntegerField(row, "recieved", "mail");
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
