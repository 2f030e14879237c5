// The local game server's tables playing whole hands with the app's own scenes: the
// headless player starts as a guest, centres the game on the carousel, is seated and plays
// its own turns through the input path until a hand is settled. The coins the own seat
// shows must move by what the server settled for the player, as the table shows it.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/app_scenes.h"
#include "app/guest_player.h"
#include "app/headless_front_end.h"
#include "app/preference_saver.h"
#include "home/login_test_support.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/ui_input.h"
#include "session/game_server_connection.h"
#include "session/notification_manager.h"
#include "session/server_define.h"
#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/local_peers/local_cao_table.h"
#include "testing/local_peers/local_catte_table.h"
#include "testing/local_peers/local_maubinh_table.h"
#include "testing/local_peers/local_taixiu_table.h"
#include "testing/local_peers/local_phom_table.h"
#include "testing/local_peers/local_tlmn_table.h"
#include "testing/local_peers/local_xidach_table.h"
#include "testing/local_peers/local_xito_table.h"
#include "testing/local_peers/local_xipe_table.h"
#include "testing/local_web_service.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kClientKey = "client-key-31207";
constexpr const char* kDigestConstant = "digest-const-52088";

class LocalGame : public ::testing::Test {
 protected:
  LocalGame() {
    // The records come from the accounts the tables settle into, as in the local run.
    web.SetHandler(service.Handler());
    Settings settings = DefaultSettings();
    settings.Set("gameserver.host", game.Host());
    settings.Set("gameserver.port", std::to_string(game.Port()));
    settings.Set("gameserver.reconnect_window_seconds", "0");
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", kClientKey);
    settings.Set("web.digest_constant", kDigestConstant);
    settings.Set("download.base_url", "");
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    SetPreferences(prefs);
    login_test::ResetPlayState();
    RegisterAppScenes(t.rt(), BootSettings{testing::SourceRoot() / "assets", data.Path() / "bundles", "", "", ""});
  }
  ~LocalGame() override {
    GameServerConnection::ReleaseClients();
    GameServerConnection::SetPersistentData(nullptr);
    login_test::ResetPlayState();
    SetCurrentSettings(DefaultSettings());
  }

  // Seats the room's bots in the lobby as the table holds them.
  void AddRoom(int id, int kind, const LocalTableSetup& setup) {
    lobby.AddRoom(LocalRoom{.id = id, .game_kind = kind, .money = setup.stake, .players = setup.bots});
  }

  // Plays through the carousel's `game` until a hand is over; the coins of the log line.
  std::pair<int64_t, int64_t> PlayOneHand(const std::string& game) {
    GuestPlayer player(t.rt(), "Khách", game);
    t->LoadScene("Boot");
    EXPECT_TRUE(t.PumpUntil([&] { return player.HandsOver() >= 1; }, 60s)) << t.log().Text();
    std::smatch m;
    const std::string log = t.log().Text();
    static const std::regex line(R"(player: hand over at \S+: coins (-?\d+) -> (-?\d+))");
    if (!std::regex_search(log, m, line)) {
      ADD_FAILURE() << "no hand over line in:\n" << log;
      return {0, 0};
    }
    return {std::stoll(m[1]), std::stoll(m[2])};
  }

  // The headless front-end said in words what the hand did to the own coins.
  void ExpectOwnResultInWords(int64_t settled) {
    if (settled == 0) return;
    const std::string words = std::string("(you) ") + (settled > 0 ? "won " : "lost ");
    EXPECT_TRUE(t.log().Contains(words)) << "no \"" << words << "\" in:\n" << t.log().Text();
  }

  // What the hands settled so far moved for the account.
  int64_t Settled(const std::string& id, int64_t start) const { return accounts.Find(id)->coins - start; }

  SampleAccounts accounts;  // outlive the peers that use them
  SampleWebService service{{.client_key = kClientKey, .digest_constant = kDigestConstant}, accounts};
  GameServerPeer game;
  LocalLobby lobby{game};
  WebServicePeer web;
  testing::TempDir data;
  std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
  testing::TestRuntime t;
  login_test::ScriptedPhone phone{t.rt()};
  PreferenceSaver saver{t.rt()};
  HeadlessFrontEnd front_end{t.rt()};
};

TEST_F(LocalGame, CaoPlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 9, .seats = 5, .stake = 2000, .bots = {bots[0], bots[1]}, .seed = 11};
  AddRoom(9, 9, setup);
  LocalCaoTable table(game, &lobby, accounts, setup,
                      LocalCaoTiming{.startDelay = 50ms, .dealTime = 150ms, .botFlipMin = 300ms, .botFlipMax = 500ms,
                                     .thinkTime = 5s, .endDelay = 50ms, .resetTime = 500ms});
  lobby.SetTable(9, &table);
  auto [before, after] = PlayOneHand("CAO");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // A loss shows the stake paid at the start; a win the pot (or its share) after it.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_TRUE(settled == -2000 || settled == 4000 || settled == 0 || settled == 1000) << settled;
  EXPECT_TRUE(t.log().Contains("player: seated at GameBaiCao"));
  EXPECT_TRUE(t.log().Contains("player: plays its three cards open"));
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, TienLenPlaysAHandToItsSettlement) {
  LocalTableSetup setup{.room_id = 1, .seats = 4, .stake = 1000, .bots = {SampleAccounts::BotIds().front()}, .seed = 5};
  AddRoom(1, 3, setup);
  LocalTLMNTable table(game, &lobby, accounts, setup,
                       LocalTLMNTiming{.startDelay = 50ms, .dealTime = 200ms, .botThink = 20ms, .thinkSeconds = 15,
                                       .playerTimeout = 10s, .nextHand = 500ms});
  lobby.SetTable(1, &table);
  auto [before, after] = PlayOneHand("TLMN");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // A gain shows at 97 %, which is what the house pays out; a loss as it is.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_NE(settled, 0);
  EXPECT_TRUE(t.log().Contains("player: plays "));
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, XiDachPlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 7, .seats = 5, .stake = 3000, .bots = {bots[0], bots[1], bots[2]}, .seed = 3};
  AddRoom(7, 10, setup);
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins, accounts.Find(bots[2])->coins};
  LocalXiDachTable table(game, &lobby, accounts, setup,
                         LocalXiDachTiming{.botReady = 100ms, .startDelay = 100ms, .dealTime = 1500ms,
                                           .botThink = 150ms, .phaseTime = 20s, .resetDelay = 300ms,
                                           .seatDelay = 500ms, .thinkSeconds = 15});
  lobby.SetTable(7, &table);
  auto [before, after] = PlayOneHand("XIDACH");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // The check shows the player's new money: the bet won, lost or kept.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_TRUE(settled == -3000 || settled == 0 || settled == 3000) << settled;
  EXPECT_TRUE(t.log().Contains("player: seated at GameXiZach"));
  EXPECT_TRUE(t.log().Contains("player: stands at "));
  EXPECT_TRUE(t.log().Contains("cmd = XidachXetBai"));
  // Every check moves a bet between the dealer and the player checked: nothing else.
  int64_t moved = settled;
  for (size_t i = 0; i < 3; ++i) moved += Settled(bots[i], starts[i]);
  EXPECT_EQ(moved, 0);
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, CattePlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 5, .seats = 5, .stake = 2000, .bots = {bots[0], bots[1]}, .seed = 8};
  AddRoom(5, 8, setup);
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins};
  LocalCatteTable table(game, &lobby, accounts, setup,
                        LocalCatteTiming{.startDelay = 100ms, .dealTime = 1500ms, .botThink = 50ms,
                                         .playerTimeout = 20s, .roundPause = 100ms, .resetTime = 8500ms});
  lobby.SetTable(5, &table);
  auto [before, after] = PlayOneHand("CATTE");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // The winner takes a stake from each of the two others; a loser pays one.
  EXPECT_TRUE(settled == -2000 || settled == 4000) << settled;
  EXPECT_EQ(Settled(bots[0], starts[0]) + Settled(bots[1], starts[1]) + settled, 0);
  EXPECT_TRUE(t.log().Contains("player: seated at GameCatte"));
  EXPECT_TRUE(t.log().Contains("player: plays "));
  EXPECT_TRUE(t.log().Contains("cmd = CatteResult"));
  // The table counts the amount onto the coins it shows.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, MauBinhPlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 3, .seats = 4, .stake = 1000, .bots = {bots[0], bots[1]}, .seed = 4};
  AddRoom(3, 5, setup);
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins};
  LocalMauBinhTable table(game, &lobby, accounts, setup,
                          LocalMauBinhTiming{.startDelay = 100ms, .dealTime = 2500ms, .botArrangeMin = 200ms,
                                             .botArrangeMax = 600ms, .thinkSeconds = 30, .endDelay = 100ms});
  lobby.SetTable(3, &table);
  auto [before, after] = PlayOneHand("MAUBINH");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // The table totals the boards itself and counts the result onto the coins it shows: a
  // loss at the stake a chi, a gain at 97 %.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  // What the seats won and lost, in chi: what one wins, the others lose.
  auto chi = [](int64_t coins) { return coins > 0 ? coins / 970 : coins / 1000; };
  const int64_t moves[] = {settled, Settled(bots[0], starts[0]), Settled(bots[1], starts[1])};
  int64_t balance = 0;
  for (int64_t move : moves) {
    EXPECT_EQ(move % (move > 0 ? 970 : 1000), 0) << move;
    balance += chi(move);
  }
  EXPECT_EQ(balance, 0);
  EXPECT_TRUE(t.log().Contains("player: seated at GameMauBinh"));
  EXPECT_TRUE(t.log().Contains("player: plays the board "));
  EXPECT_TRUE(t.log().Contains("cmd GS = CompleteMauBinh"));
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, TaiXiuPlaysARoundToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  lobby.AddRoom(LocalRoom{.id = 10, .game_kind = 7, .players = {}, .takes_creates = true});
  LocalTaiXiuTable table(game, &lobby, accounts,
                         LocalTableSetup{.room_id = 10, .seats = 4, .bench = {bots[3]}, .seed = 4},
                         {bots[0], bots[1], bots[2]},
                         LocalTaiXiuTiming{.betSeconds = 2, .betTime = 1300ms, .botBetMin = 50ms, .botBetMax = 1200ms,
                                           .resultDelay = 900ms, .nextRound = 300ms, .firstRound = 100ms,
                                           .benchDelay = 200ms});
  lobby.SetTable(10, &table);
  auto [before, after] = PlayOneHand("TAIXIU");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // One chip of 1.000 on Tài, won or lost at even money; the room shows win minus loss.
  EXPECT_TRUE(settled == 1000 || settled == -1000) << settled;
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_TRUE(t.log().Contains("player: seated at GameTaiXiu"));
  EXPECT_TRUE(t.log().Contains("player: bets chip 2 on Tài"));
  EXPECT_TRUE(t.log().Contains("cmd = TaiXiuDiceResult"));
  EXPECT_FALSE(t.log().Contains("PlayerJoinRoom failed"));
  EXPECT_FALSE(t.log().Contains("Hết thời gian đặt cược"));
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, XiToPlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 9, .seats = 5, .stake = 1000, .bots = {bots[0], bots[1]}, .seed = 4};
  // By invitation only: the host invites the player on the home screen.
  lobby.AddRoom(LocalRoom{.id = 9, .game_kind = 6, .money = setup.stake, .players = setup.bots,
                          .by_invitation = true, .inviter = accounts.Find(bots[0])->name});
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins};
  LocalXiToTable table(game, &lobby, accounts, setup,
                       LocalXiToTiming{.startDelay = 50ms, .dealCard = 30ms, .hiddenChoice = 5s, .botThink = 40ms,
                                       .cardDeal = 100ms, .roundPause = 50ms, .resetTime = 800ms});
  lobby.SetTable(9, &table);
  auto [before, after] = PlayOneHand("XITO");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // The pot to the winner, the ante and the bets from the others: nothing else moves.
  EXPECT_EQ(Settled(bots[0], starts[0]) + Settled(bots[1], starts[1]) + settled, 0);
  EXPECT_NE(settled, 0);
  EXPECT_EQ(settled % setup.stake, 0) << settled;
  EXPECT_TRUE(t.log().Contains("InviteUserJoinRoom"));
  EXPECT_TRUE(t.log().Contains("player: accepts the invitation to XITO"));
  EXPECT_FALSE(t.log().Contains("RequestQuickGame"));
  EXPECT_TRUE(t.log().Contains("player: seated at XITO"));
  EXPECT_TRUE(t.log().Contains("player: plays its hidden-card choice"));
  // The player never folds: the hand ends at the showdown or when both bots fold.
  if (t.log().Contains("cmd = XiToFinalResult")) {
    EXPECT_TRUE(t.log().Contains("player: plays its fifth card open"));
  } else {
    EXPECT_TRUE(t.log().Contains("cmd = XiToUpBo"));
  }
  // A loss shows the ante and the bets going; a win the pot coming back on top of them.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, XiPePlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 4, .seats = 5, .stake = 1000, .bots = {bots[0], bots[1], bots[2]}, .seed = 4};
  AddRoom(4, 12, setup);
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins, accounts.Find(bots[2])->coins};
  LocalXiPeTable table(game, &lobby, accounts, setup,
                       LocalXiPeTiming{.startDelay = 100ms, .dealTime = 1500ms, .botThink = 300ms, .chooseTime = 20s,
                                       .turnTime = 20s, .cardTime = 300ms, .moneyGap = 1200ms, .resetTime = 5500ms});
  lobby.SetTable(4, &table);
  // The carousel's XiPe (kind 12); its Xì Tố quick game (kind 6) plays at the same table.
  auto [before, after] = PlayOneHand("XIPE");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // The ante and every bet count down, a refund and the pot up: what the server settled.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  EXPECT_NE(settled, 0);
  // The pot only moves coins between the players of the hand.
  int64_t moved = settled;
  for (size_t i = 0; i < 3; ++i) moved += Settled(bots[i], starts[i]);
  EXPECT_EQ(moved, 0);
  EXPECT_TRUE(t.log().Contains("player: seated at GameXiPe"));
  EXPECT_TRUE(t.log().Contains("player: shows its first card "));
  EXPECT_TRUE(t.log().Contains("cmd = cmdTurnPlayer"));
  EXPECT_TRUE(t.log().Contains("cmd = cmdResurt"));
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

TEST_F(LocalGame, PhomPlaysAHandToItsSettlement) {
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  LocalTableSetup setup{.room_id = 2, .seats = 4, .stake = 1000, .bots = {bots[0], bots[1]}, .seed = 35};
  AddRoom(2, 4, setup);
  const int64_t starts[] = {accounts.Find(bots[0])->coins, accounts.Find(bots[1])->coins};
  LocalPhomTable table(game, &lobby, accounts, setup,
                       LocalPhomTiming{.startDelay = 100ms, .dealTime = 2000ms, .botThink = 50ms,
                                       .playerTimeout = 30s, .endDelay = 100ms, .resetTime = 6000ms});
  lobby.SetTable(2, &table);
  auto [before, after] = PlayOneHand("PHOM");
  EXPECT_EQ(before, kSampleAccountCoins);
  const int64_t settled = Settled(kSampleAccountId, kSampleAccountCoins);
  // Catches and the result move stakes between the seats: nothing else.
  EXPECT_EQ(Settled(bots[0], starts[0]) + Settled(bots[1], starts[1]) + settled, 0);
  EXPECT_TRUE(t.log().Contains("player: seated at GamePhom"));
  EXPECT_TRUE(t.log().Contains("player: draws"));
  EXPECT_EQ(t.log().Count("player: plays "), 4u) << "one discard a round";
  EXPECT_TRUE(t.log().Contains("cmd = PhomResult"));
  // This deal lets it eat a discard, make a meld, lay its melds down and send a card, and
  // one bot has no meld at the end.
  EXPECT_TRUE(t.log().Contains("player: eats "));
  EXPECT_TRUE(t.log().Contains("player: makes a meld of "));
  EXPECT_TRUE(t.log().Contains("player: lays its melds down"));
  EXPECT_TRUE(t.log().Contains("player: sends cards"));
  EXPECT_TRUE(t.log().Contains("cmd = PhomPlayerFire"));
  // The table counts every catch and the result onto the coins it shows.
  EXPECT_EQ(after - before, settled) << t.log().Text();
  ExpectOwnResultInWords(settled);
  EXPECT_EQ(t.log().Count("message ignored"), 0u);
}

// On the home screen a bot asks the player to be friends, in the popup of the server's
// notifications; OK closes it (the answer goes to the older portal's service).
TEST_F(LocalGame, AFriendRequestShowsOnTheHomeScreen) {
  const std::string& bot = SampleAccounts::BotIds().front();
  lobby.SetFriendRequest({.id = bot, .name = accounts.Find(bot)->name, .delay = 300ms});
  // No room invites it, so the player who plays Xì Tố stays on the home screen.
  GuestPlayer player(t.rt(), "Khách", "XITO");
  t->LoadScene("Boot");
  auto shown = [] {
    NotificationController* popup = NotificationController::instance.Get();
    return popup != nullptr && popup->panelNotify && popup->panelNotify->ActiveInHierarchy();
  };
  ASSERT_TRUE(t.PumpUntil(shown, 60s)) << t.log().Text();
  EXPECT_EQ(t->CurrentSceneName(), "MainMenu_new");
  NotificationController& popup = *NotificationController::instance.Get();
  EXPECT_EQ(popup.txtContentNotify->Content(), "<color=yellow>" + accounts.Find(bot)->name + "</color>muốn kết bạn! ");
  ASSERT_TRUE(UiInput::Current().ClickObject(&popup.btnOK->Object()));
  t.Step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(t.log().Count("Notifitication cmd = AddFriend"), 1u);
}

}  // namespace
}  // namespace velmora
