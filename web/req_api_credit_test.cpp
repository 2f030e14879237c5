// The two credit operations hand their caller the new balance only when the reply proves
// it: "message" must be the digest of coin, cash, nbspin, security and exp with the
// digest constant.

#include <gtest/gtest.h>

#include <string>

#include "web/req_api.h"
#include "web/web_test_fixture.h"

namespace velmora::web_test {
namespace {

std::string Credit(std::string_view message, std::string_view player) {
  return std::string(R"({"error":false,"message":")") + std::string(message) + R"(","data":[{"User":[)" +
         std::string(player) + "]}]}";
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

using CreditCheck = WebTest;

TEST_F(CreditCheck, HandsOverTheBalanceOnlyWhenTheReplysDigestMatches) {
  const std::string player = PlayerJson("42", kNextKey);
  const std::string right = CreditDigest("1500", "20", "2", kNextKey, "300");
  const std::string hack = "false|0|HACK DETECTED !!";
  const std::string credited = "true|1500|" + std::string(kNextKey);
  // A player object without "exp": the service signs an empty text in its place.
  const std::string no_exp = R"({"id":"42","coin":"900","cash":"0","nbspin":"1","security":"k-9"})";
  struct Case {
    const char* what;
    std::string reply;
    std::string expected;
  };
  const Case cases[] = {
      {"right digest", Credit(right, player), credited},
      {"upper-case digest", Credit(Upper(right), player), hack},
      {"digest with another constant", Credit(Md5Hex(std::string("1500202") + kNextKey + "300" + kPublicKey), player),
       hack},
      {"digest over other values", Credit(CreditDigest("9999", "20", "2", kNextKey, "300"), player), hack},
      {"empty message", Credit("", player), hack},
      {"no exp", Credit(CreditDigest("900", "0", "1", "k-9", ""), no_exp), "true|900|k-9"},
      {"refused", std::string(R"({"error":true,"message":")") + right + R"(","data":[]})", "none"},
      {"no player object", std::string(R"({"error":false,"message":")") + right + R"(","data":[{"User":[]}]})", "none"},
      {"not an object", "[]", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool video : {false, true}) {
      SCOPED_TRACE(video ? "VideoRewarded" : "IAPMoneyPlus");
      std::string got = "none";
      auto record = [&](bool ok, std::string a, std::string b) {
        got = std::string(ok ? "true" : "false") + "|" + a + "|" + b;
      };
      peer_.QueueReply(WebServiceReply::Json(c.reply));
      RunToEnd(video ? Api().VideoRewarded("42", "100", kKey, record)
                     : Api().IAPMoneyPlus("42", "5", "GPA.1234-5678", kKey, record));
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST_F(CreditCheck, SignsTheOrderIdInItsBase64FormWithTheCallersKey) {
  // 11 bytes: 16 Base64 characters ending in "=", which is encoded in the path.
  RunToEnd(Api().IAPMoneyPlus("42", "10", "GPA.1234-56", "callers-key", {}));
  const std::string b64 = Base64Encode("GPA.1234-56");
  ASSERT_EQ(b64.size(), 16u);
  ASSERT_EQ(b64.back(), '=');
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/congtieniap/42/10/R1BBLjEyMzQtNTY%3D/" +
                                        Md5Hex("4210" + b64 + "callers-key" + kPublicKey));
}

}  // namespace
}  // namespace velmora::web_test
