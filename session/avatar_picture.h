#pragma once
// The preset avatar pictures "AvatarPicture/<id>" that the in-table and room-list screens
// show for a player record. The id comes from the web service: only a plain decimal id names
// a picture.

#include <string>

#include "web/user_data.h"

namespace velmora {

// "AvatarPicture/<id>", or "" for an id that is not a plain number.
inline std::string AvatarPicturePath(const std::string& avatarId) {
  return IsAvatarId(avatarId) ? "AvatarPicture/" + avatarId : std::string();
}

}  // namespace velmora
