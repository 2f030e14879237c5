#pragma once
// PanelTransMoney: the coin-transfer panel the home screen opens: the transfer form
// (TransMoneyForm) and its close.

#include "cashier/trans_money_form.h"

namespace velmora {

class PanelTransMoney : public TransMoneyForm {
 public:
  PanelTransMoney() : TransMoneyForm(Variant{}) {}

  // Closes the panel with the hub's panel effect.
  void OnClosePanel();

  const MethodTable* Methods() const override;

 protected:
  void CloseForm() override { OnClosePanel(); }
};

}  // namespace velmora
