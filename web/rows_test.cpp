/*
 * Checks how ReadRows turns reply rows into MailList, ListLeaderBoard and slotHistory records.
 * Each test passes a literal reply through DataOf, which parses it and takes out the "data" list,
 * then reads that list as the record type under test. The mail tests pin the strict integer
 * fields, the row order and the all-or-nothing rule. The other two pin records made of texts,
 * where a JSON number arrives as its digits.
 */
#include <gtest/gtest.h>

#include "web/json.h"
#include "web/list_leader_board.h"
#include "web/mail_list.h"
#include "web/row_list.h"
#include "web/slot_history.h"

namespace velmora {
namespace {

// A reply without a readable "data" list marks the test failed and yields an empty list; gtest's
// fatal ASSERT forms cannot be used in a function that returns a value.
std::vector<std::optional<JSON>> DataOf(std::string_view reply) {
  JSON json;
  EXPECT_TRUE(json.serialized(reply));
  auto data = json.ToArray("data");
  EXPECT_TRUE(data.HasValue());
  return data.HasValue() ? *data : std::vector<std::optional<JSON>>{};
}

TEST(MailRows, ReadEveryFieldFromItsKey) {
  auto rows = ReadRows<MailList>(DataOf(R"({"data":[
    {"id":17,"title":"Quà","message":"Chúc mừng","coin":"5000","readed":1,"recieved":"0","created":"2024-05-01 10:00"}]})"));
  // Fatal on failure, because the lines below dereference the result and take its first element.
  ASSERT_TRUE(rows.HasValue()) << rows.ErrorMessage();
  ASSERT_EQ(rows->size(), 1u);
  const MailList& mail = rows->front();
  EXPECT_EQ(mail.mail_id, 17);
  EXPECT_EQ(mail.mail_title, "Quà");
  EXPECT_EQ(mail.mail_message, "Chúc mừng");
  EXPECT_EQ(mail.mail_coin, "5000");
  EXPECT_EQ(mail.mail_readed, 1);
  EXPECT_EQ(mail.mail_recieved, 0);
  EXPECT_EQ(mail.mail_createday, "2024-05-01 10:00");
}

TEST(MailRows, IntegerFieldsAcceptNumbersAndDecimalTextsOnly) {
  struct Case {
    const char* readed;
    bool reads;
    int value;
  };
  // Whole numbers pass in either form, so 3.0 reads as 3 while 1.5 is refused. 2147483648 is one
  // past the largest 32-bit int and must fail, not wrap.
  const Case cases[] = {
      {"1", true, 1},        {R"("1")", true, 1},     {R"(" -2 ")", true, -2}, {"3.0", true, 3},
      {R"("")", false, 0},   {R"("yes")", false, 0},  {"1.5", false, 0},       {"true", false, 0},
      {"null", false, 0},    {"2147483648", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readed);
    // The case text is spliced in raw, so its own quotes decide whether "readed" is a JSON number
    // or a string.
    auto rows = ReadRows<MailList>(
        DataOf(std::string(R"({"data":[{"id":"4","recieved":0,"readed":)") + c.readed + "}]}"));
    ASSERT_EQ(rows.HasValue(), c.reads) << rows.ErrorMessage();
    if (c.reads) {
      EXPECT_EQ(rows->front().mail_readed, c.value);
    }
  }
  // Each row lacks one of the integer keys, and that alone fails the read; the missing title and
  // other texts do not, as the cases above show.
  for (const char* row : {R"({"readed":0,"recieved":0})", R"({"id":1,"recieved":0})", R"({"id":1,"readed":0})"}) {
    EXPECT_FALSE(ReadRows<MailList>(DataOf(std::string(R"({"data":[)") + row + "]}")).HasValue()) << row;
  }
}

TEST(MailRows, KeepReplyOrderAndFailAsAWhole) {
  auto rows = ReadRows<MailList>(DataOf(R"({"data":[
    {"id":3,"readed":0,"recieved":0},{"id":1,"readed":0,"recieved":0},{"id":2,"readed":1,"recieved":1}]})"));
  ASSERT_TRUE(rows.HasValue());
  ASSERT_EQ(rows->size(), 3u);
  // The ids 3, 1, 2 are in no sorted order, so a reader that sorted the rows would fail here.
  EXPECT_EQ((*rows)[0].mail_id, 3);
  EXPECT_EQ((*rows)[1].mail_id, 1);
  EXPECT_EQ((*rows)[2].mail_id, 2);

  // A good first row does not save the read when the second one fails.
  EXPECT_FALSE(ReadRows<MailList>(DataOf(R"({"data":[{"id":1,"readed":0,"recieved":0},{"id":"x"}]})")).HasValue());
  EXPECT_FALSE(ReadRows<MailList>(DataOf(R"({"data":[{"id":1,"readed":0,"recieved":0},null]})")).HasValue());
  // An empty list is a successful read of no records, distinct from a failure.
  auto none = ReadRows<MailList>(DataOf(R"({"data":[]})"));
  ASSERT_TRUE(none.HasValue());
  EXPECT_TRUE(none->empty());
}

TEST(LeaderBoardRows, ReadEveryFieldFromItsKeyAsText) {
  auto rows = ReadRows<ListLeaderBoard>(DataOf(R"({"data":[
    {"id":42,"username":"Lan","coin":1500000,"totalfishtype":"3","usingluckywheel":7,"exp":"900"},{}]})"));
  ASSERT_TRUE(rows.HasValue());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->front(), (ListLeaderBoard{"42", "Lan", "1500000", "3", "7", "900"}));
  // A row with no keys still reads, giving a record equal to a default one.
  EXPECT_EQ(rows->back(), ListLeaderBoard{});
}

TEST(SlotHistoryRows, ReadEveryFieldFromItsKeyAsText) {
  auto rows = ReadRows<slotHistory>(DataOf(R"({"data":[
    {"id":"9","ln":20,"pet":"100","win":"4000","rs":"1,5,7","created":"2024-05-01"}]})"));
  ASSERT_TRUE(rows.HasValue());
  ASSERT_EQ(rows->size(), 1u);
  const slotHistory& spin = rows->front();
  EXPECT_EQ(spin.SlotID, "9");
  EXPECT_EQ(spin.SlotLines, "20");
  EXPECT_EQ(spin.SlotBet, "100");
  EXPECT_EQ(spin.SlotWin, "4000");
  EXPECT_EQ(spin.SlotResult, "1,5,7");
  EXPECT_EQ(spin.SlotTime, "2024-05-01");
}

}  // namespace
}  // namespace velmora
