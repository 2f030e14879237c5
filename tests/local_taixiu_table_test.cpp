// The local game server's Tài Xỉu room (velmora_local_peers) as the client's connection
// hears it: what each bet comes to with the dice, the bets it takes and refuses, the
// settlement of every bet of a round, a round left half-way, and the bettors changing
// between rounds.

#include <gtest/gtest.h>

#include <map>

#include "minigames/tai_xiu_constants.h"
#include "session/session_test_support.h"
#include "testing/local_peers/local_taixiu_table.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::O;
using C = TaiXiuConstants;

// Plays whole betting rounds against a table owned by the test, and checks its payout rule
// separately with fixed dice. In a round the table answers what the client's connection sends, and
// a recorder keeps each extension response in one list, in order of arrival. The tests walk that
// list with a cursor that only moves forward, so they must await messages in the order the table
// sends them. Balances read before and after a round are then compared with the payout rule for
// the dice that were sent.
TEST(LocalTaiXiuTable, EachBetComesToWhatTheDiceGiveIt) {
  // Outcomes are net changes of the balance: an even win on 1.000 is 1000, a loss -1000. In these
  // rows a sum cell is the sum less 4, so cell 7 stands for 11: the dice 5, 5, 1 win six times the
  // bet, and 5, 5, 2, which make 12, lose it.
  struct Case {
    int cell;
    std::array<int, 3> dice;
    int64_t outcome;  // of a bet of 1.000
  } cases[] = {
      {kTaiXiuBigCell, {4, 5, 6}, 1000},    {kTaiXiuSmallCell, {4, 5, 6}, -1000},
      {kTaiXiuBigCell, {5, 5, 1}, 1000},    {kTaiXiuSmallCell, {4, 4, 2}, 1000},   // 11 is Tài, 10 Xỉu
      {kTaiXiuBigCell, {1, 2, 3}, -1000},   {kTaiXiuSmallCell, {1, 2, 3}, 1000},
      {kTaiXiuBigCell, {5, 5, 5}, -1000},   {kTaiXiuSmallCell, {2, 2, 2}, -1000},  // a triple loses both
      {0, {1, 1, 2}, 50000},                {13, {6, 6, 5}, 50000},                // the sums 4 and 17
      {7, {5, 5, 1}, 6000},                 {7, {5, 5, 2}, -1000},
      {14, {1, 1, 2}, 0},                   {17, {6, 6, 6}, 0},                    // cells that take no bets
      {-1, {1, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalTaiXiuTable::Outcome(c.cell, 1000, c.dice), c.outcome)
        << "cell " << c.cell << " dice " << c.dice[0] << c.dice[1] << c.dice[2];
  }
}

class LocalTaiXiuRoundTest : public testing::LobbyTest {
 protected:
  // The room announces 15 seconds but takes bets for only 800 ms, which keeps the tests short. The
  // bettors' longest delay, 700 ms, stays below that, so their bets can still arrive before the
  // dice.
  static constexpr LocalTaiXiuTiming kFast{.betSeconds = 15, .betTime = 800ms, .botBetMin = 10ms, .botBetMax = 700ms,
                                           .resultDelay = 50ms, .nextRound = 50ms, .firstRound = 50ms,
                                           .benchDelay = 20ms};

  LocalTaiXiuRoundTest() {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::gameServer->AddHandler(GameEvent::ExtensionResponse, [this](const KeyValueObject& event) {
      KeyValueObjectPtr params = event.GetObject("params");
      heard.push_back({event.GetText("cmd"), params ? *params : KeyValueObject()});
    });
    peer.SetRequestHandler([this](const PeerMessage& request) { table.Handle(request); });
  }
  // The handler uses `table`, which is destroyed before the base class's `peer`, so it has to be
  // taken off first.
  ~LocalTaiXiuRoundTest() override { peer.SetRequestHandler(nullptr); }

  struct Heard {
    std::string command;
    KeyValueObject params;
  };

  // Pumps until a `command` that `match` takes arrives after the last one awaited.
  const KeyValueObject& Await(std::string_view command,
                              const std::function<bool(const KeyValueObject&)>& match = nullptr) {
    // `at` lives outside the predicate, so each poll goes on where the last one stopped. Messages
    // passed over on the way to a match are not found by a later call.
    size_t at = next_;
    auto found = [&] {
      for (; at < heard.size(); ++at) {
        if (heard[at].command == command && (!match || match(heard[at].params))) return true;
      }
      return false;
    };
    EXPECT_TRUE(rt.PumpUntil(found, testing::kWatchdog)) << "no " << command;
    // A timeout fails the test without stopping it; the caller gets an empty object to read and
    // the cursor stays where it was.
    if (at >= heard.size()) {
      static const KeyValueObject kNone;
      return kNone;
    }
    next_ = at + 1;
    // The reference points into `heard`, whose storage may move when a message is added, so read
    // it before pumping again.
    return heard[at].params;
  }
  // The answer to the player's own bet: taken (its broadcast) or refused.
  const KeyValueObject& Bet(int cell, int chip) {
    return Bet(O([&](auto& o) {
      o.PutInt(C::TX_KEY_BET_TYPE, cell);
      o.PutInt(C::TX_KEY_BET_VALUE, chip);
    }));
  }
  const KeyValueObject& Bet(const KeyValueObject& request) {
    GameServerConnection::gameServer->SendExtensionRequest(C::TX_CM_BET_TYPE, request);
    // The bettors' bets arrive under the same command, so a successful one counts only with the
    // player's id. A refusal is taken whatever id it carries.
    return Await(C::TX_CM_BET_TYPE, [](const KeyValueObject& m) {
      return !m.GetBool(C::TX_KEY_BET_SUCCESS) || m.GetText("IdUser") == kSampleAccountId;
    });
  }
  void Leave() {
    GameServerConnection::gameServer->SendExtensionRequest("PlayerLeaveRoom",
                                                            O([](auto& o) { o.PutText("IdUser", kSampleAccountId); }));
    // The tests seat the player again by calling the table directly, while this request travels
    // through the connection, so the peer must catch up first.
    CatchUpWithPeer();
  }
  std::array<int, 3> Dice() {
    const std::vector<int> dice = Await(C::TX_CM_SEND_DICE_RESULT).GetIntArray(C::TX_KEY_DICES_RANDOM_RESULT);
    EXPECT_EQ(dice.size(), 3u);
    return dice.size() == 3 ? std::array<int, 3>{dice[0], dice[1], dice[2]} : std::array<int, 3>{};
  }
  int64_t Coins(const std::string& id) const { return accounts.Find(id)->coins; }
  // Where the next Await starts looking.
  size_t Cursor() const { return next_; }

  // Members are built in this order, and the table's initialiser uses both `bots` and `accounts`,
  // so they must stand before it.
  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  SampleAccounts accounts;
  LocalTaiXiuTable table{peer, nullptr, accounts,
                         LocalTableSetup{.room_id = 10, .seats = 4, .bench = {bots[2]}, .seed = 6},
                         {bots[0], bots[1]}, kFast};
  std::vector<Heard> heard;

 private:
  size_t next_ = 0;
};

TEST_F(LocalTaiXiuRoundTest, TakesTheBetsThePlayerCoversAndSettlesEveryBetOfTheRound) {
  const int64_t starts[] = {Coins(kSampleAccountId), Coins(bots[0]), Coins(bots[1])};
  table.Seated(session, 0, kSampleAccountId);
  EXPECT_EQ(Await("PlayerJoinRoom").GetTextArray("IdUser"), (std::vector<std::string>{bots[0], bots[1]}));
  Await(C::TX_CM_SEND_RESET_GAME);
  const KeyValueObject& time = Await(C::TX_CM_SEND_TIME_TABLE);
  EXPECT_EQ(time.GetInt("Time"), 15);
  EXPECT_EQ(time.GetInt("GameState"), 0);

  EXPECT_FALSE(Bet(14, 2).GetBool(C::TX_KEY_BET_SUCCESS)) << "cell 14 takes no bets";
  EXPECT_FALSE(Bet(kTaiXiuBigCell, kTaiXiuChipKinds).GetBool(C::TX_KEY_BET_SUCCESS)) << "no such chip";
  EXPECT_FALSE(Bet(KeyValueObject()).GetBool(C::TX_KEY_BET_SUCCESS)) << "a bet that names no cell or chip";
  // 150.000 coins cover three chips of 50.000 and not a fourth of 100.
  for (int64_t sum : {50000, 100000, 150000}) {
    const KeyValueObject& taken = Bet(kTaiXiuBigCell, 5);
    EXPECT_TRUE(taken.GetBool(C::TX_KEY_BET_SUCCESS));
    EXPECT_EQ(taken.GetLong(C::TX_KEY_PLAYER_SUM_ALL_BET), sum);
  }
  EXPECT_FALSE(Bet(kTaiXiuSmallCell, 0).GetBool(C::TX_KEY_BET_SUCCESS)) << "more than the player holds";
  GameServerConnection::gameServer->SendExtensionRequest(C::TX_CM_DELETE_ALL_BET, KeyValueObject());
  const KeyValueObject& withdrawn = Await(C::TX_CM_DELETE_ALL_BET);
  EXPECT_EQ(withdrawn.GetText("IdUser"), kSampleAccountId);
  EXPECT_EQ(withdrawn.GetLong(C::TX_KEY_PLAYER_SUM_ALL_BET), 0);
  // The withdrawal brought the sum back to 0, so chip 2 makes it 1.000 and not 151.000.
  const KeyValueObject& bet = Bet(kTaiXiuSmallCell, 2);
  EXPECT_EQ(bet.GetLong(C::TX_KEY_PLAYER_SUM_ALL_BET), 1000);

  const std::array<int, 3> dice = Dice();
  EXPECT_FALSE(Bet(kTaiXiuBigCell, 2).GetBool(C::TX_KEY_BET_SUCCESS)) << "the betting time is over";
  const KeyValueObject& result = Await(C::TX_CM_SEND_PLAYER_WIN);
  const int64_t mine = LocalTaiXiuTable::Outcome(kTaiXiuSmallCell, 1000, dice);
  EXPECT_EQ(result.GetLong(C::TX_KEY_WIN_MONEY) - result.GetLong(C::TX_KEY_LOSE_MONEY), mine);
  EXPECT_EQ(Coins(kSampleAccountId) - starts[0], mine) << "the withdrawn bets are not settled";
  // Every bettor's bet of the round, as the room heard it, settled by the same dice.
  std::map<std::string, int64_t> theirs;
  // Stops at the first dice, because the list can also hold messages of later rounds. Chips come
  // as indices and are turned into coins first; several bets of one bettor add up.
  for (const Heard& h : heard) {
    if (h.command == C::TX_CM_SEND_DICE_RESULT) break;
    if (h.command != C::TX_CM_BET_TYPE || h.params.GetText("IdUser") == kSampleAccountId) continue;
    theirs[h.params.GetText("IdUser")] +=
        LocalTaiXiuTable::Outcome(h.params.GetInt(C::TX_KEY_BET_TYPE),
                                  kTaiXiuChipValues[h.params.GetInt(C::TX_KEY_BET_VALUE)], dice);
  }
  EXPECT_FALSE(theirs.empty()) << "the bettors bet";
  // A bettor who placed no bet gets 0 from the map, which is then the expected change.
  EXPECT_EQ(Coins(bots[0]) - starts[1], theirs[bots[0]]);
  EXPECT_EQ(Coins(bots[1]) - starts[2], theirs[bots[1]]);
  // And the next round.
  Await(C::TX_CM_SEND_RESET_GAME);
  Await(C::TX_CM_SEND_TIME_TABLE);
}

TEST_F(LocalTaiXiuRoundTest, ARoundLeftHalfWayIsNotSettledAndAComebackStartsAfresh) {
  const int64_t start = Coins(kSampleAccountId);
  table.Seated(session, 0, kSampleAccountId);
  Await(C::TX_CM_SEND_TIME_TABLE);
  EXPECT_TRUE(Bet(kTaiXiuBigCell, 5).GetBool(C::TX_KEY_BET_SUCCESS));
  Leave();
  table.Seated(session, 0, kSampleAccountId);
  Await("PlayerJoinRoom");
  Await(C::TX_CM_SEND_TIME_TABLE);
  EXPECT_TRUE(Bet(kTaiXiuSmallCell, 2).GetBool(C::TX_KEY_BET_SUCCESS));
  const std::array<int, 3> dice = Dice();
  Await(C::TX_CM_SEND_PLAYER_WIN);
  // The abandoned bet was 50.000 on the other side, so settling it too would show: the dice 4, 5,
  // 6 must give -1000, while both bets together would give 49.000.
  EXPECT_EQ(Coins(kSampleAccountId) - start, LocalTaiXiuTable::Outcome(kTaiXiuSmallCell, 1000, dice))
      << "only the bet of the round played out";
}

TEST_F(LocalTaiXiuRoundTest, BetweenRoundsABettorLeavesAndTheBenchsFirstComesIn) {
  table.Seated(session, 0, kSampleAccountId);
  Await("PlayerJoinRoom");
  const std::string left = Await("PlayerLeaveRoom").GetText("IdUser");
  EXPECT_TRUE(left == bots[0] || left == bots[1]) << left;
  EXPECT_EQ(Await("PlayerJoinRoom").GetTextArray("IdUser"), std::vector<std::string>{bots[2]});
  const size_t joined = Cursor();
  // The newcomer bets in the next round, the one who left no more.
  Await(C::TX_CM_SEND_TIME_TABLE);
  // Waiting for the newcomer's bet and then for the dice makes `heard` cover the betting of the
  // next round before it is searched for the one who left.
  Await(C::TX_CM_BET_TYPE, [&](const KeyValueObject& m) { return m.GetText("IdUser") == bots[2]; });
  Dice();
  for (size_t i = joined; i < heard.size(); ++i) EXPECT_NE(heard[i].params.GetText("IdUser"), left) << heard[i].command;
}

}  // namespace
}  // namespace velmora
