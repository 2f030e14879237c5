/*
 * Turns a press on a mail row's button, dispatched by method name, into the home screen's popup
 * for that row's mail.
 */
#include "home/mail_info.h"

#include "home/main_menu.h"
#include "platform/runtime/method_table.h"

namespace velmora {

const MethodTable* MailInfo::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("SendIdtoOpenMail", &MailInfo::SendIdtoOpenMail)
                                       .Add("SendIdtoDeleteMail", &MailInfo::SendIdtoDeleteMail);
  return &table;
}

// Passes true for collecting, where the delete handler passes false. Without a live home screen
// the press does nothing.
void MailInfo::SendIdtoOpenMail() {
  if (MainMenu* home = MainMenu::instance.Get()) home->onClickOpenMail(MailID, Coins, MailTitle, MailMessage, true);
}

void MailInfo::SendIdtoDeleteMail() {
  if (MainMenu* home = MainMenu::instance.Get()) home->onClickOpenMail(MailID, Coins, MailTitle, MailMessage, false);
}

}  // namespace velmora
