// Every table's dispatcher takes a room's stake only when it is not negative: the tables
// compute with the stake (four stakes to deal, ten to play, chips per stake), and a
// negative one would turn those checks and counts upside down.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "legacy/xito/xito_messages.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/log.h"
#include "tables/cao/cao_messages.h"
#include "tables/catte/catte_messages.h"
#include "tables/maubinh/maubinh_messages.h"
#include "tables/phom/phom_messages.h"
#include "tables/tienlen/tlmn_messages.h"
#include "tables/xidach/xidach_messages.h"
#include "tables/xipe/xipe_messages.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// The room settings with the keys any table reads from them.
KeyValueObject Setting(int64_t money) {
  KeyValueObject m;
  m.PutBool("Success", true);
  m.PutIntArray("IndexLock", {});
  m.PutInt("UserPosition", 0);
  m.PutLong("Money", money);
  m.PutBool("ChiAt", false);
  m.PutInt("Time", 15);
  m.PutText("Password", "");
  return m;
}

TEST(TableStakes, EveryTableRefusesANegativeStakeInItsRoomSettings) {
  testing::TestRuntime rt;
  using Decode = std::function<bool(const KeyValueObject&)>;
  const std::pair<std::string, Decode> tables[] = {
      {"Phỏm", [](const KeyValueObject& m) { return DecodePhomMessage("SettingRoom", &m).has_value(); }},
      {"Tiến lên", [](const KeyValueObject& m) { return DecodeTLMNMessage("SettingRoom", &m).has_value(); }},
      {"Mậu Binh", [](const KeyValueObject& m) { return DecodeMauBinhMessage("SettingRoom", &m).has_value(); }},
      {"Catte", [](const KeyValueObject& m) { return DecodeCatteMessage("SettingRoom", &m).has_value(); }},
      {"Xì Dách", [](const KeyValueObject& m) { return DecodeXiDachMessage("SettingRoom", &m).has_value(); }},
      {"Cào", [](const KeyValueObject& m) { return DecodeCaoMessage("SettingRoom", &m).has_value(); }},
      {"XiPe", [](const KeyValueObject& m) { return DecodeXiPeMessage("SettingRoom", &m).has_value(); }},
      {"Xì Tố", [](const KeyValueObject& m) { return DecodeXiToMessage("SettingRoom", &m).has_value(); }},
  };
  for (const auto& [name, decode] : tables) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(decode(Setting(5000)));
    EXPECT_TRUE(decode(Setting(0)));
    const size_t refused = rt.log().Count("negative stake");
    EXPECT_FALSE(decode(Setting(-1)));
    EXPECT_FALSE(decode(Setting(std::numeric_limits<int64_t>::min())));
    EXPECT_EQ(rt.log().Count("negative stake"), refused + 2);
  }
}

}  // namespace
}  // namespace velmora
