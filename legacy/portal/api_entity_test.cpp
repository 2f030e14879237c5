/*
 * Pins down the signature, the time token, the signing of forms and the address table. The tests
 * steer the code from outside: a fixed or stepping wall clock decides the seconds, UseBase sets
 * the base address, and LogIn supplies the user that FormBase needs. Expected digests are
 * literals, so a change in the order of the signed parts shows up as a mismatch.
 */
#include "legacy/portal/api_entity.h"

#include <gtest/gtest.h>

#include "legacy/portal/portal_test_fixture.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using portal_test::kKey;
using portal_test::kNow;
using portal_test::PortalTest;

// The values below were computed apart from the code, with sha1sum over the plain
// concatenation uid + t + key.
TEST_F(PortalTest, TheSignatureIsTheLowerCasedIdTimeAndSha1OverTheIdAsItStands) {
  // The well-known SHA-1 values of "abc" and of empty text, checked first so that a failure below
  // points to the concatenation rather than the digest.
  EXPECT_EQ(ApiEntity::Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ApiEntity::Hash(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  struct Case {
    const char* uid;
    const char* secret;
  };
  const Case cases[] = {
      // sha1("AbC9" "1700000000" key): the capitals enter the digest, the field shows them lower-cased.
      {"AbC9", "abc9,1700000000,7124601eb6e26016f957da245ffb5d0f2d814f68"},
      {"0", "0,1700000000,5d24b95824a4a1b3a1638b8f75024ce07f688b6d"},
      {"u-7", "u-7,1700000000,e891b65435b33a68f7ff1ceee8d3384a6d7c84d6"},
  };
  // Client and test peer are both held to the same literal; comparing them with each other alone
  // would miss a mistake they share.
  for (const Case& c : cases) {
    EXPECT_EQ(ApiEntity::SecretKey(c.uid, "1700000000"), c.secret) << c.uid;
    EXPECT_EQ(peer_.ExpectedSecret(c.uid, "1700000000"), c.secret) << "the peer agrees";
  }
  EXPECT_EQ(ApiEntity::key(), kKey);
}

// Truncated, not rounded: 999 ms past the second still gives 1700000000, and the full second gives
// 1700000001.
TEST_F(PortalTest, TheTimeTokenIsWholeUnixSecondsTruncated) {
  EXPECT_EQ(ApiEntity::GetTimesTamp(), "1700000000");
  Time::SetWallClock(std::make_shared<FixedWallClock>(std::chrono::system_clock::time_point(kNow + 999ms), 0));
  EXPECT_EQ(ApiEntity::GetTimesTamp(), "1700000000");
  Time::SetWallClock(std::make_shared<FixedWallClock>(std::chrono::system_clock::time_point(kNow + 1s), 0));
  EXPECT_EQ(ApiEntity::GetTimesTamp(), "1700000001");
}

TEST_F(PortalTest, FormBaseNeedsTheLoggedInUserAndReadsTheClockOnce) {
  EXPECT_FALSE(ApiEntity::FormBase().has_value());
  LogIn("Lan42");
  // The first reading is at +0.6 s and each one moves the clock by 0.6 s, so a second reading
  // within one form would give 1700000001 and fail the token check below.
  auto clock = std::make_shared<portal_test::SteppingWallClock>(std::chrono::system_clock::time_point(kNow + 600ms), 600ms);
  Time::SetWallClock(clock);
  std::optional<HttpForm> form = ApiEntity::FormBase();
  ASSERT_TRUE(form.has_value());
  ASSERT_EQ(form->Fields().size(), 2u);
  EXPECT_EQ(form->Fields()[0], (FormField{"tokenTime", "1700000000"}));
  EXPECT_EQ(form->Fields()[1], (FormField{"secret_key", ApiEntity::SecretKey("Lan42", "1700000000")}));
  // The next reading (at +1.2 s) is a second later.
  std::optional<HttpForm> later = ApiEntity::FormBase();
  EXPECT_EQ(later->Fields()[0], (FormField{"tokenTime", "1700000001"}));
}

TEST_F(PortalTest, SigningTwiceMayPutATokenOneSecondPastTheSignedTime) {
  // Readings at +0.6 s and +1.2 s: across a change of second.
  Time::SetWallClock(std::make_shared<portal_test::SteppingWallClock>(std::chrono::system_clock::time_point(kNow + 600ms), 600ms));
  HttpForm twice;
  ApiEntity::AddSigning(twice, "7", ApiEntity::ClockReads::Twice);
  // The signature takes the first reading, 1700000000, and the token the second, 1700000001.
  EXPECT_EQ(twice.Fields()[0], (FormField{"tokenTime", "1700000001"}));
  EXPECT_EQ(twice.Fields()[1], (FormField{"secret_key", ApiEntity::SecretKey("7", "1700000000")}));
  // Within one second two forms carry one token.
  Time::SetWallClock(std::make_shared<portal_test::SteppingWallClock>(std::chrono::system_clock::time_point(kNow), 300ms));
  // The two forms take three readings, at 0, 0.3 and 0.6 s, which truncate to the same second.
  HttpForm a, b;
  ApiEntity::AddSigning(a, "7", ApiEntity::ClockReads::Once);
  ApiEntity::AddSigning(b, "7", ApiEntity::ClockReads::Twice);
  EXPECT_EQ(a.Fields(), b.Fields());
}

TEST_F(PortalTest, AddressesArePlainConcatenationsAndAPlainHttpBaseIsWarnedOfOnce) {
  UseBase("https://portal.example/");
  EXPECT_EQ(ApiEntity::linkLogin(), "https://portal.example//api-game-v1/login");
  UseBase("https://portal.example");
  EXPECT_EQ(ApiEntity::LinkSaveLode(), "https://portal.example/api-game-v2/lode-luu");
  // The spelling of these two paths is part of the address and is compared letter for letter.
  EXPECT_EQ(ApiEntity::getLinkListItemMarket(), "https://portal.example/api-game-v1/get-martket-item");
  EXPECT_EQ(ApiEntity::linkGetRoundTournament(), "https://portal.example/api-game-v1/get-tourtnament-round");
  // Two names may share one address; these pairs must stay equal.
  EXPECT_EQ(ApiEntity::linkEditTournament(), ApiEntity::linkUpdateTournament());
  EXPECT_EQ(ApiEntity::linkGetAllHistoryGameUser(), ApiEntity::linkListGameSave());
  EXPECT_FALSE(rt_.log().Contains("not https"));

  UseBase("http://portal.example");
  // Two addresses built on the same http base must leave a single warning.
  ApiEntity::linkLogin();
  ApiEntity::linkRegister();
  EXPECT_EQ(rt_.log().Count("the base address http://portal.example is not https"), 1u);
}

}  // namespace
}  // namespace velmora
