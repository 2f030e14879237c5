// The Catte protocol: every sender's typed object, and the decoder's checks of every
// server command (what passes, what is logged and ignored).

#include "tables/catte/catte_protocol.h"

#include <gtest/gtest.h>

#include <functional>

#include "tables/catte/catte_test_support.h"
#include "testing/log_capture.h"

namespace velmora::testing {
namespace {

namespace M = CatteMessage;
using Keys = std::vector<std::pair<std::string, ValueType>>;

// The sender test needs a logged-in session and a peer that receives the requests. The decoder
// tests below do without this fixture, as decoding takes just a command and its parameters.
class CatteProtocol : public LobbyTest {};

TEST_F(CatteProtocol, SendersBuildTheirTypedObjects) {
  // Comes first because the senders go out through the game-server connection.
  LogIn();
  CatteGSRequest::SendReady(2);
  CatteGSRequest::SendStartGame();
  CatteGSRequest::SendHitCard(1, 17);
  CatteGSRequest::SendShowCard(3, 50);
  CatteGSRequest::SendLeaveRoom("u-9");
  struct Case {
    std::string command;
    // A vector of pairs, so the comparison covers names, types and their sequence; an extra key
    // fails as well.
    Keys keys;
  };
  const Case cases[] = {
      {"PlayerReady", {{"OrderPlayer", ValueType::Int}}},
      {"StartGame", {}},
      {"CatteHitCard", {{"OrderPlayer", ValueType::Int}, {"IdCard", ValueType::Int}}},
      {"CatteShowCard", {{"OrderPlayer", ValueType::Int}, {"IdCard", ValueType::Int}}},
      {"PlayerLeaveRoom", {{"IdUser", ValueType::Text}}},
  };
  for (const Case& c : cases) {
    std::optional<PeerMessage> got = peer.AwaitRequest(c.command, kWatchdog);
    // Stops the test if a request never arrived, before the lines below dereference the result of
    // a further wait. Each command is sent once but awaited again there, so the peer has to hand
    // out a request it has already returned.
    ASSERT_TRUE(got) << c.command;
    EXPECT_EQ(got->ParamKeysAndTypes(), c.keys) << c.command;
  }
  EXPECT_EQ(peer.AwaitRequest("PlayerReady", kWatchdog)->Params()->GetInt("OrderPlayer"), 2);
  // Order and card are both ints; the differing values 1 and 17 expose swapped arguments, which
  // the type check above cannot.
  auto hit = peer.AwaitRequest("CatteHitCard", kWatchdog)->Params();
  EXPECT_EQ(hit->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(hit->GetInt("IdCard"), 17);
  auto show = peer.AwaitRequest("CatteShowCard", kWatchdog)->Params();
  EXPECT_EQ(show->GetInt("OrderPlayer"), 3);
  EXPECT_EQ(show->GetInt("IdCard"), 50);
  EXPECT_EQ(peer.AwaitRequest("PlayerLeaveRoom", kWatchdog)->Params()->GetText("IdUser"), "u-9");
}

// A valid result for two seats, with all three lists of length 2 and 51 as the highest card id.
// The malformed cases start from it and spoil one key.
KeyValueObject GoodResult() {
  return O([](KeyValueObject& o) {
    o.PutIntArray("Order", {0, 2});
    o.PutIntArray("IdCard", {5, 51});
    o.PutLongArray("Money", {4000, -4000});
    o.PutInt("CatteOrderPlayerWin", 0);
  });
}

// Position and seat differ on purpose: IdCard0 belongs to seat 3 and IdCard1 to seat 1. The empty
// IdCard1 is valid, because the key must exist but may hold no cards.
KeyValueObject GoodWinWhite() {
  return O([](KeyValueObject& o) {
    o.PutInt("CatteOrderPlayerWin", 3);
    o.PutIntArray("Order", {3, 1});
    o.PutIntArray("CatteWinWhite", {7, 0});
    o.PutLongArray("Money", {9000, -9000});
    o.PutIntArray("IdCard0", {0, 1, 2, 3, 8, 9});
    o.PutIntArray("IdCard1", {});
  });
}

// Runs at least one valid message through each of the 15 alternatives, 0 for Join to 14 for
// SettingRoom. A new alternative placed in the middle of the variant shifts the later numbers
// here.
TEST(CatteMessages, EveryCommandDecodesFromItsKeys) {
  LogCapture log;
  struct Case {
    std::string cmd;
    KeyValueObject params;
    size_t index;  // of the variant
  };
  const std::vector<Case> cases = {
      {"PlayerJoinRoom", O([](auto& o) { o.PutInt("Order", 4), o.PutText("IdUser", "u-5"); }), 0},
      {"PlayerReady", O([](auto& o) { o.PutInt("OrderPlayer", 1), o.PutBool("Success", false); }), 1},
      {"StartGame", O([](auto& o) { o.PutBool("Success", false), o.PutInt("AlertContent", 1); }), 2},
      {"StartGame", O([](auto& o) {
         // 9 is no seat of this table, yet it passes: firstGo is read as a plain int, not as an
         // order. The ids 0 and 51 are the two ends of the deck.
         o.PutBool("Success", true), o.PutInt("CatteOrderFirstGo", 9), o.PutIntArray("IdCard", {0, 51});
         o.PutIntArray("Order", {0, 1});
       }),
       2},
      {"CatteDealCard", KeyValueObject(), 3},
      {"CattePlayerFirst", O([](auto& o) { o.PutInt("CatteRound", 1), o.PutInt("OrderPlayer", 2); }), 4},
      {"CatteBeginRound", O([](auto& o) { o.PutInt("CatteRound", 5), o.PutInt("OrderPlayer", 2); }), 5},
      {"CatteNextPlayer", O([](auto& o) { o.PutInt("OrderPlayer", 0); }), 6},
      {"CatteHitCard", O([](auto& o) { o.PutInt("OrderPlayer", 0), o.PutInt("IdCard", 51); }), 7},
      {"CatteShowCard", O([](auto& o) { o.PutInt("OrderPlayer", 4), o.PutInt("IdCard", 0); }), 8},
      {"CatteResult", GoodResult(), 9},
      {"CatteKillAll", O([](auto& o) {
         o.PutInt("CatteOrderPlayerWin", 1), o.PutIntArray("Order", {1, 2}), o.PutLongArray("Money", {5, -5});
       }),
       10},
      {"CattePlayerWin", O([](auto& o) { o.PutInt("CatteOrderPlayerWin", 1), o.PutLong("CatteMoneyAdd", 300); }), 11},
      {"CattePlayerWinWhite", GoodWinWhite(), 12},
      {"PlayerLeaveRoom", O([](auto& o) { o.PutInt("OrderPlayer", 3); }), 13},
      {"PlayerLeaveRoom", O([](auto& o) { o.PutInt("OrderPlayer", 3), o.PutInt("Host", 1); }), 13},
      {"SettingRoom", O([](auto& o) {
         o.PutIntArray("IndexLock", {3}), o.PutInt("Time", 20), o.PutLong("Money", 5000);
       }),
       14},
  };
  for (const Case& c : cases) {
    // The log text is added to the assertion because a rejected message states its reason there.
    std::optional<M::Any> m = DecodeCatteMessage(c.cmd, &c.params);
    ASSERT_TRUE(m) << c.cmd << "\n" << log.Text();
    EXPECT_EQ(m->index(), c.index) << c.cmd;
  }
  // Accepted messages must also be silent, so a check that warns but lets the message through
  // would show up here.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Text();
  // What the table is handed.
  KeyValueObject white = GoodWinWhite();
  // The index alone does not prove the contents: this checks that the cards keep their positions,
  // including the empty second list.
  auto w = std::get<M::WinWhite>(*DecodeCatteMessage("CattePlayerWinWhite", &white));
  EXPECT_EQ(w.cards, (std::vector<std::vector<int>>{{0, 1, 2, 3, 8, 9}, {}}));
  // An absent Host has to arrive as an empty optional and not as seat 0, which would be a real
  // seat.
  KeyValueObject leave = O([](auto& o) { o.PutInt("OrderPlayer", 3); });
  EXPECT_FALSE(std::get<M::LeaveRoom>(*DecodeCatteMessage("PlayerLeaveRoom", &leave)).host);
  // A command the table does not know decodes to nothing, without a word.
  KeyValueObject empty;
  // Separates an unknown command from a malformed one: both give nothing, but the unknown one
  // leaves the warning count at 0.
  EXPECT_FALSE(DecodeCatteMessage("PlayerChatting", &empty));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Each case spoils one thing in a message that is otherwise complete, and names the text that the
// log must contain. This shows that the intended check rejected it and not some other one.
TEST(CatteMessages, MalformedCommandsAreLoggedAndIgnored) {
  struct Case {
    std::string what, cmd;
    KeyValueObject params;
    std::string logged;
  };
  // Builds a fresh valid result for each case and then lets the change overwrite a key, so no case
  // can affect another. The lambda for instant wins works the same way.
  auto result = [](std::function<void(KeyValueObject&)> change) {
    KeyValueObject o = GoodResult();
    change(o);
    return o;
  };
  auto white = [](std::function<void(KeyValueObject&)> change) {
    KeyValueObject o = GoodWinWhite();
    change(o);
    return o;
  };
  const std::vector<Case> cases = {
      {"an order past the table", "CatteNextPlayer", O([](auto& o) { o.PutInt("OrderPlayer", 5); }),
       "seat order 5"},
      {"a negative order", "CatteHitCard", O([](auto& o) { o.PutInt("OrderPlayer", -1), o.PutInt("IdCard", 3); }),
       "seat order -1"},
      {"a card id past the deck", "CatteHitCard", O([](auto& o) { o.PutInt("OrderPlayer", 1), o.PutInt("IdCard", 52); }),
       "card id 52"},
      {"a show without its card", "CatteShowCard", O([](auto& o) { o.PutInt("OrderPlayer", 1); }), "no \"IdCard\""},
      {"a join without its user", "PlayerJoinRoom", O([](auto& o) { o.PutInt("Order", 1); }), "no \"IdUser\""},
      {"a start with a bad own card", "StartGame", O([](auto& o) {
         // Success has to be true here, since a refusal never reads the card ids. The first id is
         // valid, so the check must look beyond the start of the array.
         o.PutBool("Success", true), o.PutInt("CatteOrderFirstGo", 0), o.PutIntArray("IdCard", {1, -2});
         o.PutIntArray("Order", {0, 1});
       }),
       "card id -2"},
      {"a result with a money short", "CatteResult", result([](auto& o) { o.PutLongArray("Money", {1}); }),
       "\"Order\" and \"Money\": 2 and 1"},
      {"a result with a hidden card short", "CatteResult", result([](auto& o) { o.PutIntArray("IdCard", {1}); }),
       "\"Order\" and \"IdCard\": 2 and 1"},
      {"a result with a hidden card past the deck", "CatteResult",
       result([](auto& o) { o.PutIntArray("IdCard", {1, 99}); }), "card id 99"},
      {"a result with its money as ints", "CatteResult", result([](auto& o) { o.PutIntArray("Money", {1, 2}); }),
       "\"Money\" is not a long array"},
      {"a kill-all without its winner", "CatteKillAll", O([](auto& o) {
         // The lists match in length, which leaves the missing winner as the sole reason to reject
         // the message.
         o.PutIntArray("Order", {1}), o.PutLongArray("Money", {5});
       }),
       "no \"CatteOrderPlayerWin\""},
      {"an instant win with codes short", "CattePlayerWinWhite",
       white([](auto& o) { o.PutIntArray("CatteWinWhite", {7}); }), "\"Order\" and \"CatteWinWhite\": 2 and 1"},
      {"an instant win without a position's cards", "CattePlayerWinWhite",
       white([](auto& o) { o.PutInt("IdCard1", 3); }), "\"IdCard1\" is not an int array"},
      {"an instant win with a card past the deck", "CattePlayerWinWhite",
       white([](auto& o) { o.PutIntArray("IdCard0", {60}); }), "card id 60"},
      {"a leave naming a host past the table", "PlayerLeaveRoom",
       O([](auto& o) { o.PutInt("OrderPlayer", 1), o.PutInt("Host", 7); }), "seat order 7"},
      {"a setting with a lock past the table", "SettingRoom", O([](auto& o) {
         // 5 is the first value past the seats 0 to 4, so this tests the edge of the range.
         o.PutIntArray("IndexLock", {5}), o.PutInt("Time", 20), o.PutLong("Money", 5000);
       }),
       "seat order 5"},
      {"a ready without its flag", "PlayerReady", O([](auto& o) { o.PutInt("OrderPlayer", 1); }), "no \"Success\""},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so that the count below covers this message alone.
    LogCapture log;
    EXPECT_FALSE(DecodeCatteMessage(c.cmd, &c.params)) << c.what;
    // Exactly one warning is expected even where one bad key could upset a later check too, as
    // when Money has the wrong type and its length is compared afterwards.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << c.what << "\n" << log.Text();
    // The line must also name the command, followed by a colon, so that a reader of the log can
    // tell which message was dropped.
    EXPECT_NE(log.Text().find(c.cmd + ": "), std::string::npos) << c.what;
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.what << "\n" << log.Text();
    EXPECT_NE(log.Text().find("message ignored"), std::string::npos) << c.what;
  }
  // A response without an object: a command with keys fails, the deal needs none.
  LogCapture log;
  EXPECT_FALSE(DecodeCatteMessage("CatteNextPlayer", nullptr));
  // The branch for this command reads no key, so null parameters do not matter to it.
  EXPECT_TRUE(DecodeCatteMessage("CatteDealCard", nullptr));
}

}  // namespace
}  // namespace velmora::testing
