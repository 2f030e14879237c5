#pragma once
// PortalState: the older portal's logged-in user. Only that client's own login sets it,
// which nothing here runs, so it stays empty. The tables' session statics expose it under
// their name (GameConfig derives from this), so GameConfig::User is this record.

#include <memory>

namespace velmora {

class UserModel;

struct PortalState {
  static inline std::shared_ptr<UserModel> User;
};

}  // namespace velmora
