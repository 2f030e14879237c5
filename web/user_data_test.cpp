/*
 * Checks the reading of a player object into UserData, first with all keys present, then with most
 * missing and a coin value that does not fit.
 */
#include "web/user_data.h"

#include <gtest/gtest.h>

#include "testing/log_capture.h"
#include "web/json.h"

namespace velmora {
namespace {

JSON Player(std::string_view text) {
  JSON json;
  EXPECT_TRUE(json.serialized(text));
  return json;
}

TEST(UserDataFromPlayerObject, ReadsEveryFieldFromItsKey) {
  // Numbers and strings are mixed on purpose: "id":42 must come out as text, and "coin":"1500" as
  // an integer.
  UserData record = UserData::FromPlayerObject(Player(R"({
    "username":"Lan","id":42,"coin":"1500","cash":20,"exp":"300","avatarid":3,"nbspin":"2",
    "language":"1","security":"k-1","email":"lan@example.com","phone":"0901","level":4,"disableAds":"1"})"));
  EXPECT_EQ(record.userName, "Lan");
  EXPECT_EQ(record.userID, "42");
  EXPECT_EQ(record.userCoins, 1500);
  EXPECT_EQ(record.userCash, "20");
  EXPECT_EQ(record.userEXP, "300");
  EXPECT_EQ(record.userAvatarId, "3");
  EXPECT_EQ(record.userSpinLeft, "2");
  // The reply above does carry "language", so this pins that the key is ignored.
  EXPECT_EQ(record.userLanguage, "");  // no reply fills it
  EXPECT_EQ(record.userKey, "k-1");
  EXPECT_EQ(record.userEmail, "lan@example.com");
  EXPECT_EQ(record.userPhone, "0901");
  EXPECT_EQ(record.userLevel, "4");
  EXPECT_EQ(record.userAD, "1");
}

TEST(UserDataFromPlayerObject, MissingKeysGiveEmptyTextsAndBadCoinsZero) {
  ::velmora::testing::LogCapture log;
  // The coin value is one past the 32-bit maximum. It gives 0 and exactly one warning, which the
  // capture, set up beforehand, counts.
  UserData record = UserData::FromPlayerObject(Player(R"({"id":"7","coin":2147483648})"));
  EXPECT_EQ(record.userID, "7");
  EXPECT_EQ(record.userCoins, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "không thể convert to Int"), 1u);
  EXPECT_EQ(record.userKey, "");
  EXPECT_EQ(record.userEmail, "");
  EXPECT_EQ(record.userPhone, "");

  UserData copy;
  copy.SETDATA(record);
  EXPECT_EQ(copy, record);
}

}  // namespace
}  // namespace velmora
