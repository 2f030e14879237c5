/*
 * Checks that links follow the current settings and that the time stamp drops fractions, using a
 * replaced setting and a fixed clock.
 */
#include "web/api_linked.h"

#include <gtest/gtest.h>

#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"

namespace velmora {
namespace {

TEST(APILinked, AddressesFollowTheBaseUrlSetting) {
  Settings settings = DefaultSettings();
  settings.Set("web.base_url", "http://web.example:8080/servicevelmora");
  SetCurrentSettings(settings);
  const std::pair<std::string, std::string> links[] = {
      {APILinked::Linksv(), "http://web.example:8080/servicevelmora"},
      {APILinked::linkGetAllData(), "http://web.example:8080/servicevelmora/getdata/"},
      {APILinked::linkPostScore(), "http://web.example:8080/servicevelmora/savedata/"},
      {APILinked::linkgetBoss(), "http://web.example:8080/servicevelmora/getboss/"},
      {APILinked::linksaveDataBoss(), "http://web.example:8080/servicevelmora/savedataboss/"},
      {APILinked::linkKilledboss(), "http://web.example:8080/servicevelmora/deadandresetboss/"},
  };
  for (const auto& [link, expected] : links) EXPECT_EQ(link, expected);
  // The settings are shared by the whole process, so the defaults go back for later tests.
  SetCurrentSettings(DefaultSettings());
}

TEST(APILinked, TimeStampIsWholeUtcSecondsSince1970) {
  using namespace std::chrono;
  // Midnight UTC on that day is 1704067200; seven hours add 25200, giving 1704092400, and the 999
  // milliseconds are cut off, not rounded up.
  auto clock = std::make_shared<FixedWallClock>(sys_days{2024y / January / 1} + hours(7) + milliseconds(999), 420);
  Time::SetWallClock(clock);
  EXPECT_EQ(APILinked::GetTimesTamp(), "1704092400");
  // Removes the fixed clock so that it does not outlast this test.
  Time::SetWallClock(nullptr);
}

}  // namespace
}  // namespace velmora
