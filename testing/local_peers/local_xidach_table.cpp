/*
 * Drives a banker card game through the phases Idle, Dealing, Players, Dealer, Over and back to
 * Idle, with the player in either role. Requests and bot timers share the same steps: Bet fills
 * bets_, Start deals to the dealer and the bettors, Stand opens the dealer's phase once nobody is
 * left to act, and Check settles one bet at a time until EndHand. phase_ decides which requests
 * are accepted, and the bots' delayed steps test it again when they come due. stood_ and checked_
 * record who is finished in each phase, and Start clears both.
 */
#include "testing/local_peers/local_xidach_table.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr const char* kNotEnoughMoney = "Bạn không đủ tiền chơi bàn này.";
constexpr const char* kNotReady = "Đối thủ chưa sẵn sàng.";
constexpr const char* kCannotDraw = "Không thể rút bài !!! ";

std::vector<XZCardData> Cards(const std::vector<int>& ids) {
  std::vector<XZCardData> cards;
  for (int id : ids) cards.push_back(LocalXiDachTable::CardOf(id));
  return cards;
}

// A hand's strength at a check: the two aces, an ace with a ten, five cards, then the
// points of 16 to 21; under 16 beats only a bust.
int Strength(const std::vector<int>& ids) {
  const std::vector<XZCardData> cards = Cards(ids);
  // The class values lie above 21, so a special hand beats any point count: five cards (80) beat a
  // plain 21. A hand under 16 counts 1 whatever its points, just above a bust.
  switch (XZUltility::ChuanHoaBai(cards)) {
    case kClassXiBang: return 100;
    case kClassXiDach: return 90;
    case kClassNguLinh: return 80;
    case kClassPlain: return XZUltility::GetScore(cards);
    case kClassNon: return 1;
    default: return 0;  // bust
  }
}

}  // namespace

LocalXiDachTable::LocalXiDachTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                                   LocalTableSetup setup, LocalXiDachTiming timing)
    : LocalBotTable(peer, lobby, accounts, std::move(setup)), timing_(timing) {
  // Reads the member setup_, since the parameter has been moved from. Without bots the dealer seat
  // starts free.
  SetDealer(setup_.bots.empty() ? -1 : 0);
}

XZCardData LocalXiDachTable::CardOf(int id) {
  // Faces run from 0 (ace) to 12 (king), and ten to king all count 10: id 47 is face 11, so number
  // 10 and suite 4; id 0 is number 1 and suite 1.
  const int face = id / 4;
  return XZCardData{.id = id, .number = std::min(face + 1, 10), .suite = id % 4 + 1};
}

int LocalXiDachTable::Compare(const std::vector<int>& player, const std::vector<int>& dealer) {
  const int own = Strength(player), other = Strength(dealer);
  if (own == 0 && other == 0) return 0;
  // Equal strengths draw, which includes two hands under 16: 12 points against 15 is 1 against 1.
  // 18 against 20 gives -1, and 18 against a bust gives 1.
  return own > other ? 1 : own < other ? -1 : 0;
}

void LocalXiDachTable::SetDealer(int order) {
  // dealer_ changes only here after construction, which keeps the lobby's "OrderCai" in step with
  // it. A table may have no lobby.
  dealer_ = order;
  if (lobby_ != nullptr) lobby_->SetKey(setup_.room_id, "OrderCai", order);
}

void LocalXiDachTable::OnSeated() {
  phase_ = Phase::Idle;
  resetting_ = false;
  bets_.clear();
  After(timing_.botReady, [this] { ReadyBots(); });
  if (dealer_ < 0) After(timing_.seatDelay, [this] { TakeFreeDealerSeat(); });
}

void LocalXiDachTable::Refuse(const std::string& command, const std::string& text) {
  KeyValueObject refusal;
  refusal.PutBool("Success", false);
  // Each refusal names the player by the key its command reads.
  refusal.PutInt("OrderPlayer", player_);
  refusal.PutInt("OrderCai", player_);
  refusal.PutInt("OrderXet", player_);
  refusal.PutText("XidachDiscription", text);
  Send(command, refusal);
}

void LocalXiDachTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  const int64_t coins = accounts_.Find(IdAt(player_)).value_or(SampleAccount{}).coins;
  const bool idle = phase_ == Phase::Idle;
  const bool in_hand = std::find(playing_.begin(), playing_.end(), player_) != playing_.end();
  if (command == "XidachReady") {
    const int64_t bet = params.GetLong("Money");
    // A bet must lie between the stake and the player's coins. A second ready while idle replaces
    // the first bet.
    if (!idle || dealer_ == player_ || bet < Stake() || bet > coins) {
      Refuse(command, kNotEnoughMoney);
      return;
    }
    Bet(player_, bet);
    MaybeStart();
  } else if (command == "XidachCancelReady") {
    // The order of the tests matters: outside Idle the erase is not reached, so the bet of a
    // running hand stays. An erase count of 0 means there was no bet to take back.
    if (!idle || bets_.erase(player_) == 0) return Refuse(command, "");
    KeyValueObject answer;
    answer.PutBool("Success", true);
    answer.PutInt("OrderPlayer", player_);
    Send(command, answer);
  } else if (command == "XidachUpCai") {
    // Integer division asks for four full stakes: at a stake of 100, 400 coins pass and 399 give
    // 99 and are refused.
    if (!idle || dealer_ >= 0 || coins / 4 < Stake()) return Refuse(command, "Không thể lên cái !!");
    bets_.erase(player_);
    SetDealer(player_);
    KeyValueObject answer;
    answer.PutBool("Success", true);
    answer.PutInt("OrderPlayer", player_);
    Send(command, answer);
  } else if (command == "XidachDownCai") {
    if (!idle || dealer_ != player_) return Refuse(command, "Không thể xuống cái !!");
    SetDealer(-1);
    KeyValueObject answer;
    answer.PutBool("Success", true);
    answer.PutInt("OrderPlayer", player_);
    Send(command, answer);
    After(timing_.seatDelay, [this] { TakeFreeDealerSeat(); });
  } else if (command == "XidachStartGame") {
    // Only seated bettors count, since Start leaves out a bet whose seat is empty and the dealer
    // would play alone.
    const bool anyBet = std::any_of(bets_.begin(), bets_.end(), [this](const auto& bet) { return IsSeated(bet.first); });
    if (!idle || resetting_ || dealer_ != player_ || !anyBet) return Refuse(command, kNotReady);
    Start();
  } else if (command == "XidachGetCard") {
    const bool own_phase = phase_ == Phase::Players ? player_ != dealer_ && in_hand && !stood_.count(player_)
                                                    : phase_ == Phase::Dealer && player_ == dealer_;
    // The refusal goes out as "XidachGetCardResult" because Draw answers the player's own draw
    // under that name.
    if (!own_phase || hands_[player_].size() >= 5) return Refuse("XidachGetCardResult", kCannotDraw);
    Draw(player_);
  } else if (command == "XidachStopGetCard") {
    if (phase_ != Phase::Players || player_ == dealer_ || !in_hand || stood_.count(player_)) {
      return Refuse(command, "Không thể dằn bài !!!");
    }
    Stand(player_);
  } else if (command == "XidachXetBai") {
    // Taking the order only from the unchecked seats keeps a bet from being settled twice, and
    // shuts out the dealer and seats that are not in the hand.
    const std::vector<int> unchecked = Unchecked();
    const int order = params.GetInt("OrderPlayer");
    if (phase_ != Phase::Dealer || dealer_ != player_ ||
        std::find(unchecked.begin(), unchecked.end(), order) == unchecked.end()) {
      return Refuse(command, "Không thể xét bài !!!");
    }
    Check(order);
    if (Unchecked().empty()) EndHand();
  }
}

void LocalXiDachTable::OnPlayerLeaving() {
  // A player who leaves a hand forfeits what is still open: its bet, or as the dealer the
  // bets of the players not checked yet.
  if (phase_ != Phase::Idle && phase_ != Phase::Over &&
      std::find(playing_.begin(), playing_.end(), player_) != playing_.end()) {
    // Both sides of a bet move by the same sum. A player with 500 open gives -500 and the dealer
    // +500; a dealer leaving two open bets of 100 pays 200. Unchecked reads playing_, so this has
    // to run before the lists are cleared below.
    std::map<int, int64_t> moves;
    for (int order : Unchecked()) {
      if (player_ != dealer_ && order != player_) continue;
      moves[order] += player_ == dealer_ ? bets_[order] : -bets_[order];
      moves[dealer_] -= player_ == dealer_ ? bets_[order] : -bets_[order];
    }
    Settle(moves);
  }
  if (dealer_ == player_) SetDealer(-1);
  phase_ = Phase::Idle;
  bets_.clear();
  playing_.clear();
}

void LocalXiDachTable::SendSeatLeft(int order) {
  const bool was_dealer = order == dealer_;
  bets_.erase(order);
  if (was_dealer) SetDealer(-1);
  KeyValueObject notice;
  notice.PutBool("isCai", was_dealer);
  notice.PutInt("OrderPlayer", order);
  Send("XidachIDleOut", notice);
  // Until this comes due the player can claim the seat with "XidachUpCai"; TakeFreeDealerSeat then
  // finds dealer_ set and returns.
  if (was_dealer) After(2 * timing_.seatDelay, [this] { TakeFreeDealerSeat(); });
}

void LocalXiDachTable::SendSeatTaken(int order) {
  KeyValueObject notice;
  notice.PutInt("Order", order);
  notice.PutText("IdUser", IdAt(order));
  notice.PutInt("OrderCai", dealer_);
  Send("PlayerJoinRoom", notice);
  After(timing_.botReady, [this] { ReadyBots(); });
}

void LocalXiDachTable::TakeFreeDealerSeat() {
  if (dealer_ >= 0 || phase_ != Phase::Idle) return;
  const std::vector<int> bots = BotOrders();
  if (bots.empty()) return;
  const int bot = bots.front();
  // The dealer does not bet, so a bot that already has takes its bet back, and the client hears of
  // it before the bot moves up.
  if (bets_.erase(bot) > 0) {
    KeyValueObject cancel;
    cancel.PutBool("Success", true);
    cancel.PutInt("OrderPlayer", bot);
    Send("XidachCancelReady", cancel);
  }
  SetDealer(bot);
  KeyValueObject answer;
  answer.PutBool("Success", true);
  answer.PutInt("OrderPlayer", bot);
  Send("XidachUpCai", answer);
  // The player may have bet while the seat was free, and nothing else would start the hand then.
  MaybeStart();
}

void LocalXiDachTable::Bet(int order, int64_t bet) {
  // The bet is only recorded: coins move when Check settles it or the player leaves the hand.
  bets_[order] = bet;
  KeyValueObject answer;
  answer.PutBool("Success", true);
  answer.PutInt("OrderPlayer", order);
  answer.PutLong("Money", bet);
  Send("XidachReady", answer);
}

void LocalXiDachTable::ReadyBots() {
  if (phase_ != Phase::Idle) return;
  for (int bot : BotOrders()) {
    // Bots that have bet are skipped, so overlapping timers place no second bet.
    if (bot != dealer_ && !bets_.count(bot)) Bet(bot, Stake());
  }
  MaybeStart();
}

// A bot dealer starts once the player has bet.
// A bot who left is replaced first: the newcomer bets and plays the next hand.
void LocalXiDachTable::MaybeStart() {
  // Tested now and again after startDelay, because the player may cancel meanwhile. Of several
  // waiting starts the first leaves Idle, which makes the others fail the test. The inner lambda
  // copies can_start, as this local is gone by then. A dealing player starts by request instead.
  auto can_start = [this] {
    return phase_ == Phase::Idle && !resetting_ && !BenchBotDue() && dealer_ >= 0 && dealer_ != player_ &&
           bets_.count(player_);
  };
  if (!can_start()) return;
  After(timing_.startDelay, [this, can_start] {
    if (can_start()) Start();
  });
}

void LocalXiDachTable::Start() {
  Cancel();
  playing_.clear();
  for (int order : SeatedOrders()) {
    if (order == dealer_ || bets_.count(order)) playing_.push_back(order);
  }
  phase_ = Phase::Dealing;
  KeyValueObject start;
  start.PutInt("OrderCai", dealer_);
  start.PutBool("Success", true);
  start.PutIntArray("ListOrders", playing_);
  Send("XidachStartGame", start);
  deck_ = ShuffledDeck(52);
  hands_.clear();
  stood_.clear();
  checked_.clear();
  for (int order : playing_) {
    // Cards come off the back: the first seat gets positions 51 and 50, the next 49 and 48.
    hands_[order] = {deck_.back(), deck_[deck_.size() - 2]};
    deck_.resize(deck_.size() - 2);
  }
  KeyValueObject cards;
  cards.PutIntArray("ListIdCards", hands_[player_]);
  Send("XidachCards", cards);
  After(timing_.dealTime, [this] { PlayersPhase(); });
}

void LocalXiDachTable::PlayersPhase() {
  phase_ = Phase::Players;
  KeyValueObject turn;
  turn.PutBool("Turn", true);
  turn.PutInt("Time", timing_.thinkSeconds);
  Send("XidachTimeToGet", turn);
  int k = 1;
  for (int order : playing_) {
    // The bots start one botThink apart, at 900, 1800 and 2700 ms by default, so they do not all
    // move at once.
    if (order != dealer_ && IsBot(order)) After(timing_.botThink * k++, [this, order] { BotTurn(order); });
  }
  After(timing_.phaseTime, [this] {
    if (phase_ != Phase::Players) return;
    for (int order : playing_) {
      // The last Stand opens the dealer's phase from inside this loop. That leaves playing_
      // unchanged, so the iteration stays valid.
      if (order != dealer_ && !stood_.count(order)) Stand(order);
    }
  });
}

bool LocalXiDachTable::Wants(int order) {
  const std::vector<XZCardData> cards = Cards(hands_[order]);
  if (cards.size() >= 5) return false;
  const int score = XZUltility::GetScore(cards);
  if (order == dealer_) return score < 16;
  // A dealer at 15 draws and at 16 stops; another bot may still draw at 16 or 17, but not from 18
  // on.
  return score < 16 || (score < 18 && Random(0, 2) == 0);
}

void LocalXiDachTable::BotTurn(int order) {
  if (phase_ != Phase::Players || stood_.count(order)) return;
  if (Wants(order)) {
    Draw(order);
    After(timing_.botThink, [this, order] { BotTurn(order); });
  } else {
    Stand(order);
  }
}

void LocalXiDachTable::Draw(int order) {
  // There is no test for an empty deck: five seats with at most five cards each use 25 of the 52.
  hands_[order].push_back(deck_.back());
  deck_.pop_back();
  if (order == player_) {
    KeyValueObject result;
    result.PutInt("OrderPlayer", order);
    result.PutIntArray("ListIdCards", hands_[order]);
    result.PutBool("Success", true);
    Send("XidachGetCardResult", result);
    return;
  }
  // For a bot only the number of cards is sent, so its hand stays hidden until a check.
  KeyValueObject drawn;
  drawn.PutInt("OrderPlayer", order);
  drawn.PutBool("Success", true);
  drawn.PutText("XidachDiscription", "");
  drawn.PutInt("NumCards", static_cast<int>(hands_[order].size()));
  Send("XidachGetCard", drawn);
}

void LocalXiDachTable::Stand(int order) {
  stood_.insert(order);
  KeyValueObject stand;
  stand.PutBool("Success", true);
  stand.PutInt("OrderPlayer", order);
  stand.PutText("XidachDiscription", "");
  Send("XidachStopGetCard", stand);
  MaybeDealerPhase();
}

void LocalXiDachTable::MaybeDealerPhase() {
  if (phase_ != Phase::Players) return;
  for (int order : playing_) {
    if (order != dealer_ && !stood_.count(order)) return;
  }
  DealerPhase();
}

void LocalXiDachTable::DealerPhase() {
  phase_ = Phase::Dealer;
  KeyValueObject turn;
  turn.PutBool("Turn", false);
  turn.PutInt("Time", timing_.thinkSeconds);
  Send("XidachTimeToGet", turn);
  if (dealer_ != player_) {
    After(timing_.botThink, [this] { BotDealerStep(); });
    return;
  }
  // The player deals: whoever is not checked when the time is over is checked then.
  After(timing_.phaseTime, [this] {
    if (phase_ != Phase::Dealer) return;
    // Unchecked returns a copy, so Check can add to checked_ during the loop. If the player has
    // checked everyone before, the phase is already Over and this timer does nothing.
    for (int order : Unchecked()) Check(order);
    EndHand();
  });
}

void LocalXiDachTable::BotDealerStep() {
  if (phase_ != Phase::Dealer) return;
  const std::vector<int> unchecked = Unchecked();
  // One action a step, drawing first. The dealer's wish to draw has no random part, so once it
  // stops its hand stays fixed and all the checks compare against the same cards.
  if (Wants(dealer_)) {
    Draw(dealer_);
  } else if (!unchecked.empty()) {
    Check(unchecked.front());
  } else {
    EndHand();
    return;
  }
  After(timing_.botThink, [this] { BotDealerStep(); });
}

std::vector<int> LocalXiDachTable::Unchecked() const {
  std::vector<int> orders;
  for (int order : playing_) {
    if (order != dealer_ && !checked_.count(order)) orders.push_back(order);
  }
  return orders;
}

void LocalXiDachTable::Check(int order) {
  checked_.insert(order);
  const int result = Compare(hands_[order], hands_[dealer_]);
  // With a bet of 500, 19 against 18 moves 500 from the dealer to the player, 17 against 18 moves
  // it back the other way, and a draw moves nothing.
  const int64_t won = result > 0 ? bets_[order] : result < 0 ? -bets_[order] : 0;
  Settle({{order, won}, {dealer_, -won}});
  // Looked up after Settle, so the message carries the new balances.
  auto coins = [this](int seat) { return accounts_.Find(IdAt(seat)).value_or(SampleAccount{}).coins; };
  KeyValueObject check;
  check.PutInt("OrderBiXet", order);
  check.PutInt("OrderXet", dealer_);
  check.PutBool("Success", true);
  check.PutIntArray("ListCardsXet", hands_[dealer_]);
  check.PutIntArray("ListCardsBiXet", hands_[order]);
  check.PutLong("MoneyXet", coins(dealer_));
  check.PutLong("MoneyBiXet", coins(order));
  Send("XidachXetBai", check);
}

void LocalXiDachTable::EndHand() {
  phase_ = Phase::Over;
  KeyValueObject open;
  open.PutIntArray("ListCardsCai", hands_[dealer_]);
  open.PutInt("OrderCai", dealer_);
  Send("XidachOpenCardsCai", open);
  After(timing_.resetDelay, [this] {
    Send("XidachResetGame", KeyValueObject());
    phase_ = Phase::Idle;
    bets_.clear();
    playing_.clear();
    hands_.clear();
    // Bets may come in while the client clears its table, but MaybeStart and "XidachStartGame"
    // hold back until this flag falls. By default the bots bet after 2.8 s and the flag falls
    // after 5.5 s, so the second timer has to call MaybeStart itself.
    resetting_ = true;
    MaybeChangeBots(timing_.seatDelay);
    // The client's reset shows its buttons 2 s later, and clears the cards later still.
    After(timing_.botReady + std::chrono::milliseconds(2000), [this] { ReadyBots(); });
    After(timing_.clientReset, [this] {
      resetting_ = false;
      MaybeStart();
    });
  });
}

}  // namespace velmora
