#include "ui/hud_message.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/codec/utf8_text.h"
#include "platform/runtime/settings.h"

namespace velmora {
namespace {

std::set<std::size_t> FilledSlots(const HudMessage::LanguageTable& table) {
  std::set<std::size_t> filled;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].empty()) filled.insert(i);
  }
  return filled;
}

std::set<std::size_t> Range(std::size_t first, std::size_t last, std::size_t except) {
  std::set<std::size_t> out;
  for (std::size_t i = first; i <= last; ++i) {
    if (i != except) out.insert(i);
  }
  return out;
}

// Settings are process-wide; each test puts back what it found.
class LanguageTables : public ::testing::Test {
 protected:
  void SetUp() override { HudMessage::CreateLanguage(); }
  void TearDown() override { SetCurrentSettings(saved_); }

  Settings saved_ = CurrentSettings();
};

TEST_F(LanguageTables, FilledRangesLineUpWithTheScreens) {
  EXPECT_EQ(HudMessage::vietnam.size(), 100u);
  EXPECT_EQ(HudMessage::english.size(), 100u);
  EXPECT_EQ(HudMessage::khmer.size(), 100u);

  // Entries 61 (Vietnamese) and 71 (English, Khmer) are the empty text.
  EXPECT_EQ(FilledSlots(HudMessage::vietnam), Range(0, 65, 61));
  EXPECT_EQ(FilledSlots(HudMessage::english), Range(0, 75, 71));
  EXPECT_EQ(FilledSlots(HudMessage::khmer), Range(0, 75, 71));

  // The home screen shows entry i + 18 in its i-th label: 48 labels get Vietnamese text,
  // 58 get English or Khmer.
  EXPECT_FALSE(HudMessage::vietnam[18 + 47].empty());
  EXPECT_TRUE(HudMessage::vietnam[18 + 48].empty());
  EXPECT_FALSE(HudMessage::english[18 + 57].empty());
  EXPECT_TRUE(HudMessage::khmer[18 + 58].empty());

  for (const auto* table : {&HudMessage::vietnam, &HudMessage::english, &HudMessage::khmer}) {
    for (const std::string& text : *table) {
      EXPECT_EQ(Utf8Substring(text, 0, text.size()), text) << "not valid UTF-8: " << text;
    }
  }
}

TEST_F(LanguageTables, EntriesOfEachLanguage) {
  const auto& vi = HudMessage::vietnam;
  const auto& en = HudMessage::english;
  const auto& km = HudMessage::khmer;

  EXPECT_EQ(vi[0], "ĐĂNG NHẬP");
  EXPECT_EQ(en[0], "Login !!!");
  EXPECT_EQ(km[0], "ចូល !!!");
  EXPECT_EQ(vi[17], "Tiếng Việt");
  EXPECT_EQ(en[17], "English");
  EXPECT_EQ(km[17], "ភាសាខ្មែរ");
  // From 30 on the Vietnamese table runs ten entries behind the other two.
  EXPECT_EQ(vi[30], "Cửa hàng");
  EXPECT_EQ(en[30], "Lucky wheel");
  EXPECT_EQ(en[40], "Shop");
  EXPECT_EQ(vi[65], "Quà tặng sẽ được gửi về email");
  EXPECT_EQ(en[75], "Packet will be sent to your Mailbox");
  EXPECT_EQ(km[75], "កញ្ចប់ព័ត៌មាននឹងត្រូវបានផ្ញើទៅប្រអប់សំបុត្ររបស់អ្នក");
  // Texts kept as they stand, slips included.
  EXPECT_EQ(en[1], "Login as guess");
  EXPECT_EQ(km[6], "ាប់ផ្តើមការប្រកួត");
  EXPECT_EQ(en[32], "The remaining coins : ");

  // Line breaks where the texts have them; the Khmer "\ n" is not one.
  EXPECT_EQ(vi[59], "Hiện tại chỉ nạp được thẻ Viettel.\nCác thẻ mạng khác đang được bảo trì");
  EXPECT_EQ(std::count(vi[33].begin(), vi[33].end(), '\n'), 2);
  EXPECT_EQ(en[69], "Currently only use Viettel card. \n The other cards are being maintained");
  EXPECT_NE(km[69].find("ប៉ុណ្ណោះ។ \\ n កាត"), std::string::npos);
  EXPECT_EQ(km[69].find('\n'), std::string::npos);
}

TEST_F(LanguageTables, GiftcodeHintEndsWithTheFanPageSetting) {
  Settings settings = CurrentSettings();
  settings.Set("links.fanpage_short", "fb.me/velmora-test");
  SetCurrentSettings(settings);
  HudMessage::CreateLanguage();
  EXPECT_EQ(HudMessage::vietnam[25],
            "Nhập [25FF08]Giftcode[-] nhận được khi like/share game/fanpage hoặc nhận từ admin\n\n"
            "[FF2C08]fb.me/velmora-test[-]");
  EXPECT_EQ(HudMessage::english[25], "Input Giftcode");

  // Building again takes the setting as it is now and throws away whatever was written.
  settings.Set("links.fanpage_short", "v.example/x");
  SetCurrentSettings(settings);
  HudMessage::vietnam[3] = "changed";
  HudMessage::english[80] = "stray";
  HudMessage::CreateLanguage();
  EXPECT_TRUE(HudMessage::vietnam[25].ends_with("[FF2C08]v.example/x[-]"));
  EXPECT_EQ(HudMessage::vietnam[3], "Nhập tên");
  EXPECT_TRUE(HudMessage::english[80].empty());
}

TEST(XuLiMd5Key, DigestsOfUtf8Bytes) {
  const std::pair<const char*, const char*> cases[] = {
      // RFC 1321 test suite.
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Vietnamese letters are two or three bytes each.
      {"Tiến lên miền Nam", "a0650eaff6f06fc3c3f832b2b6eab794"},
      {"Đặng Thị Ánh", "bbb8d652422d98e56fa57c130899f1e4"},
      {"ĐĂNG NHẬP", "17f3b23cb730b81477d0915a853ec448"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(HudMessage::XuLiMd5Key(text), digest) << text;
  }
  EXPECT_EQ(std::string_view("Tiến lên miền Nam").size(), 22u);
}

}  // namespace
}  // namespace velmora
