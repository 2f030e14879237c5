// The in-table menu, the player-info panel, the invite panel and the spectator banner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/widgets/grid.h"
#include "session/audience.h"
#include "session/home_menu_game.h"
#include "session/in_table_test_support.h"
#include "session/invite_player_controller.h"
#include "session/player_info_ingame.h"
#include "session/setting_game_card.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

// Adds the panels, the menu and the banner to the shared table scene. The builder stored in
// `extra` runs again at each load of the table scene, so homeMenu and audience point into the
// scene loaded last.
class ServicesTest : public testing::InTableTest {
 protected:
  ServicesTest() {
    // Only stored here, as no scene exists yet. BuildTable calls it as its last step, when the
    // "OutGame" object is already there to be found.
    extra = [this](Runtime& runtime, SceneObject& root) {
      auto* m = root.Find("OutGame")->GetComponent<OutGamePlayManager>();
      // The panels start inactive, so a test that finds one active knows that the code under test
      // opened it.
      SceneObject* info = runtime.CreateObject("InfoPlayer", &root, false);
      auto* panel = info->AddComponent<PlayerInfoIngame>();
      runtime.CreateObject("Main", info);  // the box of the open effect
      panel->lb_Name = runtime.CreateObject("Name", info)->AddComponent<Label>();
      panel->lb_Id = runtime.CreateObject("Id", info)->AddComponent<Label>();
      panel->lb_Coins = runtime.CreateObject("Coins", info)->AddComponent<Label>();
      panel->mAvatar = runtime.CreateObject("Avatar", info)->AddComponent<Sprite>();
      panel->BtnKick = runtime.CreateObject("Kick", info);
      m->Info_Player = panel;

      SceneObject* invite = runtime.CreateObject("InvitePanel", &root, false);
      auto* list = invite->AddComponent<InvitePlayerController>();
      SceneObject* rows = runtime.CreateObject("Rows", invite);
      list->parentListUserInvite = rows;
      list->Griditem = rows->AddComponent<Grid>();
      // Runs once for each invited player's row. The marker starts off, so finding it on shows
      // that SetDataItem ran.
      list->itemTemplate = std::make_shared<TemplateAsset>(TemplateAsset{"Invite/Row", "Row", true, [](SceneObject& row) {
        Runtime& rt = row.GetRuntime();
        auto* item = row.AddComponent<ItemInvitePlayer>();
        item->txtName = rt.CreateObject("Name", &row)->AddComponent<Label>();
        item->txtMoney = rt.CreateObject("Money", &row)->AddComponent<Label>();
        item->imgAvatar = rt.CreateObject("Avatar", &row)->AddComponent<TextureView>();
        item->objIsInvite = rt.CreateObject("Marker", &row, false);
      }});
      m->inviteController = list;

      SceneObject* settings = runtime.CreateObject("Settings", &root, false);
      m->PanelSetting = settings->AddComponent<SettingGameCard>();

      SceneObject* menuRoot = runtime.CreateObject("Menu", &root);
      auto* menu = menuRoot->AddComponent<HomeMenuGame>();
      menu->objPop = runtime.CreateObject("Pop", menuRoot, false);
      menu->objMenu = runtime.CreateObject("MenuRect", menuRoot)->AddComponent<canvas::RectArea>();
      menu->objSettingGame = runtime.CreateObject("SettingItem", menuRoot, false);
      menu->objPanelsSettingGame = runtime.CreateObject("SettingPanels", menuRoot, false);
      homeMenu = menu;

      SceneObject* banner = runtime.CreateObject("Audience", &root, false);
      auto* audience = banner->AddComponent<Audience>();
      audience->txtNotify = runtime.CreateObject("Text", banner)->AddComponent<canvas::Text>();
      this->audience = audience;
    };
    // The kick test expects the panel's avatar to end up with this sprite's name, avatar3.
    rt->Assets().AddSprite({"AvatarPicture/3", "Avatars", "avatar3", 64, 64});
  }

  PlayerInfoIngame* Info() { return manager->Info_Player.Get(); }
  InvitePlayerController* Invite() { return manager->inviteController.Get(); }
  // Destroyed rows can still be listed as children for a while, so they are skipped. Otherwise a
  // count taken after a refill could mix old rows with new ones.
  std::vector<ItemInvitePlayer*> InviteRows() {
    std::vector<ItemInvitePlayer*> rows;
    for (SceneObject* row : Invite()->parentListUserInvite->Children()) {
      if (!row->IsDestroying()) rows.push_back(row->GetComponent<ItemInvitePlayer>());
    }
    return rows;
  }

  Handle<HomeMenuGame> homeMenu;
  Handle<Audience> audience;
};

// Follows one press from the seat to the kick message. The same seat is pressed first as a
// non-host, which must open nothing, then as the host.
TEST_F(ServicesTest, AHostPressingASeatGetsThatPlayersPanelWithTheKick) {
  OpenTable(/*myOrder=*/2);
  MainMenu::IS_HOST = false;
  // The seat's order is set to 3, different from its index 1 and from the own order 2, so the
  // Order sent with the kick can only have come from the player.
  table->players[1]->order = 3;
  table->players[1]->idUser = "u-7";
  table->players[1]->onPressPlayer();
  rt.Step();
  EXPECT_FALSE(Info()->Object().ActiveSelf()) << "a non-host gets no panel";

  MainMenu::IS_HOST = true;
  table->players[1]->onPressPlayer();
  EXPECT_TRUE(hub->LOADING->ActiveSelf());
  // The record comes over HTTP, so the overlay is checked before this wait and the labels after
  // it.
  ASSERT_TRUE(rt.PumpUntil([&] { return Info()->lb_Id->text() == "u-7"; }, kWatchdog));
  EXPECT_TRUE(Info()->Object().ActiveSelf());
  EXPECT_EQ(Info()->lb_Name->text(), "Lan");
  EXPECT_EQ(Info()->lb_Coins->text(), "1500") << "a plain number";
  EXPECT_EQ(Info()->mAvatar->sprite_name(), "avatar3");
  EXPECT_TRUE(Info()->BtnKick->ActiveSelf());
  EXPECT_FALSE(hub->LOADING->ActiveSelf());

  // The kick goes to the player the panel was opened for, whatever the label says.
  Info()->lb_Id->SetText("u-999");
  Info()->onClickKick();
  EXPECT_FALSE(Info()->Object().ActiveSelf());
  std::optional<PeerMessage> kick = peer.AwaitRequest("Kick", kWatchdog);
  ASSERT_TRUE(kick);
  // Pins the names, types and sequence of the parameters as well as their values.
  EXPECT_THAT(kick->ParamKeysAndTypes(), ElementsAre(Pair("Order", ValueType::Int), Pair("IdUser", ValueType::Text)));
  EXPECT_EQ(kick->Params()->GetInt("Order"), 3);
  EXPECT_EQ(kick->Params()->GetText("IdUser"), "u-7");
}

// Covers who gets the kick button, then two answers that arrive in the wrong order.
TEST_F(ServicesTest, TheKickIsOfferedOnlyForAnotherOccupiedSeatAndALateAnswerIsIgnored) {
  OpenTable(/*myOrder=*/2);
  MainMenu::IS_HOST = true;
  struct Case {
    int order;
    const char* id;
    bool isHost;
    bool kick;
  };
  // The own order is 2. Seat 3 with an id offers the kick to a host but not to a non-host; seat 2
  // is the player's own, and seat 1 has an empty id, so neither offers it even to the host.
  const Case cases[] = {{3, "u-7", true, true}, {3, "u-7", false, false}, {2, "u-1001", true, false}, {1, "", true, false}};
  for (const Case& c : cases) {
    Info()->GetInfoAndShow(c.order, c.id, c.isHost);
    EXPECT_EQ(Info()->BtnKick->ActiveSelf(), c.kick) << c.order << " " << c.id;
  }
  // The loop's last case left the panel on seat 1 with no id, so this click must send nothing. The
  // final count of zero "Kick" messages covers this click and the one for the own seat.
  Info()->onClickKick();  // the empty seat
  Info()->GetInfoAndShow(2, "u-1001", true);
  Info()->onClickKick();  // the own seat

  // An answer for an earlier press does not overwrite the panel.
  Info()->GetInfoAndShow(3, "u-slow", true);
  Info()->GetInfoAndShow(1, "u-8", true);
  // Of the seven lookups started above, six carry an id, hence the six. Waiting for idle HTTP
  // afterwards gives the delayed answer time to come in; checking sooner would pass without
  // testing anything.
  ASSERT_TRUE(rt.PumpUntil([&] { return web.RequestCount() >= 6; }, kWatchdog));
  ASSERT_TRUE(AwaitHttpIdle(rt, web, ReqAPI::Instance().Http()));
  rt.Step(3);
  EXPECT_EQ(Info()->lb_Id->text(), "u-8");
  EXPECT_TRUE(rt.log().Contains("player info for u-slow while u-8 is shown; ignored"));
  EXPECT_EQ(SentCount("Kick"), 0u);
}

// Runs the whole invite flow: refusal for a non-host, request, rows, a single invitation, all
// invitations, and a refill with nothing.
TEST_F(ServicesTest, TheHostInvitesFreePlayersRowByRowOrAll) {
  OpenTable();
  MainMenu::IS_HOST = false;
  manager->ShowInvitePlayer();
  EXPECT_EQ(hub->messageAlert->text(), "Bạn không phải chủ phòng !!");
  EXPECT_FALSE(Invite()->Object().ActiveSelf());

  MainMenu::IS_HOST = true;
  manager->ShowInvitePlayer();
  EXPECT_TRUE(Invite()->Object().ActiveSelf());
  EXPECT_TRUE(hub->LOADING->ActiveSelf());
  std::optional<PeerMessage> free = peer.AwaitRequest("PlayerFree", kWatchdog);
  ASSERT_TRUE(free);
  EXPECT_TRUE(free->ParamKeysAndTypes().empty());

  KeyValueObject list;
  list.PutTextArray("ListIdUsers", {"u-3", "u-4", "u-5"});
  Send("PlayerFree", list, [&] { return InviteRows().size() == 3; });
  EXPECT_FALSE(hub->LOADING->ActiveSelf());
  std::vector<ItemInvitePlayer*> rows = InviteRows();
  EXPECT_EQ(rows[0]->idUser, "u-3");
  EXPECT_EQ(rows[2]->idUser, "u-5");
  // A lit marker means that the player has not been invited from this row yet.
  for (ItemInvitePlayer* row : rows) EXPECT_TRUE(row->objIsInvite->ActiveSelf());
  // Each row's record is asked for apart, and the answers come back in any order.
  ASSERT_TRUE(rt.PumpUntil([&] { return rows[2]->txtMoney->text() == "1.500" && rows[0]->txtName->text() == "Lan"; },
                           kWatchdog));

  // Only the clicked row's marker may go off; its neighbour stays lit.
  rows[1]->OnClickInviteUSer();
  EXPECT_TRUE(rows[0]->objIsInvite->ActiveSelf());
  EXPECT_FALSE(rows[1]->objIsInvite->ActiveSelf());
  std::optional<PeerMessage> one = peer.AwaitRequest("InviteUserJoinRoom", kWatchdog);
  ASSERT_TRUE(one);
  EXPECT_THAT(one->ParamKeysAndTypes(), ElementsAre(Pair("IdUser", ValueType::Text)));
  EXPECT_EQ(one->Params()->GetText("IdUser"), "u-4");

  Invite()->InviteAll();
  // The index counts from 0 over all invitations so far. Request 0 was the single one for u-4, and
  // InviteAll adds three more, 1 to 3, with u-3 first. So u-4 is invited a second time.
  ASSERT_TRUE(peer.AwaitRequest("InviteUserJoinRoom", kWatchdog, 3));
  EXPECT_EQ(peer.AwaitRequest("InviteUserJoinRoom", kWatchdog, 1)->Params()->GetText("IdUser"), "u-3");
  EXPECT_FALSE(Invite()->Object().ActiveSelf());

  // "PlayerOnline" fills the panel the same way; an empty list leaves it empty.
  manager->ShowInvitePlayer();
  // The message has no ListIdUsers at all, which reads as an empty list. The overlay must go off
  // even when no row is built.
  Send("PlayerOnline", KeyValueObject(), [&] { return InviteRows().empty(); });
  EXPECT_FALSE(hub->LOADING->ActiveSelf());
  manager->OnClickClose();
  EXPECT_FALSE(Invite()->Object().ActiveSelf());
}

// Checks the settings item for combinations of table type, host, dealer and game state. The
// backdrop must show in every case, as the menu itself opens for everybody.
TEST_F(ServicesTest, TheMenuOffersSettingsOnlyToWhoMaySetTheRoomWhileNoGameRuns) {
  struct Case {
    bool dealerTable;
    bool host;
    bool dealer;
    GameState state;
    bool shown;  // by OpenMenu, or Xidach_OpenMenu at a dealer table
  };
  // At an ordinary table the host flag decides, at a dealer table the dealer flag. The sixth case
  // is a host who is not the dealer and gets nothing; Started hides the item at both tables.
  const Case cases[] = {
      {false, true, false, GameState::Idle, true},    {false, true, false, GameState::Ready, true},
      {false, true, false, GameState::Started, false}, {false, false, false, GameState::Idle, false},
      {true, false, true, GameState::Idle, true},     {true, true, false, GameState::Idle, false},
      {true, false, true, GameState::Started, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dealerTable << c.host << c.dealer << static_cast<int>(c.state));
    // Must be set before the scene loads, because BuildTable reads it to pick the table class.
    dealer = c.dealerTable;
    // The first case logs in and opens the table. Later cases keep that session and only reload
    // the scene, so the raw table and manager pointers have to be fetched again.
    if (GameServerConnection::IsInitialized()) {
      rt->LoadScene("PHOM");
      rt.Step(2);
      table = GameManager::InstanceAs<testing::SeatTable>();
      manager = OutGamePlayManager::instance.Get();
    } else {
      OpenTable();
    }
    table->isHost = c.host;
    table->gameState = c.state;
    // At an ordinary table the cast gives null and the dealer flag has nowhere to go.
    if (auto* d = GameManager::InstanceAs<DealerSeatTable>()) d->AM_I_CAI = c.dealer;
    if (c.dealerTable) {
      homeMenu->Xidach_OpenMenu();
    } else {
      homeMenu->OpenMenu();
    }
    EXPECT_TRUE(homeMenu->objPop->ActiveSelf());
    EXPECT_EQ(homeMenu->objSettingGame->ActiveSelf(), c.shown);
  }
  // The Xì Dách variant at a table without a dealer seat never offers it.
  dealer = false;
  rt->LoadScene("PHOM");
  rt.Step(2);
  // The host flag is set to show that it cannot stand in for the missing dealer seat.
  GameManager::instance->isHost = true;
  homeMenu->Xidach_OpenMenu();
  EXPECT_FALSE(homeMenu->objSettingGame->ActiveSelf());
}

TEST_F(ServicesTest, TheMenuSlidesItsPivotAndItsItemsOpenTheSettings) {
  KeyValueObject created;
  // HomeMenuGame reads this flag from the room snapshot when it starts, so it has to be in the
  // snapshot before the scene loads.
  created.PutBool("IsCreate", true);
  OpenTable(0, 4, created);
  EXPECT_TRUE(homeMenu->objPanelsSettingGame->ActiveSelf()) << "the creator sees the settings first";
  // Hidden again so that the later OpenPanelSettingGame check proves something.
  homeMenu->objPanelsSettingGame->SetActive(false);

  canvas::RectArea* menu = homeMenu->objMenu.Get();
  // An x of 0.3 shows that the slide changes y alone.
  menu->SetPivot({0.3f, 0});
  homeMenu->OpenMenu();
  // A slide takes 0.25 s: after 0.1 s the pivot is under way, and after 0.3 s in all it has
  // arrived at 1.
  rt.RunFor(0.1);
  EXPECT_GT(menu->PivotPoint().y, 0.f);
  EXPECT_LT(menu->PivotPoint().y, 1.f);
  rt.RunFor(0.2);
  EXPECT_EQ(menu->PivotPoint(), (Vec2{0.3f, 1}));
  homeMenu->ShowSettingGame();
  EXPECT_FALSE(homeMenu->objPop->ActiveSelf());
  EXPECT_TRUE(homeMenu->objSettingGame->ActiveSelf());
  rt.RunFor(0.3);
  EXPECT_EQ(menu->PivotPoint(), (Vec2{0.3f, 0}));
  homeMenu->CloseSettingGame();
  EXPECT_FALSE(homeMenu->objSettingGame->ActiveSelf());
  homeMenu->OpenPanelSettingGame();
  EXPECT_TRUE(homeMenu->objPanelsSettingGame->ActiveSelf());

  manager->OnClickSetting();
  EXPECT_TRUE(manager->PanelSetting->Object().ActiveSelf());
}

// Samples the banner text twice a second through one full cycle, then checks that it ends.
TEST_F(ServicesTest, TheSpectatorBannerCyclesItsDots) {
  OpenTable();
  audience->StartAudience();
  EXPECT_TRUE(audience->Object().ActiveSelf());
  auto text = [&] { return audience->txtNotify->Content(); };
  const std::string base = "Bàn đang chơi vui lòng đợi!";
  std::vector<std::string> seen;
  for (int step = 0; step < 6; ++step) {
    // Read before time advances, so the first sample is the text as StartAudience left it. The
    // three-dot text is seen in two samples before the dots start again from none.
    seen.push_back(text());
    rt.RunFor(0.5);
  }
  EXPECT_THAT(seen, ElementsAre(base, base + ".", base + "..", base + "...", base + "...", base));
  // No stop method is called: clearing the flag has to be enough to hide the banner within 0.6 s,
  // a little over one sampling interval.
  audience->isStart = false;
  rt.RunFor(0.6);
  EXPECT_FALSE(audience->Object().ActiveSelf());
}

}  // namespace
}  // namespace velmora
