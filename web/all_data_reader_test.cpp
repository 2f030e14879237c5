/*
 * Checks the reader on texts passed straight to Read, then with the home screen's and the hub's
 * popups, and last over loopback HTTP through ReqAPI. Replies are built from ten well-formed
 * parts, some of which a test replaces, empties or cuts off, and a Recorder notes the order of the
 * callbacks and their values. The connection flag is static and outlives a test, so two of the
 * fixtures reset it before and after each one.
 */
#include "web/all_data_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "home/main_menu.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"
#include "ui/hud_test_support.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The ten data elements of a full reply, each as the service writes it.
using Parts = std::array<std::string, 10>;

// Numbers appear both quoted and bare, such as the promotion ids "7" and 8 or the wheel's "110"
// beside 120, so both spellings have to read as integers. A test that changes a part works on its
// own copy.
Parts FullParts() {
  return {
      std::string(R"({"User":[)") + web_test::PlayerJson("42", "k-boot") + "]}",
      R"({"Promotion":[{"id":"7","title":"Nạp thẻ x2","description":"Hôm nay"},{"id":8,"title":"B","description":"C"}]})",
      R"({"Event":[{"id":3,"title":"Sự kiện","description":"Mô tả","link":"https://events.example/3"}]})",
      R"({"Mission":[{"id":"11","title":"Chơi 5 ván","description":"Thưởng 500"}]})",
      R"({"Dailybonus":[{"1":"100","2":"200","3":"300","4":"400","5":"500","6":"600","7":"1000",
          "continuous_login_day":"9","showdailybonus":"true"}]})",
      R"({"Luckywheel":[{"1":10,"2":20,"3":30,"4":40,"5":50,"6":60,"7":70,"8":80,"9":90,"10":100,"11":"110","12":120}]})",
      R"({"Onlinecontinuous":[{"5 minutes":500,"30 minutes":"3000","60 minutes":6000,"120 minutes":12000}]})",
      R"({"Admininfo":[{"info":"Chào mừng","telco":"VIETTEL","showexchange":"1","showaddcoin_iap":"0",
          "showaddcoin_sms":"1","showaddcoin_card":"","showaddcoin_paypal":"1","nbfish1player":5,
          "nbfish2player":"6","nbfish3player":7,"nbfish4player":8,"info_important":"Bảo trì 2h"}]})",
      R"({"Exchange":[{"type":"VT","value":"10000","minuscoin":"12000","minuscash":"0","show":"1"},{"type":"MB"}]})",
      R"({"Cashratio":[{"type":"10K","coinplus":"10000","cashplus":"1"}]})",
  };
}

// Joins the first `count` parts with commas, so a count of 3 gives elements 0 to 2 and cuts the
// reply before the missions. The count must not exceed 10, because the subscript is unchecked.
std::string Reply(const Parts& parts, std::size_t count = 10) {
  std::string data;
  for (std::size_t i = 0; i < count; ++i) data += (i ? "," : "") + parts[i];
  return R"({"error":false,"message":"","data":[)" + data + "]}";
}

// Records which callbacks ran, in order, and what they got.
struct Recorder {
  std::vector<std::string> calls;
  // Empty until the callback runs, which tells a part that never came from one that came with
  // default values.
  std::optional<UserData> player;
  std::vector<ListPromotion> promotions;
  std::vector<ListEvent> events;
  std::vector<ListMission> missions;
  std::optional<DailyBonus> daily;
  std::array<int, 12> prizes{};
  std::array<int, 4> online{};
  std::optional<AdminInfoMNG> admin;
  std::vector<infoDoiThe> exchange;
  std::vector<infoNap> prices;

  // The callbacks capture `this`, so the Recorder must outlive the reader it returns and must not
  // be moved while that reader is in use.
  AllDataReader Reader() {
    AllDataReader r;
    r.aPlayerInfo = [this](UserData u) { calls.push_back("player"), player = u; };
    r.aListPromotion = [this](std::vector<ListPromotion> l) { calls.push_back("promotion"), promotions = l; };
    r.aListEvent = [this](std::vector<ListEvent> l) { calls.push_back("event"), events = l; };
    r.aListMission = [this](std::vector<ListMission> l) { calls.push_back("mission"), missions = l; };
    r.aDaily = [this](DailyBonus d) { calls.push_back("daily"), daily = d; };
    r.aQuayso = [this](const QuaysoPrizes& w) {
      calls.push_back("wheel");
      // Copied in segment order, so one array comparison covers all twelve prizes and catches two
      // that were swapped.
      prizes = {w.c1, w.c2, w.c3, w.c4, w.c5, w.c6, w.c7, w.c8, w.c9, w.c10, w.c11, w.c12};
    };
    r.aOnlineTime = [this](const OnlineTimeRewards& o) {
      calls.push_back("online");
      online = {o._5p, o._30p, o._60p, o._120p};
    };
    r.aAdminInfo = [this](const AdminInfoMNG& a) { calls.push_back("admin"), admin = a; };
    r.aDoiThe = [this](std::vector<infoDoiThe> l) { calls.push_back("exchange"), exchange = l; };
    r.aNap = [this](std::vector<infoNap> l) { calls.push_back("prices"), prices = l; };
    return r;
  }
};

class AllDataReaderTest : public ::testing::Test {
 protected:
  // Starting from false means that a true flag after a read was set by that read.
  AllDataReaderTest() { MainMenu::hasInternet = false; }
  ~AllDataReaderTest() override { MainMenu::hasInternet = false; }

  // Uses a fresh Recorder per call, so names from an earlier reply cannot leak into the result. It
  // suits tests that need the order of calls but not the values.
  std::vector<std::string> Read(const std::string& text) {
    Recorder r;
    r.Reader().Read(text);
    return r.calls;
  }

  testing::TestRuntime rt_;
};

TEST_F(AllDataReaderTest, AFullReplyCallsTheTenCallbacksInOrderWithEveryField) {
  Recorder r;
  r.Reader().Read(Reply(FullParts()));

  EXPECT_THAT(r.calls, ElementsAre("player", "promotion", "event", "mission", "daily", "wheel", "online", "admin",
                                   "exchange", "prices"));
  EXPECT_TRUE(MainMenu::hasInternet);
  EXPECT_TRUE(rt_.log().Contains("All data : 10"));
  // The events are the one list for which the reader writes its own count line.
  EXPECT_TRUE(rt_.log().Contains("Event data : 1"));

  ASSERT_TRUE(r.player);
  EXPECT_EQ(r.player->userID, "42");
  EXPECT_EQ(r.player->userCoins, 1500);
  EXPECT_EQ(r.player->userKey, "k-boot");  // the bootstrap reads the signed-in player

  EXPECT_THAT(r.promotions, ElementsAre(ListPromotion{7, "Nạp thẻ x2", "Hôm nay"}, ListPromotion{8, "B", "C"}));
  EXPECT_THAT(r.events, ElementsAre(ListEvent{3, "Sự kiện", "Mô tả", "https://events.example/3"}));
  EXPECT_THAT(r.missions, ElementsAre(ListMission{11, "Chơi 5 ván", "Thưởng 500"}));

  ASSERT_TRUE(r.daily);
  // The day count arrives as the text "9" and stays 9, although there are seven rewards.
  EXPECT_EQ(*r.daily, (DailyBonus{"100", "200", "300", "400", "500", "600", "1000", 9, true}));

  EXPECT_EQ(r.prizes, (std::array<int, 12>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
  EXPECT_EQ(r.online, (std::array<int, 4>{500, 3000, 6000, 12000}));

  ASSERT_TRUE(r.admin);
  EXPECT_EQ(r.admin->_info, "Chào mừng");
  EXPECT_EQ(r.admin->_telco, "VIETTEL");
  EXPECT_EQ(r.admin->_showExchange, "1");
  EXPECT_EQ(r.admin->_showIAP, "0");
  EXPECT_EQ(r.admin->_showSMS, "1");
  EXPECT_EQ(r.admin->_showCard, "");
  EXPECT_EQ(r.admin->_showPaypal, "1");
  EXPECT_EQ(r.admin->_1PlayerMaxFish, 5);
  EXPECT_EQ(r.admin->_2PlayerMaxFish, 6);
  EXPECT_EQ(r.admin->_3PlayerMaxFish, 7);
  EXPECT_EQ(r.admin->_4PlayerMaxFish, 8);
  EXPECT_EQ(r.admin->_info_important, "Bảo trì 2h");

  // The second row carries just "type"; its four other fields read as empty text and the row is
  // still delivered.
  EXPECT_THAT(r.exchange, ElementsAre(infoDoiThe{"VT", "10000", "12000", "0", "1"}, infoDoiThe{"MB", "", "", "", ""}));
  EXPECT_THAT(r.prices, ElementsAre(infoNap{"10K", "10000", "1"}));
}

// Where a reply that lacks a part, or holds one that does not read, stops: the parts
// before it stay delivered, nothing after it comes.
TEST_F(AllDataReaderTest, AMissingOrUnreadablePartStopsTheReadingThere) {
  // `index` has two uses. With a replacement it names the element to swap; with a null `part` it
  // is also the number of elements kept, so index 3 leaves elements 0 to 2 and the calls end at
  // "event".
  struct Case {
    const char* name;
    std::size_t index;        // the data element replaced
    const char* part;         // its replacement; nullptr cuts "data" before it
    std::vector<std::string> calls;
  };
  const std::vector<std::string> upToDaily = {"player", "promotion", "event", "mission", "daily"};
  const Case cases[] = {
      {"no data at all", 0, nullptr, {}},
      {"no player object", 0, R"({"User":[]})", {}},
      {"player object null", 0, R"({"User":[null]})", {}},
      {"data cut after the events", 3, nullptr, {"player", "promotion", "event"}},
      {"a promotion without id", 1, R"({"Promotion":[{"id":1},{"title":"no id"}]})", {"player"}},
      {"a promotion id that is no integer", 1, R"({"Promotion":[{"id":"7a"}]})", {"player"}},
      {"an event row null", 2, R"({"Event":[{"id":1},null]})", {"player", "promotion"}},
      {"missions not a list of objects", 3, R"({"Mission":[1,2]})", {"player", "promotion", "event"}},
      {"daily bonus without a day count", 4, R"({"Dailybonus":[{"1":"100"}]})",
       {"player", "promotion", "event", "mission"}},
      {"data element null", 4, "null", {"player", "promotion", "event", "mission"}},
      {"no wheel prizes", 5, R"({"Luckywheel":[]})", upToDaily},
      {"no online rewards", 6, R"({"Onlinecontinuous":[]})",
       {"player", "promotion", "event", "mission", "daily", "wheel"}},
      {"data cut after the switches", 8, nullptr,
       {"player", "promotion", "event", "mission", "daily", "wheel", "online", "admin"}},
      {"an exchange row null", 8, R"({"Exchange":[null]})",
       {"player", "promotion", "event", "mission", "daily", "wheel", "online", "admin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = FullParts();
    std::size_t count = 10;
    if (c.part == nullptr) {
      count = c.index;
    } else {
      parts[c.index] = c.part;
    }
    // A cut at index 0 leaves out the "data" key altogether instead of sending an empty array. The
    // reading must then stop before the player.
    std::string text = c.index == 0 && c.part == nullptr ? R"({"error":false,"message":""})" : Reply(parts, count);
    EXPECT_EQ(Read(text), c.calls);
    // Stopping at a bad part must not be mistaken for a lost connection: the text parsed as an
    // object, so the flag stays true.
    EXPECT_TRUE(MainMenu::hasInternet) << "a readable reply is a connection";
  }
}

// Empties the seven optional parts at once. The wheel and online calls show that the reading
// passes over the empty ones instead of stopping at the first.
TEST_F(AllDataReaderTest, EmptyOptionalPartsLeaveThePlayerWheelAndOnlineCallbacks) {
  Parts parts = FullParts();
  parts[1] = R"({"Promotion":[]})";
  parts[2] = R"({"Event":[]})";
  parts[3] = R"({"Mission":[]})";
  parts[4] = R"({"Dailybonus":[]})";
  parts[7] = R"({"Admininfo":[]})";
  parts[8] = R"({"Exchange":[]})";
  parts[9] = R"({"Cashratio":[]})";
  EXPECT_THAT(Read(Reply(parts)), ElementsAre("player", "wheel", "online"));
  // The count line is written after the emptiness test, so an empty event list leaves no trace in
  // the log.
  EXPECT_FALSE(rt_.log().Contains("Event data"));

  // A part's key missing reads as an empty list too.
  for (std::size_t i : {1u, 2u, 3u, 4u, 7u, 8u, 9u}) parts[i] = "{}";
  EXPECT_THAT(Read(Reply(parts)), ElementsAre("player", "wheel", "online"));
}

// Missing or malformed player fields do not stop the reading: the player callback still runs, with
// an empty key and zero coins.
TEST_F(AllDataReaderTest, APlayerObjectWithoutSecurityGivesAnEmptyKey) {
  Parts parts = FullParts();
  parts[0] = R"({"User":[{"id":"42","username":"Lan","coin":"x"}]})";
  Recorder r;
  r.Reader().Read(Reply(parts));
  ASSERT_TRUE(r.player);
  EXPECT_EQ(r.player->userKey, "");
  EXPECT_EQ(r.player->userCoins, 0);  // a coin that is no integer reads as 0, with a warning
  EXPECT_TRUE(rt_.log().Contains(LogLevel::Warning, "không thể convert to Int"));
}

// The home screen with its no-connection popup, as the reader reaches it.
class NoConnectionTest : public AllDataReaderTest {
 protected:
  NoConnectionTest() {
    SceneObject* screen = rt_->CreateObject("MainMenu");
    home_ = screen->AddComponent<MainMenu>();
    home_->SetEnabled(false);  // the screen object only, without its start-up requests
    // Created hidden, so a popup seen active later was shown by the code under test.
    popup_ = rt_->CreateObject("InternetPopup", screen, false);
    home_->internet_popup = popup_;
  }

  MainMenu* home_ = nullptr;
  SceneObject* popup_ = nullptr;
};

TEST_F(NoConnectionTest, NoReplyOrAnUnreadableOneShowsThePopupAndDeliversNothing) {
  // The component is disabled, yet it must already be the registered instance, or the loop could
  // be watching the popup of a screen the reader does not reach.
  ASSERT_EQ(MainMenu::instance.Get(), home_);
  const char* replies[] = {
      "",                                    // transport failure
      "<html>502 Bad Gateway</html>",        // an error page
      R"({"error":false,"data":[{"User":[)",  // cut short
      R"([{"User":[]}])",                    // not an object
      "null",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    // Flag and popup are put back on every pass; otherwise the first reply's outcome would satisfy
    // the checks for the four after it.
    MainMenu::hasInternet = true;  // an earlier start had a connection
    popup_->SetActive(false);
    EXPECT_THAT(Read(reply), IsEmpty());
    EXPECT_FALSE(MainMenu::hasInternet);
    EXPECT_TRUE(popup_->ActiveSelf());
  }
}

TEST_F(NoConnectionTest, AReadableReplyKeepsThePopupHidden) {
  EXPECT_EQ(Read(Reply(FullParts())).size(), 10u);
  EXPECT_TRUE(MainMenu::hasInternet);
  EXPECT_FALSE(popup_->ActiveSelf());

  // Once a reply has arrived the popup is not offered, whoever asks.
  home_->ShowPopInternet();
  EXPECT_FALSE(popup_->ActiveSelf());
}

// Needs the hub, because the refusal is shown in the hub's BigPopup and not in the home screen's
// own popup.
class RefusalTest : public hud_test::HubTest {};

// The reply also carries a readable player, so an empty call list proves that "error" is looked at
// before "data".
TEST_F(RefusalTest, ARefusalShowsTheMessageInTheBigPopupAndCallsNothing) {
  StartHub();
  // Sits on the object that OK is bound to, so its count staying at 0 shows that the click reached
  // no handler there.
  hud_test::OkRecorder* root = MakeComponent<hud_test::OkRecorder>("UI Root (3D)");
  Recorder r;
  r.Reader().Read(R"({"error":true,"message":"Tài khoản bị khóa","data":[{"User":[)" +
                  web_test::PlayerJson("42", "k") + "]}]}");

  EXPECT_THAT(r.calls, IsEmpty());
  EXPECT_TRUE(MainMenu::hasInternet);
  EXPECT_TRUE(rt_.log().Contains("Tài khoản bị khóa"));
  EXPECT_TRUE(Shown("BigPopup"));
  EXPECT_EQ(Text("BigPopup/Main/Title"), "Lỗi kết nối !!");
  EXPECT_EQ(Text("BigPopup/Main/Content"), "Tài khoản bị khóa");
  EXPECT_FALSE(Shown("BigPopup/Main/BtnClose"));

  // OK is bound to a quit that no component has: it only closes the popup.
  rt_.Step();
  ASSERT_TRUE(Click("BigPopup/Main/BtnOK"));
  rt_.Step();
  EXPECT_FALSE(Shown("BigPopup"));
  EXPECT_EQ(root->calls, 0);
  // The binding is still in place after the popup has closed, which lets the test read which
  // method and object OK was given.
  EXPECT_EQ(hub().FunctionName.method, "QuitGame");
  EXPECT_EQ(hub().FunctionName.object.Get(), &root->Object());
}

// Over loopback HTTP, through ReqAPI: the reply read in the frame it arrives, and a
// connection that closes without a reply taking the no-connection path.
class BootstrapOverHttpTest : public web_test::WebTest {
 protected:
  // The base class sets up first here and tears down last below, so the scene objects are made,
  // and the flag is reset, while the web fixture is up.
  void SetUp() override {
    WebTest::SetUp();
    MainMenu::hasInternet = false;
    SceneObject* screen = rt_->CreateObject("MainMenu");
    screen->AddComponent<MainMenu>()->SetEnabled(false);  // no start-up requests of its own
    popup_ = rt_->CreateObject("InternetPopup", screen, false);
    MainMenu::instance->internet_popup = popup_;
  }
  void TearDown() override {
    MainMenu::hasInternet = false;
    WebTest::TearDown();
  }

  // The local reader merely carries the callbacks, which go to GetAllData in the reply's order.
  // They point at `r`, so the Recorder must live until the routine has ended; the tests run it
  // with RunToEnd while `r` is in scope.
  Routine Bootstrap(Recorder& r) {
    AllDataReader c = r.Reader();
    return Api().GetAllData("42", "Lan", c.aPlayerInfo, c.aListPromotion, c.aListEvent, c.aListMission, c.aDaily,
                            c.aQuayso, c.aOnlineTime, c.aAdminInfo, c.aDoiThe, c.aNap);
  }

  SceneObject* popup_ = nullptr;
};

TEST_F(BootstrapOverHttpTest, TheReplyReachesTheCallbacksInOrder) {
  peer_.QueueReply(WebServiceReply::Json(Reply(FullParts())));
  Recorder r;
  RunToEnd(Bootstrap(r));
  EXPECT_EQ(r.calls.size(), 10u);
  EXPECT_EQ(r.calls.front(), "player");
  EXPECT_EQ(r.calls.back(), "prices");
  // The id and the name are the first two segments after the operation's path, and the double
  // slash at the end encloses an empty one.
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/getdata/42/Lan//");
  EXPECT_TRUE(MainMenu::hasInternet);
  EXPECT_FALSE(popup_->ActiveSelf());
  // ReqAPI logs the reply once, with its key masked; the reader adds no copy of it.
  EXPECT_FALSE(rt_.log().Contains("k-boot"));
  // The promotion title stands for the reply's text: a second logged copy would raise the count to
  // 2.
  EXPECT_EQ(rt_.log().Count("Nạp thẻ x2"), 1u);
}

// The two failures differ on the wire: one connection closes with nothing sent, the other delivers
// a body that is not JSON. Both must end with no callbacks, a cleared flag and a visible popup.
TEST_F(BootstrapOverHttpTest, NoReplyOrAnErrorPageTakesTheNoConnectionPath) {
  WebServiceReply cut;
  cut.fault = WebServiceReply::Fault::CloseWithoutReply;
  for (WebServiceReply reply : {cut, WebServiceReply::Text("<html>Service Unavailable</html>")}) {
    SCOPED_TRACE(reply.body);
    // Set to the opposite of the expected outcome on each pass, so the second reply cannot pass on
    // what the first left behind.
    MainMenu::hasInternet = true;
    popup_->SetActive(false);
    peer_.QueueReply(reply);
    Recorder r;
    RunToEnd(Bootstrap(r));
    EXPECT_THAT(r.calls, IsEmpty());
    EXPECT_FALSE(MainMenu::hasInternet);
    EXPECT_TRUE(popup_->ActiveSelf());
  }
}

}  // namespace
}  // namespace velmora
