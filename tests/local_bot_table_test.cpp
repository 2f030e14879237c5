// What the local game server's tables share, as the client's connection hears it through
// the lobby: the seats changing (after a hand a bot leaves, the host passing to another bot
// when the host left, and the bench's first sits down before the next hand starts, so it
// plays that hand; the player leaves, the lobby forgets it, and it joins again and plays),
// the bots' chat, and the lobby's one friend request.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "session/session_test_support.h"
#include "testing/local_lobby.h"
#include "testing/local_peers/local_cao_table.h"
#include "testing/local_peers/local_catte_table.h"
#include "testing/local_peers/local_maubinh_table.h"
#include "testing/local_peers/local_xidach_table.h"
#include "testing/local_peers/local_xipe_table.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::O;

// One table's part: how it is made, and its commands for what every table does.
struct SeatCase {
  std::string what;
  int kind;
  std::function<std::unique_ptr<LocalBotTable>(GameServerPeer&, LocalLobby*, SampleAccounts&, LocalTableSetup)> make;
  std::string ready;          // the player's ready (its bet of the stake at Xì Dách)
  std::string idle;           // the table takes the next ready once this came after the result
  std::string start, result;  // a hand's first and last command
  std::string left, left_key;  // a seat left, the key of its order
  std::string taken;           // a seat taken
  bool host_leaves;
  std::string leave = "PlayerLeaveRoom";  // the player's own
  bool leave_names_player = true;
};

KeyValueObject ReadyOf(const SeatCase& c) {
  return O([&](auto& o) {
    if (c.ready == "XidachReady") o.PutLong("Money", 1000);
    if (c.ready == "ReadyMauBinh") o.PutBool("IsReady", true);
    if (c.ready == "CMD_XiPeReady") o.PutBool("isReady", true);
  });
}

class LocalTables : public testing::LobbyTest {
 protected:
  LocalTables() {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    GameServerConnection::gameServer->AddHandler(GameEvent::ExtensionResponse, [this](const KeyValueObject& event) {
      KeyValueObjectPtr params = event.GetObject("params");
      heard.push_back({event.GetText("cmd"), params ? *params : KeyValueObject()});
    });
  }

  struct Heard {
    std::string command;
    KeyValueObject params;
  };

  // Pumps until a `command` that `match` takes arrives after the last one awaited; its place.
  size_t Await(std::string_view command, const std::function<bool(const KeyValueObject&)>& match = nullptr) {
    size_t at = next_;
    auto found = [&] {
      for (; at < heard.size(); ++at) {
        if (heard[at].command == command && (!match || match(heard[at].params))) return true;
      }
      return false;
    };
    EXPECT_TRUE(rt.PumpUntil(found, testing::kWatchdog)) << "no " << command;
    next_ = at + 1;
    return at;
  }
  const KeyValueObject& At(size_t at) const {
    static const KeyValueObject kNone;
    return at < heard.size() ? heard[at].params : kNone;
  }
  void Request(std::string_view command, const KeyValueObject& params) {
    GameServerConnection::gameServer->SendExtensionRequest(command, params);
  }
  // The lobby's answer to a join: the room's snapshot, with the player's order.
  int Join(int room) {
    Request("PlayerJoinRoom", O([room](auto& o) {
              o.PutInt("IdRoom", room);
              o.PutText("IdUser", kSampleAccountId);
            }));
    return At(Await("PlayerJoinRoom", [](const KeyValueObject& m) { return m.Has("IdRoom"); })).GetInt("OrderPlayer");
  }
  void AwaitIdle(const SeatCase& c) {
    if (!c.idle.empty()) Await(c.idle);
  }
  // Pumps for `time` of the peers' clock: what they would send by then has come.
  void PumpFor(std::chrono::milliseconds time) {
    rt.PumpUntil([] { return false; }, time);
  }
  // The next Await looks from `at` on.
  void Rewind(size_t at) { next_ = at; }
  void Restart() {
    heard.clear();
    next_ = 0;
  }
  size_t Count(std::string_view command) const {
    return std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.command == command; });
  }
  bool Holds(const LocalRoom& room, const std::string& id) const {
    return std::find(room.players.begin(), room.players.end(), id) != room.players.end();
  }

  const std::vector<std::string>& bots = SampleAccounts::BotIds();
  SampleAccounts accounts;
  LocalLobby lobby{peer};
  std::vector<Heard> heard;

 private:
  size_t next_ = 0;
};

TEST_F(LocalTables, ABotLeavesTheBenchSitsDownBeforeTheNextHandAndThePlayerComesBack) {
  const LocalCaoTiming cao{.startDelay = 50ms, .dealTime = 100ms, .botFlipMin = 50ms, .botFlipMax = 100ms,
                           .thinkTime = 400ms, .endDelay = 50ms, .resetTime = 300ms};
  const LocalCatteTiming catte{.startDelay = 50ms, .dealTime = 100ms, .botThink = 20ms, .playerTimeout = 100ms,
                               .roundPause = 20ms, .resetTime = 300ms};
  const LocalXiDachTiming xidach{.botReady = 50ms, .startDelay = 150ms, .dealTime = 100ms, .botThink = 20ms,
                                 .phaseTime = 300ms, .resetDelay = 100ms, .clientReset = 200ms, .seatDelay = 1000ms};
  auto cao_table = [cao](GameServerPeer& p, LocalLobby* l, SampleAccounts& a, LocalTableSetup s) {
    return std::unique_ptr<LocalBotTable>(std::make_unique<LocalCaoTable>(p, l, a, std::move(s), cao));
  };
  auto catte_table = [catte](GameServerPeer& p, LocalLobby* l, SampleAccounts& a, LocalTableSetup s) {
    return std::unique_ptr<LocalBotTable>(std::make_unique<LocalCatteTable>(p, l, a, std::move(s), catte));
  };
  const LocalMauBinhTiming maubinh{.startDelay = 50ms, .dealTime = 100ms, .botArrangeMin = 50ms,
                                   .botArrangeMax = 100ms, .thinkSeconds = 1, .endDelay = 50ms, .resetTime = 300ms,
                                   .specialResetTime = 300ms};
  const LocalXiPeTiming xipe{.startDelay = 50ms, .dealTime = 100ms, .botThink = 20ms, .chooseTime = 200ms,
                             .turnTime = 100ms, .cardTime = 20ms, .moneyGap = 20ms, .resetTime = 300ms};
  auto maubinh_table = [maubinh](GameServerPeer& p, LocalLobby* l, SampleAccounts& a, LocalTableSetup s) {
    return std::unique_ptr<LocalBotTable>(std::make_unique<LocalMauBinhTable>(p, l, a, std::move(s), maubinh));
  };
  auto xipe_table = [xipe](GameServerPeer& p, LocalLobby* l, SampleAccounts& a, LocalTableSetup s) {
    return std::unique_ptr<LocalBotTable>(std::make_unique<LocalXiPeTable>(p, l, a, std::move(s), xipe));
  };
  auto xidach_table = [xidach](GameServerPeer& p, LocalLobby* l, SampleAccounts& a, LocalTableSetup s) {
    return std::unique_ptr<LocalBotTable>(std::make_unique<LocalXiDachTable>(p, l, a, std::move(s), xidach));
  };
  const SeatCase cases[] = {
      {"Cào, the host leaves", 9, cao_table, "PlayerReady", "", "StartGame", "CaoResult", "PlayerLeaveRoom",
       "OrderPlayer", "PlayerJoinRoom", true},
      {"Cào, another bot leaves", 9, cao_table, "PlayerReady", "", "StartGame", "CaoResult", "PlayerLeaveRoom",
       "OrderPlayer", "PlayerJoinRoom", false},
      {"Catte, the host leaves", 8, catte_table, "PlayerReady", "", "StartGame", "CatteResult", "PlayerLeaveRoom",
       "OrderPlayer", "PlayerJoinRoom", true},
      {"Xì Dách, a bettor leaves", 10, xidach_table, "XidachReady", "XidachResetGame", "XidachStartGame",
       "XidachOpenCardsCai", "XidachIDleOut", "OrderPlayer", "PlayerJoinRoom", false},
      // Mậu Binh's leave names nobody; XiPe's is a command of its own.
      {"Mậu Binh, the host leaves", 5, maubinh_table, "ReadyMauBinh", "", "StartGameMauBinh", "CompleteMauBinh",
       "PlayerLeaveRoom", "Order", "PlayerJoinRoom", true, "PlayerLeaveRoom", false},
      {"XiPe, another bot leaves", 12, xipe_table, "CMD_XiPeReady", "", "StartGameXiPe", "cmdResurt", "cmdLeaveRoom",
       "OrderPlayer", "PlayerJoinRoom", false, "cmdLeaveRoom", false},
  };
  // A room by invitation: its host invites whoever comes online seated nowhere.
  lobby.AddRoom(LocalRoom{.id = 19, .game_kind = 6, .players = {bots[3]}, .by_invitation = true, .inviter = "Hoa"});
  int room_id = 20;
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    const int room = room_id++;
    // Two bots, the first hosting, and one on the bench; the player takes seat 2.
    const std::string leaver = c.host_leaves ? bots[0] : bots[1];
    const std::string stays = c.host_leaves ? bots[1] : bots[0];
    const std::string newcomer = bots[2];
    lobby.AddRoom(LocalRoom{.id = room, .game_kind = c.kind, .money = 1000, .players = {bots[0], bots[1]}});
    std::unique_ptr<LocalBotTable> table =
        c.make(peer, &lobby, accounts,
               LocalTableSetup{.room_id = room, .seats = 5, .stake = 1000, .bots = {bots[0], bots[1]},
                               .bench = {newcomer}, .seed = 7, .leaving = {leaver}});
    lobby.SetTable(room, table.get());
    EXPECT_EQ(Join(room), 2);
    Request(c.ready, ReadyOf(c));
    Await(c.start);
    Await(c.result);

    // Between the hands the leaver goes, and the newcomer sits down before the next one.
    AwaitIdle(c);
    const size_t left = Await(c.left);
    EXPECT_EQ(At(left).GetInt(c.left_key), c.host_leaves ? 0 : 1);
    if (c.host_leaves) {
      EXPECT_EQ(At(left).GetInt("Host"), 1) << "the host passes to the bot that stays";
    }
    std::optional<LocalRoom> seats = lobby.FindRoom(room);
    ASSERT_TRUE(seats);
    EXPECT_FALSE(Holds(*seats, leaver));
    EXPECT_EQ(seats->host, c.host_leaves ? 1 : 0);
    Request(c.ready, ReadyOf(c));
    const size_t taken = Await(c.taken, [&](const KeyValueObject& m) { return m.GetText("IdUser") == newcomer; });
    Rewind(left + 1);
    const size_t next_hand = Await(c.start);
    EXPECT_LT(taken, next_hand);
    const std::vector<int> playing = At(next_hand).GetIntArray(c.start == "XidachStartGame" ? "ListOrders" : "Order");
    const int newcomer_seat = At(taken).GetInt("Order");
    EXPECT_TRUE(std::find(playing.begin(), playing.end(), newcomer_seat) != playing.end()) << "the newcomer plays";
    seats = lobby.FindRoom(room);
    EXPECT_TRUE(Holds(*seats, newcomer) && Holds(*seats, stays));
    Rewind(next_hand + 1);
    Await(c.result);

    // The player leaves: the lobby forgets it, and a join seats it again for another hand.
    AwaitIdle(c);
    Request(c.leave, O([&](auto& o) {
              if (c.leave_names_player) o.PutText("IdUser", kSampleAccountId);
            }));
    CatchUpWithPeer();
    EXPECT_FALSE(Holds(*lobby.FindRoom(room), kSampleAccountId));
    // Forgotten: back on the home screen it is seated nowhere, and so it is invited.
    const size_t invitations = Count("InviteUserJoinRoom");
    Request("PlayerOnline", KeyValueObject());
    Await("InviteUserJoinRoom");
    EXPECT_EQ(Count("InviteUserJoinRoom"), invitations + 1);
    EXPECT_EQ(Join(room), 2) << "the seat it left";
    EXPECT_TRUE(Holds(*lobby.FindRoom(room), kSampleAccountId));
    Request(c.ready, ReadyOf(c));
    Await(c.start);
    Await(c.result);
    table.reset();
  }
}

TEST_F(LocalTables, BotsChatAndShowEmotionsWhereTheTableDrawsThemAndThePlayersLineComesBack) {
  const LocalCaoTiming slow{.startDelay = 60s};
  for (bool emotions : {true, false}) {
    SCOPED_TRACE(emotions ? "with bubbles" : "lines only");
    Restart();
    const int room = emotions ? 30 : 31;
    lobby.AddRoom(LocalRoom{.id = room, .game_kind = 9, .money = 1000, .players = {bots[0], bots[1]}});
    LocalCaoTable table(peer, &lobby, accounts,
                        LocalTableSetup{.room_id = room, .seats = 5, .bots = {bots[0], bots[1]}, .seed = 3,
                                        .chat = 40ms, .emotions = emotions},
                        slow);
    lobby.SetTable(room, &table);
    ASSERT_EQ(Join(room), 2);
    int lines = 0, pictures = 0;
    for (int i = 0; i < 8; ++i) {
      const KeyValueObject& chat = At(Await("PlayerChatting"));
      const int order = chat.GetInt("Order");
      ASSERT_TRUE(order == 0 || order == 1) << order;
      EXPECT_EQ(chat.GetText("IdUser"), bots[order]);
      EXPECT_EQ(chat.GetText("NameUser"), accounts.Find(bots[order])->name);
      const std::string& message = chat.GetText("Message");
      if (chat.GetBool("IsChatEmotion")) {
        ++pictures;
        // An emotion id the client draws.
        EXPECT_TRUE(!message.empty() && std::all_of(message.begin(), message.end(), [](char d) { return d >= '0' && d <= '9'; }) &&
                    std::stoi(message) <= 39)
            << message;
      } else {
        ++lines;
        EXPECT_FALSE(message.empty());
      }
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(pictures > 0, emotions);

    // The player's own line comes back from its own seat, whoever the request names.
    Request("PlayerChatting", O([](auto& o) {
              o.PutInt("Order", 0);
              o.PutBool("IsChatEmotion", false);
              o.PutText("NameUser", "Lan");
              o.PutText("IdUser", "somebody-else");
              o.PutText("Message", "chào");
            }));
    const KeyValueObject& own =
        At(Await("PlayerChatting", [](const KeyValueObject& m) { return m.GetText("Message") == "chào"; }));
    EXPECT_EQ(own.GetInt("Order"), 2);
    EXPECT_EQ(own.GetText("IdUser"), kSampleAccountId);
    EXPECT_EQ(own.GetText("NameUser"), "Lan");

    // Nobody at the table: nobody to chat to.
    Request("PlayerLeaveRoom", O([](auto& o) { o.PutText("IdUser", kSampleAccountId); }));
    CatchUpWithPeer();
    PumpFor(300ms);
    const size_t chats = Count("PlayerChatting");
    PumpFor(300ms);
    EXPECT_EQ(Count("PlayerChatting"), chats);
  }
}

TEST_F(LocalTables, AFriendRequestComesOnceOnTheHomeScreen) {
  lobby.AddRoom(LocalRoom{.id = 40, .game_kind = 9, .money = 1000, .players = {}});
  lobby.SetFriendRequest({.id = bots[0], .name = "Minh", .delay = 200ms});
  // Seated before it is due: it waits for the next return to the home screen.
  Request("PlayerOnline", KeyValueObject());
  Join(40);
  PumpFor(600ms);
  EXPECT_EQ(Count("AddFriend"), 0u);
  Request("PlayerLeaveRoom", O([](auto& o) { o.PutText("IdUser", kSampleAccountId); }));
  Request("PlayerOnline", KeyValueObject());
  const KeyValueObject& asked = At(Await("AddFriend"));
  EXPECT_EQ(asked.GetText("IdUser"), bots[0]);
  EXPECT_EQ(asked.GetText("NameUser"), "Minh");
  // Once a run.
  Request("PlayerOnline", KeyValueObject());
  PumpFor(600ms);
  EXPECT_EQ(Count("AddFriend"), 1u);
}

}  // namespace
}  // namespace velmora
