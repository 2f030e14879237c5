/*
 * Answers form posts over HTTP and judges them against a table of operations. Answer strips the
 * prefix and passes the path to Check, which compares the method, body, field order and signature.
 * A fault is recorded and answered with 400; otherwise the reply set for the path goes out, or
 * DefaultReply if there is none. Requests arrive on the web peer's thread while a test uses the
 * setters and Faults, so one mutex guards the logged-in id, the replies and the faults.
 */
#include "testing/portal_peer.h"

#include <algorithm>
#include <charconv>

#include "platform/codec/digest.h"

namespace velmora {
namespace {

constexpr std::string_view kPrefix = "/portal";

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return text;
}

// from_chars alone stops at the first character that does not fit and still reports success, so
// "17e8" would read as 17; it also takes a minus sign. The digit check rules out both. A number
// too large for long long fails through `ec`.
bool ParseSeconds(std::string_view text, long long& out) {
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return false;
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

}  // namespace

// The table is built on the first call and shared afterwards. An entry reads as fields, signer,
// clock: "/api-game-v1/login" is signed over "0" and its token must equal the signed time. Field
// order counts, because Check compares the lists as a whole. std::less<> lets Check look up a
// string_view without building a string.
const std::map<std::string, PortalPeer::Operation, std::less<>>& PortalPeer::Operations() {
  using enum Signer;
  using enum Clock;
  const std::string t = "tokenTime", s = "secret_key";
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"/api-game-v1/login-facebook", {{"facebook_id"}, None, Once}},
      {"/api-game-v1/login", {{"userId", "username", "password", t, s}, Zero, Once}},
      {"/api-game-v1/register", {{"userId", "username", "email", "password", t, s}, Zero, Once}},
      {"/api-game-v1/user", {{"user_id", "user_id_login", t, s}, LookedUp, Once}},
      {"/api-game-v1/update-info-user",
       {{"user_id", "full_name", "date_of_birth", "email", "cccd", "gender", "status", "location", t, s}, LoggedIn, Once}},
      // The game history and the saved-game list share one address and one field list.
      {"/api-game-v1/get-data-by-user", {{t, s, "user_id"}, LoggedIn, Once}},
      {"/api-game-v1/add-friend", {{"user_id", "user_friend_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/reply-friend", {{"user_id", "user_friend_id", "reply", t, s}, LoggedIn, Once}},
      {"/api-game-v1/list-friend", {{"user_id", t, s}, LoggedIn, Once}},
      {"/api-game-v1/friend-request", {{"user_id", t, s}, LoggedIn, Once}},
      {"/api-game-v1/search-user", {{"username", t, s}, One, Once}},
      {"/api-game-v1/add-guild",
       {{"user_id", "guild_name", "guild_name_short", "description", "link", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/add-guild-money", {{"guild_id", "user_id", "xu", "point", "star", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/get-user-guild-money", {{"guild_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/rank-extra-add", {{"user_id", "rank_extra_name", "guild_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/rank-extra-edit",
       {{"user_id", "rank_extra_name", "guild_id", "rank_extra_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/rank-extra-delete", {{"user_id", "guild_id", "rank_extra_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/set-rank-guild",
       {{"user_admin_id", "user_id", "type", "rank_id", "guild_id", t, s}, LoggedIn, Twice}},
      {"/api-game-v1/point-convert-gold", {{t, s, "user_id", "point"}, LoggedIn, Twice}},
      {"/api-game-v1/add-data-game",
       {{t, s, "user_id", "username", "user_id_play", "username_play", "result", "create_date", "data"}, LoggedIn, Once}},
      {"/api-game-v2/lode-luu",
       {{t, s, "user_id", "mien", "dai1", "dai2", "dai3", "dai4", "kieu", "tien", "so", "moneytype"}, LoggedIn, Twice}},
  };
  return operations;
}

PortalPeer::PortalPeer(std::string key) : key_(std::move(key)) {
  web_.SetHandler([this](const WebServiceRequest& request) { return Answer(request); });
}

std::string PortalPeer::BaseUrl() const { return web_.Url(kPrefix); }

// Call this before the first user-bound post: until then the id is empty, and a form signed over a
// real id is refused.
void PortalPeer::SetLoggedIn(std::string id) {
  std::lock_guard lock(mutex_);
  logged_in_ = std::move(id);
}

// A second reply for the same path replaces the first. A request that breaks a rule gets the 400
// even when a reply is set for its path.
void PortalPeer::SetReply(std::string path, WebServiceReply reply) {
  std::lock_guard lock(mutex_);
  replies_[std::move(path)] = std::move(reply);
}

std::vector<std::string> PortalPeer::Faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

// The hash covers id, time and key run together without separators, while the result joins id,
// time and hash with commas and is lower-cased as a whole. For "Lan42" at 1700000000 it starts
// with "lan42,1700000000,", yet the hash was taken over "Lan42" as written.
std::string PortalPeer::ExpectedSecret(std::string_view uid, std::string_view t) const {
  std::string input = std::string(uid).append(t).append(key_);
  return Lower(std::string(uid) + "," + std::string(t) + "," + Sha1Hex(input));
}

// Returns the first broken rule as text, or an empty string when the request passes. The field
// list is compared before any value is read, so the signature step can count on its fields being
// there.
std::string PortalPeer::Check(const WebServiceRequest& request, std::string_view path) const {
  if (request.method != "POST") return "not a POST";
  if (request.raw_path.find('?') != std::string::npos) return "a query string";
  // Comparing find with 0 tests for a prefix, so a charset after the media type is accepted.
  if (request.content_type.find("application/x-www-form-urlencoded") != 0) return "not a url-encoded form";
  auto op = Operations().find(path);
  if (op == Operations().end()) return "no such operation";
  // An empty key would be found in every body, so the search is skipped for it.
  if (!key_.empty() && request.body.find(key_) != std::string::npos) return "the shared key was sent";

  std::vector<std::string> names;
  for (const auto& field : request.form) names.push_back(field.first);
  if (names != op->second.fields) return "fields " + Joined(names) + ", expected " + Joined(op->second.fields);
  if (op->second.signer == Signer::None) return "";

  std::string uid;
  switch (op->second.signer) {
    case Signer::Zero: uid = "0"; break;
    case Signer::One: uid = "1"; break;
    case Signer::LookedUp: uid = request.FormValue("user_id"); break;
    case Signer::LoggedIn: {
      std::lock_guard lock(mutex_);
      uid = logged_in_;
      break;
    }
    case Signer::None: break;
  }
  std::string token = request.FormValue("tokenTime");
  long long token_seconds = 0;
  if (!ParseSeconds(token, token_seconds)) return "tokenTime '" + token + "' is no decimal time";
  std::string secret = request.FormValue("secret_key");
  if (secret == ExpectedSecret(uid, token)) return "";
  // The clock may tick between the two readings: a token of 1700000001 also passes with a
  // signature made at 1700000000. The reverse, a signature later than its token, is refused.
  if (op->second.clock == Clock::Twice && secret == ExpectedSecret(uid, std::to_string(token_seconds - 1))) return "";
  return "secret_key '" + secret + "' is not the signature over '" + uid + "' at " + token;
}

WebServiceReply PortalPeer::Answer(const WebServiceRequest& request) {
  std::string_view target = request.raw_path;
  std::string fault;
  if (target.substr(0, kPrefix.size()) != kPrefix) {
    fault = "not below the base address";
  } else {
    target.remove_prefix(kPrefix.size());
    fault = Check(request, target.substr(0, target.find('?')));
  }
  // Locked only after Check has returned, because Check takes the same mutex for a LoggedIn form
  // and a std::mutex must not be locked twice by one thread.
  std::lock_guard lock(mutex_);
  if (!fault.empty()) {
    faults_.push_back(request.raw_path + ": " + fault);
    return WebServiceReply::Json(R"({"error":true,"message":"bad request"})", 400);
  }
  // The whole target can serve as the key here, since Check has already refused anything with a
  // query.
  auto reply = replies_.find(target);
  if (reply != replies_.end()) return reply->second;
  return WebServiceReply::Json(DefaultReply(target));
}

std::string PortalPeer::DefaultReply(std::string_view path) {
  auto accepted = [](std::string_view data) { return R"({"error":false,"message":"ok","data":)" + std::string(data) + "}"; };
  if (path == "/api-game-v1/login" || path == "/api-game-v1/login-facebook" || path == "/api-game-v1/register") {
    return accepted(R"({"user_id":"P1","username":"Mai","avatar":"https://a.example/p1.jpg","email":"mai@example.com",)"
                    R"("user_xu":150000,"point":8,"star":2,"gold":1500,"dayOnline":3})");
  }
  // The record mixes types: "user_xu" is a string here but a number in the login reply, and the
  // second game has "count_win" as a string and leaves out "elo", "count_lose" and "count_peace".
  // A client reading it has to cope with both forms and with absent keys.
  if (path == "/api-game-v1/user") {
    return accepted(R"({"user_id":"Seat7","username":"Minh","email":"minh@example.com","avatar":"https://a.example/7.jpg",)"
                    R"("user_xu":"150000","exp":42,"update_date":1700000000,"friend":1,"full_name":"Trần Minh",)"
                    R"("cccd":"079123","mobile":"0901","point":8,"star":2,"guild_id":0,"guild_name":"Rồng",)"
                    R"("lever_vip":{"lever_vip_id":3,"lever_vip":2,"lever_name":"Bạc","point":500},)"
                    R"("data_game":[{"game_id":3,"game_name":"Tiến lên","elo":1200,"count_win":5,"count_lose":4,"count_peace":1},)"
                    R"({"game_id":4,"game_name":"Phỏm","count_win":"2"}]})");
  }
  if (path == "/api-game-v1/list-friend" || path == "/api-game-v1/search-user") {
    return accepted(R"([{"user_id":"U1","username":"Mai","avatar":"http://a.example/1.jpg","email":"mai@example.com"},)"
                    R"({"user_id":"U2","username":"Minh"}])");
  }
  return accepted("{}");
}

}  // namespace velmora
