#pragma once
// UserModel: the older portal's user record; GameConfig::User holds its logged-in one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/portal/game_result_model.h"
#include "legacy/portal/picture_sprite.h"
#include "legacy/portal/vip_user.h"

namespace velmora {

class UserModel {
 public:
  std::string idUser;  // the id the API's signatures are made over
  std::string userName;
  std::string ctvId;
  std::string urlAvatar;  // the picture's address, for RequestAPI::IELoadSprite
  std::string email;
  int64_t money = 0;
  std::string full_name;
  std::string cccd;    // identity card number
  std::string mobile;  // phone number
  int32_t point = 0;
  int32_t star = 0;
  int32_t exp = 0;
  int64_t create_date = 0;
  int64_t update_date = 0;
  VipUser lever_vip;
  int32_t friend_ = 0;  // "friend" is a keyword
  std::optional<PictureSprite> spriteAvatar;
  int32_t guild_id = 0;  // negative: no guild
  std::string guild_name;
  std::vector<std::shared_ptr<GameResultModel>> gameResult;

  const std::string& IdUser() const { return idUser; }
  void SetIdUser(std::string value) { idUser = std::move(value); }
  const std::string& UserName() const { return userName; }
  void SetUserName(std::string value) { userName = std::move(value); }
  const std::string& UrlAvatar() const { return urlAvatar; }
  void SetUrlAvatar(std::string value) { urlAvatar = std::move(value); }
  int64_t Money() const { return money; }
  void SetMoney(int64_t value) { money = value; }
  const std::optional<PictureSprite>& SpriteAvatar() const { return spriteAvatar; }
  void SetSpriteAvatar(std::optional<PictureSprite> value) { spriteAvatar = std::move(value); }
  bool isHasGuild() const { return guild_id >= 0; }
};

}  // namespace velmora
