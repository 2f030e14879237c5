#pragma once
// TransMoneyForm: the coin-transfer form that the transfer panel (PanelTransMoney) and the
// redemption panel (PanelDoithe) both carry, with the same fields and steps. The receiver's
// id is looked up to show the name; the amount gets a PHICHUYEN % fee and the total is
// checked against the player's coins; the confirm button sends the transfer of the amount
// without the fee.
//
// The transfer carries the id and the amount that passed their checks, kept when they
// passed; a later edit of either input clears its check. A lookup or a transfer that gets
// no answer ends when the web client's time-out ends its request: the overlay goes and
// the form can be used again.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;
class Label;
class UserData;

class TransMoneyForm : public Component {
 public:
  Handle<InputField> IDINPUT;
  Handle<InputField> MONEYINPUT;
  // "- " and the total the transfer takes from the player.
  Handle<Label> MoneyShow;
  Handle<Label> NameShow;
  bool IDCheck = false;
  bool MoneyCheck = false;
  // The fee in percent.
  std::int32_t PHICHUYEN = 5;

  // Looks the typed receiver up (bound to the id input).
  void SubmitID();
  // Checks the typed amount with its fee against the player's coins (bound to the amount input).
  void SubmitMoney();
  // The confirm button: sends the transfer once both checks hold.
  void OnOkTransMoney();

  // amount + amount × percent / 100, the division truncating toward zero; none when the
  // total does not fit 64 bits.
  static std::optional<std::int64_t> TotalWithFee(std::int64_t amount, std::int32_t percent);

  const MethodTable* Methods() const override;

 protected:
  // Where the redemption panel's copy differs: it also writes "Sai ID" into NameShow,
  // logs the name looked up and hands the record's level on to the profile.
  struct Variant {
    bool redemption_copy = false;
  };
  explicit TransMoneyForm(Variant variant) : variant_(variant) {}

  // Closes the panel after a transfer's answer.
  virtual void CloseForm() = 0;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  // An edit after a passed check clears it.
  void DropEditedChecks();
  void OnLookup(const std::string& id, const UserData& record);
  void OnTransfer(const std::optional<UserData>& record, const std::string& message);
  // The overlay stays while a lookup or a transfer runs.
  void EndLookup();
  void EndTransfer();

  Variant variant_;
  std::string checked_id_;
  std::string checked_amount_text_;
  std::int64_t checked_amount_ = 0;
  bool lookup_running_ = false;
  bool transfer_running_ = false;
};

}  // namespace velmora
