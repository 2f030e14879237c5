#pragma once
// ApiEntity: what every request of the older portal API shares: the base address and the
// shared key (the settings "portal.base_url" and "portal.key"), each operation's address,
// the time token and the SHA-1 signature.
//
// A signed form carries "tokenTime" (Unix seconds) and "secret_key" = the lower-cased
// uid + "," + t + "," + Hash(uid + t + key), where the digest is made over the uid as it
// stands. The key itself is never sent and never logged.
//
// Addresses are plain concatenations, read at each call: a base that ends in "/" yields
// "//" before the path. A base that is not https logs a warning once.

#include <optional>
#include <string>
#include <string_view>

#include "platform/http/http_form.h"

namespace velmora {

class ApiEntity {
 public:
  ApiEntity() = delete;

  // How often a signed form reads the clock: once for both fields, or once for the
  // signature and a second time, afterwards, for "tokenTime" (so that at a change of
  // second the token may be one larger than the time inside "secret_key").
  enum class ClockReads { Once, Twice };

  static std::string linkServer();
  // The shared key; it enters the signature's digest only.
  static std::string key();

  // The Unix time in whole seconds, as decimal text.
  static std::string GetTimesTamp();
  // SHA-1 of the UTF-8 text, 40 lower-case hex digits.
  static std::string Hash(std::string_view text);
  // The "secret_key" value for the signing id `uid` at the time token `t`.
  static std::string SecretKey(std::string_view uid, std::string_view t);
  // Adds "tokenTime" and then "secret_key", signed over `uid`.
  static void AddSigning(HttpForm& form, std::string_view uid, ClockReads reads);
  // A form holding the two signing fields over the logged-in user's id, from one reading
  // of the clock; none without a logged-in user.
  static std::optional<HttpForm> FormBase();

  static std::string linkSaveGame() { return Link("/api-game-v1/add-data-game"); }
  static std::string linkListGameSave() { return Link("/api-game-v1/get-data-by-user"); }
  static std::string linkUserPlayGame() { return Link("/api-game-v1/get-list-user-play"); }
  static std::string linkGetDataGame() { return Link("/api-game-v1/get-data-game-by-id"); }

  static std::string linkLogin() { return Link("/api-game-v1/login"); }
  static std::string linkLoginFacebook() { return Link("/api-game-v1/login-facebook"); }
  static std::string linkRegister() { return Link("/api-game-v1/register"); }
  static std::string linkGetInforUser() { return Link("/api-game-v1/user"); }
  static std::string linkUpdateInforUser() { return Link("/api-game-v1/update-info-user"); }
  static std::string linkGetAllHistoryGameUser() { return Link("/api-game-v1/get-data-by-user"); }
  static std::string linkAddFriend() { return Link("/api-game-v1/add-friend"); }
  static std::string linkReplyFriend() { return Link("/api-game-v1/reply-friend"); }
  static std::string linkFriendRequest() { return Link("/api-game-v1/friend-request"); }
  static std::string linkListFriend() { return Link("/api-game-v1/list-friend"); }
  static std::string linkSearchUser() { return Link("/api-game-v1/search-user"); }
  static std::string linkCreateGuild() { return Link("/api-game-v1/add-guild"); }
  static std::string linkAddMoneyGuild() { return Link("/api-game-v1/add-guild-money"); }
  static std::string linkUserGuildMoney() { return Link("/api-game-v1/get-user-guild-money"); }
  static std::string linkRankExtraAdd() { return Link("/api-game-v1/rank-extra-add"); }
  static std::string linkRankExtraEdit() { return Link("/api-game-v1/rank-extra-edit"); }
  static std::string linkRankExtraDelete() { return Link("/api-game-v1/rank-extra-delete"); }
  static std::string linkSetRankGuild() { return Link("/api-game-v1/set-rank-guild"); }
  static std::string LinkSaveLode() { return Link("/api-game-v2/lode-luu"); }
  static std::string linkConvertPointToGold() { return Link("/api-game-v1/point-convert-gold"); }

  // The rest of the API's address table; no operation of this client posts to these.
  static std::string linkAddCard() { return Link("/api-game-v1/add-card"); }
  static std::string linkAddSubMoney() { return Link("/api-game-v1/process-win-lose"); }
  static std::string linkJoinUserGuild() { return Link("/api-game-v1/add-user-to-guild"); }
  static std::string linkUpdateGuild() { return Link("/api-game-v1/update-guild"); }
  static std::string linkInfoGuild() { return Link("/api-game-v1/get-guild"); }
  static std::string linkGetMemberInGuild() { return Link("/api-game-v1/get-list-member"); }
  static std::string linkMemberNoActive() { return Link("/api-game-v1/get-list-member-not-active"); }
  static std::string linkAllowUserJoinGuild() { return Link("/api-game-v1/allow-to-guild"); }
  static std::string linkBanGuild() { return Link("/api-game-v1/guild-member-ban"); }
  static std::string linkSearchGuild() { return Link("/api-game-v1/search-guild"); }
  static std::string linkListGuild() { return Link("/api-game-v1/guild-order-by"); }
  static std::string linkGetRank() { return Link("/api-game-v1/get-rank"); }
  static std::string getLinkListGroupItem() { return Link("/api-game-v1/get-list-group-item"); }
  static std::string getLinkListItemByGroup() { return Link("/api-game-v1/get-list-item-shop-by-group"); }
  static std::string buyItem() { return Link("/api-game-v1/system-item"); }
  static std::string useItem() { return Link("/api-game-v1/item-use"); }
  static std::string sellItem() { return Link("/api-game-v1/market-add-item"); }
  static std::string giftItem() { return Link("/api-game-v1/item-user-give"); }
  static std::string removeItemUser() { return Link("/api-game-v1/delete-item-user"); }
  static std::string getLinkListItemByUser() { return Link("/api-game-v1/get-list-item-by-user"); }
  static std::string getLinkListItemMarket() { return Link("/api-game-v1/get-martket-item"); }
  static std::string getLinkListItemMarketByUser() { return Link("/api-game-v1/get-martket-item-by-user-id"); }
  static std::string buyItemMarket() { return Link("/api-game-v1/user-buy-item"); }
  static std::string removeItemMarket() { return Link("/api-game-v1/market-delete-item"); }
  static std::string linkGetTournament() { return Link("/api-game-v1/get-tournament-type"); }
  static std::string linkDeleteTournament() { return Link("/api-game-v1/tournament-delete"); }
  static std::string linkEditTournament() { return Link("/api-game-v1/tournament-edit"); }
  static std::string linkGetInforTournament() { return Link("/api-game-v1/get-tournament"); }
  static std::string linkUpdateTournament() { return Link("/api-game-v1/tournament-edit"); }
  static std::string linkGetAllTournament() { return Link("/api-game-v1/get-tournament-all"); }
  static std::string linkGetRoundTournament() { return Link("/api-game-v1/get-tourtnament-round"); }
  static std::string linkRegisterTournament() { return Link("/api-game-v1/tournament-register"); }
  static std::string linkBanUserTounament() { return Link("/api-game-v1/tournament-ban-user"); }
  static std::string linkGetListUserRegisterTournament() { return Link("/api-game-v1/get-tournament-user"); }
  static std::string linkAddScheduleTournament() { return Link("/api-game-v1/schedule-add"); }
  static std::string linkScheduleUserTournament() { return Link("/api-game-v1/get-user-schedule"); }
  static std::string linkScheduleTournament() { return Link("/api-game-v1/get-tournament-schedule"); }
  static std::string linkAddSponsor() { return Link("/api-game-v1/sponsor-add"); }
  static std::string linkGetSponsor() { return Link("/api-game-v1/get-sponsor"); }
  static std::string getPrizeTournament() { return Link("/api-game-v2/get-log-tournament-prize"); }
  static std::string linkAddprize() { return Link("/api-game-v1/prize-add"); }
  static std::string linkEditPrize() { return Link("/api-game-v1/tournament-prize-edit"); }
  static std::string LinkLickSuLode() { return Link("/api-game-v2/lode-lichsu"); }
  static std::string LinkGetMiniEvent() { return Link("/api-game-v2/get-mini-event"); }
  static std::string LinkControlMiniGame() { return Link("/api-game-v2/get-item-mini-event"); }
  static std::string linkGuildTournament() { return Link("/api-game-v2/get-tournament-by-guild"); }
  static std::string linkRankUserTournament() { return Link("/api-game-v1/rank-tournament"); }
  static std::string linkAwardTournament() { return Link("/api-game-v1/tournament-award"); }

 private:
  static std::string Link(std::string_view path) { return linkServer().append(path); }
};

}  // namespace velmora
