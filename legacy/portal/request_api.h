#pragma once
// RequestAPI: the client of the older portal web API (addresses and signing: ApiEntity).
// Every operation but the picture download is one form post; the reply is the JSON
// envelope {"error", "message", "data"}.
//
// An operation returns a routine and sends nothing until the caller starts it on one of
// its own components; the request belongs to that routine, so when the host goes the
// request is dropped and no callback comes. A callback runs at most once.
//
// Most operations are signed over the logged-in user of this API (GameConfig::User),
// which only IELogin, IELoginFacebook and IERegister set; without one they end at once,
// sending nothing and calling nothing back. Nothing on this client's road runs those
// logins, so the table, Tài Xỉu and notification calls stay silent.
//
// A failure status, a transport failure and a reply that is no JSON object are all a
// failure, answered as the operation answers a transport failure (docs/portal.md): no
// user is stored, and the callbacks that report success report false. A JSON object
// without "error" counts as "error" false.
//
// Log lines mask the shared key, the call's password and the values of "secret_key",
// "cccd", "mobile" and "email".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacy/portal/picture_sprite.h"
#include "platform/http/http_client.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace velmora {

class JSON;
class UserModel;

class RequestAPI : public Component {
 public:
  using BoolDone = std::function<void(bool)>;
  using BoolTextDone = std::function<void(bool, std::string)>;
  using BoolTwoTextsDone = std::function<void(bool, std::string, std::string)>;
  using FloatDone = std::function<void(float)>;
  using UserDone = std::function<void(const UserModel&)>;
  using TextsDone = std::function<void(std::vector<std::string>)>;
  using UsersDone = std::function<void(std::vector<UserModel>)>;
  using SpriteDone = std::function<void(const PictureSprite&)>;

  // Set once the client exists; Instance() makes it when there is none.
  static inline Handle<RequestAPI> instance;
  // The one client, made on first use; null only without a runtime.
  static RequestAPI* Instance();

  // Downloads the JPEG picture at `url` (http or https only, at most kMaxPictureBytes).
  // No call back when it cannot be fetched or decoded, so the caller keeps its picture.
  [[nodiscard]] Routine IELoadSprite(std::string url, SpriteDone callbackSprite);

  [[nodiscard]] Routine IELoginFacebook(std::string idFacebook, UserDone _idCallback);
  [[nodiscard]] Routine IELogin(std::string _userName, std::string _pass, BoolTextDone success);
  [[nodiscard]] Routine IERegister(std::string _nameUser, std::string _pass, std::string _email, BoolTextDone data);

  [[nodiscard]] Routine IEGetInforUser(std::string _idUser, UserDone callback);
  [[nodiscard]] Routine UpdateInforUser(std::string _fullName, int64_t birday, std::string email, std::string cccd,
                                        std::string gender, std::string status, std::string location);
  [[nodiscard]] Routine GetListHistoryGameAPI();

  [[nodiscard]] Routine IEAddFriend(std::string _idFriend, BoolDone calback);
  // `_reply`: 1 accepts the request, 2 declines it.
  [[nodiscard]] Routine IEReplyFriend(std::string _idFriend, int _reply, BoolDone callback);
  [[nodiscard]] Routine IEGetListFriend(TextsDone callback);
  [[nodiscard]] Routine GetListFriendRequest();
  // Signed over the id "1"; needs no logged-in user.
  [[nodiscard]] Routine IESearchFriend(std::string name, UsersDone calback);

  [[nodiscard]] Routine IECreateGuild(std::string _nameGuild, std::string _nameShortGuild, std::string _linkGuild,
                                      std::string _description, BoolTextDone isCreate);
  [[nodiscard]] Routine AddMoneyGuild(std::string _idGuild, std::string userId, std::string _xu, std::string _point,
                                      std::string _star, BoolTextDone isGop);
  [[nodiscard]] Routine MoneyUserInGuild(std::string _idGuild);
  [[nodiscard]] Routine IERankExtraAdd(std::string _User_id, std::string _extra_rank, std::string _guild_id,
                                       BoolTextDone isCreate);
  [[nodiscard]] Routine IERankExtraEdit(std::string _User_id, std::string _extra_rank_name, std::string _guild_id,
                                        std::string _rank_extra_id, BoolTextDone isEdit);
  [[nodiscard]] Routine IERankExtraDelete(std::string _User_id, std::string _guild_id, std::string _rank_extra_id,
                                          BoolTextDone isDelete);
  [[nodiscard]] Routine IESetRankGuild(std::string _user_admin_id, std::string _user_id, std::string _type,
                                       std::string _rank_id, std::string _guild_id, BoolTextDone Success);

  // No address of the API answers with the VIP-to-gold factor, so nothing is sent: with
  // a logged-in user it calls back 0.
  [[nodiscard]] Routine GetFactorSwapVipToGold(FloatDone callback);
  [[nodiscard]] Routine SwapPointToGold(int point, BoolTextDone success);
  [[nodiscard]] Routine IESaveGame(std::string _idUser, std::string _userName, std::string _idRival,
                                   std::string _nameRival, std::string _resurlt, std::string data,
                                   BoolTextDone success);
  [[nodiscard]] Routine IESaveLode(int _Mien, int _Dai1, int _Dai2, int _Dai3, int _Dai4, std::string _Kieu,
                                   std::string _Tien, std::string _So, std::string _moneytype, BoolTextDone success);
  // (not-error, message, the received text).
  [[nodiscard]] Routine IEGetListGame(std::string _idUser, BoolTwoTextsDone success);

  // A login reply's "data": stores a new logged-in user and sets the daily-login banner's
  // numbers, raising its flag.
  static void GetInforLogin(const JSON& data);
  // A user-info reply's "data" as a new record, stored nowhere.
  static UserModel GetInforUser(JSON data);

  // Largest reply, pictures included.
  static constexpr std::size_t kMaxPictureBytes = 4u << 20;

  // The HTTP client every operation sends through; polled once per frame.
  HttpClient& Http() { return http_; }

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  HttpClient http_{HttpClientSettings{.timeout_seconds = 30, .max_concurrent = 4,
                                      .max_body_bytes = kMaxPictureBytes}};
};

}  // namespace velmora
