#pragma once
// What the pieces below the home screen ask of it and of its profile header. The home
// screen and the profile set these when they wake; each looks its screen up at the call,
// so a hook does nothing while its screen is gone. Unset, a hook does nothing.

#include <functional>
#include <string>

#include "platform/runtime/routine.h"
#include "web/user_data.h"

namespace velmora {

struct HomeScreenHooks {
  // The header's coin label shows the record's coins again (MainMenu::ShowCoins).
  static inline std::function<void()> showCoins;
  // The home screen's top-up panel opens (MainMenu::onClickSMS); false without a home screen.
  static inline std::function<bool()> openTopUp;
  // The profile's coin label shows `text` as it stands.
  static inline std::function<void(const std::string& text)> showCoinText;
  // The profile shows `record` again (PlayerInfo::ShowALL, run on the profile, so closing
  // the panel that asked does not cut it short); the level only when `withLevel`, and
  // `effect` as ShowALL's last argument.
  static inline std::function<void(const UserData& record, bool withLevel, bool effect)> showProfile;
  // Reads the player record again, rolling key included, and hands it over
  // (MainMenu::ReadRecord, the home screen's bootstrap; it needs no screen, so it keeps
  // working after the home screen is gone). Unset, nothing is read.
  static inline std::function<Routine(std::function<void(UserData)> done)> readRecord;
};

}  // namespace velmora
