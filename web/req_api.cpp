#include "web/req_api.h"

#include <fmt/format.h>

#include <initializer_list>
#include <utility>

#include "platform/codec/digest.h"
#include "platform/codec/url_encoding.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "web/account_state.h"
#include "web/api_linked.h"
#include "web/json.h"
#include "web/row_list.h"
#include "web/security_masking.h"
#include "web/signing_digest.h"
#include "web/web_service_hooks.h"

namespace velmora {

Handle<ReqAPI> ReqAPI::instance;

ReqAPI& ReqAPI::Instance() {
  if (ReqAPI* api = instance.Get()) return *api;
  Runtime& runtime = Runtime::Current();
  SceneObject* holder = runtime.CreateObject("ReqAPI");
  runtime.MarkPersistent(holder);
  return *holder->AddComponent<ReqAPI>();
}

void ReqAPI::OnWake() {
  if (!GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) return;
  const Settings& settings = CurrentSettings();
  HttpClientSettings http;
  http.timeout_seconds = settings.GetDouble("web.timeout_seconds", http.timeout_seconds);
  http.max_concurrent = settings.GetInt("web.max_concurrent", http.max_concurrent);
  http_ = std::make_unique<HttpClient>(http);
  // Polled before the routines run, so a reply is read in the frame it completes.
  poll_hook_ = GetRuntime().AddFrameHook(FramePhase::Early, [this] { http_->Poll(); });
}

ReqAPI::KeyWatch::Ticket ReqAPI::KeyWatch::Signing() {
  Ticket ticket{.key_current = KeyKnown(), .number = ++sent_};
  ++pending_;
  return ticket;
}

void ReqAPI::KeyWatch::SignedEnded(bool reply_read) {
  if (pending_ > 0) --pending_;
  if (!reply_read) in_doubt_ = true;
}

bool ReqAPI::KeyWatch::KeyWasCurrent(const Ticket& ticket) const { return ticket.key_current && sent_ == ticket.number; }

ReqAPI::KeyWatch::Ticket ReqAPI::KeyWatch::Reading() const { return {.key_current = pending_ == 0, .number = sent_}; }

void ReqAPI::KeyWatch::RecordRead(const Ticket& ticket) {
  // A signed request on its way when the record was read, or sent since, may roll it again.
  if (ticket.key_current && sent_ == ticket.number) in_doubt_ = false;
}

void ReqAPI::OnDestroyed() {
  if (!http_) return;
  GetRuntime().RemoveFrameHook(poll_hook_);
  http_.reset();
}

namespace {

// One URL path segment. A secret one (card code, serial, gift code) is masked in the log.
struct Segment {
  std::string value;
  bool secret = false;
};

enum class ReplyLog {
  Text,              // the reply text
  UrlInstead,        // "link request = " + URL instead of the reply text
  UrlTwiceThenText,  // that line twice, then the reply text
  None,
};

struct Request {
  const char* name = "";
  std::string link{};           // the APILinked address, ending with "/"
  std::vector<Segment> tail{};  // joined by "/"; an empty first one makes a double slash
  HttpForm form{};              // the fields before "secret_key"
  bool log_request = true;
  ReplyLog reply_log = ReplyLog::Text;
  std::vector<std::string> secrets{};  // masked wherever they turn up in this call's lines
  // A signed operation moves money: it must reach the service once at most, so it goes on
  // a fresh connection and is never re-sent. Its reply rolls the key (ReqAPI::KeyWatch).
  bool single_attempt = false;
  // The reply brings the player record, rolling key included.
  bool reads_record = false;
  // A credit: its reply proves the new balance and key (CheckCredit).
  bool proves_credit = false;
};

// The credit replies prove the new balance and key: "message" must be the digest of the
// player's coin, cash, nbspin, security and exp texts followed by the digest constant.
struct CheckedCredit {
  ReqAPI::CreditOutcome outcome = ReqAPI::CreditOutcome::NotConfirmed;
  bool proof_failed = false;  // an accepted reply whose digest does not match
  std::string coin{};
  std::string security{};
};

struct Reply {
  const char* name = "";
  std::string text;      // as received; empty when nothing came
  bool arrived = false;  // a JSON object came back
  bool status_ok = false;  // with a 2xx status
  JSON json;
  bool error = false;
  std::string message;
  // A signed request's: the key it went with was the current one until this reply.
  bool key_was_current = false;
  CheckedCredit credit{};  // a credit's, checked once
};

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string ClientKey() { return LowerAscii(CurrentSettings().Get("web.client_key")); }
std::string DigestConstant() { return CurrentSettings().Get("web.digest_constant"); }
std::string RollingKey() { return AccountState::USER_INFO ? AccountState::USER_INFO->userKey : std::string(); }

std::string Sign(std::initializer_list<std::string_view> values) {
  std::string input;
  for (std::string_view v : values) input.append(v);
  return SigningDigest(input);
}

// One value as one path segment. A value of only dots ("." or "..") would be a dot-segment
// that servers resolve, letting typed text (a name, a gift code) move the request to
// another address; its dots are encoded, as the rest of the value already is.
std::string EncodeSegment(std::string_view value) {
  if (value == "." || value == "..") return value.size() == 1 ? "%2E" : "%2E%2E";
  return PercentEncodePathSegment(value);
}

std::string JoinTail(const std::vector<Segment>& tail, bool for_log) {
  std::string out;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (i > 0) out.push_back('/');
    out += for_log && tail[i].secret ? MaskSecret(tail[i].value) : EncodeSegment(tail[i].value);
  }
  return out;
}

// Every line this client writes goes through here: the reply's "security" values, the
// keys of the settings, the current rolling key and the call's own secrets are masked.
void LogLine(LogLevel level, std::string_view text, const std::vector<std::string>& secrets) {
  std::string line = MaskSecurityValues(text);
  auto mask = [&line](const std::string& secret) { line = MaskSecretsIn(line, {secret}); };
  mask(CurrentSettings().Get("web.client_key"));
  mask(ClientKey());
  mask(DigestConstant());
  mask(AccountState::PUBLICKEY);
  mask(RollingKey());
  for (const std::string& secret : secrets) mask(secret);
  Log::Write(level, line);
}

template <class F, class... Args>
void Deliver(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

void ReadFailed(const Reply& reply, std::string_view what) {
  Log::Warning(std::string(reply.name) + ": " + std::string(what));
}

std::optional<std::vector<std::optional<JSON>>> Data(const Reply& reply) {
  Expected<std::vector<std::optional<JSON>>> data = reply.json.ToArray("data");
  if (!data) {
    ReadFailed(reply, data.ErrorMessage());
    return std::nullopt;
  }
  return std::move(*data);
}

std::optional<JSON> DataElement(const Reply& reply, std::size_t index) {
  auto data = Data(reply);
  if (!data) return std::nullopt;
  if (index >= data->size() || !(*data)[index]) {
    ReadFailed(reply, "no data element " + std::to_string(index));
    return std::nullopt;
  }
  return std::move((*data)[index]);
}

// Element 0 of "User" in data element 0.
std::optional<JSON> PlayerObject(const Reply& reply) {
  std::optional<JSON> first = DataElement(reply, 0);
  if (!first) return std::nullopt;
  Expected<std::vector<std::optional<JSON>>> users = first->ToArray("User");
  if (!users) {
    ReadFailed(reply, users.ErrorMessage());
    return std::nullopt;
  }
  if (users->empty() || !users->front()) {
    ReadFailed(reply, "no player object");
    return std::nullopt;
  }
  return std::move(users->front());
}

// Whether an accepted reply carries a player object (its reader says what is missing).
bool HasPlayerObject(const Reply& reply) {
  if (!reply.arrived || reply.error) return false;
  Expected<std::vector<std::optional<JSON>>> data = reply.json.ToArray("data");
  if (!data || data->empty() || !data->front()) return false;
  Expected<std::vector<std::optional<JSON>>> users = data->front()->ToArray("User");
  return users && !users->empty() && users->front().has_value();
}

// A record of whoever the player object describes. Only the signed-in player's own
// record keeps "security": another player's key must never end up stored as ours.
UserData RecordOf(const JSON& player) {
  UserData record = UserData::FromPlayerObject(player);
  bool own = AccountState::USER_INFO && !AccountState::USER_INFO->userID.empty() &&
             record.userID == AccountState::USER_INFO->userID;
  if (!own) record.userKey.clear();
  return record;
}

template <class Row>
std::optional<std::vector<Row>> Rows(const Reply& reply, const std::vector<std::optional<JSON>>& data) {
  Expected<std::vector<Row>> rows = ReadRows<Row>(data);
  if (!rows) {
    ReadFailed(reply, rows.ErrorMessage());
    return std::nullopt;
  }
  return std::move(*rows);
}

CheckedCredit CheckCredit(const Reply& reply) {
  // A refusal from anything but the service itself (a proxy's 503 with a JSON body) says
  // nothing of the credit.
  if (!reply.arrived || !reply.status_ok) return {};
  if (reply.error) return {.outcome = ReqAPI::CreditOutcome::Refused};
  std::optional<JSON> player = PlayerObject(reply);
  if (!player) return {};
  std::string coin = player->ToString("coin");
  std::string security = player->ToString("security");
  std::string expected = Sign({coin, player->ToString("cash"), player->ToString("nbspin"), security,
                               player->ToString("exp"), DigestConstant()});
  if (expected != reply.message) return {.proof_failed = true};
  return {.outcome = ReqAPI::CreditOutcome::Credited, .coin = std::move(coin), .security = std::move(security)};
}

// The reader of the operations whose answer is the message alone. No readable reply is a
// failure, not a success with an empty message.
auto MessageOnly(ReqAPI::BoolTextDone callback) {
  return [callback = std::move(callback)](const Reply& reply) {
    if (!reply.arrived) return Deliver(callback, false, std::string());
    Deliver(callback, !reply.error, reply.message);
  };
}

// The request's two steps. The request is built when the routine starts (so a signed
// one reads the rolling key then), sent, and waited for; the reply is logged, read into
// the envelope and handed to `read` once.
Routine Run(std::function<Request()> build, std::function<void(const Reply&)> read) {
  Request request = build();
  const std::string url = request.link + JoinTail(request.tail, false);
  const std::string url_for_log = request.link + JoinTail(request.tail, true);
  request.form.Add("secret_key", ClientKey());
  if (request.log_request) LogLine(LogLevel::Debug, "link request = " + url_for_log, request.secrets);

  // A signed request whose routine ends before its reply is read lost its reply.
  struct SignedInFlight {
    Handle<ReqAPI> api;
    bool ended = false;
    void End(bool reply_read) {
      if (ended) return;
      ended = true;
      if (ReqAPI* client = api.Get()) client->Key().SignedEnded(reply_read);
    }
    ~SignedInFlight() { End(false); }
  };
  ReqAPI& api = ReqAPI::Instance();
  ReqAPI::KeyWatch::Ticket ticket;
  SignedInFlight in_flight{.api = ReqAPI::instance, .ended = !request.single_attempt};
  if (request.single_attempt) ticket = api.Key().Signing();
  if (request.reads_record) ticket = api.Key().Reading();

  // The request lives as long as this routine: when the host goes, so does the token,
  // and the client drops the request at its next poll.
  auto owner = std::make_shared<char>(0);
  HttpRequest http = api.Http().PostForm(url, request.form, {}, HttpOwner(owner),
                                                        {.single_attempt = request.single_attempt});
  co_await Until([&http] { return http.IsDone(); });

  const HttpResponse& response = http.Response();
  if (!response.TransportOk()) {
    LogLine(LogLevel::Warning, "no reply to " + url_for_log + ": " + response.transport_error, request.secrets);
  } else if (!response.Succeeded()) {
    LogLine(LogLevel::Warning, fmt::format("{}: HTTP status {} from {}", request.name, response.status, url_for_log),
            request.secrets);
  }
  // A reply is logged only in part: an error page can be megabytes long.
  auto log_text = [&] {
    if (!response.body.empty()) LogLine(LogLevel::Debug, LogExcerpt(response.body), request.secrets);
  };
  switch (request.reply_log) {
    case ReplyLog::Text: log_text(); break;
    case ReplyLog::UrlInstead: LogLine(LogLevel::Debug, "link request = " + url_for_log, request.secrets); break;
    case ReplyLog::UrlTwiceThenText:
      LogLine(LogLevel::Debug, "link request = " + url_for_log, request.secrets);
      LogLine(LogLevel::Debug, "link request = " + url_for_log, request.secrets);
      log_text();
      break;
    case ReplyLog::None: break;
  }

  Reply reply;
  reply.name = request.name;
  reply.text = response.body;
  reply.arrived = reply.json.serialized(response.body);
  reply.status_ok = response.Succeeded();
  if (reply.arrived) {
    reply.error = reply.json.ToBoolean("error");
    reply.message = reply.json.ToString("message");
  }
  // The watch is told before the reader runs, so a request its callback starts knows
  // where the key stands.
  const bool readable = reply.arrived && reply.status_ok;
  if (request.single_attempt) {
    bool key_read = readable && (reply.error || HasPlayerObject(reply));
    if (request.proves_credit) {
      reply.credit = CheckCredit(reply);
      key_read = reply.credit.outcome != ReqAPI::CreditOutcome::NotConfirmed;
    }
    if (ReqAPI* client = ReqAPI::instance.Get()) reply.key_was_current = client->Key().KeyWasCurrent(ticket);
    in_flight.End(key_read);
  }
  if (ReqAPI* client = ReqAPI::instance.Get(); client && request.reads_record && readable && HasPlayerObject(reply)) {
    client->Key().RecordRead(ticket);
  }
  read(reply);
}

void LogDataCount(const Reply& reply) {
  if (auto data = Data(reply)) Log::Debug("All data : " + std::to_string(data->size()));
}

}  // namespace

Routine ReqAPI::SendLanguage(std::string _userID, std::string _languageid, BoolTwoTextsDone callback) {
  return Run(
      [=] { return Request{.name = "SendLanguage", .link = APILinked::linkSendLanguage(), .tail = {{_userID}, {_languageid}}}; },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived || reply.error) return;
        std::optional<JSON> first = DataElement(reply, 0);
        if (!first) return;
        Deliver(callback, true, reply.message, first->ToString("language"));
      });
}

Routine ReqAPI::GetMailBox(std::string _userID, MailsDone acListMail) {
  return Run([=] { return Request{.name = "GetMailBox", .link = APILinked::linkMailbox(), .tail = {{_userID}}}; },
             [acListMail = std::move(acListMail)](const Reply& reply) {
               if (!reply.arrived) return;
               if (reply.error) {
                 Log::Info(reply.message);
                 return;
               }
               auto data = Data(reply);
               if (!data) return;
               if (!data->empty()) {
                 if (!data->front()) return ReadFailed(reply, "row 0 is null");
                 Log::Debug(data->front()->ToString("title"));
               }
               auto mails = Rows<MailList>(reply, *data);
               if (!mails) return;
               Deliver(acListMail, std::move(*mails));
             });
}

Routine ReqAPI::OpenMail(std::int32_t MailID, BoolTwoTextsDone callback) {
  return Run(
      [=] {
        std::string id = std::to_string(MailID);
        return Request{.name = "OpenMail", .link = APILinked::linkOpenMail(), .tail = {{id}}, .form = {{"id", id}},
                       .reply_log = ReplyLog::None};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived) return;
        if (reply.error) return Deliver(callback, false, reply.message, std::string());
        LogDataCount(reply);
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        Deliver(callback, true, reply.message, player->ToString("coin"));
      });
}

Routine ReqAPI::DeleteMail(std::int32_t MailID, BoolTextDone callback) {
  return Run(
      [=] {
        std::string id = std::to_string(MailID);
        return Request{.name = "DeleteMail", .link = APILinked::linkDeleteMail(), .tail = {{""}, {id}},
                       .form = {{"id", id}}, .log_request = false};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::NhapGiftcode(std::string _userID, std::string _giftcode, BoolTextDone callback) {
  return Run(
      [=] {
        return Request{.name = "NhapGiftcode", .link = APILinked::linkNhapGiftcode(),
                       .tail = {{_userID}, {_giftcode, true}}, .form = {{"id", _userID}, {"giftcode", _giftcode}},
                       .secrets = {_giftcode, PercentEncodePathSegment(_giftcode)}};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::Userrate(std::string UserID, TextDone callback) {
  return Run(
      [=] {
        return Request{.name = "Userrate", .link = APILinked::linkUserrate(), .tail = {{""}, {UserID}},
                       .log_request = false, .reply_log = ReplyLog::UrlInstead};
      },
      // The rate button shows whatever the service said, refusal or not.
      [callback = std::move(callback)](const Reply& reply) { Deliver(callback, reply.message); });
}

Routine ReqAPI::OnlineReward(std::string _userID, std::string _timeOnline, BoolTextDone callback) {
  return Run(
      [=] {
        return Request{.name = "OnlineReward", .link = APILinked::linkOnlineReward(), .tail = {{_userID}, {_timeOnline}},
                       .log_request = false, .reply_log = ReplyLog::UrlInstead};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::Spining(std::string _userID, SpinDone callback) {
  return Run([=] { return Request{.name = "Spining", .link = APILinked::linkSpin(), .tail = {{_userID}}}; },
             [callback = std::move(callback)](const Reply& reply) {
               // The wheel waits with its controls off until this answers: every reply
               // that gives no spin, or no reply at all, is a failure with an empty message.
               auto failed = [&] { Deliver(callback, false, std::string(), std::string(), 0); };
               if (!reply.arrived) return failed();
               if (reply.error) return Deliver(callback, false, reply.message, std::string(), 0);
               LogDataCount(reply);
               std::optional<JSON> player = PlayerObject(reply);
               if (!player) return failed();
               std::optional<JSON> second = DataElement(reply, 1);
               if (!second) return failed();
               Expected<std::vector<std::optional<JSON>>> results = second->ToArray("Result");
               if (!results) {
                 ReadFailed(reply, results.ErrorMessage());
                 return failed();
               }
               if (results->empty() || !results->front()) {
                 ReadFailed(reply, "no spin result");
                 return failed();
               }
               Deliver(callback, true, player->ToString("coin"), player->ToString("nbspin"),
                       static_cast<int>(results->front()->ToInt("result")));
             });
}

Routine ReqAPI::BuySpin(std::string _userID, std::string _luotquay, BoolTextsDone callback) {
  return Run(
      [=] {
        std::string digest = Sign({_userID, _luotquay, RollingKey(), DigestConstant()});
        return Request{.name = "BuySpin", .link = APILinked::linkMuaSpin(), .tail = {{_userID}, {_luotquay}, {digest}},
                       .single_attempt = true};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived) return;
        if (reply.error) return Deliver(callback, false, std::vector<std::string>{reply.message});
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        Deliver(callback, true,
                std::vector<std::string>{reply.message, player->ToString("coin"), player->ToString("nbspin"),
                                         player->ToString("security")});
      });
}

Routine ReqAPI::Rename(std::string _userID, std::string _newName, BoolTwoTextsDone callback) {
  return Run([=] { return Request{.name = "Rename", .link = APILinked::linkRename(), .tail = {{_userID}, {_newName}}}; },
             [callback = std::move(callback), _newName](const Reply& reply) {
               if (!reply.arrived) return Deliver(callback, false, std::string(), std::string());
               if (reply.error) return Deliver(callback, false, reply.message, std::string());
               Deliver(callback, true, reply.message, _newName);
             });
}

Routine ReqAPI::NapTheCao(std::string _gameName, std::string _nhaMang, std::string _Mathe, std::string _soSeri,
                          std::string _Menhgia, std::string _userID, BoolTextDone callback) {
  return Run(
      [=] {
        auto no_spaces = [](std::string text) {
          std::erase(text, ' ');
          return text;
        };
        std::string code = no_spaces(_Mathe);
        std::string serial = no_spaces(_soSeri);
        return Request{.name = "NapTheCao",
                       .link = APILinked::linkNapTheCao(),
                       .tail = {{no_spaces(_gameName)}, {no_spaces(_nhaMang)}, {code, true}, {serial, true},
                                {no_spaces(_Menhgia)}, {no_spaces(_userID)}},
                       .secrets = {_Mathe, code, PercentEncodePathSegment(code), _soSeri, serial,
                                   PercentEncodePathSegment(serial)}};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::GetLeaderBoard(std::string _type, std::string _datetime, std::string _fishtype, LeaderBoardDone aList) {
  return Run(
      [=] {
        return Request{.name = "GetLeaderBoard", .link = APILinked::linkLeaderBoard(),
                       .tail = {{_type}, {_datetime}, {_fishtype}}};
      },
      [aList = std::move(aList)](const Reply& reply) {
        if (!reply.arrived || reply.error) return;
        auto data = Data(reply);
        if (!data || data->empty()) return;  // no rows: the screen keeps what it shows
        auto rows = Rows<ListLeaderBoard>(reply, *data);
        if (!rows) return;
        Deliver(aList, std::move(*rows));
      });
}

Routine ReqAPI::SaveData(std::string _userID, std::string _score, std::string _nbFish, BoolTextDone callback) {
  return Run(
      [=] {
        std::string digest = Sign({_userID, _score, _nbFish, RollingKey(), DigestConstant()});
        return Request{.name = "SaveData", .link = APILinked::linkSaveData(),
                       .tail = {{_userID}, {_score}, {_nbFish}, {digest}}, .log_request = false,
                       .reply_log = ReplyLog::UrlTwiceThenText, .single_attempt = true};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived || reply.error) return;
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        Deliver(callback, true, player->ToString("security"));
      });
}

Routine ReqAPI::Exchange(std::string _userID, std::string _type, std::string _value, std::string _telco,
                         BoolTextsDone callback) {
  return Run(
      [=] {
        std::string digest = Sign({_userID, _type, _value, _telco, RollingKey(), DigestConstant()});
        return Request{.name = "Exchange", .link = APILinked::linkDoiThuong(),
                       .tail = {{_userID}, {_type}, {_value}, {_telco}, {digest}}, .single_attempt = true};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived) return;
        if (reply.error) return Deliver(callback, false, std::vector<std::string>{reply.message});
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        Deliver(callback, true,
                std::vector<std::string>{reply.message, player->ToString("coin"), player->ToString("cash"),
                                         player->ToString("security")});
      });
}

Routine ReqAPI::UpdateInfo(std::string _userID, std::string _mail, std::string _phone, BoolTextDone callback) {
  return Run(
      [=] {
        return Request{.name = "UpdateInfo", .link = APILinked::linkUpdateinfo(), .tail = {{_userID}, {_mail}, {_phone}}};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::GetAllData(std::string _userID, std::string _userNAME,
                           decltype(AllDataReader::aPlayerInfo) aPlayerInfo,
                           decltype(AllDataReader::aListPromotion) aListPromotion,
                           decltype(AllDataReader::aListEvent) aListEvent,
                           decltype(AllDataReader::aListMission) aListMission,
                           decltype(AllDataReader::aDaily) aDaily, decltype(AllDataReader::aQuayso) aQuayso,
                           decltype(AllDataReader::aOnlineTime) aOnlineTime,
                           decltype(AllDataReader::aAdminInfo) aAdminInfo,
                           decltype(AllDataReader::aDoiThe) aDoiThe, decltype(AllDataReader::aNap) aNap) {
  AllDataReader reader{std::move(aPlayerInfo), std::move(aListPromotion), std::move(aListEvent),
                       std::move(aListMission), std::move(aDaily),         std::move(aQuayso),
                       std::move(aOnlineTime),  std::move(aAdminInfo),     std::move(aDoiThe),
                       std::move(aNap)};
  return GetAllData(std::move(_userID), std::move(_userNAME),
                    [reader = std::move(reader)](const std::string& text) { reader.Read(text); });
}

Routine ReqAPI::GetAllData(std::string _userID, std::string _userNAME, AllDataText reader) {
  return Run(
      [=] {
        std::string platform = WebServiceHooks::platform ? WebServiceHooks::platform() : std::string();
        std::string version = WebServiceHooks::gameVersion ? WebServiceHooks::gameVersion() : std::string();
        return Request{.name = "GetAllData", .link = APILinked::linkGetAllData(),
                       .tail = {{_userID}, {_userNAME}, {platform}, {version}}, .reads_record = true};
      },
      [reader = std::move(reader)](const Reply& reply) {
        // The bootstrap reads the text itself (an empty one means no connection).
        Deliver(reader, reply.text);
      });
}

Routine ReqAPI::TransferMoney(std::string _UserID, std::string _TargetID, std::string _Money, TransferDone callback) {
  return Run(
      [=] {
        std::string digest = Sign({_UserID, _TargetID, _Money, RollingKey(), DigestConstant()});
        return Request{.name = "TransferMoney", .link = APILinked::linkTransferMoney(),
                       .tail = {{_UserID}, {_TargetID}, {_Money}, {digest}}, .single_attempt = true};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived) return;
        if (reply.error) return Deliver(callback, std::optional<UserData>(), reply.message);
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        Deliver(callback, std::optional<UserData>(RecordOf(*player)), reply.message);
      });
}

Routine ReqAPI::GetUserInfo(std::string _userID, UserDone callback) {
  return Run([=] { return Request{.name = "GetUserInfo", .link = APILinked::linkGetUserInfo(), .tail = {{_userID}}}; },
             [callback = std::move(callback)](const Reply& reply) {
               if (!reply.arrived || reply.error) return;
               std::optional<JSON> player = PlayerObject(reply);
               if (!player) return;
               Deliver(callback, RecordOf(*player));
             });
}

Routine ReqAPI::IAPMoneyPlus(std::string _userID, std::string _menhgia, std::string _oderID, std::string _secureKey,
                             CreditDone aSuccess) {
  return Run(
      [=] {
        std::string order = Base64Encode(_oderID);
        std::string digest = Sign({_userID, _menhgia, order, _secureKey, AccountState::PUBLICKEY});
        return Request{.name = "IAPMoneyPlus", .link = APILinked::linkCongtiepIAP(),
                       .tail = {{_userID}, {_menhgia}, {order}, {digest}}, .secrets = {_secureKey},
                       .single_attempt = true, .proves_credit = true};
      },
      // Every outcome reaches the caller: a paid purchase stays open until the service has
      // credited or refused it.
      [aSuccess = std::move(aSuccess)](const Reply& reply) {
        CheckedCredit credit = reply.credit;
        // A refusal of a request signed with a key that may have rolled meanwhile may be
        // the service's answer to the stale key alone.
        if (credit.outcome == CreditOutcome::Refused && !reply.key_was_current) {
          Log::Warning("IAPMoneyPlus: refused while the key it was signed with was in doubt; not taken as the answer");
          credit.outcome = CreditOutcome::NotConfirmed;
        }
        switch (credit.outcome) {
          case CreditOutcome::Credited: return Deliver(aSuccess, credit.outcome, credit.coin, credit.security);
          case CreditOutcome::Refused: return Deliver(aSuccess, credit.outcome, reply.message, std::string());
          case CreditOutcome::NotConfirmed: return Deliver(aSuccess, credit.outcome, std::string(), std::string());
        }
      });
}

Routine ReqAPI::VideoRewarded(std::string _userID, std::string _menhgia, std::string _secureKey,
                              BoolTwoTextsDone aSuccess) {
  return Run(
      [=] {
        std::string digest = Sign({_userID, _menhgia, _secureKey, AccountState::PUBLICKEY});
        return Request{.name = "VideoRewarded", .link = APILinked::linkVideoRewarded(),
                       .tail = {{_userID}, {_menhgia}, {digest}}, .secrets = {_secureKey}, .single_attempt = true,
                       .proves_credit = true};
      },
      [aSuccess = std::move(aSuccess)](const Reply& reply) {
        const CheckedCredit& credit = reply.credit;
        if (credit.outcome == CreditOutcome::Credited) return Deliver(aSuccess, true, credit.coin, credit.security);
        if (credit.proof_failed) Deliver(aSuccess, false, std::string("0"), std::string("HACK DETECTED !!"));
      });
}

Routine ReqAPI::Paypal(std::string _userID, BoolTextDone callback) {
  return Run([=] { return Request{.name = "Paypal", .link = APILinked::linkPaypal(), .tail = {{_userID}}}; },
             [callback = std::move(callback)](const Reply& reply) {
               if (!reply.arrived) return Deliver(callback, false, std::string());
               if (reply.error) return;
               Deliver(callback, true, reply.message);
             });
}

Routine ReqAPI::ChangeAvatar(std::string _userID, std::string _avatarID, BoolTextDone callback) {
  return Run(
      [=] {
        return Request{.name = "ChangeAvatar", .link = APILinked::linkChangeAvatar(), .tail = {{_userID}, {_avatarID}}};
      },
      MessageOnly(std::move(callback)));
}

Routine ReqAPI::QuaySlot(std::string _userID, std::string _lines, std::string _bet_per_line, std::string _stringwin,
                         std::string _coinwin, BoolTwoTextsDone callback) {
  return Run(
      [=] {
        std::string digest =
            Sign({_userID, _lines, _bet_per_line, _stringwin, _coinwin, RollingKey(), DigestConstant()});
        return Request{.name = "QuaySlot", .link = APILinked::linkQuaySlot(),
                       .tail = {{_userID}, {_lines}, {_bet_per_line}, {_stringwin}, {_coinwin}, {digest}},
                       .single_attempt = true};
      },
      [callback = std::move(callback)](const Reply& reply) {
        if (!reply.arrived) return;
        if (reply.error) return Deliver(callback, false, std::string(), reply.message);
        std::optional<JSON> player = PlayerObject(reply);
        if (!player) return;
        // The key comes first, then the coins.
        Deliver(callback, true, player->ToString("security"), player->ToString("coin"));
      });
}

Routine ReqAPI::SlotHistory(std::string _ID, SlotHistoryDone aListHistory) {
  return Run([=] { return Request{.name = "SlotHistory", .link = APILinked::linkSlotHistory(), .tail = {{_ID}}}; },
             [aListHistory = std::move(aListHistory)](const Reply& reply) {
               if (!reply.arrived || reply.error) return;
               auto data = Data(reply);
               if (!data) return;
               auto rows = Rows<slotHistory>(reply, *data);
               if (!rows) return;
               Deliver(aListHistory, std::move(*rows));
             });
}

}  // namespace velmora
