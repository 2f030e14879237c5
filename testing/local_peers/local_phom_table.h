#pragma once
// LocalPhomTable: the Phỏm table of the local game server. Bots hold the first seats and
// the first of them hosts; the other bots are ready, and once the player is ready the host
// starts a hand: nine cards to each seat and a tenth to the first player, who opens by
// discarding. Then, seat after seat, each eats the last discard of the seat before it
// when that makes a meld (the eaten seat pays one stake, four in the last round), or
// draws, and discards; four rounds. In the fourth a seat lays its melds down after its
// draw (or is "móm", without a meld), sends what fits the melds already down, and
// discards. The hand ends after the last discard: the lowest points left in the hand win,
// the others pay by rank (the second one stake, the third two, the fourth three, a móm
// four) and the winner takes it all. The first player of the next hand is the winner.
//
// A bot, and a player whose think time runs out, eats whenever it can, keeps its melds and
// discards its highest other card (PhomOwnHandRules::ChooseHit). The player's requests are
// checked as a server would; a refused one changes nothing. Ù (a whole hand of melds) is not
// played: the hand always goes to the lay-down round.

#include <chrono>
#include <map>
#include <vector>

#include "tables/phom/phom_rules.h"
#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalPhomTiming {
  std::chrono::milliseconds startDelay{1500};      // after the last ready
  std::chrono::milliseconds dealTime{2500};        // the client's deal
  std::chrono::milliseconds botThink{900};         // before each of a bot's actions
  std::chrono::milliseconds playerTimeout{15000};  // then the player is played for
  std::chrono::milliseconds endDelay{1000};        // after the last discard
  std::chrono::milliseconds resetTime{6000};       // the client's result and reset (3 s + 5 s from the end)
};

class LocalPhomTable : public LocalReadyTable {
 public:
  LocalPhomTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                 LocalPhomTiming timing = {});
  ~LocalPhomTable() override { Stop(); }

  static constexpr int kRounds = 4;

 protected:
  // "PhomReady", "PhomStart" (as the host), "PhomTakeCard", "PhomCatchCard", "PhomHitCard",
  // "PhomCreatePhom", "PhomShowPhom", "PhomSendCard".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;

 private:
  struct Seat {
    std::vector<PhomCardData> hand;  // caught cards have the state Catch
    std::vector<PhomHand> phoms;     // registered melds, then the melds laid down
    std::vector<int> hits;           // discards still on the table
    bool shown = false;              // laid down, or móm
    bool fire = false;               // móm
  };

  void Start() override;
  void BeginTurn(int order, bool drawn);
  // The bot on turn acts after its think time, action after action, until it discards.
  void ActLater(int order);
  // One action of the seat on turn; false once it has discarded.
  bool Act(int order);
  void Take(int order);
  // After a draw or a catch in the last round: a seat that holds no meld at all is móm.
  void AfterDraw(int order);
  void Catch(int order, const std::vector<PhomCardData>& cards);
  void Hit(int order, int id);
  void LayDown(int order);
  void Fire(int order);
  void SendCards(int order);
  void EndHand();

  // The own cards of `ids` that may eat the last discard of the seat before `order` with it.
  std::optional<std::vector<PhomCardData>> CatchWith(int order, const std::vector<int>& ids) const;
  // The cards `order` can send onto the melds already down, each with the seat and meld.
  struct Sent {
    int id, order, meld;
  };
  std::vector<Sent> Sendable(int order) const;
  int Prev(int order) const;
  int Next(int order) const;
  void Refuse(const std::string& command, const char* orderKey);

  LocalPhomTiming timing_;
  std::map<int, Seat> seats_of_;
  std::vector<int> deck_;
  int turn_ = -1;
  int turns_ = 0;  // discards so far; the round is turns_ / seats + 1
  int round_ = 0;
  bool drawn_ = false;
  bool sent_ = false;
  int first_ = -1;
  int last_winner_ = -1;
};

}  // namespace velmora
