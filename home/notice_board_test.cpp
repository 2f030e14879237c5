// The notice board and the daily bonus, filled from the start-up reply.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/daily_manager.h"
#include "home/home_screen_test_support.h"
#include "home/notice_board.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/table.h"

namespace velmora {
namespace {

// Builds a JSON array of notices with consecutive ids: Notices(21, 2) holds 21 and 22, and a count
// of 0 gives "[]". Without links the link field is left out altogether, not sent as an empty text.
std::string Notices(int first_id, int count, bool links = false) {
  std::string rows;
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(first_id + i);
    rows += (rows.empty() ? "" : ",") + std::string(R"({"id":)") + id + R"(,"title":"Tin )" + id +
            R"(","description":"Mô tả )" + id + "\"" + (links ? R"(,"link":"https://event.example/)" + id + "\"" : "") +
            "}";
  }
  return "[" + rows + "]";
}

// The rewards are fixed, so only the day count and the show flag vary. The count is written as
// given, which lets a test send 9 to a panel of seven days.
std::string Daily(int days, bool show) {
  return R"([{"1":"100","2":"200","3":"300","4":"400","5":"500","6":"600","7":"1000","continuous_login_day":)" +
         std::to_string(days) + R"(,"showdailybonus":)" + (show ? "true" : "false") + "}]";
}

class NoticeBoardTest : public home_test::HomeScreenTest {
 protected:
  // The recording backend lets a test read back which clips were played. It and both clips are in
  // place before a test opens the screen.
  NoticeBoardTest() {
    audio = std::make_shared<RecordingAudioBackend>();
    Audio::SetBackend(audio);
    rt->Assets().AddClip({"Sounds/StampRecieved", "stamp", 1});
    rt->Assets().AddClip({"Sounds/Coinreward", "coin", 1});
  }

  // Collects the rows through their shared base, so one helper serves all three tables. A test
  // casts down when it needs the id field of one row kind.
  static std::vector<NoticeRow*> NoticeRows(const Handle<Table>& table) {
    std::vector<NoticeRow*> rows;
    for (SceneObject* row : Rows(&table->Object())) rows.push_back(row->GetComponent<NoticeRow>());
    return rows;
  }

  std::vector<std::string> OneShots() const {
    std::vector<std::string> clips;
    for (const AudioRecord& r : audio->OneShots()) clips.push_back(r.clip);
    return clips;
  }

  std::shared_ptr<RecordingAudioBackend> audio;
};

TEST_F(NoticeBoardTest, TheBadgeShowsWhileTheBoardHoldsMoreNoticesThanLastSeen) {
  bootstrap.promotions = Notices(11, 2);
  bootstrap.events = Notices(21, 3, true);
  bootstrap.missions = Notices(31, 1);
  // 2 promotions, 3 events and 1 mission make 6, one more than the 5 last seen, so the badge must
  // show.
  hub->ThongbaoCount = 5;
  MainMenu* screen = Open();
  LoadDataManager* board = screen->PanelLoadData.Get();
  EXPECT_EQ(screen->CurrentThongBao, 6);
  EXPECT_TRUE(screen->PronNotification->ActiveSelf());

  std::vector<NoticeRow*> events = NoticeRows(board->TBSuKien);
  ASSERT_EQ(events.size(), 3u);
  // The title is the id in a colour tag followed by the notice's own title. Ids start at 21, so
  // index 1 is notice 22.
  EXPECT_EQ(events[1]->Title->text(), "[[FFFF66]22[-]]Tin 22");
  EXPECT_EQ(events[1]->Description->text(), "Mô tả 22");
  EXPECT_EQ(events[1]->url, "https://event.example/22");
  EXPECT_EQ(static_cast<infoSuKien*>(events[1])->idSukien, 22);
  EXPECT_TRUE(rt.log().Contains("ID EVENT :22"));
  ASSERT_EQ(NoticeRows(board->TBKhuyenMai).size(), 2u);
  EXPECT_EQ(static_cast<infoKhuyenMai*>(NoticeRows(board->TBKhuyenMai)[0])->idKhuyenmai, 11);
  ASSERT_EQ(NoticeRows(board->TBNhiemVu).size(), 1u);
  EXPECT_EQ(NoticeRows(board->TBNhiemVu)[0]->Title->text(), "[[FFFF66]31[-]]Tin 31");

  // Opening the board marks all 6 as seen, in the hub and in the preferences. The fallback of -1
  // keeps a missing entry from passing as a stored count.
  screen->onClickArchieve();
  EXPECT_TRUE(board->Object().ActiveSelf());
  EXPECT_FALSE(screen->PronNotification->ActiveSelf());
  EXPECT_EQ(hub->ThongbaoCount, 6);
  EXPECT_EQ(Preferences().ReadInt("Thongbao", -1), 6);
  screen->onClickCloseArchive();
  EXPECT_FALSE(board->Object().ActiveSelf());

  // The next start-up rebuilds the tables from scratch and counts again from 0.
  Open();
  // The earlier pointer was taken before this start-up, so it is fetched again. 6 notices are not
  // more than the 6 seen, so the badge stays off.
  screen = MainMenu::instance.Get();
  EXPECT_EQ(screen->CurrentThongBao, 6);
  EXPECT_FALSE(screen->PronNotification->ActiveSelf());
  EXPECT_EQ(NoticeRows(screen->PanelLoadData->TBSuKien).size(), 3u);
}

TEST_F(NoticeBoardTest, WithoutMissionsTheBadgeStaysAsTheSceneSetIt) {
  bootstrap.promotions = Notices(11, 3);
  bootstrap.events = Notices(21, 1, true);
  MainMenu* screen = Open();
  // The 3 promotions and the 1 event are still counted, 4 in all, although the badge is not
  // switched on.
  EXPECT_EQ(screen->CurrentThongBao, 4);
  EXPECT_FALSE(screen->PronNotification->ActiveSelf());
  EXPECT_TRUE(NoticeRows(screen->PanelLoadData->TBNhiemVu).empty());
}

TEST_F(NoticeBoardTest, ARowOpensItsLinkOnlyWhenItIsAWebAddress) {
  bootstrap.events = Notices(21, 1, true);
  bootstrap.promotions = Notices(11, 1);
  MainMenu* screen = Open();
  NoticeRow* event = NoticeRows(screen->PanelLoadData->TBSuKien)[0];
  event->onClickOpenLink();
  // The promotion row keeps its template's address, the fan page.
  NoticeRows(screen->PanelLoadData->TBKhuyenMai)[0]->onClickOpenLink();
  EXPECT_EQ(phone.device->opened_links(),
            (std::vector<std::string>{"https://event.example/21", CurrentSettings().Get("links.fanpage")}));

  // "httpx" shows that the scheme is compared whole, not by its first letters. The empty link ends
  // before the scheme check. The two links opened above must remain the only ones.
  for (const char* link : {"", "javascript:alert(1)", "mailto:x@example.com", "sms:8079", "file:///etc/passwd",
                                  "httpx://a.example", "ftp://a.example"}) {
    SCOPED_TRACE(link);
    event->url = link;
    event->onClickOpenLink();
  }
  EXPECT_EQ(phone.device->opened_links().size(), 2u);
  EXPECT_TRUE(phone.device->refused_links().empty());  // never even handed over
  EXPECT_TRUE(NoticeRow::IsWebLink("HTTP://Event.example/x"));
}

TEST_F(NoticeBoardTest, TheDailyBonusStampsTheReceivedDaysAndCelebratesTheLast) {
  struct Case {
    int days;
    bool show;
    int stamped;   // stamps on, from day 1
    int punched;   // day whose stamp is punched, 0: none
  };
  // Nine days are cut to 7, and the seventh stamp is punched. Zero days punch nothing, yet both
  // sounds are expected, since they follow the show flag. The hidden panel still gets its 3 stamps
  // but neither punches nor plays.
  for (const Case& c : {Case{3, true, 3, 3}, Case{9, true, 7, 7}, Case{0, true, 0, 0}, Case{3, false, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.days) + (c.show ? " shown" : " not shown"));
    bootstrap.daily = Daily(c.days, c.show);
    // The backend lives through all the passes, so the clips of the one before are dropped first.
    audio->Clear();
    MainMenu* screen = Open();
    DailyManager* daily = screen->DailyBonusPanel.Get();
    EXPECT_EQ(daily->Object().ActiveSelf(), c.show);
    EXPECT_EQ(daily->dayReward[0]->text(), "100");
    EXPECT_EQ(daily->dayReward[6]->text(), "1000");
    for (int day = 1; day <= DailyManager::kDays; ++day) {
      EXPECT_EQ(daily->dayRecieved[day - 1]->Enabled(), day <= c.stamped) << "day " << day;
    }
    rt.RunFor(0.6);  // the punch waits half a second
    for (int day = 1; day <= DailyManager::kDays; ++day) {
      // Just the last received day may be scaling; a punch on any other stamp fails here too.
      EXPECT_EQ(Tweens::IsBusy(&daily->dayRecieved[day - 1]->Object(), TweenKind::Scale), day == c.punched)
          << "day " << day;
    }
    const std::vector<std::string> expected =
        c.show ? std::vector<std::string>{"stamp", "coin"} : std::vector<std::string>{};
    std::vector<std::string> played;
    for (const std::string& clip : OneShots()) {
      // Other one-shots are left out of the comparison. The two that remain must come in order,
      // the stamp before the coin.
      if (clip == "stamp" || clip == "coin") played.push_back(clip);
    }
    EXPECT_EQ(played, expected);
    if (c.show) {
      daily->onClickCancelDaily();
      EXPECT_FALSE(daily->Object().ActiveSelf());
    }
  }
}

}  // namespace
}  // namespace velmora
