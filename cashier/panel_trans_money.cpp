/*
 * Adds a close to the transfer form: OnClosePanel joins the form's method table and runs the hub's
 * closing effect as a routine on this component.
 */
#include "cashier/panel_trans_money.h"

#include "platform/runtime/method_table.h"
#include "ui/hud_message.h"

namespace velmora {

const MethodTable* PanelTransMoney::Methods() const {
  static const MethodTable table =
      MethodTable(TransMoneyForm::Methods()).Add("OnClosePanel", &PanelTransMoney::OnClosePanel);
  return &table;
}

void PanelTransMoney::OnClosePanel() {
  if (HudMessage* hud = HudMessage::instance.Get()) StartRoutine(hud->EFFECTPANEL(false, &Object()));
}

}  // namespace velmora
