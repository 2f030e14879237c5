// The two credit operations hand their caller the new balance only when the reply proves
// it: "message" must be the digest of coin, cash, nbspin, security and exp with the
// digest constant.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/req_api.h"
#include "web/web_test_fixture.h"

namespace velmora::web_test {
namespace {

// Splices both arguments into the JSON unescaped, so the message must hold no quotes or
// backslashes and the player must already be a complete JSON object.
std::string Credit(std::string_view message, std::string_view player) {
  return std::string(R"({"error":false,"message":")") + std::string(message) + R"(","data":[{"User":[)" +
         std::string(player) + "]}]}";
}

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

using CreditCheck = WebTest;

// Runs each reply through both credit operations, because they report the same failure
// differently: the video reward answers false with a fixed text or does not call back, while the
// purchase credit names an outcome each time.
TEST_F(CreditCheck, HandsOverTheBalanceOnlyWhenTheReplysDigestMatches) {
  const std::string player = PlayerJson("42", kNextKey);
  // The arguments go in signing order: coin, cash, nbspin, security, exp. They have to equal what
  // PlayerJson puts in the record, or the "right digest" row would fail.
  const std::string right = CreditDigest("1500", "20", "2", kNextKey, "300");
  const std::string hack = "false|0|HACK DETECTED !!";
  const std::string credited = "true|1500|" + std::string(kNextKey);
  // A player object without "exp": the service signs an empty text in its place.
  const std::string no_exp = R"({"id":"42","coin":"900","cash":"0","nbspin":"1","security":"k-9"})";
  // The video reward's answer, then the purchase credit's, which reports every outcome.
  struct Case {
    const char* what;
    std::string reply;
    std::string video;
    std::string purchase;
  };
  // Each wrong-digest row breaks one part of the proof. The comparison is case-sensitive, so the
  // upper-case form fails. The row with another constant signs "1500", "20" and "2" run together
  // as "1500202", so only the constant at its end differs. "none" means the callback never ran.
  const Case cases[] = {
      {"right digest", Credit(right, player), credited, "credited|1500|" + std::string(kNextKey)},
      {"upper-case digest", Credit(Upper(right), player), hack, "not confirmed||"},
      {"digest with another constant", Credit(Md5Hex(std::string("1500202") + kNextKey + "300" + kPublicKey), player),
       hack, "not confirmed||"},
      {"digest over other values", Credit(CreditDigest("9999", "20", "2", kNextKey, "300"), player), hack,
       "not confirmed||"},
      {"empty message", Credit("", player), hack, "not confirmed||"},
      {"no exp", Credit(CreditDigest("900", "0", "1", "k-9", ""), no_exp), "true|900|k-9", "credited|900|k-9"},
      {"refused", R"({"error":true,"message":"Giao dịch đã cộng","data":[]})", "none", "refused|Giao dịch đã cộng|"},
      {"no player object", std::string(R"({"error":false,"message":")") + right + R"(","data":[{"User":[]}]})", "none",
       "not confirmed||"},
      {"not an object", "[]", "none", "not confirmed||"},
      {"error page", "<html>502</html>", "none", "not confirmed||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshClient();  // a failed proof leaves the key in doubt, and with it later refusals
    std::string video = "none";
    peer_.QueueReply(WebServiceReply::Json(c.reply));
    RunToEnd(Api().VideoRewarded("42", "100", kKey, [&](bool ok, std::string a, std::string b) {
      video = std::string(ok ? "true" : "false") + "|" + a + "|" + b;
    }));
    EXPECT_EQ(video, c.video);
    // The video run may have left the key in doubt, which would turn the "refused" row's purchase
    // outcome into "not confirmed". A new client starts without that doubt.
    FreshClient();

    std::string purchase = "none";
    peer_.QueueReply(WebServiceReply::Json(c.reply));
    RunToEnd(Api().IAPMoneyPlus("42", "5", "GPA.1234-5678", kKey,
                                [&](ReqAPI::CreditOutcome outcome, std::string a, std::string b) {
                                  // Indexed by the enum's numeric value, so the texts must keep
                                  // the order of CreditOutcome's enumerators.
                                  const char* names[] = {"credited", "refused", "not confirmed"};
                                  purchase = std::string(names[static_cast<int>(outcome)]) + "|" + a + "|" + b;
                                }));
    EXPECT_EQ(purchase, c.purchase);
  }
}

TEST_F(CreditCheck, APurchaseCreditWithoutAnswerIsReportedNotConfirmed) {
  Settings settings = CurrentSettings();
  // The short limit must be in place before the first Api() call, because the client reads it when
  // it is made.
  settings.Set("web.timeout_seconds", "0.3");
  SetCurrentSettings(settings);
  peer_.QueueReply(WebServiceReply::NeverAnswer());
  WebServiceReply closed;
  closed.fault = WebServiceReply::Fault::CloseWithoutReply;
  peer_.QueueReply(closed);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "never answers" : "connection closed");
    // Stays empty if the callback never runs, so silence cannot pass for NotConfirmed.
    std::optional<ReqAPI::CreditOutcome> outcome;
    RunToEnd(Api().IAPMoneyPlus("42", "5", "GPA.1", kKey,
                                [&](ReqAPI::CreditOutcome o, std::string, std::string) { outcome = o; }));
    EXPECT_EQ(outcome, ReqAPI::CreditOutcome::NotConfirmed);
  }
  peer_.ReleaseHeld();
}

// Signs with a key that differs from the signed-in player's, so a digest made from the stored
// record would not match.
TEST_F(CreditCheck, SignsTheOrderIdInItsBase64FormWithTheCallersKey) {
  // 11 bytes: 16 Base64 characters ending in "=", which is encoded in the path.
  RunToEnd(Api().IAPMoneyPlus("42", "10", "GPA.1234-56", "callers-key", {}));
  const std::string b64 = Base64Encode("GPA.1234-56");
  // These two checks guard the example itself: 11 bytes are three full groups and two bytes over,
  // giving 16 characters with one "=".
  ASSERT_EQ(b64.size(), 16u);
  ASSERT_EQ(b64.back(), '=');
  // The path carries the padding as "%3D", but the digest covers the Base64 text before
  // percent-encoding, with a plain "=". "4210" is player "42" followed by amount "10".
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/congtieniap/42/10/R1BBLjEyMzQtNTY%3D/" +
                                        Md5Hex("4210" + b64 + "callers-key" + kPublicKey));
}

}  // namespace
}  // namespace velmora::web_test
