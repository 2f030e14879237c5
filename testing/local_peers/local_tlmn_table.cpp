#include "testing/local_peers/local_tlmn_table.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

namespace velmora {

namespace {

std::vector<std::vector<TLMNCardData>> Combinations(const std::vector<TLMNCardData>& cards, size_t k) {
  std::vector<std::vector<TLMNCardData>> out;
  std::vector<size_t> pick(k);
  std::function<void(size_t, size_t)> walk = [&](size_t from, size_t depth) {
    if (depth == k) {
      std::vector<TLMNCardData> combo;
      for (size_t i : pick) combo.push_back(cards[i]);
      out.push_back(std::move(combo));
      return;
    }
    for (size_t i = from; i < cards.size(); ++i) {
      pick[depth] = i;
      walk(i + 1, depth + 1);
    }
  };
  if (k <= cards.size()) walk(0, 0);
  return out;
}

bool IsBomb(const TLMNHand& hand) {
  return hand.Type() == TLMNHandType::FourOfAKind || hand.Type() == TLMNHandType::Cut ||
         hand.Type() == TLMNHandType::SuperCut;
}

}  // namespace

std::optional<TLMNHand> LocalTLMNTable::LowestBeating(const std::vector<TLMNCardData>& cards, const TLMNHand& current,
                                                      int mustHold) {
  std::vector<TLMNCardData> sorted = cards;
  TLMNUtility::BubbleSort(sorted);
  if (sorted.empty()) return std::nullopt;
  if (current.Type() == TLMNHandType::None) {
    for (const TLMNCardData& c : sorted) {
      if (mustHold < 0 || c.id == mustHold) return TLMNHand(c);
    }
    return TLMNHand(sorted.front());
  }
  std::map<int, std::vector<TLMNCardData>> byNumber;
  for (const TLMNCardData& c : sorted) byNumber[c.number].push_back(c);
  std::vector<TLMNHand> candidates;
  for (const TLMNCardData& c : sorted) candidates.emplace_back(c);
  for (const auto& [number, same] : byNumber) {
    for (size_t k = 2; k <= same.size(); ++k) {
      for (auto& combo : Combinations(same, k)) candidates.emplace_back(std::move(combo));
    }
  }
  // Runs and consecutive pairs, with the lowest cards below the top and each choice at it.
  for (const auto& [start, unused] : byNumber) {
    (void)unused;
    for (int length = 3; length <= 13; ++length) {
      std::vector<TLMNCardData> run;
      bool complete = true;
      for (int n = start; n < start + length - 1 && complete; ++n) {
        auto it = byNumber.find(n);
        complete = it != byNumber.end();
        if (complete) run.push_back(it->second.front());
      }
      auto top = byNumber.find(start + length - 1);
      if (!complete || top == byNumber.end()) break;
      for (const TLMNCardData& c : top->second) {
        std::vector<TLMNCardData> withTop = run;
        withTop.push_back(c);
        candidates.emplace_back(std::move(withTop));
      }
    }
    for (int pairs : {3, 4}) {
      std::vector<TLMNCardData> run;
      for (int n = start; n < start + pairs; ++n) {
        auto it = byNumber.find(n);
        if (it == byNumber.end() || it->second.size() < 2) {
          run.clear();
          break;
        }
        const bool isTop = n == start + pairs - 1;
        run.push_back(isTop ? it->second[it->second.size() - 2] : it->second[0]);
        run.push_back(isTop ? it->second.back() : it->second[1]);
      }
      if (!run.empty()) candidates.emplace_back(std::move(run));
    }
  }
  std::optional<TLMNHand> best;
  for (const TLMNHand& hand : candidates) {
    if (hand.Type() == TLMNHandType::Invalid || !IsHandLegal(current, hand)) continue;
    // Keep the bombs for last; among the rest the weakest that beats the table.
    auto key = [](const TLMNHand& h) { return std::pair(IsBomb(h), h.EvaluateHand()); };
    if (!best || key(hand) < key(*best)) best = hand;
  }
  return best;
}

LocalTLMNTable::LocalTLMNTable(GameServerPeer& peer, LocalTLMNTiming timing, unsigned seed)
    : peer_(peer), timing_(timing), random_(seed), thread_([this] { Run(); }) {}

LocalTLMNTable::~LocalTLMNTable() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void LocalTLMNTable::OnSettled(Settlement settle) {
  std::lock_guard lock(mutex_);
  settle_ = std::move(settle);
}

void LocalTLMNTable::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (timers_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.at < b.at; });
    if (std::chrono::steady_clock::now() < next->at) {
      wake_.wait_until(lock, next->at);
      continue;
    }
    Timer timer = std::move(*next);
    timers_.erase(next);
    if (timer.generation == generation_) timer.step();
  }
}

// Called with the lock held.
void LocalTLMNTable::After(std::chrono::milliseconds delay, std::function<void()> step) {
  timers_.push_back({std::chrono::steady_clock::now() + delay, generation_, std::move(step)});
  wake_.notify_all();
}

void LocalTLMNTable::Send(std::string_view command, const KeyValueObject& params) {
  if (session_ >= 0) peer_.SendExtensionResponse(session_, command, params);
}

void LocalTLMNTable::Handle(const PeerMessage& request) {
  const std::string& command = request.Command();
  KeyValueObjectPtr params = request.Params();
  if (!params) params = KeyValueObject::Create();
  std::lock_guard lock(mutex_);
  if (command == "TLMNReady" || command == "TLMNBoReady") {
    session_ = request.session;
    const int order = params->GetInt("Order");
    KeyValueObject answer;
    if (command == "TLMNReady") answer.PutBool("EnoughMoney", true);
    answer.PutInt("Order", order);
    Send(command, answer);
    ++generation_;
    if (command == "TLMNReady" && order != kBot && !playing_) {
      player_ = order;
      After(timing_.startDelay, [this] { Deal(); });
    } else if (!playing_) {
      player_ = -1;
    }
  } else if (command == "TLMNPutHand" && playing_ && turn_ == player_) {
    std::vector<TLMNCardData> cards;
    for (int id : params->GetIntArray("TLMNHand")) {
      auto held = std::find_if(hands_[player_].begin(), hands_[player_].end(),
                               [id](const TLMNCardData& c) { return c.id == id; });
      if (held != hands_[player_].end()) cards.push_back(*held);
    }
    TLMNHand hand(cards);
    int demand = firstCard_;
    if (cards.size() == params->GetIntArray("TLMNHand").size() && CheckPlay(hand, current_, demand)) {
      firstCard_ = demand;
      Play(player_, hand);
    } else {
      BeginTurn(player_);  // refused: the turn starts again
    }
  } else if (command == "TLMNPass" && playing_ && turn_ == player_ && current_.Type() != TLMNHandType::None) {
    Pass(player_);
  } else if (command == "PlayerLeaveRoom" && params->GetInt("OrderPlayer") == player_ && player_ >= 0) {
    KeyValueObject notice;
    notice.PutInt("OrderPlayer", player_);
    notice.PutText("IdUser", params->GetText("IdUser"));
    notice.PutInt("Host", -1);
    Send(playing_ ? "TLMNLeaveRoomStarted" : "TLMNLeaveRoomIdle", notice);
    ++generation_;
    playing_ = false;
    player_ = -1;
  }
}

void LocalTLMNTable::Deal() {
  if (player_ < 0) return;
  std::vector<int> ids(52);
  std::iota(ids.begin(), ids.end(), 0);
  std::shuffle(ids.begin(), ids.end(), random_);
  KeyValueObject deal;
  for (int seat : {kBot, player_}) {
    const int offset = seat == kBot ? 0 : 13;
    std::vector<int> deck(ids.begin() + offset, ids.begin() + offset + 13);
    hands_[seat].clear();
    for (int id : deck) hands_[seat].push_back(TLMNCardOfId(id));
    deal.PutIntArray("TLMNPlayerDeck" + std::to_string(seat), deck);
  }
  playing_ = true;
  current_ = TLMNHand();
  lastPlayer_ = -1;
  Send("TLMNStart", KeyValueObject());
  Send("TLMNDeal", deal);
  After(timing_.dealTime, [this] {
    // The holder of the lowest card leads with it.
    TLMNCardData lowest = hands_[kBot].front();
    int first = kBot;
    for (int seat : {kBot, player_}) {
      for (const TLMNCardData& c : hands_[seat]) {
        if (c.Value() < lowest.Value()) {
          lowest = c;
          first = seat;
        }
      }
    }
    firstCard_ = lowest.id;
    KeyValueObject turn;
    turn.PutInt("TLMNGoFirstPlayer", first);
    if (first == player_) turn.PutInt("TLMNGoFirstCard", lowest.id);
    Send("TLMNFirstTurn", turn);
    BeginTurn(first);
  });
}

void LocalTLMNTable::BeginTurn(int order) {
  ++generation_;
  turn_ = order;
  KeyValueObject count;
  count.PutInt("OrderPlayer", order);
  count.PutInt("TLMNTimeToThink", timing_.thinkSeconds);
  Send("TLMNCountDown", count);
  const auto wait = order == kBot ? timing_.botThink : timing_.playerTimeout;
  After(wait, [this, order] { Act(order); });
}

void LocalTLMNTable::Act(int order) {
  if (!playing_ || turn_ != order) return;
  std::optional<TLMNHand> hand = LowestBeating(hands_[order], current_, firstCard_);
  if (hand) {
    firstCard_ = -1;
    Play(order, *hand);
  } else {
    Pass(order);
  }
}

void LocalTLMNTable::Play(int order, const TLMNHand& hand) {
  for (int id : hand.Ids()) std::erase_if(hands_[order], [id](const TLMNCardData& c) { return c.id == id; });
  KeyValueObject put;
  put.PutIntArray("TLMNHand", hand.Ids());
  put.PutInt("OrderPlayer", order);
  put.PutBool("TLMNAutoPutThreeSpade", false);
  Send("TLMNPutHand", put);
  current_ = hand;
  lastPlayer_ = order;
  if (hands_[order].empty()) {
    EndHand(order);
  } else {
    Next();
  }
}

void LocalTLMNTable::Pass(int order) {
  KeyValueObject pass;
  pass.PutInt("OrderPlayer", order);
  Send("TLMNPass", pass);
  Next();
}

void LocalTLMNTable::Next() {
  const int next = Other(turn_);
  // Two seats: a pass hands the lead back to the one who played last.
  const bool newRound = next == lastPlayer_ && current_.Type() != TLMNHandType::None && turn_ != lastPlayer_;
  if (newRound) current_ = TLMNHand();
  KeyValueObject turn;
  turn.PutInt("TLMNNextPlayer", next);
  turn.PutBool("TLMNNewRound", newRound);
  Send("TLMNNextTurn", turn);
  BeginTurn(next);
}

void LocalTLMNTable::EndHand(int winner) {
  ++generation_;
  playing_ = false;
  const int loser = Other(winner);
  KeyValueObject win;
  win.PutInt("OrderPlayer", winner);
  win.PutInt("TLMNResult", 1);
  win.PutBool("TLMNHasDiePlayer", false);
  Send("TLMNWin", win);
  KeyValueObject end;
  end.PutBool("TLMNDieGame", false);
  end.PutInt("TLMNResult", 2);
  end.PutInt("OrderPlayer", loser);
  Send("TLMNEnd", end);
  const int64_t amount = timing_.stake * static_cast<int64_t>(hands_[loser].size());
  // Settled before the client hears of it, so the records it reads next show it.
  if (settle_) {
    settle_(winner, ShownMoney(amount));
    settle_(loser, -amount);
  }
  KeyValueObject money;
  money.PutLong("OrderPlayer" + std::to_string(winner), amount);
  money.PutLong("OrderPlayer" + std::to_string(loser), -amount);
  Send("TLMNResultMoney", money);
  // The player stays ready through the client's restart: the next hand follows.
  After(timing_.nextHand, [this] { Deal(); });
}

}  // namespace velmora
