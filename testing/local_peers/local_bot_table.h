#pragma once
// LocalBotTable: what every table of the local game server (velmora_local_peers) shares. It
// holds a room's seats (bots, and the one player the lobby seats), the host, a shuffled
// deck, the timed steps of a hand on the table's own thread, the bots that leave and sit
// down between hands, the bots' chat lines and emotions now and then, and the settlement of
// a hand into the sample accounts (the store the sample web service hands the records out
// of, so a hand shows in the next record). A game adds its protocol and rules: what to do
// when the player sits down, which requests it answers, and how it tells the client that a
// seat was taken or left.
//
// Requests arrive on the peer's thread and timed steps run on the table's thread; both run
// with the table's lock held, so a game's members need no lock of their own. A derived
// table calls Stop() first in its destructor, so no step runs on a half-destroyed table.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/sample_accounts.h"

namespace velmora {

struct LocalTableSetup {
  int room_id = 0;
  int seats = 5;
  int64_t stake = 1000;
  std::vector<std::string> bots = {};   // seated at orders 0, 1, ...; the first hosts
  std::vector<std::string> bench = {};  // bots that sit down in turn when one leaves
  unsigned seed = std::random_device{}();
  // Between hands a bot leaves one hand in four, at random; when this is given, the bots of
  // these ids leave instead, one after each hand, in turn, and then none.
  std::vector<std::string> leaving = {};
  // Now and then (about this often; never when zero) a bot says a line at the table, or
  // shows an emotion when `emotions` (the tables that draw them as bubbles).
  std::chrono::milliseconds chat = {};
  bool emotions = false;
};

class LocalBotTable : public LocalTable {
 public:
  // `lobby` (may be null, else it must outlive the table) hears the seats change, and the
  // table leaves it when it stops; `accounts` gets the settlements.
  LocalBotTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup);
  ~LocalBotTable() override;
  LocalBotTable(const LocalBotTable&) = delete;
  LocalBotTable& operator=(const LocalBotTable&) = delete;

  void Seated(int session, int order, const std::string& id) final;
  // The player's chat ("PlayerChatting") goes back to the table, the player included; a
  // "PlayerLeaveRoom" of the player's own id (or of none) is its leave; the rest is the game's.
  void Handle(const PeerMessage& request) final;

  int64_t Stake() const { return setup_.stake; }

 protected:
  // The game's part; each runs with the table's lock held.
  virtual void OnSeated() {}
  // A request of the seated player (its own "PlayerLeaveRoom" goes to OnPlayerLeaving).
  virtual void OnRequest(const std::string& command, const KeyValueObject& params) = 0;
  // The player leaves (still seated while this runs); afterwards nobody plays.
  virtual void OnPlayerLeaving() {}
  // The player's own leave, for a game whose leave request is not "PlayerLeaveRoom" with
  // the player's id: OnPlayerLeaving, the steps dropped, the seat freed (in the lobby too).
  void PlayerLeaves();
  // Tells the client that a bot left `order` (the host is already the new one), or sat down.
  virtual void SendSeatLeft(int order) = 0;
  virtual void SendSeatTaken(int order) = 0;

  void Stop();
  void Send(std::string_view command, const KeyValueObject& params);
  // A step after `delay`; dropped when Cancel() runs first, unless `kept`.
  void After(std::chrono::milliseconds delay, std::function<void()> step, bool kept = false);
  void Cancel() { ++generation_; }

  // A shuffled deck of the ids 0 .. count - 1, and a number in [low, high].
  std::vector<int> ShuffledDeck(int count);
  int Random(int low, int high);
  // Every seated order, ascending; the bots' orders.
  std::vector<int> SeatedOrders() const;
  std::vector<int> BotOrders() const;
  bool IsBot(int order) const { return order != player_ && IsSeated(order); }
  bool IsSeated(int order) const;
  const std::string& IdAt(int order) const { return seats_[order]; }

  // Between hands, now and then: a bot leaves for the bench (the host passing on when it
  // hosted), and a few seconds later the bench's first sits down in a free seat. True when
  // a bot left. Until the newcomer sits down, BenchBotDue() holds, and a bot host starts no
  // hand; OnBenchSeated runs once it sat down (or found no free seat).
  bool MaybeChangeBots(std::chrono::milliseconds seat_delay);
  bool BenchBotDue() const { return bench_due_; }
  virtual void OnBenchSeated() {}
  // The coins a hand moved, by order, added to the seats' accounts. Settled before the
  // client hears of the hand's end, so the records it asks for next show it.
  void Settle(const std::map<int, int64_t>& moves);

  GameServerPeer& peer_;
  LocalLobby* lobby_;
  SampleAccounts& accounts_;
  LocalTableSetup setup_;
  std::mt19937 random_;
  std::vector<std::string> seats_;  // ids by order; "" is free
  int host_ = 0;
  int session_ = -1;
  int player_ = -1;  // the player's order; -1 while nobody plays

 private:
  void Run();
  // A bot's chat line or emotion, then the next one after a while.
  void ScheduleChat();
  void BotChats();
  // `unnamed`: the name shown for a seat whose account has none yet.
  void SendChat(int order, bool emotion, const std::string& message, const std::string& unnamed = "");

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Timer {
    std::chrono::steady_clock::time_point at;
    int generation;
    std::function<void()> step;
  };
  static constexpr int kKept = -1;
  std::vector<Timer> timers_;
  int generation_ = 0;
  bool stop_ = false;
  bool bench_due_ = false;
  size_t left_ = 0;  // the scripted leaves done
  bool chatting_ = false;  // a chat step is due
  std::mt19937 chat_random_;  // apart from the deals', so a seeded deal stays the same
  std::thread thread_;
};

}  // namespace velmora
