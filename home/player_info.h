#pragma once
// PlayerInfo: the home screen's profile (header, information panel, rename, contact data,
// picture). Only the header refresh that the UI hub runs when the wheel panel closes is
// here so far: ShowALL writes the name, coins and id into the header; the level, the
// panel, the picture and the coin-gain effect join it with the profile.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "platform/widgets/label.h"

namespace velmora {

class PlayerInfo : public Component {
 public:
  // The profile of the current home screen, set when it is created.
  static inline Handle<PlayerInfo> instance;

  Handle<Label> ID_Label;
  Handle<Label> Name_Label;
  Handle<Label> Coin_Label;

  // The refresh routine, for the caller to run on one of its own components. `level` is
  // not used: the level comes from `exp`.
  Routine ShowALL(std::string id, std::string name, std::string coin, std::string cash,
                  std::string email, std::string phone, std::string exp, std::string level,
                  bool coinChanged);

 protected:
  void OnWake() override;
};

}  // namespace velmora
