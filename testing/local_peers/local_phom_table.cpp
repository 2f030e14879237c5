/*
 * Plays a Phỏm hand in which a turn is a draw or a catch, in the last round also laying melds down
 * and sending cards, and then a discard. The player's requests and the automatic play in Act use
 * the same methods (Take, Catch, LayDown, SendCards, Hit), so both leave the same state in
 * seats_of_. drawn_ and sent_ describe the current turn, while turns_ counts the discards and
 * gives the round. Hit passes the turn on through BeginTurn until the last discard, and EndHand
 * ranks the seats and settles. Catches are settled at once, apart from that result.
 */
#include "testing/local_peers/local_phom_table.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

namespace velmora {

using std::chrono::milliseconds;
using namespace PhomOwnHandRules;

namespace {

constexpr int kCardsEach = 9;
constexpr int kFireStakes = 4;  // a móm seat pays four stakes, as does a catch in the last round

// Sorted ascending, so the lists built here don't depend on the order in which cards came into a
// hand.
std::vector<int> IdsOf(const std::vector<PhomCardData>& cards) {
  std::vector<int> ids;
  for (const PhomCardData& card : cards) ids.push_back(card.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<PhomCardData>::iterator FindId(std::vector<PhomCardData>& cards, int id) {
  return std::find_if(cards.begin(), cards.end(), [id](const PhomCardData& c) { return c.id == id; });
}

// Does nothing when the id isn't there.
void RemoveId(std::vector<PhomCardData>& cards, int id) {
  std::erase_if(cards, [id](const PhomCardData& c) { return c.id == id; });
}

}  // namespace

LocalPhomTable::LocalPhomTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                               LocalTableSetup setup, LocalPhomTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay, "PhomReady"), timing_(timing) {}

void LocalPhomTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "PhomReady" && !playing_ && player_ != host_) {
    SendReady(player_, !ready_[player_]);
    MaybeStart();
    return;
  }
  if (command == "PhomStart" && !playing_ && host_ == player_) {
    for (int order : SeatedOrders()) {
      if (order != host_ && !ready_[order]) {
        KeyValueObject refusal;
        refusal.PutBool("Success", false);
        refusal.PutInt("AlertContent", 0);
        Send("PhomStart", refusal);
        return;
      }
    }
    Start();
    return;
  }
  // What follows needs a seat that was dealt in; a player who sat down during a hand has no entry
  // and gets no answer.
  if (!playing_ || !seats_of_.count(player_)) return;
  Seat& seat = seats_of_[player_];
  const bool onTurn = turn_ == player_;
  if (command == "PhomTakeCard") {
    // A take at the wrong moment is ignored without a message, unlike the other moves of a hand.
    if (onTurn && !drawn_) Take(player_);
  } else if (command == "PhomCatchCard") {
    std::optional<std::vector<PhomCardData>> cards;
    // cards stays empty when the seat isn't on turn or has drawn already, so those cases and an
    // invalid meld share one refusal.
    if (onTurn && !drawn_) cards = CatchWith(player_, params.GetIntArray("IdCard"));
    if (cards) {
      Catch(player_, *cards);
    } else {
      Refuse(command, "PhomOrderPlayerCatch");
    }
  } else if (command == "PhomHitCard") {
    const int id = params.GetInt("IdCard");
    const bool held = FindId(seat.hand, id) != seat.hand.end();
    // Before the last round CanHit decides which cards may go. In the last one the melds have to
    // be down first, or the seat has to be móm, which sets shown too.
    const bool allowed = round_ < kRounds ? CanHit(id, seat.hand, seat.phoms) : seat.shown;
    if (onTurn && drawn_ && held && allowed) {
      Hit(player_, id);
    } else {
      Refuse(command, "OrderPlayer");
    }
  } else if (command == "PhomCreatePhom") {
    const std::vector<int> ids = params.GetIntArray("IdCard");
    PhomHand meld;
    // The set drops repeated ids and the search drops those not held, so the count check below
    // catches both: for ids 5, 5, 9 at most two cards are found against three asked.
    for (int id : std::set<int>(ids.begin(), ids.end())) {
      if (auto card = FindId(seat.hand, id); card != seat.hand.end()) meld.cards.push_back(*card);
    }
    if (!seat.shown && meld.Count() == static_cast<int>(ids.size()) && CanCreatePhom(meld, seat.phoms)) {
      // The meld is only noted here. Its cards stay in the hand until LayDown takes them out.
      seat.phoms = AddPhom(std::move(seat.phoms), meld.cards);
      KeyValueObject made;
      made.PutInt("OrderPlayer", player_);
      made.PutBool("Success", true);
      made.PutIntArray("IdCard", IdsOf(meld.cards));
      Send(command, made);
    } else {
      Refuse(command, "OrderPlayer");
    }
  } else if (command == "PhomShowPhom") {
    // A seat without any meld was made móm at its draw; one that holds melds must name them.
    if (onTurn && drawn_ && round_ == kRounds && !seat.shown && !seat.phoms.empty()) {
      LayDown(player_);
    } else {
      Refuse(command, "OrderPlayer");
    }
  } else if (command == "PhomSendCard") {
    // The check for sendable cards comes first because SendCards announces its list even when it
    // is empty.
    if (onTurn && round_ == kRounds && seat.shown && !seat.fire && !Sendable(player_).empty()) {
      SendCards(player_);
    } else {
      Refuse(command, "OrderPlayer");
    }
  }
}

// The caller names the key for the seat, since the catch message uses another one than the rest.
void LocalPhomTable::Refuse(const std::string& command, const char* orderKey) {
  KeyValueObject refusal;
  refusal.PutInt(orderKey, player_);
  refusal.PutBool("Success", false);
  Send(command, refusal);
}

void LocalPhomTable::Start() {
  Cancel();
  playing_ = true;
  playing_orders_ = SeatedOrders();
  // The last winner leads if it is among the seats of this hand, else the host.
  first_ = std::find(playing_orders_.begin(), playing_orders_.end(), last_winner_) != playing_orders_.end()
               ? last_winner_
               : host_;
  deck_ = ShuffledDeck(52);
  seats_of_.clear();
  for (int order : playing_orders_) {
    Seat& seat = seats_of_[order];
    // The first seat gets a tenth card in place of a draw. Four seats take 37 cards and leave 15
    // in the deck.
    for (int k = 0; k < kCardsEach + (order == first_ ? 1 : 0); ++k) {
      seat.hand.push_back(PhomCardOfId(deck_.back()));
      deck_.pop_back();
    }
  }
  turns_ = 0;
  round_ = 1;
  // No seat is on turn while the client deals, so draws and discards are refused until
  // PhomPlayerFirst has gone out.
  turn_ = -1;
  KeyValueObject start;
  start.PutBool("Success", true);
  start.PutInt("PhomOrderFirstGo", first_);
  std::vector<int> own;
  for (const PhomCardData& card : seats_of_[player_].hand) own.push_back(card.id);
  start.PutIntArray("IdCard", own);
  start.PutIntArray("Order", playing_orders_);
  Send("PhomStart", start);
  Send("PhomDealCard", KeyValueObject());
  After(timing_.dealTime, [this] {
    KeyValueObject first;
    first.PutInt("PhomRound", round_);
    first.PutInt("OrderPlayer", first_);
    first.PutInt("PhomOrderPlayerPrev", -1);
    Send("PhomPlayerFirst", first);
    // The first player holds ten cards and only discards.
    BeginTurn(first_, true);
  });
}

void LocalPhomTable::BeginTurn(int order, bool drawn) {
  // Drops the steps of the seat before, above all the player's timeout, which is still pending
  // after an early discard.
  Cancel();
  turn_ = order;
  drawn_ = drawn;
  sent_ = false;
  if (order != player_) {
    ActLater(order);
    return;
  }
  const int turn = turns_;
  After(timing_.playerTimeout, [this, order, turn] {
    // On a timeout the rest of the player's turn is played in one go, without the pauses a bot
    // makes. The loop stops when Act reports the turn as over or the turn has moved on.
    while (playing_ && turn_ == order && turns_ == turn && Act(order)) {
    }
  });
}

// One action for each think time, armed again as long as Act says that the turn goes on. The turn
// count tells this turn from a later one of the same seat.
void LocalPhomTable::ActLater(int order) {
  const int turn = turns_;
  After(timing_.botThink, [this, order, turn] {
    if (!playing_ || turn_ != order || turns_ != turn) return;
    if (Act(order)) ActLater(order);
  });
}

// Does the next single action of a turn and returns true when another has to follow. Which one is
// due comes from drawn_, shown and sent_, so it can also pick up a turn the player has begun by
// hand.
bool LocalPhomTable::Act(int order) {
  Seat& seat = seats_of_[order];
  if (!drawn_) {
    const int prev = Prev(order);
    std::optional<PhomHand> meld;
    if (!seats_of_[prev].hits.empty()) {
      meld = CanCatch(PhomCardOfId(seats_of_[prev].hits.back()), seat.hand, seat.phoms);
    }
    std::optional<std::vector<PhomCardData>> cards;
    if (meld) {
      // CatchWith looks its ids up in the hand, so the discard, which isn't in the hand yet, has
      // to come out of the meld first.
      meld->DeleteCardBy(seats_of_[prev].hits.back());
      cards = CatchWith(order, IdsOf(meld->cards));
    }
    if (cards) {
      Catch(order, *cards);
    } else {
      Take(order);
    }
    // Take ends the hand when the deck is empty, and then no action may follow.
    return playing_;
  }
  if (round_ == kRounds && !seat.shown) {
    // Each meld found joins the seat's melds before the next search, so its cards aren't found
    // again. When no meld comes up at all, LayDown makes the seat móm.
    while (std::optional<PhomHand> meld = PhomUtility::FindPhom(LooseCards(seat.hand, seat.phoms))) {
      seat.phoms = AddPhom(std::move(seat.phoms), meld->cards);
    }
    LayDown(order);
    return true;
  }
  if (round_ == kRounds && !seat.fire && !sent_) {
    // Set even when nothing fits, so the next action of the turn is the discard and not another
    // attempt to send.
    sent_ = true;
    if (!Sendable(order).empty()) {
      SendCards(order);
      return true;
    }
  }
  std::optional<int> hit = ChooseHit(seat.hand, seat.phoms, round_);
  // Without a card to discard the turn can't be passed on, so the hand ends here.
  if (!hit) {
    EndHand();
    return false;
  }
  Hit(order, *hit);
  return false;
}

void LocalPhomTable::Take(int order) {
  if (deck_.empty()) {
    EndHand();
    return;
  }
  const int id = deck_.back();
  deck_.pop_back();
  seats_of_[order].hand.push_back(PhomCardOfId(id));
  // Closes the draw: another take or catch in this turn fails the drawn_ test.
  drawn_ = true;
  KeyValueObject take;
  take.PutInt("OrderPlayer", order);
  take.PutInt("IdCard", id);
  Send("PhomTakeCard", take);
  AfterDraw(order);
}

// Expects cards that passed CatchWith, which has made sure that the seat before has a discard to
// catch.
void LocalPhomTable::Catch(int order, const std::vector<PhomCardData>& cards) {
  const int prev = Prev(order);
  Seat& seat = seats_of_[order];
  PhomCardData caught = PhomCardOfId(seats_of_[prev].hits.back());
  seats_of_[prev].hits.pop_back();
  // CatchWith accepts only Idle cards, so the mark keeps a caught card from serving in a second
  // catch.
  caught.state = PhomCardState::Catch;
  seat.hand.push_back(caught);
  std::vector<PhomCardData> meld = cards;
  meld.push_back(caught);
  seat.phoms = AddPhom(std::move(seat.phoms), std::move(meld));
  drawn_ = true;
  // At a stake of 1000 a catch moves 1000 from the discarding seat to the catcher, and 4000 in the
  // last round. Both amounts in the message are positive.
  const int64_t amount = Stake() * (round_ == kRounds ? kFireStakes : 1);
  Settle({{order, amount}, {prev, -amount}});
  KeyValueObject message;
  message.PutInt("PhomOrderPlayerCatch", order);
  message.PutBool("Success", true);
  message.PutInt("PhomOrderPlayerBeCatch", prev);
  message.PutLong("PhomMoneyAdd", amount);
  message.PutLong("PhomMoneySub", amount);
  // Only the cards from the hand are listed, without the caught one.
  message.PutIntArray("IdCard", IdsOf(cards));
  Send("PhomCatchCard", message);
  AfterDraw(order);
}

void LocalPhomTable::AfterDraw(int order) {
  const Seat& seat = seats_of_[order];
  // In the last round a seat with no meld made and none to be found is móm right after its draw,
  // before it can act.
  if (round_ == kRounds && seat.phoms.empty() && !PhomUtility::FindPhom(LooseCards(seat.hand, seat.phoms))) {
    Fire(order);
  }
}

void LocalPhomTable::Hit(int order, int id) {
  Seat& seat = seats_of_[order];
  RemoveId(seat.hand, id);
  seat.hits.push_back(id);
  KeyValueObject hit;
  hit.PutInt("OrderPlayer", order);
  hit.PutBool("Success", true);
  hit.PutInt("IdCard", id);
  Send("PhomHitCard", hit);
  // Also makes the pending steps of this turn stale, as they compare the count they were armed
  // with.
  ++turns_;
  const int seats = static_cast<int>(playing_orders_.size());
  if (turns_ >= kRounds * seats) {
    // The hand stays open for the end delay with no seat on turn, so nothing can be drawn or
    // discarded meanwhile.
    turn_ = -1;
    After(timing_.endDelay, [this] { EndHand(); });
    return;
  }
  const int next = Next(order);
  // With four seats, discards one to three give 0 + 1, still round 1, and the fourth gives 4 / 4 +
  // 1, round 2.
  round_ = turns_ / seats + 1;
  KeyValueObject turn;
  turn.PutInt("PhomRound", round_);
  turn.PutInt("OrderPlayer", next);
  turn.PutInt("PhomOrderPlayerPrev", order);
  Send("PhomNextPlayer", turn);
  BeginTurn(next, false);
}

void LocalPhomTable::LayDown(int order) {
  Seat& seat = seats_of_[order];
  if (seat.phoms.empty()) {
    Fire(order);
    return;
  }
  seat.shown = true;
  KeyValueObject show;
  show.PutInt("OrderPlayer", order);
  show.PutBool("Success", true);
  show.PutInt("PhomNPhom", static_cast<int>(seat.phoms.size()));
  for (size_t i = 0; i < seat.phoms.size(); ++i) {
    show.PutIntArray("IdCard" + std::to_string(i), IdsOf(seat.phoms[i].cards));
    // Laid cards leave the hand, so what remains is what may be sent or discarded and what counts
    // as points. The melds hold their own copies and stay whole.
    for (const PhomCardData& card : seat.phoms[i].cards) RemoveId(seat.hand, card.id);
  }
  Send("PhomShowPhom", show);
}

void LocalPhomTable::Fire(int order) {
  Seat& seat = seats_of_[order];
  // shown lets the seat discard in the last round without laying down; fire keeps it from sending
  // cards and from being sent any.
  seat.shown = seat.fire = true;
  KeyValueObject fire;
  fire.PutInt("OrderPlayer", order);
  Send("PhomPlayerFire", fire);
}

// Plans the sends on copies and changes nothing. The entries are in the order in which they have
// to be applied, since a later card may fit only a meld that an earlier one has extended.
std::vector<LocalPhomTable::Sent> LocalPhomTable::Sendable(int order) const {
  std::map<int, std::vector<PhomHand>> melds;  // the melds down, as the sends grow them
  for (int other : playing_orders_) {
    const Seat& seat = seats_of_.at(other);
    if (other != order && seat.shown && !seat.fire) melds[other] = seat.phoms;
  }
  auto extends = [](const PhomHand& meld, const PhomCardData& card) {
    PhomHand extended = meld;
    extended.cards.push_back(card);
    return extended.IsPhom();
  };
  // The client places a sent card on the first meld it extends among the seats, and it also
  // counts the melds the player has made but not laid down yet: a card that fits one of
  // those stays in the hand, so both sides agree where every sent card goes.
  const Seat* held = nullptr;
  // Set only while another seat sends and the player hasn't laid down.
  if (auto it = seats_of_.find(player_); player_ != order && it != seats_of_.end() && !it->second.shown) {
    held = &it->second;
  }
  std::vector<PhomCardData> hand = seats_of_.at(order).hand;
  std::sort(hand.begin(), hand.end(), [](const PhomCardData& a, const PhomCardData& b) { return a.id < b.id; });
  std::vector<Sent> sent;
  // Card after card, the lowest that fits goes first; a sent card may make room for another.
  for (size_t i = 0; i < hand.size();) {
    const PhomCardData& card = hand[i];
    bool placed = false;
    const bool fitsHeld = held != nullptr && std::any_of(held->phoms.begin(), held->phoms.end(),
                                                         [&](const PhomHand& meld) { return extends(meld, card); });
    for (auto it = melds.begin(); it != melds.end() && !placed && !fitsHeld; ++it) {
      for (size_t k = 0; k < it->second.size() && !placed; ++k) {
        if (!extends(it->second[k], card)) continue;
        it->second[k].cards.push_back(card);
        it->second[k].SortById();
        // k stays valid for the real melds, because sends only lengthen a meld and don't move it
        // within the seat.
        sent.push_back({card.id, it->first, static_cast<int>(k)});
        placed = true;
      }
    }
    if (placed) {
      hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(i));
      // Starts over because a lower card may fit now: with a run of 5, 6, 7 on the table and 3 and
      // 4 of its suit in the hand, 3 fails, 4 fits, and then 3 fits too.
      i = 0;
    } else {
      ++i;
    }
  }
  return sent;
}

void LocalPhomTable::SendCards(int order) {
  Seat& seat = seats_of_[order];
  std::vector<int> ids;
  // The plan is made once, before the first card moves, and then replayed on the real melds.
  for (const Sent& s : Sendable(order)) {
    PhomHand& meld = seats_of_[s.order].phoms[s.meld];
    meld.cards.push_back(PhomCardOfId(s.id));
    meld.SortById();
    RemoveId(seat.hand, s.id);
    ids.push_back(s.id);
  }
  KeyValueObject message;
  message.PutInt("OrderPlayer", order);
  message.PutBool("Success", true);
  message.PutIntArray("IdCard", ids);
  Send("PhomSendCard", message);
}

void LocalPhomTable::EndHand() {
  // An empty deck, a missing discard and the end delay all lead here; only the first of them may
  // settle.
  if (!playing_) return;
  Cancel();
  playing_ = false;
  turn_ = -1;
  const int seats = static_cast<int>(playing_orders_.size());
  const auto firstAt = std::find(playing_orders_.begin(), playing_orders_.end(), first_) - playing_orders_.begin();
  std::map<int, int> score, rank;
  bool allFire = true;
  for (int order : playing_orders_) {
    const Seat& seat = seats_of_[order];
    // Points are the sum of the numbers left in the hand: 2, 5 and 9 make 16. A seat that hasn't
    // laid down counts all its cards.
    score[order] = std::accumulate(seat.hand.begin(), seat.hand.end(), 0,
                                   [](int sum, const PhomCardData& c) { return sum + c.number; });
    allFire = allFire && seat.fire;
  }
  // Móm seats last (unless every seat is), then the fewest points; on a tie the one who
  // played first.
  std::vector<int> ranking = playing_orders_;
  auto key = [&](int order) {
    // Distance from the first player around the table; adding seats keeps it from going negative.
    // With four seats and the first at position 2, position 1 gives (1 - 2 + 4) % 4 = 3 and comes
    // last on a tie.
    const long at = (std::find(playing_orders_.begin(), playing_orders_.end(), order) - playing_orders_.begin() -
                     firstAt + seats) % seats;
    return std::make_tuple(seats_of_[order].fire && !allFire, score[order], at);
  };
  std::sort(ranking.begin(), ranking.end(), [&](int a, int b) { return key(a) < key(b); });
  for (int i = 0; i < seats; ++i) rank[ranking[i]] = i;
  const int winner = ranking.front();
  std::map<int, int64_t> pays, moves;
  int64_t gain = 0;
  for (int order : playing_orders_) {
    if (order == winner) continue;
    // A rank counts from 0, so the second seat pays one stake and the third two. With four seats
    // at 1000 and the last one móm, the winner gains 1000 + 2000 + 4000 = 7000; if all are móm,
    // the ranks alone decide and it gains 6000.
    const int stakes = seats_of_[order].fire && !allFire ? kFireStakes : rank[order];
    pays[order] = Stake() * stakes;
    gain += pays[order];
    moves[order] = -pays[order];
  }
  moves[winner] = gain;
  Settle(moves);
  KeyValueObject result;
  std::vector<int64_t> money;
  std::vector<int> ranks, scores;
  result.PutBool("PhomAllFire", allFire);
  result.PutIntArray("Order", playing_orders_);
  for (int order : playing_orders_) {
    // These amounts carry no sign, for losers either; the client tells them apart by rank or by
    // the winner's order.
    money.push_back(order == winner ? gain : pays[order]);
    ranks.push_back(rank[order]);
    scores.push_back(score[order]);
  }
  result.PutLongArray("Money", money);
  for (int i = 0; i < seats; ++i) {
    result.PutIntArray("IdCard" + std::to_string(i), IdsOf(seats_of_[playing_orders_[i]].hand));
  }
  // With every seat móm the message names the winner in place of ranks and scores.
  if (allFire) {
    result.PutInt("PhomOrderPlayerWin", winner);
  } else {
    result.PutIntArray("PhomRank", ranks);
    result.PutIntArray("PhomScore", scores);
  }
  Send("PhomResult", result);
  last_winner_ = winner;
  NextHandAfter(timing_.resetTime);
}

std::optional<std::vector<PhomCardData>> LocalPhomTable::CatchWith(int order, const std::vector<int>& ids) const {
  const int prev = Prev(order);
  const Seat& seat = seats_of_.at(order);
  // Testing prev first matters, as at() would throw for -1.
  if (prev < 0 || seats_of_.at(prev).hits.empty()) return std::nullopt;
  std::vector<PhomCardData> cards;
  for (int id : std::set<int>(ids.begin(), ids.end())) {
    auto card = std::find_if(seat.hand.begin(), seat.hand.end(), [id](const PhomCardData& c) { return c.id == id; });
    // The card must be in the hand and not caught earlier.
    if (card == seat.hand.end() || card->state != PhomCardState::Idle) return std::nullopt;
    cards.push_back(*card);
  }
  // A repeated id was merged by the set, which shows as a smaller count here.
  if (cards.size() != ids.size()) return std::nullopt;
  PhomHand meld(cards);
  // The discard joins only for the test; the result holds the hand's cards alone, and Catch adds
  // the discard itself.
  meld.cards.push_back(PhomCardOfId(seats_of_.at(prev).hits.back()));
  if (!CanCreatePhom(meld, seat.phoms)) return std::nullopt;
  return cards;
}

// Goes by position, with wrap-around: among seats 0, 2 and 3 the one before 0 is 3. A seat outside
// the hand gives -1.
int LocalPhomTable::Prev(int order) const {
  auto at = std::find(playing_orders_.begin(), playing_orders_.end(), order);
  if (at == playing_orders_.end()) return -1;
  return at == playing_orders_.begin() ? playing_orders_.back() : *(at - 1);
}

int LocalPhomTable::Next(int order) const {
  auto at = std::find(playing_orders_.begin(), playing_orders_.end(), order);
  // The last seat passes on to the first, and so does an order that isn't in the hand.
  if (at == playing_orders_.end() || at + 1 == playing_orders_.end()) return playing_orders_.front();
  return *(at + 1);
}

}  // namespace velmora
