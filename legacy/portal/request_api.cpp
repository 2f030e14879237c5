/*
 * Posts forms to the older portal and turns the replies into records, log lines and callbacks. A
 * posting operation is a plain function that gives Post two closures, one that builds the call and
 * one that reads the answer. Post sends through the component's own HTTP client, which OnFrame
 * polls, and ReadAnswer sorts the reply into an Answer before the reader sees it. Login and
 * registration write PortalState::User, and UserCall reads it when a routine starts. An operation
 * that needs a user therefore has to start after the login has been answered; without one it ends
 * without sending or calling back.
 */
#include "legacy/portal/request_api.h"

#include <optional>
#include <utility>

#include "legacy/portal/api_entity.h"
#include "legacy/portal/event_game.h"
#include "legacy/portal/portal_state.h"
#include "legacy/portal/user_model.h"
#include "platform/codec/jpeg.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "web/json.h"
#include "web/security_masking.h"

namespace velmora {

// Returns the claimed component, or makes one on a new object in the current runtime. It is null
// when no runtime exists, so callers have to check, as Post does.
RequestAPI* RequestAPI::Instance() {
  if (RequestAPI* api = instance.Get()) return api;
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) return nullptr;
  return runtime->CreateObject("RequestAPI")->AddComponent<RequestAPI>();
}

// With KeepFirst a second component does not replace the first, and only the one that wins the
// claim has its object marked persistent.
void RequestAPI::OnWake() {
  if (GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) {
    GetRuntime().MarkPersistent(&Object());
  }
}

// The routines below only look at IsDone once a frame; this poll is what serves the client, and it
// is also where a request whose owner has gone is dropped.
void RequestAPI::OnFrame() { http_.Poll(); }

namespace {

using ClockReads = ApiEntity::ClockReads;

// One post: its address, its form in the order the server reads it, and the call's own
// secrets (a password, an identity number, an address), masked in every line it writes.
struct Call {
  std::string url;
  HttpForm form;
  // These values are sent in the form as well; the list only tells LogLine what to mask, so a new
  // operation with a private field has to name it here.
  std::vector<std::string> secrets{};
};

// Every line goes through here: the reply's personal and signing values, the shared key
// and the call's own secrets are masked.
void LogLine(LogLevel level, std::string_view text, const std::vector<std::string>& secrets) {
  // Masking by field name catches values that only the reply knows, such as another user's mobile
  // number. The two steps after it mask known strings wherever they stand, also outside those
  // fields.
  std::string line = MaskJsonValues(text, {"secret_key", "cccd", "mobile", "email"});
  line = MaskSecretsIn(line, {ApiEntity::key()});
  for (const std::string& secret : secrets) line = MaskSecretsIn(line, {secret});
  Log::Write(level, line);
}

// What a reader gets for one reply. A reader has to test `ok` first: on a failure `error` is still
// false and `message` empty, which would otherwise look like a reply that was accepted.
struct Answer {
  bool ok = false;        // a 2xx reply holding a JSON object
  std::string failure;    // else why: the transport error, the status or an unreadable reply
  // Kept on a failure too, so a reader can log or hand on the body that came with an error status.
  std::string text;       // as received
  JSON json;
  // The server's own refusal inside a readable reply. It is separate from `ok`: a refused purchase
  // has ok true and error true.
  bool error = false;
  std::string message;
  // Moved over from the Call, so lines written after the reply are masked like those of the
  // request.
  std::vector<std::string> secrets;

  // The readers write through this method, which adds the call's secrets to what LogLine masks;
  // writing a reply straight to the runtime's log would skip that.
  void Log(std::string_view line, LogLevel level = LogLevel::Info) const { LogLine(level, line, secrets); }
  void LogData(std::string_view prefix = "data = ") const { Log(std::string(prefix) + text); }
  void LogFailure(std::string_view prefix = "WWW Error: ", LogLevel level = LogLevel::Warning) const {
    Log(std::string(prefix) + failure, level);
  }

  // "data" as an object: a missing one reads as empty, one that is no object as none.
  std::optional<JSON> Data() {
    std::optional<JSON> data = json.ToJSON("data");
    if (!data) Log("older portal: the reply's data is no object", LogLevel::Warning);
    return data;
  }
  // "data" as a list of objects; none when an element is no object (or null).
  std::optional<std::vector<JSON>> DataList() const {
    // One element of the wrong kind fails the whole list here, while a null element comes through
    // as an empty optional and is caught in the loop.
    Expected<std::vector<std::optional<JSON>>> list = json.ToArray("data");
    if (!list) {
      Log("older portal: the reply's data is no list of objects: " + list.ErrorMessage(), LogLevel::Warning);
      return std::nullopt;
    }
    // The list is all or nothing: a null in third place also discards the two objects already
    // moved out. GetInforUser differs, as it skips a null game and keeps the rest.
    std::vector<JSON> out;
    for (std::optional<JSON>& element : *list) {
      if (!element) {
        Log("older portal: the reply's data holds a null", LogLevel::Warning);
        return std::nullopt;
      }
      out.push_back(std::move(*element));
    }
    return out;
  }
};

// The checks run from the outside in and the first one that fails names the cause. A 404 with an
// HTML page gives "status 404" and is not parsed, while a 200 with the same page gives "unreadable
// reply". The flag and message are read only once the body has parsed.
Answer ReadAnswer(const HttpResponse& response, std::vector<std::string> secrets) {
  Answer answer;
  answer.text = response.body;
  answer.secrets = std::move(secrets);
  if (!response.TransportOk()) {
    answer.failure = response.transport_error;
  } else if (!response.Succeeded()) {
    answer.failure = "status " + std::to_string(response.status);
  } else if (!answer.json.serialized(response.body)) {
    answer.failure = "unreadable reply";
  } else {
    answer.ok = true;
    answer.error = answer.json.ToBoolean("error");
    answer.message = answer.json.ToString("message");
  }
  return answer;
}

// Calling an empty std::function throws, so each callback goes through here and a caller may pass
// none.
template <class F, class... Args>
void Deliver(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

// The two steps of every post: `build` runs when the caller starts the routine (none: it
// ends there, sending nothing), then the reply is waited for and handed to `read` once.
Routine Post(std::function<std::optional<Call>()> build, std::function<void(Answer&)> read) {
  // `build` and `read` are taken by value, so they live in the coroutine's frame while it waits.
  // The operations pass temporaries, which are gone by the time the reply comes, so references
  // would dangle.
  RequestAPI* api = RequestAPI::Instance();
  if (api == nullptr) co_return;
  // Built now and not when the operation was called, so the logged-in user and the time stamp are
  // those of the routine's start.
  std::optional<Call> call = build();
  if (!call) co_return;
  // The request lives as long as this routine: when the host goes, so does the owner,
  // and the client drops the request at its next poll.
  auto owner = std::make_shared<char>(0);
  // Every call is signed with its time stamp: a re-send on a dropped connection could
  // repeat a purchase, so each call goes once, on a fresh connection.
  HttpRequest http = api->Http().PostForm(call->url, call->form, {}, HttpOwner(owner), {.single_attempt = true});
  // Polled rather than awaited with a capturing Until: see LoadAssetBundle::FetchVersion.
  while (!http.IsDone()) co_await NextFrame();
  // The secrets are moved out because the call is not used again; the response itself stays with
  // the request, which lives to the end of the routine.
  Answer answer = ReadAnswer(http.Response(), std::move(call->secrets));
  read(answer);
}

// The place of the signing fields is part of each operation's form, because the server reads the
// fields in order.
enum class Signing { Last, First };

// `fields` with the two signing fields over `uid` after them (or before them).
HttpForm Signed(const HttpForm& fields, std::string_view uid, ClockReads reads, Signing at = Signing::Last) {
  HttpForm form;
  // AddSigning appends at the form's current end, so running it before or after the loop is what
  // sets the place. For a form of just user_id, First puts the signing fields ahead of it and Last
  // behind it.
  if (at == Signing::First) ApiEntity::AddSigning(form, uid, reads);
  for (const HttpForm::Field& field : fields.Fields()) form.Add(field.name, field.value);
  if (at == Signing::Last) ApiEntity::AddSigning(form, uid, reads);
  return form;
}

// The id of the logged-in user; none without one.
std::optional<std::string> LoggedIn() {
  // Only the pointer is tested, so a user whose id is empty still counts as logged in. The id is
  // returned as a copy and stays valid if a later login replaces the record.
  if (!PortalState::User) return std::nullopt;
  return PortalState::User->idUser;
}

// A call signed over the logged-in user, with `fields(id)` in front of the signing
// fields (or behind them); none without a logged-in user.
std::optional<Call> UserCall(std::string url, const std::function<HttpForm(const std::string&)>& fields,
                             ClockReads reads, Signing at = Signing::Last) {
  // `fields` is called before this function returns, which is why the operations may pass lambdas
  // that capture by reference.
  std::optional<std::string> me = LoggedIn();
  if (!me) return std::nullopt;
  // The signing always uses the logged-in id, even where `fields` ignores its argument and sends
  // ids the caller gave.
  return Call{.url = std::move(url), .form = Signed(fields(*me), *me, reads, at)};
}

// The operations whose answer is (not-error, message). A failure calls back false with
// the failure's text when `on_failure_too`, after logging it; otherwise it only logs.
std::function<void(Answer&)> FlagAndMessage(RequestAPI::BoolTextDone callback, bool on_failure_too,
                                            std::string data_prefix = "") {
  // The callback is moved into the closure, which Post keeps until the reply has been read.
  return [callback = std::move(callback), on_failure_too, data_prefix](Answer& answer) {
    if (!answer.ok) {
      answer.LogFailure("");
      // A status 500 arrives as (false, "status 500") and a refusal as (false, the server's
      // message), so a caller can tell them apart only by the text.
      if (on_failure_too) Deliver(callback, false, answer.failure);
      return;
    }
    answer.LogData(data_prefix);
    Deliver(callback, !answer.error, answer.message);
  };
}

// The rank operations: (not-error, message) on a reply, and with `log_refusal` a refusal's
// message logged as well; a failure is only logged.
std::function<void(Answer&)> RankAnswer(RequestAPI::BoolTextDone callback, std::string data_prefix, bool log_refusal) {
  return [callback = std::move(callback), data_prefix, log_refusal](Answer& answer) {
    // The callback is not run on a failure, so a caller must not wait on it to unlock a screen or
    // button.
    if (!answer.ok) return answer.LogFailure("");
    answer.LogData(data_prefix);
    Deliver(callback, !answer.error, answer.message);
    // Logged after the callback has run, so anything the callback logs comes first.
    if (log_refusal && answer.error) answer.Log("[erro] " + answer.message);
  };
}

// The friend operations: (not-error), and false for a failure.
std::function<void(Answer&)> FriendAnswer(RequestAPI::BoolDone callback) {
  // The caller gets the same false for a lost connection and for a refusal; only the log tells
  // which one it was.
  return [callback = std::move(callback)](Answer& answer) {
    if (!answer.ok) {
      Deliver(callback, false);
      return answer.LogFailure();
    }
    answer.LogData();
    Deliver(callback, !answer.error);
  };
}

// The operations that deliver nothing: the reply is only logged.
std::function<void(Answer&)> LogOnly(std::string data_prefix, bool log_failure) {
  return [data_prefix, log_failure](Answer& answer) {
    if (!answer.ok) {
      // With `log_failure` false a failed call leaves no trace at all, neither in the log nor with
      // the caller.
      if (log_failure) answer.LogFailure("");
      return;
    }
    answer.LogData(data_prefix);
  };
}

// The fields a login, a Facebook login and a registration fill.
UserModel LoginRecord(const JSON& data) {
  // Fields not named here keep their initial values, so the record has no guild, games or VIP
  // level until GetInforUser makes a fuller one.
  UserModel user;
  user.idUser = data.ToString("user_id");
  user.userName = data.ToString("username");
  user.urlAvatar = data.ToString("avatar");
  user.email = data.ToString("email");
  user.money = data.ToInt("user_xu");
  user.point = data.ToInt("point");
  user.star = data.ToInt("star");
  return user;
}

}  // namespace

void RequestAPI::GetInforLogin(const JSON& data) {
  // A new record replaces the old one instead of being filled in place, so nothing from the
  // previous user is carried over, and whoever still holds the old pointer keeps the old data.
  PortalState::User = std::make_shared<UserModel>(LoginRecord(data));
  EventGame::moneyDailyBonus = data.ToInt("gold");
  EventGame::dayDailyBonus = data.ToInt("dayOnline");
  // Set at each login whatever the amount is, so a bonus of 0 raises the flag too.
  EventGame::isShowDailyBonus = true;
}

// Builds a separate record and leaves PortalState::User alone, so looking up oneself does not
// refresh the logged-in user. Absent texts read as empty and absent numbers as 0.
UserModel RequestAPI::GetInforUser(JSON data) {
  UserModel user;
  user.idUser = data.ToString("user_id");
  user.userName = data.ToString("username");
  user.email = data.ToString("email");
  user.urlAvatar = data.ToString("avatar");
  user.money = data.ToInt("user_xu");
  user.exp = data.ToInt("exp");
  user.update_date = data.ToInt("update_date");
  user.friend_ = data.ToInt("friend");
  user.full_name = data.ToString("full_name");
  user.cccd = data.ToString("cccd");
  user.mobile = data.ToString("mobile");
  user.point = data.ToInt("point");
  user.star = data.ToInt("star");
  Expected<std::vector<std::optional<JSON>>> games = data.ToArray("data_game");
  // A bad list costs only the games; the guild and VIP fields below are still read.
  if (!games) {
    Log::Warning("older portal: the user's data_game is no list of objects: " + games.ErrorMessage());
  } else {
    for (const std::optional<JSON>& game : *games) {
      // A null entry is skipped, so the results can be fewer than the entries: one game and one
      // null give one result.
      if (!game) continue;
      auto result = std::make_shared<GameResultModel>();
      result->gameKind = game->ToInt("game_id");
      result->nameGame = game->ToString("game_name");
      result->elo = game->ToInt("elo");
      result->numberWin = game->ToInt("count_win");
      result->numberLose = game->ToInt("count_lose");
      result->numberDraw = game->ToInt("count_peace");
      user.gameResult.push_back(std::move(result));
    }
  }
  user.guild_id = data.ToInt("guild_id");
  // An id of -1 leaves the name empty even when the reply carries one, while id 0 reads it.
  if (user.guild_id >= 0) user.guild_name = data.ToString("guild_name");
  if (std::optional<JSON> vip = data.ToJSON("lever_vip")) {
    user.lever_vip.idVip = vip->ToInt("lever_vip_id");
    // The same key names the object and the level inside it; this reads the inner one.
    user.lever_vip.levelVip = vip->ToInt("lever_vip");
    user.lever_vip.nameVIP = vip->ToString("lever_name");
    // The VIP level's own points, apart from the user's points read above: the sample reply in the
    // tests has 500 here and 8 there.
    user.lever_vip.point = vip->ToInt("point");
  }
  return user;
}

// Fetches a picture and hands it over as a sprite. It does not go through Post, since there is no
// form or signing and the answer is no JSON. The callback runs only for a decoded picture; the
// failures end in a warning, so a caller keeps whatever it showed before.
Routine RequestAPI::IELoadSprite(std::string url, SpriteDone callbackSprite) {
  // Ties the request to this routine as in Post: when the routine is destroyed the owner goes, and
  // the client drops the download.
  auto owner = std::make_shared<char>(0);
  // The client fetches http and https only and refuses a reply over kMaxPictureBytes.
  HttpRequest request = http_.Get(std::move(url), {}, HttpOwner(owner));
  while (!request.IsDone()) co_await NextFrame();
  // A reference into the request, which stays alive in the coroutine's frame until the end.
  const HttpResponse& response = request.Response();
  // This covers both a transport failure, where the transport's text is logged, and a reply with a
  // bad status, where the number is.
  if (!response.Succeeded()) {
    Log::Warning("older portal: picture not fetched: " +
                 (response.TransportOk() ? "status " + std::to_string(response.status) : response.transport_error));
    co_return;
  }
  Expected<Image> image = DecodeJpeg(response.Bytes(), 4);
  if (!image) {
    Log::Warning("older portal: picture not decoded: " + image.ErrorMessage());
    co_return;
  }
  // The texture is shared, so the pixels live as long as some sprite copy refers to them; they are
  // moved from the decoded image, not copied.
  auto texture = std::make_shared<TextureAsset>();
  texture->width = image->width;
  texture->height = image->height;
  texture->channels = image->channels;
  texture->pixels = std::move(image->pixels);
  PictureSprite sprite;
  // The size has to be read before the texture is moved into the sprite below, because the local
  // pointer is null after that.
  sprite.width = texture->width;
  sprite.height = texture->height;
  sprite.texture = std::move(texture);
  Deliver(callbackSprite, sprite);
}

// The one post whose form carries no signing fields: it sends the id alone and needs no logged-in
// user. The callback runs only on success.
Routine RequestAPI::IELoginFacebook(std::string idFacebook, UserDone _idCallback) {
  return Post(
      [=] { return Call{.url = ApiEntity::linkLoginFacebook(), .form = {{"facebook_id", idFacebook}}}; },
      [_idCallback = std::move(_idCallback)](Answer& answer) {
        if (!answer.ok) return answer.LogFailure("");
        answer.LogData();
        if (answer.error) return answer.Log(answer.json.ToString("masager"));
        std::optional<JSON> data = answer.Data();
        if (!data) return;
        // This has to come before the callback, which is given the record that it has just stored.
        GetInforLogin(*data);
        Deliver(_idCallback, *PortalState::User);
      });
}

Routine RequestAPI::IELogin(std::string _userName, std::string _pass, BoolTextDone success) {
  return Post(
      [=]() -> std::optional<Call> {
        // No user is known yet, so "0" stands both as the userId field and as the id that is
        // signed.
        HttpForm fields{{"userId", "0"}, {"username", _userName}, {"password", _pass}};
        return Call{.url = ApiEntity::linkLogin(), .form = Signed(fields, "0", ClockReads::Once), .secrets = {_pass}};
      },
      [success = std::move(success)](Answer& answer) {
        if (!answer.ok) {
          // The received body is logged beside the failure, so the page sent with an error status
          // can be read in the log.
          answer.LogData();
          answer.LogFailure();
          return Deliver(success, false, answer.failure);
        }
        answer.LogData();
        if (answer.error) return Deliver(success, false, answer.message);
        std::optional<JSON> data = answer.Data();
        // The server accepted the login but sent no usable record, so the caller hears of a
        // failure and the previous user stays in place.
        if (!data) return Deliver(success, false, std::string("unreadable reply"));
        // The user and the bonus values are stored before the callback runs, so the callback can
        // already start operations that need a login.
        GetInforLogin(*data);
        Deliver(success, true, answer.message);
      });
}

Routine RequestAPI::IERegister(std::string _nameUser, std::string _pass, std::string _email, BoolTextDone data) {
  return Post(
      [=]() -> std::optional<Call> {
        HttpForm fields{{"userId", "0"}, {"username", _nameUser}, {"email", _email}, {"password", _pass}};
        return Call{.url = ApiEntity::linkRegister(), .form = Signed(fields, "0", ClockReads::Once),
                    .secrets = {_pass, _email}};
      },
      [data = std::move(data)](Answer& answer) {
        // Nothing is logged for a failed registration; the text handed to the callback is its only
        // trace.
        if (!answer.ok) return Deliver(data, false, answer.failure);
        answer.LogData();
        if (answer.error) return Deliver(data, false, answer.message);
        std::optional<JSON> user = answer.Data();
        if (!user) return Deliver(data, false, std::string("unreadable reply"));
        // A registration logs the new user in, but stores the record directly and not through
        // GetInforLogin, so the daily bonus values and flag stay untouched.
        PortalState::User = std::make_shared<UserModel>(LoginRecord(*user));
        Deliver(data, true, answer.message);
      });
}

Routine RequestAPI::IEGetInforUser(std::string _idUser, UserDone callback) {
  return Post(
      [=]() -> std::optional<Call> {
        // UserCall does not fit here, because the signing is over the user being looked up. If A
        // asks about B, the form has user_id B and user_id_login A and is signed over B.
        std::optional<std::string> me = LoggedIn();
        if (!me) return std::nullopt;
        HttpForm fields{{"user_id", _idUser}, {"user_id_login", *me}};
        return Call{.url = ApiEntity::linkGetInforUser(), .form = Signed(fields, _idUser, ClockReads::Once)};
      },
      [callback = std::move(callback)](Answer& answer) {
        if (!answer.ok) return answer.LogFailure();
        answer.LogData();
        // A refusal shows only in the logged data; the callback stays uncalled, as it does after a
        // failure.
        if (answer.error) return;
        std::optional<JSON> data = answer.Data();
        if (!data) return;
        Deliver(callback, GetInforUser(std::move(*data)));
      });
}

Routine RequestAPI::UpdateInforUser(std::string _fullName, int64_t birday, std::string email, std::string cccd,
                                    std::string gender, std::string status, std::string location) {
  return Post(
      [=]() -> std::optional<Call> {
        std::optional<Call> call = UserCall(
            ApiEntity::linkUpdateInforUser(),
            [&](const std::string& me) {
              return HttpForm{{"user_id", me}, {"full_name", _fullName}, {"date_of_birth", std::to_string(birday)},
                              {"email", email}, {"cccd", cccd}, {"gender", gender}, {"status", status},
                              {"location", location}};
            },
            ClockReads::Once);
        // UserCall leaves the secrets empty, so the email and identity number are added
        // afterwards, and only if there is a call to add them to.
        if (call) call->secrets = {email, cccd};
        return call;
      },
      [](Answer& answer) {
        // The server's own body says more than a bare status, so it is preferred; the failure text
        // stands in when no body came.
        if (!answer.ok) return answer.Log(answer.text.empty() ? answer.failure : answer.text);
        answer.Log(answer.text);
      });
}

Routine RequestAPI::GetListHistoryGameAPI() {
  return Post(
      [] {
        return UserCall(
            ApiEntity::linkGetAllHistoryGameUser(), [](const std::string& me) { return HttpForm{{"user_id", me}}; },
            ClockReads::Once, Signing::First);
      },
      [](Answer& answer) {
        // Logged as an error, where the other operations log a failure as a warning.
        if (!answer.ok) return answer.LogFailure("", LogLevel::Error);
        answer.LogData();
      });
}

Routine RequestAPI::IEAddFriend(std::string _idFriend, BoolDone calback) {
  return Post(
      [=] {
        // The outer lambda holds copies of the arguments because it runs later, when the routine
        // starts. The inner one may refer to those copies, since it runs within this call.
        return UserCall(
            ApiEntity::linkAddFriend(),
            [&](const std::string& me) { return HttpForm{{"user_id", me}, {"user_friend_id", _idFriend}}; },
            ClockReads::Twice);
      },
      FriendAnswer(std::move(calback)));
}

Routine RequestAPI::IEReplyFriend(std::string _idFriend, int _reply, BoolDone callback) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::linkReplyFriend(),
            [&](const std::string& me) {
              return HttpForm{{"user_id", me}, {"user_friend_id", _idFriend}, {"reply", std::to_string(_reply)}};
            },
            ClockReads::Once);
      },
      FriendAnswer(std::move(callback)));
}

Routine RequestAPI::IEGetListFriend(TextsDone callback) {
  return Post(
      [] {
        return UserCall(
            ApiEntity::linkListFriend(), [](const std::string& me) { return HttpForm{{"user_id", me}}; },
            ClockReads::Once);
      },
      [callback = std::move(callback)](Answer& answer) {
        // A failure ends here without a log line or a callback; a refusal below at least has its
        // data logged.
        if (!answer.ok) return;
        answer.LogData();
        if (answer.error) return;
        std::optional<std::vector<JSON>> friends = answer.DataList();
        if (!friends) return;
        std::vector<std::string> ids;
        // An entry without a user_id adds an empty string, so there are as many ids as entries. A
        // user without friends gets an empty list delivered, which differs from no callback at
        // all.
        for (const JSON& element : *friends) ids.push_back(element.ToString("user_id"));
        Deliver(callback, std::move(ids));
      });
}

Routine RequestAPI::GetListFriendRequest() {
  return Post(
      [] {
        return UserCall(
            ApiEntity::linkFriendRequest(), [](const std::string& me) { return HttpForm{{"user_id", me}}; },
            ClockReads::Once);
      },
      [](Answer& answer) {
        if (!answer.ok) return answer.Log(answer.text.empty() ? answer.failure : answer.text);
        answer.Log(answer.text);
      });
}

Routine RequestAPI::IESearchFriend(std::string name, UsersDone calback) {
  return Post(
      [=]() -> std::optional<Call> {
        // Signed over the constant "1" and not over a user, so a search works without a login.
        return Call{.url = ApiEntity::linkSearchUser(), .form = Signed({{"username", name}}, "1", ClockReads::Once)};
      },
      [calback = std::move(calback)](Answer& answer) {
        if (!answer.ok) return;
        answer.Log(answer.text);
        if (answer.error) return;
        std::optional<std::vector<JSON>> found = answer.DataList();
        if (!found) return;
        std::vector<UserModel> users;
        for (const JSON& element : *found) {
          // The reference is good only until the next emplace_back, which may move the elements,
          // so it must not be kept past this pass of the loop.
          UserModel& user = users.emplace_back();
          user.idUser = element.ToString("user_id");
          user.userName = element.ToString("username");
          user.urlAvatar = element.ToString("avatar");
          user.email = element.ToString("email");
        }
        Deliver(calback, std::move(users));
      });
}

Routine RequestAPI::IECreateGuild(std::string _nameGuild, std::string _nameShortGuild, std::string _linkGuild,
                                  std::string _description, BoolTextDone isCreate) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::linkCreateGuild(),
            [&](const std::string& me) {
              return HttpForm{{"user_id", me}, {"guild_name", _nameGuild}, {"guild_name_short", _nameShortGuild},
                              {"description", _description}, {"link", _linkGuild}};
            },
            ClockReads::Twice);
      },
      [isCreate = std::move(isCreate)](Answer& answer) {
        if (!answer.ok) {
          // On a failure the callback gets the body as received, not the short cause that
          // FlagAndMessage passes on; the cause goes to the log.
          Deliver(isCreate, false, answer.text);
          return answer.LogFailure();
        }
        answer.LogData();
        Deliver(isCreate, !answer.error, answer.message);
      });
}

Routine RequestAPI::AddMoneyGuild(std::string _idGuild, std::string userId, std::string _xu, std::string _point,
                                  std::string _star, BoolTextDone isGop) {
  return Post(
      [=] {
        // The user_id field is the one the caller names, while the signing is over the logged-in
        // user, so the two can differ.
        return UserCall(
            ApiEntity::linkAddMoneyGuild(),
            [&](const std::string&) {
              return HttpForm{{"guild_id", _idGuild}, {"user_id", userId}, {"xu", _xu}, {"point", _point},
                              {"star", _star}};
            },
            ClockReads::Twice);
      },
      FlagAndMessage(std::move(isGop), false));
}

Routine RequestAPI::MoneyUserInGuild(std::string _idGuild) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::linkUserGuildMoney(), [&](const std::string&) { return HttpForm{{"guild_id", _idGuild}}; },
            ClockReads::Twice);
      },
      LogOnly("", false));
}

Routine RequestAPI::IERankExtraAdd(std::string _User_id, std::string _extra_rank, std::string _guild_id,
                                   BoolTextDone isCreate) {
  return Post(
      [=] {
        // All three ids and names come from the caller; the logged-in user enters only through the
        // signing, and without one nothing is sent.
        return UserCall(
            ApiEntity::linkRankExtraAdd(),
            [&](const std::string&) {
              return HttpForm{{"user_id", _User_id}, {"rank_extra_name", _extra_rank}, {"guild_id", _guild_id}};
            },
            ClockReads::Twice);
      },
      RankAnswer(std::move(isCreate), "data_RANK = ", true));
}

Routine RequestAPI::IERankExtraEdit(std::string _User_id, std::string _extra_rank_name, std::string _guild_id,
                                    std::string _rank_extra_id, BoolTextDone isEdit) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::linkRankExtraEdit(),
            [&](const std::string&) {
              return HttpForm{{"user_id", _User_id}, {"rank_extra_name", _extra_rank_name}, {"guild_id", _guild_id},
                              {"rank_extra_id", _rank_extra_id}};
            },
            ClockReads::Twice);
      },
      RankAnswer(std::move(isEdit), "data_RANK = ", false));
}

Routine RequestAPI::IERankExtraDelete(std::string _User_id, std::string _guild_id, std::string _rank_extra_id,
                                      BoolTextDone isDelete) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::linkRankExtraDelete(),
            [&](const std::string&) {
              return HttpForm{{"user_id", _User_id}, {"guild_id", _guild_id}, {"rank_extra_id", _rank_extra_id}};
            },
            ClockReads::Twice);
      },
      RankAnswer(std::move(isDelete), "RANK = ", true));
}

Routine RequestAPI::IESetRankGuild(std::string _user_admin_id, std::string _user_id, std::string _type,
                                   std::string _rank_id, std::string _guild_id, BoolTextDone Success) {
  return Post(
      [=] {
        // The admin id is the caller's argument and is not compared with the logged-in user, who
        // signs the call.
        return UserCall(
            ApiEntity::linkSetRankGuild(),
            [&](const std::string&) {
              return HttpForm{{"user_admin_id", _user_admin_id}, {"user_id", _user_id}, {"type", _type},
                              {"rank_id", _rank_id}, {"guild_id", _guild_id}};
            },
            ClockReads::Twice);
      },
      [Success = std::move(Success)](Answer& answer) {
        // A failure is neither logged nor reported, so the callback runs only when the server has
        // answered with readable JSON.
        if (!answer.ok) return;
        answer.LogData("SET RANK = ");
        Deliver(Success, !answer.error, answer.message);
      });
}

// A coroutine of its own that sends nothing and never waits a frame. A logged-in caller is given 0
// at once, so it must not divide by the factor; without a login the callback does not run.
Routine RequestAPI::GetFactorSwapVipToGold(FloatDone callback) {
  if (!LoggedIn()) co_return;
  Log::Info("older portal: no address gives the VIP-to-gold factor; it reads 0");
  Deliver(callback, 0.0f);
}

Routine RequestAPI::SwapPointToGold(int point, BoolTextDone success) {
  return Post(
      [=] {
        // Here the signing fields go in front of user_id and point, the reverse of most forms
        // above; changing the order changes what the server reads.
        return UserCall(
            ApiEntity::linkConvertPointToGold(),
            [&](const std::string& me) { return HttpForm{{"user_id", me}, {"point", std::to_string(point)}}; },
            ClockReads::Twice, Signing::First);
      },
      FlagAndMessage(std::move(success), true));
}

Routine RequestAPI::IESaveGame(std::string _idUser, std::string _userName, std::string _idRival,
                               std::string _nameRival, std::string _resurlt, std::string data, BoolTextDone success) {
  return Post(
      [=]() -> std::optional<Call> {
        std::optional<HttpForm> form = ApiEntity::FormBase();
        // There is no login check here: FormBase decides whether there is a form to start from.
        // Without one the routine ends with nothing sent and the callback not run.
        if (!form) return std::nullopt;
        form->Add("user_id", _idUser);
        form->Add("username", _userName);
        form->Add("user_id_play", _idRival);
        form->Add("username_play", _nameRival);
        form->Add("result", _resurlt);
        // The stamp is taken when the routine starts, so a saved game is dated by its upload and
        // not by the moment it ended.
        form->Add("create_date", ApiEntity::GetTimesTamp());
        form->Add("data", data);
        return Call{.url = ApiEntity::linkSaveGame(), .form = std::move(*form)};
      },
      FlagAndMessage(std::move(success), true));
}

Routine RequestAPI::IESaveLode(int _Mien, int _Dai1, int _Dai2, int _Dai3, int _Dai4, std::string _Kieu,
                               std::string _Tien, std::string _So, std::string _moneytype, BoolTextDone success) {
  return Post(
      [=] {
        return UserCall(
            ApiEntity::LinkSaveLode(),
            [&](const std::string& me) {
              // The region and the four station numbers are turned into text here, while the other
              // values, the stake included, go out just as the caller wrote them.
              return HttpForm{{"user_id", me},
                              {"mien", std::to_string(_Mien)},
                              {"dai1", std::to_string(_Dai1)},
                              {"dai2", std::to_string(_Dai2)},
                              {"dai3", std::to_string(_Dai3)},
                              {"dai4", std::to_string(_Dai4)},
                              {"kieu", _Kieu},
                              {"tien", _Tien},
                              {"so", _So},
                              {"moneytype", _moneytype}};
            },
            ClockReads::Twice, Signing::First);
      },
      [success = std::move(success)](Answer& answer) {
        if (!answer.ok) {
          answer.LogFailure("");
          return Deliver(success, false, answer.failure);
        }
        answer.Log(answer.text);
        answer.Log(answer.error ? "error = True" : "error = False");
        // A refusal comes as false with the server's message, and a failure above as false with
        // its cause, so the callback runs once for each call that was sent.
        Deliver(success, !answer.error, answer.message);
      });
}

Routine RequestAPI::IEGetListGame(std::string _idUser, BoolTwoTextsDone success) {
  return Post(
      [=]() -> std::optional<Call> {
        std::optional<HttpForm> form = ApiEntity::FormBase();
        if (!form) return std::nullopt;
        form->Add("user_id", _idUser);
        return Call{.url = ApiEntity::linkListGameSave(), .form = std::move(*form)};
      },
      [success = std::move(success)](Answer& answer) {
        if (!answer.ok) {
          answer.LogFailure("");
          // The body goes along as second text on a failure too, so it may be an error page; the
          // callback has to check the flag before parsing it.
          return Deliver(success, false, answer.failure, answer.text);
        }
        // The list is handed over as the raw reply and left for the caller to parse. Unlike most
        // readers, this one does not log the reply.
        Deliver(success, !answer.error, answer.message, answer.text);
      });
}

}  // namespace velmora
