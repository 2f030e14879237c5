/*
 * Drives the web client's operations against a scripted peer and checks the request sent, the
 * callback's arguments and the log. Operations() holds a row per operation, and the OperationTable
 * tests run over those rows; the ReqAPIBehaviour tests cover cases that need their own script.
 * Record turns a callback's arguments into text through Join and Show, and Outcome folds the
 * recorded calls into one string to compare with the expected one. Replies are queued before the
 * routine that consumes them runs, and a request with nothing queued or handled is answered with
 * "{}".
 */
#include "web/req_api.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/hud_message.h"
#include "web/web_test_fixture.h"

namespace velmora::web_test {
namespace {

// What a callback received, written as text so a table can state it.
std::string Show(bool b) { return b ? "true" : "false"; }
std::string Show(int n) { return std::to_string(n); }
// Takes a std::string on purpose: a bare string literal passed to Show would pick the bool
// overload, since pointer to bool is a standard conversion and beats building a string.
std::string Show(const std::string& text) { return text; }
// The texts are looked up by the enumerator's numeric value, so reordering CreditOutcome means
// reordering them.
std::string Show(ReqAPI::CreditOutcome outcome) {
  const char* names[] = {"credited", "refused", "not confirmed"};
  return names[static_cast<int>(outcome)];
}
// The key comes last after "key=", so a record whose key was withheld ends visibly in "key=".
std::string Show(const UserData& u) {
  return "user " + u.userID + " " + u.userName + " " + std::to_string(u.userCoins) + " key=" + u.userKey;
}
// An absent record prints like Outcome's "no call", but callbacks that pass an optional also pass
// a message, so a refused transfer reads "none|Từ chối" and stays distinct from silence.
std::string Show(const std::optional<UserData>& u) { return u ? Show(*u) : "none"; }
// Empty fields keep their separators: mail 3 without a title, unread and unreceived, prints as "3
// 0 0" with two spaces.
std::string Show(const MailList& m) {
  return std::to_string(m.mail_id) + " " + m.mail_title + " " + std::to_string(m.mail_readed) + " " +
         std::to_string(m.mail_recieved);
}
std::string Show(const ListLeaderBoard& r) { return r.LB_userID + " " + r.LB_userName + " " + r.LB_coin; }
// Five fields give four spaces, so a row with nothing but id 1 prints as "1" and four spaces.
std::string Show(const slotHistory& s) {
  return s.SlotID + " " + s.SlotLines + " " + s.SlotBet + " " + s.SlotWin + " " + s.SlotResult;
}
// Declared after the element overloads because types such as std::string are not looked up in this
// namespace when the template is instantiated. An empty list gives "[]".
template <class T>
std::string Show(const std::vector<T>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(Show(items[i]));
  }
  out.push_back(']');
  return out;
}
// The fold over the comma operator appends the arguments from left to right: true, "ok" and 1500
// as text become "true|ok|1500". At least one argument is required.
template <class First, class... Rest>
std::string Join(const First& first, const Rest&... rest) {
  std::string out = Show(first);
  ((out += "|" + Show(rest)), ...);
  return out;
}

using Calls = std::vector<std::string>;

// A callback of any of the operations' shapes that records what it got.
auto Record(Calls& calls) {
  // Keeps a reference to the list, so the list has to outlive the routine that holds the callback.
  // The generic parameters let one recorder fit callbacks of different signatures.
  return [&calls](const auto&... args) { calls.push_back(Join(args...)); };
}

// A second call is spelled out and so breaks the comparison, which makes each expected outcome
// also a check that the callback ran at most once.
std::string Outcome(const Calls& calls) {
  if (calls.empty()) return "none";
  std::string out = calls.front();
  for (std::size_t i = 1; i < calls.size(); ++i) out += " AND AGAIN " + calls[i];
  return out;
}

// The form of operations that carry their arguments in the path alone; OpenMail, DeleteMail and
// NhapGiftcode add fields before it.
const WebFields kKeyOnly = {{"secret_key", "abcdef"}};

// The rows mix numbers and numeric strings for "id", "readed" and "recieved", and the second
// leaves out several fields, so the expected list shows that both spellings are read alike.
const std::string kMails =
    R"({"error":false,"message":"","data":[)"
    R"({"id":17,"title":"Quà tặng","message":"m","coin":"500","readed":0,"recieved":0,"created":"c"},)"
    R"({"id":"18","title":"Thư","readed":"1","recieved":1}]})";
// Ids and coins come once as text and once as numbers; both must reach the callback as text,
// giving "42 Lan 1500" and "7 Minh 900".
const std::string kBoard =
    R"({"error":false,"message":"","data":[{"id":"42","username":"Lan","coin":"1500"},{"id":7,"username":"Minh","coin":900}]})";
// The short names map onto the record in the order id, ln, pet, win, rs, hence the expected "1 20
// 100 0 1,2,3".
const std::string kSlots =
    R"({"error":false,"message":"","data":[{"id":"1","ln":"20","pet":"100","win":"0","rs":"1,2,3","created":"t"}]})";

// Places the digest where other replies carry their human-readable message, and the next key in
// the player record that the digest has to cover.
std::string CreditReply(std::string_view message) {
  return std::string(R"({"error":false,"message":")") + std::string(message) + R"(","data":[{"User":[)" +
         PlayerJson("42", kNextKey) + "]}]}";
}

// Joins the signed parts with no separator, as the digests expect: "42" and "5" start the text as
// "425".
std::string Sum(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// One row of expectations. The on_ fields hold Outcome's text, so "none" there means that the
// operation must end without calling back.
struct OperationCase {
  const char* name;
  // Only makes the routine; nothing is sent until a host runs it, so a test can queue the reply
  // first.
  std::function<Routine(ReqAPI&, Calls&)> start;
  std::string path;  // after the base URL's host
  WebFields form;
  std::string ok_reply;
  std::string on_ok;
  std::string on_refused;
  std::string on_no_reply;    // transport failure, and a reply that is no JSON object
  int request_lines;          // "link request = " lines of one answered request
  bool logs_reply;            // the reply text reaches the log
  // Defaulted so that rows can leave it out. GetAllData sets it because it hands over raw text: an
  // error page is still text to it, while a lost connection gives an empty string.
  std::optional<std::string> on_unreadable = std::nullopt;  // when it differs from no reply
};

// The all-data request sends the hub's configured words.
void EnsureHub() {
  // A row's start function can run several times within one test, so an existing hub is kept
  // instead of a second one being added.
  if (HudMessage::instance) return;
  HudMessage* hub = Runtime::Current().CreateObject("Hub")->AddComponent<HudMessage>();
  hub->Platform = "android";
  hub->GameVersion = "1.0.3";
}

// Called while tests are being registered, before a fixture exists, so the rows may hold only
// plain values and functions that touch the runtime later.
std::vector<OperationCase> Operations() {
  const std::string ok = PlayerReply();
  const std::string player = "user 42 Lan 1500 key=" + std::string(kNextKey);
  // The order id is chosen so that its Base64 form holds all three characters that need encoding.
  // The digest uses this form as it stands, while the path turns "+" into %2B, "/" into %2F and
  // "=" into %3D.
  const std::string base64_order = "Pj4+Pz8/MTIzNDU=";  // of ">>>???12345": holds "+", "/" and "="
  return {
      {"SendLanguage", [](ReqAPI& api, Calls& c) { return api.SendLanguage("42", "1", Record(c)); },
       "/servicevelmora/changelanguage/42/1", kKeyOnly, ok, "true|Thành công|1", "none", "none", 1, true},
      {"GetMailBox", [](ReqAPI& api, Calls& c) { return api.GetMailBox("42", Record(c)); },
       "/servicevelmora/allmailbox/42", kKeyOnly, kMails, "[17 Quà tặng 0 0,18 Thư 1 1]", "none", "none", 1, true},
      {"OpenMail", [](ReqAPI& api, Calls& c) { return api.OpenMail(17, Record(c)); },
       "/servicevelmora/mailboxrecieved/17", {{"id", "17"}, {"secret_key", "abcdef"}}, ok, "true|Thành công|1500",
       "false|Từ chối|", "none", 1, false},
      {"DeleteMail", [](ReqAPI& api, Calls& c) { return api.DeleteMail(17, Record(c)); },
       "/servicevelmora/deletemail//17", {{"id", "17"}, {"secret_key", "abcdef"}}, ok, "true|Thành công",
       "false|Từ chối", "false|", 0, true},
      {"NhapGiftcode", [](ReqAPI& api, Calls& c) { return api.NhapGiftcode("5", "MA QUA/1", Record(c)); },
       "/servicevelmora/usegiftcode/5/MA%20QUA%2F1", {{"id", "5"}, {"giftcode", "MA QUA/1"}, {"secret_key", "abcdef"}},
       ok, "true|Thành công", "false|Từ chối", "false|", 1, true},
      {"Userrate", [](ReqAPI& api, Calls& c) { return api.Userrate("42", Record(c)); },
       "/servicevelmora/userrate//42", kKeyOnly, ok, "Thành công", "Từ chối", "", 1, false},
      {"OnlineReward", [](ReqAPI& api, Calls& c) { return api.OnlineReward("42", "30", Record(c)); },
       "/servicevelmora/onlinereward/42/30", kKeyOnly, ok, "true|Thành công", "false|Từ chối", "false|", 1, false},
      {"Spining", [](ReqAPI& api, Calls& c) { return api.Spining("42", Record(c)); },
       "/servicevelmora/spin/42", kKeyOnly, ok, "true|1500|2|7", "false|Từ chối||0", "false|||0", 1, true},
      {"BuySpin", [](ReqAPI& api, Calls& c) { return api.BuySpin("42", "5", Record(c)); },
       "/servicevelmora/buynbspin/42/5/" + Md5Hex(Sum({"42", "5", kKey, kDigestConstant})), kKeyOnly, ok,
       "true|[Thành công,1500,2," + std::string(kNextKey) + "]", "false|[Từ chối]", "none", 1, true},
      {"Rename", [](ReqAPI& api, Calls& c) { return api.Rename("42", "Lan Anh", Record(c)); },
       "/servicevelmora/changename/42/Lan%20Anh", kKeyOnly, ok, "true|Thành công|Lan Anh", "false|Từ chối|",
       "false||", 1, true},
      {"NapTheCao",
       [](ReqAPI& api, Calls& c) {
         // Spaces are put in every argument but the first to show that they are removed, not
         // encoded: "1234 5678 9012" becomes 123456789012 and "4 2" becomes 42. Rename, in
         // contrast, keeps its space as %20.
         return api.NapTheCao("velmora", "VIET TEL", "1234 5678 9012", " SR 0001 22", "50 000", "4 2", Record(c));
       },
       "/servicevelmora/cardmoney/velmora/VIETTEL/123456789012/SR000122/50000/42", kKeyOnly, ok, "true|Thành công",
       "false|Từ chối", "false|", 1, true},
      {"GetLeaderBoard", [](ReqAPI& api, Calls& c) { return api.GetLeaderBoard("TopXu", "HomNay", "1", Record(c)); },
       "/servicevelmora/leaderboard/TopXu/HomNay/1", kKeyOnly, kBoard, "[42 Lan 1500,7 Minh 900]", "none", "none", 1,
       true},
      {"SaveData", [](ReqAPI& api, Calls& c) { return api.SaveData("42", "900", "12", Record(c)); },
       "/servicevelmora/savedata/42/900/12/" + Md5Hex(Sum({"42", "900", "12", kKey, kDigestConstant})), kKeyOnly, ok,
       "true|" + std::string(kNextKey), "none", "none", 2, true},
      {"Exchange", [](ReqAPI& api, Calls& c) { return api.Exchange("42", "card", "50000", "VIETTEL", Record(c)); },
       "/servicevelmora/exchange/42/card/50000/VIETTEL/" +
           Md5Hex(Sum({"42", "card", "50000", "VIETTEL", kKey, kDigestConstant})),
       kKeyOnly, ok, "true|[Thành công,1500,20," + std::string(kNextKey) + "]", "false|[Từ chối]", "none", 1, true},
      {"UpdateInfo", [](ReqAPI& api, Calls& c) { return api.UpdateInfo("42", "lan@example.com", "0901 234", Record(c)); },
       "/servicevelmora/updateuserinfo/42/lan%40example.com/0901%20234", kKeyOnly, ok, "true|Thành công",
       "false|Từ chối", "false|", 1, true},
      {"GetAllData",
       [](ReqAPI& api, Calls& c) {
         // The hub is made here, inside a running test, because creating it needs the current
         // runtime, which is not yet there when the table is built.
         EnsureHub();
         // The bootstrap's reader gets the text; an empty one means no connection.
         return api.GetAllData("42", "Lan Anh", [&c](const std::string& text) { c.push_back(text.empty() ? "" : "text"); });
       },
       "/servicevelmora/getdata/42/Lan%20Anh/android/1.0.3", kKeyOnly, ok, "text", "text", "", 1, true, "text"},
      {"TransferMoney", [](ReqAPI& api, Calls& c) { return api.TransferMoney("42", "77", "1000", Record(c)); },
       "/servicevelmora/transfermoney/42/77/1000/" + Md5Hex(Sum({"42", "77", "1000", kKey, kDigestConstant})),
       kKeyOnly, ok, player + "|Thành công", "none|Từ chối", "none", 1, true},
      {"GetUserInfo", [](ReqAPI& api, Calls& c) { return api.GetUserInfo("42", Record(c)); },
       "/servicevelmora/getuserinfo/42", kKeyOnly, ok, player, "none", "none", 1, true},
      {"IAPMoneyPlus", [](ReqAPI& api, Calls& c) { return api.IAPMoneyPlus("42", "5", ">>>???12345", kKey, Record(c)); },
       "/servicevelmora/congtieniap/42/5/Pj4%2BPz8%2FMTIzNDU%3D/" + Md5Hex(Sum({"42", "5", base64_order, kKey, kPublicKey})),
       kKeyOnly, CreditReply(CreditDigest("1500", "20", "2", kNextKey, "300")), "credited|1500|" + std::string(kNextKey),
       "refused|Từ chối|", "not confirmed||", 1, true},
      {"VideoRewarded", [](ReqAPI& api, Calls& c) { return api.VideoRewarded("42", "100", kKey, Record(c)); },
       "/servicevelmora/videorewarded/42/100/" + Md5Hex(Sum({"42", "100", kKey, kPublicKey})), kKeyOnly,
       CreditReply(CreditDigest("1500", "20", "2", kNextKey, "300")), "true|1500|" + std::string(kNextKey), "none",
       "none", 1, true},
      {"Paypal", [](ReqAPI& api, Calls& c) { return api.Paypal("42", Record(c)); },
       "/servicevelmora/paypal/42", kKeyOnly, ok, "true|Thành công", "none", "false|", 1, true},
      {"ChangeAvatar", [](ReqAPI& api, Calls& c) { return api.ChangeAvatar("42", "7", Record(c)); },
       "/servicevelmora/changeavatar/42/7", kKeyOnly, ok, "true|Thành công", "false|Từ chối", "false|", 1, true},
      {"QuaySlot", [](ReqAPI& api, Calls& c) { return api.QuaySlot("42", "20", "100", "1,2,3", "5000", Record(c)); },
       "/servicevelmora/slotresult/42/20/100/1%2C2%2C3/5000/" +
           Md5Hex(Sum({"42", "20", "100", "1,2,3", "5000", kKey, kDigestConstant})),
       kKeyOnly, ok, "true|" + std::string(kNextKey) + "|1500", "false||Từ chối", "none", 1, true},
      {"SlotHistory", [](ReqAPI& api, Calls& c) { return api.SlotHistory("42", Record(c)); },
       "/servicevelmora/slothistory/42", kKeyOnly, kSlots, "[1 20 100 0 1,2,3]", "none", "none", 1, true},
  };
}

class OperationTable : public WebTest, public ::testing::WithParamInterface<OperationCase> {};

// Looks at the accepted case only; how the callback answers other replies is left to
// CallsBackAsTheReplySays.
TEST_P(OperationTable, PostsItsPathSegmentsAndFormInOrder) {
  const OperationCase& op = GetParam();
  peer_.QueueReply(WebServiceReply::Json(op.ok_reply));
  Calls calls;
  RunToEnd(op.start(Api(), calls));

  // Fatal, because the checks below read the last request and would mean little if none or several
  // had arrived.
  ASSERT_EQ(peer_.RequestCount(), 1u);
  WebServiceRequest request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.raw_path, op.path);
  EXPECT_EQ(request.content_type, "application/x-www-form-urlencoded");
  EXPECT_EQ(request.form, op.form);
  // The expected count differs between rows: SaveData writes the line twice and DeleteMail not at
  // all.
  EXPECT_EQ(rt_.log().Count("link request = "), static_cast<std::size_t>(op.request_lines)) << rt_.log().Text();
  // The searched text occurs in the reply body only, so finding it shows that the reply itself was
  // logged. OpenMail, Userrate and OnlineReward must not log theirs.
  EXPECT_EQ(rt_.log().Count(R"("error":false)") > 0, op.logs_reply) << rt_.log().Text();
}

TEST_P(OperationTable, CallsBackAsTheReplySays) {
  const OperationCase& op = GetParam();
  struct Reply {
    const char* what;
    WebServiceReply reply;
    std::string expected;
  };
  // The body ends before its announced length, so this counts as a transport failure although the
  // text began as an accepted reply.
  WebServiceReply cut = WebServiceReply::Json(op.ok_reply);
  cut.fault = WebServiceReply::Fault::TruncateBody;
  const std::string unreadable = op.on_unreadable.value_or(op.on_no_reply);
  // The order matters for IAPMoneyPlus: its refusal counts as an answer only while the key is
  // known to be current, so "refused" has to come before the cut reply, which puts the key in
  // doubt.
  const Reply replies[] = {
      {"accepted", WebServiceReply::Json(op.ok_reply), op.on_ok},
      {"refused", WebServiceReply::Json(kRefusal), op.on_refused},
      {"cut short", cut, op.on_no_reply},
      {"not an object", WebServiceReply::Json("[1,2]"), unreadable},
      {"an error page", WebServiceReply::Text("<html>502</html>", 502), unreadable},
  };
  for (const Reply& r : replies) {
    SCOPED_TRACE(r.what);
    peer_.QueueReply(r.reply);
    Calls calls;
    RunToEnd(op.start(Api(), calls));
    EXPECT_EQ(Outcome(calls), r.expected);
  }

  SCOPED_TRACE("no connection");
  // The client already exists by now, so this also relies on the base URL being read for each
  // request, unlike the time-out, which is fixed when the client is made.
  RefusingPort closed;
  Settings settings = CurrentSettings();
  settings.Set("web.base_url", closed.Url("/servicevelmora"));
  SetCurrentSettings(settings);
  Calls calls;
  RunToEnd(op.start(Api(), calls));
  EXPECT_EQ(Outcome(calls), op.on_no_reply);
}

// Test names and failure messages show the operation, not the case's bytes.
void PrintTo(const OperationCase& op, std::ostream* out) { *out << op.name; }

// The signed operations move money: when the connection dies with the request read and no
// reply, the service may have done it, so it must not arrive a second time.
TEST_P(OperationTable, ASignedOperationReachesTheServiceOnceWhenItsConnectionDies) {
  const OperationCase& c = GetParam();
  // Selects rows by name. A new signed operation has to be added here too, or it is held only to
  // the looser check for unsigned ones.
  const bool is_signed = std::set<std::string>{"BuySpin",      "SaveData",      "Exchange", "TransferMoney",
                                               "IAPMoneyPlus", "VideoRewarded", "QuaySlot"}
                             .contains(c.name);
  Calls warm;
  // HTTP clients commonly resend a request when a reused connection closes before any reply, so
  // the danger of a second arrival exists only once a connection has been left open.
  RunToEnd(Api().GetMailBox("42", Record(warm)));  // leaves a connection the client reuses
  WebServiceReply dies;
  dies.fault = WebServiceReply::Fault::CloseWithoutReply;
  peer_.QueueReply(dies);
  Calls calls;
  RunToEnd(c.start(Api(), calls));
  size_t arrived = 0;
  // Each match adds 1. Counting by path keeps the warm-up request out of the signed operations'
  // totals.
  for (const WebServiceRequest& r : peer_.Requests()) arrived += r.raw_path == c.path;
  if (is_signed) {
    EXPECT_EQ(arrived, 1u);
  } else {
    // A repeat does no harm to an unsigned operation here, so one arrival or more is accepted.
    EXPECT_GE(arrived, 1u);
  }
}

// Counts table rows, so adding or dropping one has to be matched by this number.
TEST(OperationTableSize, CoversEveryOperation) { EXPECT_EQ(Operations().size(), 24u); }

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(AllOperations, OperationTable, ::testing::ValuesIn(Operations()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::web_test

namespace velmora::web_test {
namespace {

using ReqAPIBehaviour = WebTest;

TEST_F(ReqAPIBehaviour, NoSecretReachesTheLog) {
  // The codes contain spaces because the card request strips them: the log must hold neither the
  // typed form nor the joined one.
  const std::string code = "7391 0042 5561";
  const std::string serial = "SR-88 1200 93";
  const std::string gift = "VELMORA GIFT-2024";
  // The service echoes the codes it got and hands out the next key.
  peer_.SetHandler([&](const WebServiceRequest& request) {
    // The echo is chosen by the request's path, which puts the typed codes into the reply text as
    // well. Other requests get an empty echo, but their replies still carry the next key.
    std::string echo;
    if (request.raw_path.find("/cardmoney/") != std::string::npos) echo = code + " " + serial;
    if (request.raw_path.find("/usegiftcode/") != std::string::npos) echo = gift;
    return WebServiceReply::Json(R"({"error":false,"message":"nhận )" + echo + R"(","data":[{"User":[)" +
                                 PlayerJson("42", kNextKey) + "]}]}");
  });
  Calls calls;
  RunToEnd(Api().NapTheCao("velmora", "VIETTEL", code, serial, "50000", "42", Record(calls)));
  RunToEnd(Api().NhapGiftcode("42", gift, Record(calls)));
  RunToEnd(Api().BuySpin("42", "5", Record(calls)));
  RunToEnd(Api().SaveData("42", "1", "2", Record(calls)));
  RunToEnd(Api().IAPMoneyPlus("42", "5", "order-1", kKey, Record(calls)));
  RunToEnd(Api().GetUserInfo("42", Record(calls)));
  // One callback per operation. IAPMoneyPlus counts too, although its message is no digest and it
  // reports "not confirmed". Without all six answers, the log check would prove less than it seems
  // to.
  ASSERT_EQ(calls.size(), 6u);

  const std::string log = rt_.log().Text();
  auto without_spaces = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  // A secret can leak in more than one spelling, so the list holds the codes with and without
  // spaces and the gift code in its percent-encoded path form, next to the keys and digest
  // constants.
  for (const std::string& secret :
       {std::string(kKey), std::string(kNextKey), code, without_spaces(code), serial, without_spaces(serial), gift,
        std::string("VELMORA%20GIFT-2024"), std::string(kClientKey), std::string("abcdef"),
        std::string(kDigestConstant), std::string(kPublicKey)}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << "'" << secret << "' in:\n" << log;
  }
  // Only the code and serial segments are masked; provider, amount and player id stay readable for
  // diagnosis.
  EXPECT_TRUE(rt_.log().Contains("link request = " + peer_.Url("/servicevelmora/cardmoney/velmora/VIETTEL/***/***/50000/42")))
      << log;
  EXPECT_TRUE(rt_.log().Contains("link request = " + peer_.Url("/servicevelmora/usegiftcode/42/***"))) << log;
  // The reply's key is replaced by stars and not dropped, so the log still shows that one was
  // received.
  EXPECT_TRUE(rt_.log().Contains(R"("security":"***")")) << log;
}

TEST_F(ReqAPIBehaviour, ARequestThatNeverAnswersEndsByTheTimeOut) {
  Settings settings = CurrentSettings();
  settings.Set("web.timeout_seconds", "0.3");
  SetCurrentSettings(settings);  // read when the client is made, on first use
  peer_.QueueReply(WebServiceReply::NeverAnswer());
  Calls calls;
  RunToEnd(Api().DeleteMail(17, Record(calls)));
  // DeleteMail reports a lost reply as a failure with an empty message; a time-out has to look the
  // same to the caller.
  EXPECT_EQ(Outcome(calls), "false|");
  EXPECT_TRUE(rt_.log().Contains(LogLevel::Warning, "no reply to ")) << rt_.log().Text();
  peer_.ReleaseHeld();
}

TEST_F(ReqAPIBehaviour, ARequestWhoseScreenHasGoneIsAbandoned) {
  peer_.QueueReply(WebServiceReply::NeverAnswer());
  // The routine gets an object of its own, so that its host can be destroyed while the fixture's
  // screen stays usable for the later request.
  Screen* panel = rt_->CreateObject("Panel")->AddComponent<Screen>();
  Calls abandoned;
  panel->StartRoutine(Api().GetUserInfo("42", Record(abandoned)));
  // Waits until the peer has the request, stepping the runtime meanwhile, so that a request in
  // flight is dropped and not one still queued.
  ASSERT_TRUE(peer_.AwaitRequests(1, std::chrono::seconds(10), [&] { rt_.Step(); }));

  rt_->Destroy(&panel->Object());
  rt_.Step(2);  // the routine goes with its host; the next poll drops its request
  // Both counts are summed because an abandoned request must be neither running nor waiting for
  // its turn.
  EXPECT_EQ(Api().Http().RunningCount() + Api().Http().QueuedCount(), 0u);

  peer_.ReleaseHeld();
  Calls later;
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  // A further request on the same client shows that dropping one did not block it, and gives a
  // late reply to the first the chance to turn up in the wrong callback.
  RunToEnd(Api().GetUserInfo("42", Record(later)));
  EXPECT_EQ(Outcome(later), "user 42 Lan 1500 key=" + std::string(kNextKey));
  EXPECT_EQ(Outcome(abandoned), "none");
}

TEST_F(ReqAPIBehaviour, ClientSurvivesSceneChangesAndServesEveryCaller) {
  // The address is kept to show that the same object lives on, since a replacement client would
  // also answer requests.
  ReqAPI* first = &Api();
  EXPECT_EQ(ReqAPI::instance.Get(), first);
  rt_->RegisterScene("Next", [](Runtime&) {});
  rt_->LoadScene("Next");
  rt_.Step();
  EXPECT_EQ(&Api(), first);
  EXPECT_EQ(ReqAPI::instance.Get(), first);

  // The routine is hosted by an object made after the scene change and started on it directly, so
  // the old client is shown to serve a caller from the new scene.
  Screen* next = rt_->CreateObject("NextScreen")->AddComponent<Screen>();
  Calls calls;
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  RoutineId id = next->StartRoutine(Api().Paypal("42", Record(calls)));
  ASSERT_TRUE(rt_.PumpUntil([&] { return !next->IsRoutineRunning(id); }));
  EXPECT_EQ(Outcome(calls), "true|Thành công");
}

TEST_F(ReqAPIBehaviour, OnlyTheSignedInPlayersRecordKeepsItsKey) {
  struct Case {
    const char* what;
    std::string reply_id;
    bool signed_in;
    std::string key;
  };
  // Each reply carries the same key, so what decides is whether its id equals that of the
  // signed-in player. "before sign-in" must stay last: it clears the player record and nothing
  // restores it.
  const Case cases[] = {
      {"own record", "42", true, kNextKey},
      {"another player", "77", true, ""},
      {"before sign-in", "42", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.signed_in) MainMenu::USER_INFO.reset();
    peer_.QueueReply(WebServiceReply::Json(PlayerReply(c.reply_id, kNextKey)));
    std::optional<UserData> got;
    RunToEnd(Api().GetUserInfo(c.reply_id, [&](UserData u) { got = u; }));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->userID, c.reply_id);
    // Withholding the key must leave the rest of the record intact.
    EXPECT_EQ(got->userCoins, 1500);
    EXPECT_EQ(got->userKey, c.key);
  }
}

TEST_F(ReqAPIBehaviour, ListsAreDeliveredWholeOrNotAtAll) {
  struct Case {
    const char* what;
    std::string data;
    std::string mails, board, slots;
  };
  // One bad row discards the whole list, so a caller never sees part of it. The operations differ
  // otherwise: the leader board stays silent on an empty list, where the other two deliver "[]",
  // and only the mail box insists on an id. Three rows out of numeric order must come back in the
  // order sent.
  const Case cases[] = {
      {"no rows", "[]", "[]", "none", "[]"},
      {"missing data", "null", "[]", "none", "[]"},
      {"a number among rows", R"([{"id":1,"readed":0,"recieved":0},5])", "none", "none", "none"},
      {"a null row", R"([{"id":1,"readed":0,"recieved":0},null])", "none", "none", "none"},
      {"a mail without id", R"([{"id":1,"readed":0,"recieved":0},{"readed":0,"recieved":0}])", "none",
       "[1  ,  ]", "[1    ,    ]"},
      {"three mails", R"([{"id":3,"readed":0,"recieved":0},{"id":1,"readed":"1","recieved":0},{"id":2,"readed":1,"recieved":1}])",
       "[3  0 0,1  1 0,2  1 1]", "[3  ,1  ,2  ]", "[3    ,1    ,2    ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same rows go to all three operations; fields that one of them does not find are read as
    // empty text, as in "[3  ,1  ,2  ]" for the board.
    const std::string reply = R"({"error":false,"message":"","data":)" + c.data + "}";
    Calls mails, board, slots;
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().GetMailBox("42", Record(mails)));
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().GetLeaderBoard("TopXu", "HomNay", "1", Record(board)));
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().SlotHistory("42", Record(slots)));
    EXPECT_EQ(Outcome(mails), c.mails);
    EXPECT_EQ(Outcome(board), c.board);
    EXPECT_EQ(Outcome(slots), c.slots);
  }
}

TEST_F(ReqAPIBehaviour, ARepliesMissingPartEndsTheOperationSilently) {
  struct Case {
    const char* what;
    std::string data;
  };
  const std::string player = PlayerJson("42", kNextKey);
  // The first four rows lack a usable player, the last two lack only the wheel's result. The
  // second to fourth keep that result, so a missing player alone must be enough to stop an
  // operation.
  const Case cases[] = {
      {"no data", "[]"},
      {"no player", R"([{"User":[]},{"Result":[{"result":7}]}])"},
      {"null player", R"([{"User":[null]},{"Result":[{"result":7}]}])"},
      {"player not an object", R"([{"User":[3]},{"Result":[{"result":7}]}])"},
      {"no wheel result", "[{\"User\":[" + player + "]},{\"Result\":[]}]"},
      {"no second element", "[{\"User\":[" + player + "]}]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string reply = R"({"error":false,"message":"ok","data":)" + c.data + "}";
    Calls spin, open, user;
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().Spining("42", Record(spin)));
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().OpenMail(3, Record(open)));
    peer_.QueueReply(WebServiceReply::Json(reply));
    RunToEnd(Api().GetUserInfo("42", Record(user)));
    EXPECT_EQ(Outcome(spin), "false|||0");  // the wheel waits on it: a failure, never silence
    // Taken from the row's label: only those containing "wheel" or "second" have a player, so
    // rewording a label can change what is expected.
    bool has_player = std::string(c.what).find("wheel") != std::string::npos ||
                      std::string(c.what).find("second") != std::string::npos;
    // OpenMail and GetUserInfo need the player alone, so a missing wheel result must not stop
    // them.
    EXPECT_EQ(Outcome(open), has_player ? "true|ok|1500" : "none");
    EXPECT_EQ(Outcome(user), has_player ? "user 42 Lan 1500 key=" + std::string(kNextKey) : "none");
  }
}

TEST_F(ReqAPIBehaviour, WritesItsDiagnosticLines) {
  peer_.QueueReply(WebServiceReply::Json(kMails));
  // An empty callback is accepted, and the logging must not depend on having one.
  RunToEnd(Api().GetMailBox("42", {}));
  EXPECT_TRUE(rt_.log().Contains("Quà tặng"));
  peer_.QueueReply(WebServiceReply::Json(R"({"error":true,"message":"hộp thư khoá"})"));
  RunToEnd(Api().GetMailBox("42", {}));
  EXPECT_EQ(rt_.log().Count("hộp thư khoá"), 2u);  // the reply line and the message

  // Cleared so that the count below covers only the next two operations.
  rt_.log().Clear();
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  RunToEnd(Api().OpenMail(17, {}));
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  RunToEnd(Api().Spining("42", {}));
  // OpenMail and Spining each write this line once, hence two.
  EXPECT_EQ(rt_.log().Count("All data : 2"), 2u) << rt_.log().Text();

  rt_.log().Clear();
  // Nothing is queued, so the peer's plain "{}" is the reply, which leaves SaveData without a key
  // to hand on.
  RunToEnd(Api().SaveData("42", "1", "2", {}));
  auto lines = rt_.log().Lines();
  // The exact count pins the whole sequence: the link line twice, the reply, then the warning. A
  // fifth line would fail here before the indexes below are used.
  ASSERT_EQ(lines.size(), 4u) << rt_.log().Text();
  EXPECT_EQ(lines[0].text, lines[1].text);
  EXPECT_EQ(lines[0].text.rfind("link request = ", 0), 0u);
  EXPECT_EQ(lines[2].text, "{}");
  EXPECT_EQ(lines[3].level, LogLevel::Warning);  // "{}" holds no player object
}

TEST_F(ReqAPIBehaviour, ALongReplyIsLoggedInPartAndAnErrorStatusIsLogged) {
  // Grows to at least a million bytes, far beyond the logging limit checked below.
  std::string page;
  while (page.size() < 1'000'000) page += "<p>Bad gateway, please try again later</p>\n";
  peer_.QueueReply(WebServiceReply::Text(page, 502));
  Calls calls;
  RunToEnd(Api().GetMailBox("42", Record(calls)));
  EXPECT_TRUE(rt_.log().Contains(LogLevel::Warning, "GetMailBox: HTTP status 502 from")) << rt_.log().Text();
  // Sums all lines, so a reply split over many lines would not slip under the limit.
  size_t logged = 0;
  for (const auto& line : rt_.log().Lines()) logged += line.text.size();
  EXPECT_LT(logged, 8'000u);
  EXPECT_TRUE(rt_.log().Contains("<p>Bad gateway"));
  // The full size is logged beside the shortened text, so a reader can tell that something was
  // left out.
  EXPECT_TRUE(rt_.log().Contains("(" + std::to_string(page.size()) + " bytes in all)"));
}

TEST_F(ReqAPIBehaviour, TypedTextStaysInsideItsOwnSegment) {
  struct Case {
    std::string name;
    std::string segment;
  };
  // A lone "." or ".." would be resolved as a path step by URL handling, so its dots are encoded,
  // whereas "..." and "a.b" have no such meaning and stay. "?" and "#" would begin a query or
  // fragment. "ả" takes three UTF-8 bytes, hence %E1%BA%A3.
  const Case cases[] = {
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"../../getuserinfo/7", "..%2F..%2Fgetuserinfo%2F7"},
      {"...", "..."},
      {"a.b", "a.b"},
      {"Lan?x=1#y", "Lan%3Fx%3D1%23y"},
      {"Thảo", "Th%E1%BA%A3o"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunToEnd(Api().Rename("42", c.name, {}));
    // Compares the undecoded path, since decoding would hide whether "/" arrived as a separator or
    // as %2F. An empty name still leaves its slash.
    EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/changename/42/" + c.segment);
  }
}

TEST_F(ReqAPIBehaviour, TheHubsWordsAreOptionalForTheAllDataRequest) {
  // The starting text tells a callback that never ran from one that was given an empty string.
  std::string text = "unset";
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  RunToEnd(Api().GetAllData("42", "Lan", [&](const std::string& t) { text = t; }));
  // No hub is created in this test, so platform and version become empty segments. Their slashes
  // stay, which keeps the number of segments the same as with a hub.
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/getdata/42/Lan//");
  // The text must be the reply unchanged, including the key that is masked in the log, because the
  // receiver parses it itself.
  EXPECT_EQ(text, PlayerReply());
}

}  // namespace
}  // namespace velmora::web_test
