/*
 * Runs the client's operations against a local HTTP peer and compares the posted form, the
 * callback and the stored state with fixed expectations. One table holds a start function with
 * fixed arguments for each form operation; tests walk it or look rows up by name, while the
 * picture download has a test of its own. Callbacks turn their arguments into text in a shared
 * list, so different callback signatures can be compared alike and an empty list means no
 * callback. The logged-in user is global state that operations read and logins replace, so tests
 * set or clear it before a run and set it again after a login.
 */
#include "legacy/portal/request_api.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "legacy/portal/api_entity.h"
#include "legacy/portal/portal_test_fixture.h"
#include "platform/codec/jpeg.h"
#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using portal_test::kNow;
using portal_test::PortalTest;
using portal_test::SteppingWallClock;

using Got = std::vector<std::string>;

// One operation, started with fixed arguments; its callbacks write what they got to `got`.
struct Op {
  const char* name;
  // The path is relative to the API's base address: "/api-game-v1/login" reaches the peer as
  // "/portal/api-game-v1/login".
  const char* path;  // "" for an operation that posts nothing
  // False for the three logins and the friend search. One test uses it to pick the operations that
  // must stay silent without a user, another to tell the logins apart, with the search excepted by
  // name.
  bool needs_user;
  // Builds the routine without running it. Its callbacks keep a reference to the list, so the list
  // must outlive the routine.
  std::function<Routine(RequestAPI&, Got&)> start;
};

auto Flag(Got& got) {
  return [&got](bool ok) { got.push_back(ok ? "true" : "false"); };
}
auto FlagText(Got& got) {
  // The comma is written even before an empty text, so "true," still shows that a message argument
  // came and was empty.
  return [&got](bool ok, std::string text) { got.push_back((ok ? "true," : "false,") + text); };
}
auto User(Got& got) {
  // Either part may be empty: a reply without a username gives "user:U3/".
  return [&got](const UserModel& user) { got.push_back("user:" + user.idUser + "/" + user.userName); };
}

const std::vector<Op>& Operations() {
  // Built once, on the first call, and kept until the program ends, so the references that Find
  // returns stay valid between tests.
  static const std::vector<Op> ops = {
      {"IELoginFacebook", "/api-game-v1/login-facebook", false,
       [](RequestAPI& api, Got& got) { return api.IELoginFacebook("fb-1", User(got)); }},
      {"IELogin", "/api-game-v1/login", false,
       [](RequestAPI& api, Got& got) { return api.IELogin("mai", "pw-Secret9", FlagText(got)); }},
      {"IERegister", "/api-game-v1/register", false,
       [](RequestAPI& api, Got& got) { return api.IERegister("mai", "pw-Secret9", "mai@example.com", FlagText(got)); }},
      {"IEGetInforUser", "/api-game-v1/user", true,
       [](RequestAPI& api, Got& got) { return api.IEGetInforUser("Seat7", User(got)); }},
      {"UpdateInforUser", "/api-game-v1/update-info-user", true,
       [](RequestAPI& api, Got&) {
         // The negative date and the accented text check that the sign and the UTF-8 bytes survive
         // the form encoding; the peer must decode "date_of_birth=-86400" and "location=Huế".
         return api.UpdateInforUser("Mai Lan", -86400, "mai@example.com", "079123", "f", "single", "Huế");
       }},
      {"GetListHistoryGameAPI", "/api-game-v1/get-data-by-user", true,
       [](RequestAPI& api, Got&) { return api.GetListHistoryGameAPI(); }},
      {"IEAddFriend", "/api-game-v1/add-friend", true,
       [](RequestAPI& api, Got& got) { return api.IEAddFriend("F9", Flag(got)); }},
      {"IEReplyFriend", "/api-game-v1/reply-friend", true,
       [](RequestAPI& api, Got& got) { return api.IEReplyFriend("F9", 2, Flag(got)); }},
      {"IEGetListFriend", "/api-game-v1/list-friend", true,
       [](RequestAPI& api, Got& got) {
         return api.IEGetListFriend([&got](std::vector<std::string> ids) {
           std::string line = "ids:";
           // Each id is closed by its own semicolon, so an empty list gives "ids:", which differs
           // from no callback at all and from one empty id, "ids:;".
           for (const std::string& id : ids) line += id + ";";
           got.push_back(line);
         });
       }},
      {"GetListFriendRequest", "/api-game-v1/friend-request", true,
       [](RequestAPI& api, Got&) { return api.GetListFriendRequest(); }},
      {"IESearchFriend", "/api-game-v1/search-user", false,
       [](RequestAPI& api, Got& got) {
         return api.IESearchFriend("ma", [&got](std::vector<UserModel> users) {
           std::string line = "users:";
           // Missing fields keep their slashes: a user with neither picture nor email is written
           // "U2/Minh//;".
           for (const UserModel& u : users) line += u.idUser + "/" + u.userName + "/" + u.urlAvatar + "/" + u.email + ";";
           got.push_back(line);
         });
       }},
      {"IECreateGuild", "/api-game-v1/add-guild", true,
       [](RequestAPI& api, Got& got) {
         // The link is passed before the description, but the form carries the description first.
         // Distinct texts make a swap of the two visible.
         return api.IECreateGuild("Rồng Vàng", "RV", "https://rv.example", "we play", FlagText(got));
       }},
      {"AddMoneyGuild", "/api-game-v1/add-guild-money", true,
       [](RequestAPI& api, Got& got) { return api.AddMoneyGuild("G1", "Other3", "100", "5", "1", FlagText(got)); }},
      {"MoneyUserInGuild", "/api-game-v1/get-user-guild-money", true,
       [](RequestAPI& api, Got&) { return api.MoneyUserInGuild("G1"); }},
      {"IERankExtraAdd", "/api-game-v1/rank-extra-add", true,
       [](RequestAPI& api, Got& got) { return api.IERankExtraAdd("Other3", "Elder", "G1", FlagText(got)); }},
      {"IERankExtraEdit", "/api-game-v1/rank-extra-edit", true,
       [](RequestAPI& api, Got& got) { return api.IERankExtraEdit("Other3", "Sage", "G1", "R2", FlagText(got)); }},
      {"IERankExtraDelete", "/api-game-v1/rank-extra-delete", true,
       [](RequestAPI& api, Got& got) { return api.IERankExtraDelete("Other3", "G1", "R2", FlagText(got)); }},
      {"IESetRankGuild", "/api-game-v1/set-rank-guild", true,
       [](RequestAPI& api, Got& got) { return api.IESetRankGuild("Lan42", "Other3", "1", "R2", "G1", FlagText(got)); }},
      {"GetFactorSwapVipToGold", "", true,
       [](RequestAPI& api, Got& got) {
         // std::to_string writes a float with six decimals, so a factor of 0 is compared as
         // "factor:0.000000".
         return api.GetFactorSwapVipToGold([&got](float f) { got.push_back("factor:" + std::to_string(f)); });
       }},
      {"SwapPointToGold", "/api-game-v1/point-convert-gold", true,
       [](RequestAPI& api, Got& got) { return api.SwapPointToGold(250, FlagText(got)); }},
      {"IESaveGame", "/api-game-v1/add-data-game", true,
       [](RequestAPI& api, Got& got) {
         // The data argument is itself JSON; its quotes and braces must come back unchanged once
         // the peer has decoded the form.
         return api.IESaveGame("Lan42", "Lan", "Other3", "Minh", "win", "{\"moves\":3}", FlagText(got));
       }},
      {"IESaveLode", "/api-game-v2/lode-luu", true,
       [](RequestAPI& api, Got& got) {
         // Zero and minus one are expected in the form as they stand, "dai3=0" and "dai4=-1", and
         // are not left out as unset.
         return api.IESaveLode(1, 2, 3, 0, -1, "bao", "1000", "27", "xu", FlagText(got));
       }},
      {"IEGetListGame", "/api-game-v1/get-data-by-user", true,
       [](RequestAPI& api, Got& got) {
         return api.IEGetListGame("Lan42", [&got](bool ok, std::string message, std::string text) {
           // The received text goes last because it can hold commas of its own.
           got.push_back((ok ? "true," : "false,") + message + "," + text);
         });
       }},
  };
  return ops;
}

const Op& Find(std::string_view name) {
  for (const Op& op : Operations()) {
    if (op.name == name) return op;
  }
  // An unknown name marks the test as failed but does not stop it, so the first row is returned to
  // give the caller a valid reference.
  ADD_FAILURE() << "no operation " << name;
  return Operations().front();
}

std::string Decoded(const WebServiceRequest& request) {
  std::string out;
  // Joins the decoded fields in the order they arrived, with "&" between pairs. Values are not
  // encoded again, so the result can be read and compared as plain text.
  for (const auto& [key, value] : request.form) out += (out.empty() ? "" : "&") + key + "=" + value;
  return out;
}

class RequestAPITest : public PortalTest {
 protected:
  // Uses a fresh list, so the result holds this run's callbacks alone. The routine has to end
  // before the return, because the callbacks refer to the local list.
  Got Run(const Op& op) {
    Got got;
    RunToEnd(op.start(Api(), got));
    return got;
  }
};

TEST_F(RequestAPITest, WithoutItsOwnLoggedInUserOnlyTheLoginsAndTheSearchAreSent) {
  ASSERT_EQ(GameConfig::User, nullptr);
  RequestAPI* api = RequestAPI::Instance();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(RequestAPI::Instance(), api);
  // The client's host object must be persistent, since callers keep using the one instance that
  // Instance() hands out.
  EXPECT_TRUE(api->Object().IsPersistent());

  for (const Op& op : Operations()) {
    if (!op.needs_user) continue;
    Got got;
    // Starting a routine runs it up to its first wait, so one that finds no user has already ended
    // when the next line looks.
    RoutineId id = screen_->StartRoutine(op.start(*api, got));
    EXPECT_FALSE(screen_->IsRoutineRunning(id)) << op.name << " ends at once";
    // Runs further frames so that a late callback would still be caught.
    rt_.RunFor(0.2);
    EXPECT_TRUE(got.empty()) << op.name;
  }
  // Comes before the count, so that a request still on its way is not mistaken for none sent.
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);

  // The four operations that need no user. The total of 4 also shows that each posts once and that
  // the silent ones above added nothing.
  for (const char* name : {"IELoginFacebook", "IELogin", "IERegister", "IESearchFriend"}) Run(Find(name));
  ASSERT_EQ(peer_.RequestCount(), 4u);
  EXPECT_TRUE(peer_.Faults().empty()) << ::testing::PrintToString(peer_.Faults());
}

// Every form field, in order, with its value: the peer also checks the order and the
// signature of each post against the shared key.
TEST_F(RequestAPITest, EveryOperationPostsItsFieldsInOrderSignedOverItsId) {
  LogIn("Lan42");
  // The signed id is not always the posted "user_id": logins sign over "0", the search over "1",
  // the user lookup over the id looked up, and the rest over the logged-in user, even where the
  // form names "Other3".
  auto sig = [&](const char* uid) { return std::string("tokenTime=1700000000&secret_key=") + peer_.ExpectedSecret(uid, "1700000000"); };
  // The place of the signature pair is part of what is checked: some operations put it first,
  // others last. A row that posts needs an entry here, since at() throws on a missing name.
  const std::map<std::string, std::string> expected = {
      {"IELoginFacebook", "facebook_id=fb-1"},
      {"IELogin", "userId=0&username=mai&password=pw-Secret9&" + sig("0")},
      {"IERegister", "userId=0&username=mai&email=mai@example.com&password=pw-Secret9&" + sig("0")},
      {"IEGetInforUser", "user_id=Seat7&user_id_login=Lan42&" + sig("Seat7")},
      {"UpdateInforUser", "user_id=Lan42&full_name=Mai Lan&date_of_birth=-86400&email=mai@example.com&cccd=079123&"
                          "gender=f&status=single&location=Huế&" + sig("Lan42")},
      {"GetListHistoryGameAPI", sig("Lan42") + "&user_id=Lan42"},
      {"IEAddFriend", "user_id=Lan42&user_friend_id=F9&" + sig("Lan42")},
      {"IEReplyFriend", "user_id=Lan42&user_friend_id=F9&reply=2&" + sig("Lan42")},
      {"IEGetListFriend", "user_id=Lan42&" + sig("Lan42")},
      {"GetListFriendRequest", "user_id=Lan42&" + sig("Lan42")},
      {"IESearchFriend", "username=ma&" + sig("1")},
      {"IECreateGuild", "user_id=Lan42&guild_name=Rồng Vàng&guild_name_short=RV&description=we play&"
                        "link=https://rv.example&" + sig("Lan42")},
      {"AddMoneyGuild", "guild_id=G1&user_id=Other3&xu=100&point=5&star=1&" + sig("Lan42")},
      {"MoneyUserInGuild", "guild_id=G1&" + sig("Lan42")},
      {"IERankExtraAdd", "user_id=Other3&rank_extra_name=Elder&guild_id=G1&" + sig("Lan42")},
      {"IERankExtraEdit", "user_id=Other3&rank_extra_name=Sage&guild_id=G1&rank_extra_id=R2&" + sig("Lan42")},
      {"IERankExtraDelete", "user_id=Other3&guild_id=G1&rank_extra_id=R2&" + sig("Lan42")},
      {"IESetRankGuild", "user_admin_id=Lan42&user_id=Other3&type=1&rank_id=R2&guild_id=G1&" + sig("Lan42")},
      {"SwapPointToGold", sig("Lan42") + "&user_id=Lan42&point=250"},
      {"IESaveGame", sig("Lan42") + "&user_id=Lan42&username=Lan&user_id_play=Other3&username_play=Minh&result=win&"
                                    "create_date=1700000000&data={\"moves\":3}"},
      {"IESaveLode", sig("Lan42") + "&user_id=Lan42&mien=1&dai1=2&dai2=3&dai3=0&dai4=-1&kieu=bao&tien=1000&so=27&moneytype=xu"},
      {"IEGetListGame", sig("Lan42") + "&user_id=Lan42"},
  };
  // What the peer's replies, in the API's shapes, give the callers.
  const std::map<std::string, Got> answers = {
      {"IELoginFacebook", {"user:P1/Mai"}}, {"IELogin", {"true,ok"}},           {"IEGetInforUser", {"user:Seat7/Minh"}},
      {"IEReplyFriend", {"true"}},          {"IEGetListFriend", {"ids:U1;U2;"}}, {"IESaveGame", {"true,ok"}},
  };
  for (const Op& op : Operations()) {
    if (*op.path == '\0') continue;
    // Taking the count before each run proves exactly one post per operation, and makes sure
    // LastRequest() below belongs to this row.
    std::size_t before = peer_.RequestCount();
    Got got = Run(op);
    ASSERT_EQ(peer_.RequestCount(), before + 1) << op.name;
    // Operations without an entry in the answers are checked for their form alone; their callbacks
    // are covered by the test of reply shapes.
    if (auto answer = answers.find(op.name); answer != answers.end()) {
      EXPECT_EQ(got, answer->second) << op.name;
    }
    WebServiceRequest request = LastRequest();
    EXPECT_EQ(request.raw_path, std::string("/portal") + op.path) << op.name;
    EXPECT_EQ(Decoded(request), expected.at(op.name)) << op.name;
    EXPECT_EQ(request.content_type, "application/x-www-form-urlencoded") << op.name;
    LogIn("Lan42");  // the logins replace the user
  }
  EXPECT_TRUE(peer_.Faults().empty()) << ::testing::PrintToString(peer_.Faults());
  // Checked after the whole table has run, so it covers the log lines of every operation that
  // posts.
  EXPECT_FALSE(rt_.log().Contains(portal_test::kKey));
}

// Readings of the clock 0.6 s apart, the first just before a change of second: the
// operations that read it twice carry a token one larger than the signed time.
TEST_F(RequestAPITest, OperationsThatReadTheClockTwiceMayCarryATokenOneSecondLater) {
  LogIn("Lan42");
  const std::set<std::string> twice = {"IEAddFriend", "IECreateGuild", "AddMoneyGuild", "MoneyUserInGuild",
                                       "IERankExtraAdd", "IERankExtraEdit", "IERankExtraDelete", "IESetRankGuild",
                                       "SwapPointToGold", "IESaveLode"};
  for (const Op& op : Operations()) {
    if (*op.path == '\0') continue;
    // Each reading moves the clock on, so every row gets a new one. The first reading is
    // 1700000000.6, cut to 1700000000; the second is 1700000001.2, cut to 1700000001.
    Time::SetWallClock(std::make_shared<SteppingWallClock>(std::chrono::system_clock::time_point(kNow + 600ms), 600ms));
    Run(op);
    WebServiceRequest request = LastRequest();
    std::string secret = request.FormValue("secret_key");
    if (std::string(op.name) == "IELoginFacebook") {
      EXPECT_EQ(request.form.size(), 1u) << "not signed";
      // This also skips the login at the end of the loop. The next row is IELogin, which needs no
      // user, and a user is set again after it.
      continue;
    }
    // The signed time can be read inside the secret, between commas. It must be the first reading
    // even when the token beside it is a second later.
    EXPECT_NE(secret.find(",1700000000,"), std::string::npos) << op.name << " signs the first reading: " << secret;
    EXPECT_EQ(request.FormValue("tokenTime"), twice.contains(op.name) ? "1700000001" : "1700000000") << op.name;
    if (std::string(op.name) == "IESaveGame") {
      // This operation signs and sends the first reading as its token, then reads the clock again
      // for the creation date.
      EXPECT_EQ(request.FormValue("create_date"), "1700000001") << "a reading of its own";
    }
    LogIn("Lan42");
  }
  EXPECT_TRUE(peer_.Faults().empty()) << ::testing::PrintToString(peer_.Faults());
}

// What each operation calls back with for an accepted reply, a refusal, and two failures:
// a failure status and a reply that is no JSON object. "{f}" is the failure's text and
// "{body}" the received text. Logins start without a user and report the one stored.
TEST_F(RequestAPITest, EachOperationAnswersAcceptedRefusedAndFailedRepliesInItsOwnShape) {
  // Expected callbacks for one operation, joined by "|". An empty string means that no callback
  // ran, which is not the same as a callback with an empty message.
  struct Row {
    const char* op;
    const char* accepted;
    const char* refused;
    const char* failed;
  };
  const Row rows[] = {
      {"IELoginFacebook", "user:U1/Mai|stored:U1", "", ""},
      {"IELogin", "true,ok|stored:U1", "false,no", "false,{f}"},
      {"IERegister", "true,ok|stored:U1", "false,no", "false,{f}"},
      {"IEGetInforUser", "user:U1/Mai", "", ""},
      {"UpdateInforUser", "", "", ""},
      {"GetListHistoryGameAPI", "", "", ""},
      {"IEAddFriend", "true", "false", "false"},
      {"IEReplyFriend", "true", "false", "false"},
      {"IEGetListFriend", "ids:U1;U2;", "", ""},
      {"GetListFriendRequest", "", "", ""},
      {"IESearchFriend", "users:U1/Mai/http://a.example/1.jpg/mai@example.com;U2/Minh//;", "", ""},
      {"IECreateGuild", "true,ok", "false,no", "false,{body}"},
      {"AddMoneyGuild", "true,ok", "false,no", ""},
      {"MoneyUserInGuild", "", "", ""},
      {"IERankExtraAdd", "true,ok", "false,no", ""},
      {"IERankExtraEdit", "true,ok", "false,no", ""},
      {"IERankExtraDelete", "true,ok", "false,no", ""},
      {"IESetRankGuild", "true,ok", "false,no", ""},
      {"GetFactorSwapVipToGold", "factor:0.000000", "factor:0.000000", "factor:0.000000"},
      {"SwapPointToGold", "true,ok", "false,no", "false,{f}"},
      {"IESaveGame", "true,ok", "false,no", "false,{f}"},
      {"IESaveLode", "true,ok", "false,no", "false,{f}"},
      {"IEGetListGame", "true,ok,{body}", "false,no,{body}", "false,{f},{body}"},
  };
  const std::string object_data = R"({"error":false,"message":"ok","data":{"user_id":"U1","username":"Mai"}})";
  // The second text sits under a similar key, so a callback that took the wrong one would report
  // "refused" where "no" is expected.
  const std::string refused = R"({"error":true,"message":"no","masager":"refused"})";
  struct Kind {
    const char* name;
    int status;
    std::string body;  // "" picks the accepted reply of the operation
    const char* failure;
  };
  // The body sent with status 500 would be accepted on its own, so the status alone makes it a
  // failure. "[]" is valid JSON, which shows that parsing is not enough and the reply must be an
  // object.
  const Kind kinds[] = {
      {"accepted", 200, "", ""},
      {"refused", 200, refused, ""},
      {"status 500", 500, R"({"error":false,"message":"ok"})", "status 500"},
      {"not json", 200, "<html>ok</html>", "unreadable reply"},
      {"a list", 200, "[]", "unreadable reply"},
  };
  for (const Row& row : rows) {
    const Op& op = Find(row.op);
    // The search needs no user either but stores none, so it is kept out of the login handling
    // below.
    const bool login = !op.needs_user && std::string(row.op) != "IESearchFriend";
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(row.op) + ", " + kind.name);
      std::string body = kind.body;
      const bool list = std::string_view(op.path) == "/api-game-v1/list-friend" ||
                        std::string_view(op.path) == "/api-game-v1/search-user";
      // The two operations that read a list get the peer's own list reply; the others share one
      // object, whose user fields matter just to those that read them.
      if (body.empty()) body = list ? PortalPeer::DefaultReply(op.path) : object_data;
      peer_.SetReply(op.path, WebServiceReply::Json(body, kind.status));
      if (login) {
        // Cleared before each reply, so a "stored:" entry can come from this run alone and a
        // failed login that stored a user would show.
        GameConfig::User.reset();
      } else {
        LogIn("Lan42");
      }
      Got got = Run(op);
      if (login && GameConfig::User) got.push_back("stored:" + GameConfig::User->idUser);
      std::string joined;
      for (const std::string& g : got) joined += (joined.empty() ? "" : "|") + g;

      // The names are compared as std::string because == on two char pointers would compare
      // addresses.
      std::string want = std::string(kind.name) == std::string("accepted") ? row.accepted
                         : std::string(kind.name) == std::string("refused") ? row.refused
                                                                            : row.failed;
      auto replace = [&](const std::string& from, const std::string& to) {
        // Repeats until the marker is gone, so a replacement must not contain its own marker or
        // the loop would not end. For status 500, "false,{f},{body}" becomes "false,status 500,"
        // followed by the body.
        for (std::size_t at; (at = want.find(from)) != std::string::npos;) want.replace(at, from.size(), to);
      };
      replace("{f}", kind.failure);
      replace("{body}", body);
      EXPECT_EQ(joined, want);
    }
  }
  EXPECT_TRUE(peer_.Faults().empty()) << ::testing::PrintToString(peer_.Faults());
}

TEST_F(RequestAPITest, AnEmptyFriendListCallsBackEmptyAListOfNonObjectsNotAtAll) {
  LogIn("Lan42");
  const Op& op = Find("IEGetListFriend");
  struct Case {
    const char* reply;
    Got got;
  };
  // An empty result means no callback, while "ids:" means a callback with an empty list. One entry
  // that is no object drops the whole answer: the valid "U1" beside "U2" is not delivered.
  const Case cases[] = {
      {R"({"error":false,"data":[]})", {"ids:"}},
      {R"({"error":false})", {"ids:"}},
      {R"({"error":false,"data":[{"user_id":"U1"},"U2"]})", {}},
      {R"({"error":false,"data":[null]})", {}},
  };
  for (const Case& c : cases) {
    peer_.SetReply(op.path, WebServiceReply::Json(c.reply));
    EXPECT_EQ(Run(op), c.got) << c.reply;
  }
}

TEST_F(RequestAPITest, NoConnectionIsAFailureAndIsLogged) {
  RefusingPort refusing;
  UseBase(refusing.Url("/portal"));
  Got got = Run(Find("IELogin"));
  ASSERT_EQ(got.size(), 1u);
  // rfind from position 0 tests for a prefix. The rest of the text comes from the transport and
  // can differ between systems, so it is only required not to be empty.
  EXPECT_EQ(got[0].rfind("false,", 0), 0u);
  EXPECT_GT(got[0].size(), std::string("false,").size()) << "with the error text";
  EXPECT_EQ(GameConfig::User, nullptr) << "no user is stored";

  LogIn("Lan42");
  EXPECT_EQ(Run(Find("IEReplyFriend")), Got{"false"});
  EXPECT_EQ(Run(Find("IEGetInforUser")), Got{});
  // Three operations failed above, and the two that report through a callback and the one that
  // stays silent must all leave a line.
  EXPECT_GE(rt_.log().Count("WWW Error: "), 3u);
}

TEST_F(RequestAPITest, TheLoginStoresItsUserAndRaisesTheDailyBonusRegistrationDoesNot) {
  // The amount comes as text and the other numbers as JSON numbers, so both forms must be read.
  // 2147483647 is the largest signed 32-bit value and must arrive uncut.
  peer_.SetReply("/api-game-v1/login",
                 WebServiceReply::Json(R"({"error":false,"message":"Xin chào","data":{"user_id":"U1","username":"Mai",)"
                                       R"("avatar":"http://a.example/1.jpg","email":"mai@example.com","user_xu":"2147483647",)"
                                       R"("point":12,"star":3,"gold":1500,"dayOnline":3,"exp":99}})"));
  Got got = Run(Find("IELogin"));
  EXPECT_EQ(got, Got{"true,Xin chào"});
  ASSERT_NE(GameConfig::User, nullptr);
  const UserModel& user = *GameConfig::User;
  EXPECT_EQ(user.idUser, "U1");
  EXPECT_EQ(user.userName, "Mai");
  EXPECT_EQ(user.urlAvatar, "http://a.example/1.jpg");
  EXPECT_EQ(user.email, "mai@example.com");
  EXPECT_EQ(user.money, 2147483647);
  EXPECT_EQ(user.point, 12);
  EXPECT_EQ(user.star, 3);
  // The reply carries 99, so a zero here shows that the field was ignored and not merely absent.
  EXPECT_EQ(user.exp, 0) << "the login does not fill it";
  // The banner's amount comes from "gold" and its day from "dayOnline"; neither is taken from the
  // user's own "user_xu".
  EXPECT_EQ(EventGame::moneyDailyBonus, 1500);
  EXPECT_EQ(EventGame::dayDailyBonus, 3);
  EXPECT_TRUE(EventGame::isShowDailyBonus);

  // A refusal afterwards leaves the stored user alone.
  std::shared_ptr<UserModel> stored = GameConfig::User;
  peer_.SetReply("/api-game-v1/login", WebServiceReply::Json(R"({"error":true,"message":"sai mật khẩu"})"));
  EXPECT_EQ(Run(Find("IELogin")), Got{"false,sai mật khẩu"});
  // Compares the pointers: after a refusal it must be the same record, not an equal copy.
  EXPECT_EQ(GameConfig::User, stored);

  // Lowered by hand, because the login above left it raised and a registration that raised it
  // would otherwise go unnoticed. The 700 in the next reply must likewise not replace the 1500.
  EventGame::isShowDailyBonus = false;
  peer_.SetReply("/api-game-v1/register",
                 WebServiceReply::Json(R"({"error":false,"message":"ok","data":{"user_id":"U2","username":"Minh","gold":700}})"));
  EXPECT_EQ(Run(Find("IERegister")), Got{"true,ok"});
  EXPECT_EQ(GameConfig::User->idUser, "U2");
  // The older record is still held by "stored", so a new one cannot reuse its address and
  // different pointers prove a new object.
  EXPECT_NE(GameConfig::User, stored) << "replaced whole";
  EXPECT_EQ(EventGame::moneyDailyBonus, 1500);
  EXPECT_FALSE(EventGame::isShowDailyBonus);

  // Every login raises the flag again, the Facebook one included.
  peer_.SetReply("/api-game-v1/login-facebook",
                 WebServiceReply::Json(R"({"error":false,"data":{"user_id":"U3","gold":200,"dayOnline":1}})"));
  EXPECT_EQ(Run(Find("IELoginFacebook")), Got{"user:U3/"});
  EXPECT_TRUE(EventGame::isShowDailyBonus);
  EXPECT_EQ(EventGame::moneyDailyBonus, 200);
  EXPECT_EQ(EventGame::dayDailyBonus, 1);
}

TEST_F(RequestAPITest, LogLinesMaskTheKeyThePasswordTheSignatureAndPersonalNumbers) {
  // Places each secret where a reply might echo it: the password in the message, the key in a free
  // note, and the rest under their own field names. Masking by field name alone would miss the
  // first two.
  const std::string echo = std::string(R"({"error":false,"message":"pw-Secret9","data":{"user_id":"U1","secret_key":"u1,1,abc",)") +
                           R"("cccd":"079123456","mobile":"0901234567","email":"mai@example.com","note":")" +
                           portal_test::kKey + R"("}})";
  peer_.SetReply("/api-game-v1/login", WebServiceReply::Json(echo));
  // The lookup carries no password; its reply is masked for the key and the numbers.
  std::string lookup = echo;
  // 10 is the length of the password text being replaced. Left in, it would reach the log through
  // a call that has no password to mask, and the check below would fail.
  lookup.replace(lookup.find("pw-Secret9"), 10, "hi");
  peer_.SetReply("/api-game-v1/user", WebServiceReply::Json(lookup));
  Run(Find("IELogin"));
  LogIn("Lan42");
  Run(Find("IEGetInforUser"));
  // Proves that both replies were logged; with an empty log the checks for absent secrets would
  // pass without testing anything.
  EXPECT_GE(rt_.log().Count("data = "), 2u);
  for (const char* secret : {"pw-Secret9", "u1,1,abc", "079123456", "0901234567", "mai@example.com", portal_test::kKey}) {
    EXPECT_FALSE(rt_.log().Contains(secret)) << secret << "\n" << rt_.log().Text();
  }
  // The field name stays and its value becomes "***", so the line still shows which fields came.
  EXPECT_TRUE(rt_.log().Contains(R"("cccd":"***")"));
}

TEST_F(RequestAPITest, NoCallbackOnceTheHostHasGone) {
  LogIn("Lan42");
  peer_.SetReply("/api-game-v1/reply-friend", WebServiceReply::NeverAnswer());
  Got got;
  // A host of its own, so that it can be destroyed without taking the fixture's screen with it.
  auto* invite_box = rt_->CreateObject("InviteBox")->AddComponent<portal_test::Screen>();
  // Started directly because Run waits for the routine to end, and this one has to be cut off in
  // the middle.
  invite_box->StartRoutine(Find("IEReplyFriend").start(Api(), got));
  // Steps frames until the peer holds the request. Destroying the host earlier might test a
  // request that was not yet sent.
  ASSERT_TRUE(peer_.Web().AwaitRequests(1, 5s, [&] { rt_.Step(); }));
  rt_->DestroyNow(&invite_box->Object());
  // The held request is let go after the host has gone, and the frames that follow give a wrongly
  // kept callback its chance to run.
  peer_.Web().ReleaseHeld();
  rt_.RunFor(0.5);
  EXPECT_TRUE(got.empty());
}

TEST_F(RequestAPITest, APictureBecomesASpriteOfTheWholeImage) {
  Image image{.width = 6, .height = 4, .channels = 3, .pixels = std::vector<std::uint8_t>(6 * 4 * 3, 200)};
  Expected<std::vector<std::uint8_t>> jpeg = EncodeJpeg(image, 90);
  ASSERT_TRUE(jpeg);
  std::string bytes(jpeg->begin(), jpeg->end());
  // A separate peer serves the pictures, so these plain downloads do not reach the one that checks
  // the signed form posts.
  WebServicePeer pictures;
  pictures.SetHandler([bytes](const WebServiceRequest& request) {
    if (request.raw_path == "/avatar.jpg") {
      WebServiceReply reply = WebServiceReply::Text(bytes);
      reply.content_type = "image/jpeg";
      return reply;
    }
    // A valid picture followed by enough padding to pass the limit, so it is the size and not the
    // decoding that must turn it down.
    if (request.raw_path == "/huge.jpg") return WebServiceReply::Text(bytes + std::string(RequestAPI::kMaxPictureBytes, 'x'));
    if (request.raw_path == "/text") return WebServiceReply::Text("not a picture");
    return WebServiceReply::Text("", 404);
  });

  std::vector<PictureSprite> got;
  auto load = [&](std::string url) {
    RunToEnd(Api().IELoadSprite(std::move(url), [&](const PictureSprite& s) { got.push_back(s); }));
  };
  load(pictures.Url("/avatar.jpg"));
  ASSERT_EQ(got.size(), 1u) << rt_.log().Text();
  EXPECT_EQ(got[0].width, 6);
  EXPECT_EQ(got[0].height, 4);
  EXPECT_EQ(got[0].pivot_x, 0);
  EXPECT_EQ(got[0].pivot_y, 0);
  EXPECT_EQ(got[0].pixels_per_unit, 100);
  ASSERT_TRUE(got[0].texture);
  // The source has three channels but the texture holds four bytes per pixel: 6 x 4 x 4 = 96.
  EXPECT_EQ(got[0].texture->pixels.size(), 6u * 4u * 4u);

  // A missing, oversized or undecodable picture, or an address that is not http(s), gives
  // no call back: the caller keeps the picture it shows.
  for (const std::string& url : {pictures.Url("/missing.jpg"), pictures.Url("/huge.jpg"), pictures.Url("/text"),
                                 std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/a.jpg")}) {
    load(url);
  }
  ASSERT_TRUE(AwaitArrived(pictures));
  EXPECT_EQ(got.size(), 1u);
  // One good picture and three failing addresses make 4; the "file" and "ftp" ones add nothing.
  EXPECT_EQ(pictures.RequestCount(), 4u) << "the other schemes are never fetched";
  // All five failures leave a log line, the two that were refused before any request included.
  EXPECT_EQ(rt_.log().Count("older portal: picture not"), 5u);
}

}  // namespace
}  // namespace velmora
