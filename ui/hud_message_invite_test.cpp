// Invitations: when the popup is shown, its exact text, what a declined and an accepted
// invitation leave in the play state, and the join request that goes over a real socket.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/gameclient/game_client.h"
#include "testing/game_server_peer.h"
#include "ui/hud_test_support.h"

namespace velmora::hud_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kWatchdog = 10s;  // bounds a wait on loopback; not a speed expectation

// Opens and cancels one invitation per row, comparing the whole text, so a changed colour tag,
// space or line break fails. Kinds 10 and 12 print no game name here, although ConvertToSceneName
// gives both a scene.
TEST_F(HubTest, InvitationTextAndBinding) {
  struct Case {
    int gameKind;
    int roomId;
    int64_t money;
    const char* text;
  };
  // The last row guards against narrowing: 2147483647 is the largest 32-bit int, and
  // 9000000000000000000 fits only in 64 bits. Amounts appear as plain digits, without separators.
  const Case cases[] = {
      {4, 17, 1500000,
       "Người chơi [25FF08]Lan[-] đã mời bạn vào chơi Phỏm\n Phòng [FF2C08]17[-] với mức cược [FF2C08]1500000[-]"},
      // Kinds without a name in the invitation: the line break follows at once.
      {10, 3, 500, "Người chơi [25FF08]Lan[-] đã mời bạn vào chơi \n Phòng [FF2C08]3[-] với mức cược [FF2C08]500[-]"},
      {12, 0, 0, "Người chơi [25FF08]Lan[-] đã mời bạn vào chơi \n Phòng [FF2C08]0[-] với mức cược [FF2C08]0[-]"},
      {3, 2147483647, 9000000000000000000,
       "Người chơi [25FF08]Lan[-] đã mời bạn vào chơi Tiến lên\n Phòng [FF2C08]2147483647[-] với mức cược "
       "[FF2C08]9000000000000000000[-]"},
  };
  StartHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameKind);
    hub().JOINROOMREQUEST("Lan", c.gameKind, c.roomId, c.money);
    ASSERT_TRUE(Shown("BigPopup"));
    EXPECT_EQ(Text("BigPopup/Main/Title"), "Mời vào phòng !!");
    EXPECT_EQ(Text("BigPopup/Main/Content"), c.text);
    EXPECT_TRUE(Shown("BigPopup/Main/BtnClose"));
    // OK reaches OnOkInvite by name on the hub's own object, so a renamed method must keep this
    // string in step.
    EXPECT_EQ(hub().FunctionName.object.Get(), &hub().Object());
    EXPECT_EQ(hub().FunctionName.method, "OnOkInvite");
    // The popup has to close before the next row, because an invitation arriving while it shows is
    // dropped.
    hub().onClickCancelBigMessage();
  }
}

TEST_F(HubTest, InvitationIsDroppedWhileTheBigPopupShowsOrInvitationsAreOff) {
  StartHub();
  MainMenu::GAMEKIND = 3;
  MainMenu::ROOMID = 5;

  // Opened without a close button, which an invitation would show; an overwritten popup is thus
  // caught by its title and by its button.
  hub().CALLBIGMESSAGE(false, "Thoát Game !", "Bạn có đồng ý thoat game không ???", nullptr, "");
  hub().JOINROOMREQUEST("Lan", 4, 17, 1000);
  EXPECT_EQ(Text("BigPopup/Main/Title"), "Thoát Game !");
  EXPECT_FALSE(Shown("BigPopup/Main/BtnClose"));
  hub().onClickCancelBigMessage();

  // Both 0 and 2 must suppress the popup, so a plain non-zero test in the hub would fail here.
  for (int off : {0, 2}) {
    hub().CAN_RECIEVE_INVITE = off;
    hub().JOINROOMREQUEST("Lan", 4, 17, 1000);
    EXPECT_FALSE(Shown("BigPopup")) << off;
  }
  EXPECT_EQ(MainMenu::GAMEKIND, 3);
  EXPECT_EQ(MainMenu::ROOMID, 5);
}

// The play state starts at 3 and 5, unlike the invitation's 4 and 17, so an early or stray write
// is visible.
TEST_F(HubTest, DeclinedInvitationLeavesThePlayStateAsItWas) {
  StartHub();
  MainMenu::GAMEKIND = 3;
  MainMenu::ROOMID = 5;
  hub().JOINROOMREQUEST("Lan", 4, 17, 1000);
  EXPECT_EQ(MainMenu::GAMEKIND, 3) << "nothing is written before the player accepts";
  EXPECT_TRUE(Click("BigPopup/Main/BtnClose"));
  EXPECT_FALSE(Shown("BigPopup"));
  EXPECT_EQ(MainMenu::GAMEKIND, 3);
  EXPECT_EQ(MainMenu::ROOMID, 5);

  // The invitation went with its popup: another popup's OK accepts nothing.
  hub().CALLBIGMESSAGE(true, "T", "t", &hub().Object(), "OnOkInvite");
  // This OK does run OnOkInvite, but declining cleared the stored invitation, so 4 and 17 must not
  // appear.
  EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
  EXPECT_EQ(MainMenu::GAMEKIND, 3);
  EXPECT_EQ(MainMenu::ROOMID, 5);
}

class InviteOverSocketTest : public HubTest {
 protected:
  // The client is published as gameServer only once logged in, so the join travels on a ready
  // session. A failed ASSERT here makes gtest skip the test body.
  void SetUp() override {
    StartHub();
    GameClientConfig config;
    config.reconnect_window_seconds = 0;
    client_ = std::make_shared<GameClient>(config);
    client_->Connect(peer_.Host(), peer_.Port());
    ASSERT_TRUE(Pump([&] { return client_->IsConnected(); }));
    bool logged_in = false;
    client_->AddHandler(GameEvent::Login, [&](const KeyValueObject&) { logged_in = true; });
    client_->Login("u42", "pw", "GameExtension");
    ASSERT_TRUE(Pump([&] { return logged_in; }));
    // The login handler captures the local logged_in by reference and must be gone before SetUp
    // returns.
    client_->RemoveAllHandlers();
    GameServerConnection::gameServer = client_;
  }
  // Delivers pending events before each check, so `done` sees what they changed; the result is
  // false if kWatchdog runs out first.
  bool Pump(const std::function<bool()>& done) {
    return rt_.PumpUntil([&] {
      client_->DeliverEvents();
      return done();
    }, kWatchdog);
  }

  // Declared before client_, so the fixture lets go of its client before the peer is destroyed.
  GameServerPeer peer_;
  std::shared_ptr<GameClient> client_;
};

TEST_F(InviteOverSocketTest, AcceptedInvitationWritesThePlayStateAndSendsTheJoin) {
  // Supplies the request's IdUser and NameUser; the accented name also checks that UTF-8 survives
  // the socket.
  MainMenu::USER_INFO = Player("Đặng Thị Ánh", "u42");
  MainMenu::GAMEKIND = 3;
  MainMenu::ROOMID = 5;
  hub().JOINROOMREQUEST("Lan", 4, 17, 1000);
  EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
  EXPECT_FALSE(Shown("BigPopup"));
  EXPECT_EQ(MainMenu::GAMEKIND, 4);
  EXPECT_EQ(MainMenu::ROOMID, 17);

  auto join = peer_.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join.has_value());
  // Comparing vectors fixes the parameters' order and number as well as their types.
  const std::vector<std::pair<std::string, ValueType>> keys = {
      {"IdRoom", ValueType::Int},      {"GameKind", ValueType::Int}, {"RoomType", ValueType::Int},
      {"Password", ValueType::Text},   {"IdUser", ValueType::Text},  {"NameUser", ValueType::Text},
  };
  EXPECT_EQ(join->ParamKeysAndTypes(), keys);
  KeyValueObjectPtr params = join->Params();
  EXPECT_EQ(params->GetInt("IdRoom"), 17);
  EXPECT_EQ(params->GetInt("GameKind"), 4);
  EXPECT_EQ(params->GetInt("RoomType"), 0);
  EXPECT_EQ(params->GetText("Password"), "");
  EXPECT_EQ(params->GetText("IdUser"), "u42");
  EXPECT_EQ(params->GetText("NameUser"), "Đặng Thị Ánh");
  EXPECT_TRUE(rt_.log().Contains("PlayerJoinRoom"));
  // This wait is expected to run out, hence 100 ms instead of the watchdog's 10 s.
  EXPECT_FALSE(peer_.AwaitRequest("PlayerJoinRoom", 100ms, 1).has_value()) << "sent once";
}

// Needs no hub, as the function is static. Kinds 1, 2 and 11 are gaps between mapped ones, while
// 0, 13 and -4 lie outside; all give an empty name.
TEST(ConvertToSceneName, SceneOfEachGameKind) {
  const std::pair<int, const char*> cases[] = {
      {3, "GameTLMN"}, {4, "PHOM"}, {5, "MAUBINH"}, {6, "XITO"}, {7, "TAIXIU"}, {8, "CATTE"},
      {9, "CAO"},      {10, "XIDACH"}, {12, "XIPE"}, {1, ""},    {2, ""},      {11, ""},
      {0, ""},         {13, ""},      {-4, ""},
  };
  for (const auto& [kind, scene] : cases) EXPECT_EQ(HudMessage::ConvertToSceneName(kind), scene) << kind;
}

}  // namespace
}  // namespace velmora::hud_test
