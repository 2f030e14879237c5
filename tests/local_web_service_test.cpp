// The web-service client against the sample web service of the local servers, over real
// HTTP on loopback: every operation of the client gets a real answer, read without a
// warning, and the answers agree with each other (a collected mail, a spin, a transfer or
// a table's settlement shows in the next record).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "testing/local_web_service.h"
#include "testing/sample_accounts.h"
#include "web/all_data_reader.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

using web_test::kClientKey;
using web_test::kDigestConstant;

// Runs the client's web API against the sample service, over one set of accounts that the tests
// can also change directly. A test starts with the bootstrap, whose player record becomes the
// shared MainMenu::USER_INFO; the key in that record signs requests such as buying turns. A signed
// success hands out a new key, which the callbacks store before the next request. Balances are
// read back from the service and not from the stored record, in which a purchase updates only the
// key.
class LocalWebService : public web_test::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    // The player record is static and would otherwise carry over from an earlier test in the same
    // process.
    MainMenu::USER_INFO.reset();
    MainMenu::PUBLICKEY = kDigestConstant;  // as the home screen sets it
    peer_.SetHandler(service_.Handler());
  }
  void TearDown() override {
    // Takes the handler off while `service_` still exists: the peer belongs to the base class and
    // outlives this class's members.
    peer_.SetHandler({});
    WebTest::TearDown();
  }

  // The bootstrap, as the home screen reads it; the player record becomes ours.
  AllDataReader Bootstrap(AllDataReader reader = {}) {
    // The caller's own player callback is wrapped, not replaced: the record is stored first, so
    // that callback can already use Me(). The lambda holds a copy of the callback and no reference
    // to `reader`, which is returned when this function ends.
    auto player = std::move(reader.aPlayerInfo);
    reader.aPlayerInfo = [player](UserData me) {
      MainMenu::USER_INFO = me;
      if (player) player(me);
    };
    RunToEnd(Api().GetAllData("guest", "Lan", [&reader](const std::string& text) { reader.Read(text); }));
    return reader;
  }

  UserData Record(const std::string& id) {
    // Asks the service on each call, so it shows the state after the last request and not the
    // record from the bootstrap. With no answer the test is marked failed and goes on with an
    // empty record.
    std::optional<UserData> got;
    RunToEnd(Api().GetUserInfo(id, [&](UserData u) { got = u; }));
    EXPECT_TRUE(got.has_value()) << id;
    return got.value_or(UserData{});
  }
  UserData& Me() { return *MainMenu::USER_INFO; }
  int MyCoins() { return Record(kSampleAccountId).userCoins; }

  // Every warning or error the client logged.
  std::string Complaints() {
    // Returns the text and not a count, so that a failed comparison with the empty string prints
    // the lines themselves.
    std::string out;
    for (const auto& line : rt_.log().Lines()) {
      if (line.level == LogLevel::Warning || line.level == LogLevel::Error) out += line.text + "\n";
    }
    return out;
  }

  SampleAccounts accounts_;
  SampleWebService service_{{.client_key = kClientKey, .digest_constant = kDigestConstant}, accounts_};
};

TEST_F(LocalWebService, TheBootstrapFillsEveryPartAndNamesThePlayer) {
  // Each callback adds one entry when it runs, so the comparison below checks the content, that
  // each part comes exactly once, and the order of the parts.
  std::vector<std::string> parts;
  AllDataReader reader;
  reader.aPlayerInfo = [&](UserData u) { parts.push_back("player " + u.userID + " " + u.userName); };
  reader.aListPromotion = [&](auto list) { parts.push_back("promotions " + std::to_string(list.size())); };
  reader.aListEvent = [&](auto list) { parts.push_back("events " + std::to_string(list.size())); };
  reader.aListMission = [&](auto list) { parts.push_back("missions " + std::to_string(list.size())); };
  reader.aDaily = [&](DailyBonus b) { parts.push_back("daily " + b.d1 + (b.showed ? " shown" : "")); };
  reader.aQuayso = [&](const QuaysoPrizes& w) { parts.push_back("wheel " + std::to_string(w.c12)); };
  reader.aOnlineTime = [&](const OnlineTimeRewards& o) { parts.push_back("online " + std::to_string(o._120p)); };
  reader.aAdminInfo = [&](const AdminInfoMNG& a) { parts.push_back("admin " + a._showCard + a._telco); };
  reader.aDoiThe = [&](auto list) { parts.push_back("rewards " + std::to_string(list.size())); };
  reader.aNap = [&](auto list) { parts.push_back("prices " + std::to_string(list.size())); };
  Bootstrap(std::move(reader));
  EXPECT_EQ(parts, (std::vector<std::string>{"player u1001 Lan", "promotions 2", "events 2", "missions 2",
                                             "daily 1000 shown", "wheel 50000", "online 10000", "admin 18085@VLM",
                                             "rewards 3", "prices 7"}));
  EXPECT_EQ(Me().userCoins, kSampleAccountCoins);
  EXPECT_EQ(Me().userKey, service_.KeyOf(kSampleAccountId));
  EXPECT_EQ(Complaints(), "");
}

TEST_F(LocalWebService, EveryRequestOfTheClientGetsARealAnswer) {
  Bootstrap();
  ASSERT_TRUE(MainMenu::USER_INFO.has_value());
  const std::string me = kSampleAccountId;
  std::vector<std::string> said;
  auto note = [&](bool ok, const std::string& message) { said.push_back((ok ? "ok: " : "no: ") + message); };
  // Clearing after each read means that a request whose callback did not run gives "(nothing)" and
  // not the answer of the request before.
  auto noted = [&] {
    std::string last = said.empty() ? "(nothing)" : said.back();
    said.clear();
    return last;
  };

  // Records: the player's own (with the key) and a bot's (named, with coins, no key).
  UserData bot = Record(SampleAccounts::BotIds().front());
  EXPECT_EQ(bot.userName, "Minh");
  EXPECT_GT(bot.userCoins, 0);
  EXPECT_EQ(bot.userKey, "");
  EXPECT_EQ(Record(me).userKey, Me().userKey);

  RunToEnd(Api().SendLanguage(me, "1", [&](bool ok, std::string, std::string language) { note(ok, language); }));
  EXPECT_EQ(noted(), "ok: 1");

  // Mail: three to begin with; collecting credits the coins once; deleting removes one.
  std::vector<MailList> mails;
  RunToEnd(Api().GetMailBox(me, [&](std::vector<MailList> m) { mails = m; }));
  ASSERT_EQ(mails.size(), 3u);
  const MailList gift = mails.front();
  ASSERT_EQ(gift.mail_coin, "5000");
  // The answer carries the new balance and not the size of the gift, hence the starting coins plus
  // 5000.
  RunToEnd(Api().OpenMail(gift.mail_id, [&](bool ok, std::string, std::string coin) { note(ok, coin); }));
  EXPECT_EQ(noted(), "ok: " + std::to_string(kSampleAccountCoins + 5000));
  RunToEnd(Api().OpenMail(gift.mail_id, [&](bool ok, std::string message, std::string) { note(ok, message); }));
  EXPECT_EQ(noted(), "no: Thư này đã được nhận");
  // Deletes the second mail so that the collected one stays first in the list, where its received
  // mark is checked below.
  RunToEnd(Api().DeleteMail(mails[1].mail_id, note));
  EXPECT_EQ(noted(), "ok: Đã xoá thư");
  RunToEnd(Api().GetMailBox(me, [&](std::vector<MailList> m) { mails = m; }));
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails.front().mail_recieved, 1);

  // Gift codes: one valid (once), one used, one unknown.
  int coins = MyCoins();
  RunToEnd(Api().NhapGiftcode(me, kSampleGiftCode, note));
  EXPECT_EQ(noted(), "ok: Bạn nhận được 10.000 xu");
  EXPECT_EQ(MyCoins(), coins + 10000);
  RunToEnd(Api().NhapGiftcode(me, kSampleGiftCode, note));
  EXPECT_EQ(noted(), "no: Mã quà tặng đã được sử dụng");
  RunToEnd(Api().NhapGiftcode(me, kSampleUsedGiftCode, note));
  EXPECT_EQ(noted(), "no: Mã quà tặng đã được sử dụng");
  RunToEnd(Api().NhapGiftcode(me, "KHONGCO", note));
  EXPECT_EQ(noted(), "no: Mã quà tặng không tồn tại");

  RunToEnd(Api().Userrate(me, [&](std::string message) { note(true, message); }));
  EXPECT_EQ(noted(), "ok: Cảm ơn bạn đã đánh giá Velmora!");
  coins = MyCoins();
  RunToEnd(Api().OnlineReward(me, "5", note));
  EXPECT_EQ(noted(), "ok: Bạn nhận được 500 xu vì đã online 5 phút");
  RunToEnd(Api().OnlineReward(me, "5", note));
  EXPECT_EQ(noted(), "no: Bạn đã nhận phần thưởng này");
  EXPECT_EQ(MyCoins(), coins + 500);

  // The wheel: two free turns, then none until turns are bought (signed, with the rolled key).
  for (int turn = 0; turn < 2; ++turn) {
    // Starts outside the range 1 to 12, so an answer that did not come fails the check as well.
    int segment = 0;
    std::string left;
    RunToEnd(Api().Spining(me, [&](bool ok, std::string coin, std::string spins, int result) {
      note(ok, coin);
      left = spins;
      segment = result;
    }));
    EXPECT_TRUE(noted().starts_with("ok: "));
    EXPECT_GE(segment, 1);
    EXPECT_LE(segment, 12);
    EXPECT_EQ(left, std::to_string(1 - turn));
  }
  RunToEnd(Api().Spining(me, [&](bool ok, std::string message, std::string, int) { note(ok, message); }));
  EXPECT_EQ(noted(), "no: Bạn đã hết lượt quay");
  coins = MyCoins();
  RunToEnd(Api().BuySpin(me, "3", [&](bool ok, std::vector<std::string> got) {
    note(ok, got.at(0));
    // A success replaces the key, and the next signed request would be refused with the old one.
    // It is read only on success, because `at` throws if a refusal carries fewer values.
    if (ok) Me().userKey = got.at(3);
    if (ok) {
      EXPECT_EQ(got.at(2), "3");
    }
  }));
  EXPECT_EQ(noted(), "ok: Mua thành công 3 lượt quay");
  // 3 turns at 2000 each make 6000. The balance was read again after the spins, so what they paid
  // does not enter.
  EXPECT_EQ(MyCoins(), coins - 6000);

  RunToEnd(Api().Rename(me, "Lan Anh", [&](bool ok, std::string message, std::string) { note(ok, message); }));
  EXPECT_EQ(noted(), "ok: Đổi tên thành công");
  EXPECT_EQ(Record(me).userName, "Lan Anh");
  RunToEnd(Api().ChangeAvatar(me, "6", note));
  EXPECT_EQ(noted(), "ok: Đổi ảnh đại diện thành công");
  RunToEnd(Api().UpdateInfo(me, "lan@example.com", "0901234567", note));
  EXPECT_EQ(noted(), "ok: Cập nhật thông tin thành công");
  UserData profile = Record(me);
  EXPECT_EQ(profile.userAvatarId, "6");
  EXPECT_EQ(profile.userEmail, "lan@example.com");
  EXPECT_EQ(profile.userPhone, "0901234567");

  // Phone cards: the test card is credited, any other refused.
  coins = MyCoins();
  RunToEnd(Api().NapTheCao("velmora", "VIETTEL", kSampleCardCode, kSampleCardSerial, "20000", me, note));
  EXPECT_EQ(noted(), "ok: Nạp thẻ thành công: cộng 20.000 xu");
  RunToEnd(Api().NapTheCao("velmora", "VIETTEL", "999988887777", kSampleCardSerial, "20000", me, note));
  EXPECT_EQ(noted(), "no: Thẻ không hợp lệ hoặc đã được sử dụng");
  // Both attempts name the same amount and differ only in the card code, so a rise of 20000 shows
  // that the refused one added nothing.
  EXPECT_EQ(MyCoins(), coins + 20000);

  std::vector<ListLeaderBoard> board;
  RunToEnd(Api().GetLeaderBoard("TopXu", "HomNay", "fish1", [&](std::vector<ListLeaderBoard> rows) { board = rows; }));
  ASSERT_EQ(board.size(), 10u);
  EXPECT_EQ(board.front().LB_userName, "Long") << "the richest sample account";

  // The signed operations, each with the key the last one handed out.
  RunToEnd(Api().SaveData(me, "10", "3", [&](bool ok, std::string key) {
    note(ok, "");
    Me().userKey = key;
  }));
  EXPECT_EQ(noted(), "ok: ");
  // A refusal stores no key, so the smaller exchange after it goes out with the key from SaveData.
  RunToEnd(Api().Exchange(me, "card", "50000", "VIETTEL", [&](bool ok, std::vector<std::string> got) {
    note(ok, got.at(0));
  }));
  EXPECT_EQ(noted(), "no: Bạn không đủ xu hoặc cash để đổi thưởng") << "it takes 50 cash; the player has 20";
  RunToEnd(Api().Exchange(me, "card", "10000", "VIETTEL", [&](bool ok, std::vector<std::string> got) {
    note(ok, got.at(0));
    if (ok) {
      EXPECT_EQ(got.at(2), "10");
    }
    if (ok) Me().userKey = got.at(3);
  }));
  EXPECT_EQ(noted(), "ok: Đổi thưởng thành công, thẻ được gửi vào hộp thư");

  coins = MyCoins();
  const int lan = Record("u1002").userCoins;
  RunToEnd(Api().TransferMoney(me, "u1002", "1000", [&](std::optional<UserData> record, std::string message) {
    note(record.has_value(), message);
    // The answer is a whole record that replaces the stored one, so the key in it is the one used
    // from here on. A refusal gives no record and leaves Me() alone.
    if (record) MainMenu::USER_INFO = record;
  }));
  EXPECT_EQ(noted(), "ok: Đã chuyển 1.000 xu cho Lan");
  // The receiver's 1000 and a fee of 50 make 1050; the receiver still gets the full 1000.
  EXPECT_EQ(MyCoins(), coins - 1050) << "the 5 % fee on top";
  EXPECT_EQ(Record("u1002").userCoins, lan + 1000);
  RunToEnd(Api().TransferMoney(me, "u9999", "1000", [&](std::optional<UserData> record, std::string message) {
    note(record.has_value(), message);
  }));
  EXPECT_EQ(noted(), "no: Người nhận không hợp lệ");

  coins = MyCoins();
  RunToEnd(Api().QuaySlot(me, "9", "100", "Win2Lines", "1500", [&](bool ok, std::string key, std::string coin) {
    note(ok, coin);
    if (ok) Me().userKey = key;
  }));
  // 9 times 100 is the 900 taken, and the win gives 1500, so the balance goes up by 600.
  EXPECT_EQ(noted(), "ok: " + std::to_string(coins - 900 + 1500));
  std::vector<slotHistory> history;
  RunToEnd(Api().SlotHistory(me, [&](std::vector<slotHistory> rows) { history = rows; }));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].SlotResult, "Win2Lines");
  EXPECT_EQ(history[0].SlotWin, "1500");

  // The credits prove the new balance; a store order is credited once.
  coins = MyCoins();
  RunToEnd(Api().IAPMoneyPlus(me, "2", "GPA.3344-5566", Me().userKey,
                              [&](ReqAPI::CreditOutcome outcome, std::string coin, std::string key) {
                                note(outcome == ReqAPI::CreditOutcome::Credited, coin);
                                if (outcome == ReqAPI::CreditOutcome::Credited) Me().userKey = key;
                              }));
  EXPECT_EQ(noted(), "ok: " + std::to_string(coins + 25000));
  // The same order number goes out again, now with the new key, so the refusal is about the order
  // and not the digest.
  RunToEnd(Api().IAPMoneyPlus(me, "2", "GPA.3344-5566", Me().userKey,
                              [&](ReqAPI::CreditOutcome outcome, std::string message, std::string) {
                                note(outcome == ReqAPI::CreditOutcome::Credited, message);
                              }));
  EXPECT_EQ(noted(), "no: Giao dịch này đã được cộng xu");
  RunToEnd(Api().VideoRewarded(me, "100", Me().userKey, [&](bool ok, std::string coin, std::string key) {
    note(ok, coin);
    if (ok) Me().userKey = key;
  }));
  // 25000 from the order, once, and 100 from the video; a repeat that was credited would make it
  // 50100.
  EXPECT_EQ(noted(), "ok: " + std::to_string(coins + 25100));

  RunToEnd(Api().Paypal(me, note));
  EXPECT_TRUE(noted().starts_with("ok: "));

  EXPECT_EQ(service_.RejectedDigests(), 0);
  EXPECT_EQ(Complaints(), "");
}

TEST_F(LocalWebService, ASettlementAtATableShowsInTheNextRecord) {
  Bootstrap();
  const std::string bot = SampleAccounts::BotIds().front();
  const int before = Record(bot).userCoins;
  // Changes the accounts directly, without a web request, so the checks below show that the
  // service reads the same accounts when asked for a record.
  ASSERT_TRUE(accounts_.AddCoins(kSampleAccountId, 9700));
  ASSERT_TRUE(accounts_.AddCoins(bot, -10000));
  EXPECT_EQ(MyCoins(), kSampleAccountCoins + 9700);
  EXPECT_EQ(Record(bot).userCoins, before - 10000);
  EXPECT_EQ(accounts_.AddCoins(bot, -100'000'000), 0) << "a loss takes at most what the account holds";
  EXPECT_FALSE(accounts_.AddCoins("nobody", 1));
}

TEST_F(LocalWebService, AWrongDigestOrClientKeyIsRefused) {
  Bootstrap();
  const std::string key = Me().userKey;
  // Only the client's copy is spoilt; the service keeps the real key, which lets the test see that
  // a refusal does not change it.
  Me().userKey = "stale";
  std::string said;
  RunToEnd(Api().BuySpin(kSampleAccountId, "1", [&](bool ok, std::vector<std::string> got) {
    said = (ok ? "ok: " : "no: ") + got.at(0);
  }));
  EXPECT_EQ(said, "no: Phiên đã hết hạn, vui lòng đăng nhập lại");
  EXPECT_EQ(service_.RejectedDigests(), 1);
  EXPECT_EQ(service_.KeyOf(kSampleAccountId), key) << "a refused request leaves the key";

  // Copies the current settings and changes one, so the request still reaches the service and is
  // refused for the client key alone, with a different message from that of a bad digest.
  Settings settings = CurrentSettings();
  settings.Set("web.client_key", "another");
  SetCurrentSettings(settings);
  RunToEnd(Api().UpdateInfo(kSampleAccountId, "a@b.c", "1", [&](bool ok, std::string message) {
    said = (ok ? "ok: " : "no: ") + message;
  }));
  EXPECT_EQ(said, "no: Ứng dụng không hợp lệ");
}

}  // namespace
}  // namespace velmora
