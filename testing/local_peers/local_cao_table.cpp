/*
 * Plays a Cào hand as a chain of timed steps on the state that hands_ and open_ keep by seat
 * order. Start deals and, once the deal time is over, queues one turn-over for each bot and the
 * think-time End. A flip from either side records the open card, tells the client, and queues an
 * earlier End once no card is hidden. Whichever End runs first clears playing_ and cancels the
 * other, then scores, settles and queues the next hand.
 */
#include "testing/local_peers/local_cao_table.h"

#include <algorithm>

#include "tables/cao/cao_rules.h"

namespace velmora {

using std::chrono::milliseconds;

LocalCaoTable::LocalCaoTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                             LocalCaoTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay), timing_(timing) {}

void LocalCaoTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "PlayerReady" && !playing_) {
    SendReady(player_, !ready_[player_]);
    MaybeStart();
  } else if (command == "StartGame" && !playing_ && host_ == player_) {
    Start();
  } else if (command == "CaoFlipCard" && playing_ && hands_.count(player_)) {
    const int index = params.GetInt("Index");
    // Flip subscripts the three-entry vectors with this index unchecked, so the range has to be
    // settled here.
    if (index >= 0 && index < 3) Flip(player_, index);
  } else if (command == "CaoFlipAllCard" && playing_ && hands_.count(player_)) {
    FlipAll(player_);
  }
}

void LocalCaoTable::Start() {
  // Drops steps left from before the hand, so none of them fires into the new deal.
  Cancel();
  playing_ = true;
  playing_orders_ = SeatedOrders();
  KeyValueObject start;
  start.PutBool("Success", true);
  start.PutIntArray("Order", playing_orders_);
  Send("StartGame", start);
  std::vector<int> deck = ShuffledDeck(52);
  hands_.clear();
  open_.clear();
  size_t next = 0;
  for (int order : playing_orders_) {
    hands_[order] = {deck[next], deck[next + 1], deck[next + 2]};
    open_[order] = {false, false, false};
    // Three ids in a row go to each seat: the second seat gets deck[3] to deck[5].
    next += 3;
  }
  Send("PlayDealCard", KeyValueObject());
  // The inner delays count from the end of the deal: with the default timing a bot opens 3.5 to
  // 6.5 s after the start, and the hand times out at 16.5 s.
  After(timing_.dealTime, [this] {
    for (int bot : playing_orders_) {
      if (bot == player_) continue;
      const int at = Random(static_cast<int>(timing_.botFlipMin.count()), static_cast<int>(timing_.botFlipMax.count()));
      After(milliseconds(at), [this, bot] { FlipAll(bot); });
    }
    After(timing_.thinkTime, [this] { End(); });
  });
}

void LocalCaoTable::Flip(int order, int index) {
  // A repeated flip ends here, so it neither sends a second message nor queues another End.
  if (open_[order][index]) return;
  open_[order][index] = true;
  KeyValueObject message;
  message.PutBool("Success", true);
  message.PutInt("OrderPlayer", order);
  message.PutInt("Index", index);
  message.PutInt("IdCard", hands_[order][index]);
  Send("CaoFlipCard", message);
  if (AllOpen()) After(timing_.endDelay, [this] { End(); });
}

void LocalCaoTable::FlipAll(int order) {
  // A seat with one or two cards open still passes, and its message then carries all three ids.
  if (!playing_ || std::all_of(open_[order].begin(), open_[order].end(), [](bool b) { return b; })) return;
  open_[order] = {true, true, true};
  KeyValueObject message;
  message.PutBool("Success", true);
  message.PutInt("OrderPlayer", order);
  message.PutIntArray("IdCard", hands_[order]);
  Send("CaoFlipAllCard", message);
  if (AllOpen()) After(timing_.endDelay, [this] { End(); });
}

bool LocalCaoTable::AllOpen() const {
  for (const auto& [order, open] : open_) {
    if (!std::all_of(open.begin(), open.end(), [](bool b) { return b; })) return false;
  }
  return true;
}

void LocalCaoTable::End() {
  if (!playing_) return;
  Cancel();
  playing_ = false;
  std::map<int, int> scores;
  int best = -1;
  for (int order : playing_orders_) {
    std::vector<int> numbers;
    for (int id : hands_[order]) numbers.push_back(NumberOf(id));
    scores[order] = CaoUtility::GetScore(numbers);
    best = std::max(best, scores[order]);
  }
  std::vector<int> winners;
  for (int order : playing_orders_) {
    if (scores[order] == best) winners.push_back(order);
  }
  // The stakes paid at the start go to the best hands.
  const int64_t pot = Stake() * static_cast<int64_t>(playing_orders_.size());
  // Three seats at a stake of 1000 make a pot of 3000. A single winner's share is 3000 and its
  // account moves by +2000; two winners share 1500 each and move by +500.
  const int64_t share = pot / static_cast<int64_t>(winners.size());
  KeyValueObject result;
  std::vector<int> codes, score_list;
  std::vector<int64_t> money;
  std::map<int, int64_t> moves;
  for (size_t i = 0; i < playing_orders_.size(); ++i) {
    const int order = playing_orders_[i];
    const bool won = scores[order] == best;
    // 1 is a sole win, 0 a shared one, -1 a loss.
    codes.push_back(won ? (winners.size() == 1 ? 1 : 0) : -1);
    score_list.push_back(scores[order]);
    // The client gets the winner's gross share, while moves holds the net change, because no stake
    // was taken from the accounts at the start.
    money.push_back(won ? share : -Stake());
    moves[order] = won ? share - Stake() : -Stake();
    // The key's number is the position in playing_orders_, not the seat order: with seats 0 and 3,
    // IdCard1 is seat 3's hand.
    result.PutIntArray("IdCard" + std::to_string(i), hands_[order]);
  }
  result.PutIntArray("CaoResult", codes);
  result.PutIntArray("CaoScore", score_list);
  result.PutIntArray("Order", playing_orders_);
  result.PutLongArray("Money", money);
  Settle(moves);
  Send("CaoResult", result);
  NextHandAfter(timing_.resetTime);
}

}  // namespace velmora
