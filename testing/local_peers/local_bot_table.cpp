/*
 * Runs the part of a bot table that does not depend on the game: seats, timed steps, bots that
 * come and go, chat and coins. Requests arrive through Seated and Handle on the caller's thread,
 * while timed steps run on the table's own thread; `mutex_` is held in both, so the helpers they
 * use take no lock and must be called with it held. The table calls the lobby while holding
 * `mutex_`, so the lobby must not hold its room lock when it calls the table.
 */
#include "testing/local_peers/local_bot_table.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace velmora {

namespace {

// What the bots say at a table now and then.
constexpr const char* kChatLines[] = {"Chào cả nhà!", "Ván này đẹp đây", "Nhanh lên nào!", "Hên thôi mà",
                                      "Chơi tiếp nhé!", "Bài xấu quá"};
// The emotion ids the client draws: pictures 0..30, quick phrases 31..39.
constexpr int kLastEmotion = 39;

}  // namespace

// Bots fill the seats from order 0, and those beyond the seat count are left out. Chat draws from
// a generator of its own, so the chatter does not alter the cards or choices that a seed gives.
// The thread starts last, when the seats are ready.
LocalBotTable::LocalBotTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                             LocalTableSetup setup)
    : peer_(peer),
      lobby_(lobby),
      accounts_(accounts),
      setup_(std::move(setup)),
      random_(setup_.seed),
      chat_random_(setup_.seed + 1) {
  seats_.assign(setup_.seats, "");
  for (size_t i = 0; i < setup_.bots.size() && i < seats_.size(); ++i) seats_[i] = setup_.bots[i];
  thread_ = std::thread([this] { Run(); });
}

LocalBotTable::~LocalBotTable() { Stop(); }

void LocalBotTable::Stop() {
  // No request reaches the table from here on.
  if (lobby_ != nullptr) lobby_->SetTable(setup_.room_id, nullptr);
  {
    std::lock_guard lock(mutex_);
    // A second Stop, such as the destructor's after an explicit one, ends here and does not join
    // again.
    if (stop_) return;
    stop_ = true;
  }
  wake_.notify_all();
  // Outside the lock, which Run needs in order to see `stop_` and return. A timed step must not
  // call Stop, as the thread would be joining itself.
  thread_.join();
}

void LocalBotTable::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (timers_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Of two steps due at the same moment the one added first runs first, since min_element
    // returns the first of equals.
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.at < b.at; });
    // A copy: while this waits, a step may add a timer and move the list.
    const auto due = next->at;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    // Moved out and erased before it runs, because the step may add timers and so invalidate
    // `next`.
    Timer timer = std::move(*next);
    timers_.erase(next);
    // A step from an earlier generation is dropped only here, when it falls due, unless it was
    // marked as kept. Steps run with `mutex_` held and must not lock it again.
    if (timer.generation == generation_ || timer.generation == kKept) timer.step();
  }
}

void LocalBotTable::Seated(int session, int order, const std::string& id) {
  std::lock_guard lock(mutex_);
  if (order < 0 || order >= static_cast<int>(seats_.size())) return;
  // Steps planned before the player sat down are called off first; the fields are then set before
  // OnSeated, which can send to the new session at once.
  Cancel();
  session_ = session;
  player_ = order;
  seats_[order] = id;
  OnSeated();
  ScheduleChat();
}

void LocalBotTable::Handle(const PeerMessage& request) {
  KeyValueObjectPtr params = request.Params();
  if (!params) params = KeyValueObject::Create();
  std::lock_guard lock(mutex_);
  // With nobody seated, or from another session, the request is dropped without an answer.
  if (player_ < 0 || request.session != session_) return;
  // A leave that names nobody (Mậu Binh's) is the sender's own too; one naming another seat
  // is a kick, the game's matter.
  if (request.Command() == "PlayerLeaveRoom" &&
      (!params->Has("IdUser") || params->GetText("IdUser") == seats_[player_])) {
    PlayerLeaves();
    return;
  }
  if (request.Command() == "PlayerChatting") {
    // The sender is the seated player, whatever the request names.
    SendChat(player_, params->GetBool("IsChatEmotion"), params->GetText("Message"), params->GetText("NameUser"));
    return;
  }
  OnRequest(request.Command(), *params);
}

// Needs a seated player, as `player_` is used as an index. The game's hook comes first, while seat
// and session are still set, so it can still send to the player; the fields are cleared last
// because the lobby call reads them.
void LocalBotTable::PlayerLeaves() {
  OnPlayerLeaving();
  Cancel();
  // The lobby frees the seat itself on a "PlayerLeaveRoom" of the player's id; freeing it
  // again changes nothing. A game's own leave request it does not read.
  if (lobby_ != nullptr) lobby_->PlayerLeft(setup_.room_id, player_, session_);
  seats_[player_] = "";
  player_ = -1;
  session_ = -1;
}

void LocalBotTable::Send(std::string_view command, const KeyValueObject& params) {
  // After the player has left, kept steps go on running; their messages end here.
  if (session_ >= 0) peer_.SendExtensionResponse(session_, command, params);
}

void LocalBotTable::After(std::chrono::milliseconds delay, std::function<void()> step, bool kept) {
  timers_.push_back({std::chrono::steady_clock::now() + delay, kept ? kKept : generation_, std::move(step)});
  wake_.notify_all();
}

// Ids 0 to count - 1, each once. The order depends on the seed and on every earlier draw from
// `random_`, so an added draw elsewhere changes later decks.
std::vector<int> LocalBotTable::ShuffledDeck(int count) {
  std::vector<int> ids(count);
  std::iota(ids.begin(), ids.end(), 0);
  std::shuffle(ids.begin(), ids.end(), random_);
  return ids;
}

// Both ends are included, and `low` must not exceed `high`.
int LocalBotTable::Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool LocalBotTable::IsSeated(int order) const {
  return order >= 0 && order < static_cast<int>(seats_.size()) && !seats_[order].empty();
}

std::vector<int> LocalBotTable::SeatedOrders() const {
  std::vector<int> orders;
  for (int i = 0; i < static_cast<int>(seats_.size()); ++i) {
    if (IsSeated(i)) orders.push_back(i);
  }
  return orders;
}

std::vector<int> LocalBotTable::BotOrders() const {
  std::vector<int> orders;
  for (int i : SeatedOrders()) {
    // With no player seated `player_` is -1, which equals no order, so every taken seat counts as
    // a bot's.
    if (i != player_) orders.push_back(i);
  }
  return orders;
}

// Sends one bot away and plans for one from the bench to sit down after `seat_delay`; true if a
// bot left. `bench_due_` allows one such change at a time.
bool LocalBotTable::MaybeChangeBots(std::chrono::milliseconds seat_delay) {
  std::vector<int> bots = BotOrders();
  // A lone bot stays, so the player never sits alone.
  if (bots.size() < 2 || setup_.bench.empty() || bench_due_) return false;
  int leaving = -1;
  if (setup_.leaving.empty()) {
    // One hand in four.
    if (Random(0, 3) != 0) return false;
    leaving = bots[Random(0, static_cast<int>(bots.size()) - 1)];
  } else {
    if (left_ >= setup_.leaving.size()) return false;
    // The entry is used up even when that bot is not seated: the call then returns false, and the
    // next one goes on to the following name.
    const std::string& id = setup_.leaving[left_++];
    auto at = std::find_if(bots.begin(), bots.end(), [&](int order) { return seats_[order] == id; });
    if (at == bots.end()) return false;
    leaving = *at;
  }
  // Joins the back of the bench while the front is seated next. With bench {"x"} and "b" leaving
  // it becomes {"x", "b"}; "x" sits down later and {"b"} remains.
  setup_.bench.push_back(seats_[leaving]);
  seats_[leaving] = "";
  if (lobby_ != nullptr) lobby_->SetSeat(setup_.room_id, leaving, "");
  if (leaving == host_) {
    // The leaver's seat is already empty, so it cannot be chosen again, and the check for two bots
    // above guarantees that one is left.
    host_ = BotOrders().front();
    if (lobby_ != nullptr) lobby_->SetHost(setup_.room_id, host_);
  }
  SendSeatLeft(leaving);
  bench_due_ = true;
  // Kept, because if Cancel dropped it `bench_due_` would stay set and no bot would change again.
  // The newcomer takes the lowest free seat, not necessarily the one just left; if none is free,
  // the bench stays as it is.
  After(seat_delay, [this] {
    bench_due_ = false;
    for (int order = 0; order < static_cast<int>(seats_.size()); ++order) {
      if (IsSeated(order)) continue;
      seats_[order] = setup_.bench.front();
      setup_.bench.erase(setup_.bench.begin());
      if (lobby_ != nullptr) lobby_->SetSeat(setup_.room_id, order, seats_[order]);
      SendSeatTaken(order);
      break;
    }
    OnBenchSeated();
  }, true);
  return true;
}

void LocalBotTable::ScheduleChat() {
  // `chatting_` means that a chat step is already planned, so a player who leaves and returns
  // before it is due does not start a second chain.
  if (setup_.chat.count() <= 0 || chatting_ || player_ < 0) return;
  chatting_ = true;
  const auto mean = setup_.chat.count();
  // Spread evenly from half to one and a half times the mean: 20000 gives 10000 to 30000 ms.
  const auto delay = std::uniform_int_distribution<int64_t>(mean / 2, mean + mean / 2)(chat_random_);
  After(std::chrono::milliseconds(delay), [this] {
    // Cleared first, or the ScheduleChat below would return at once. With no player seated neither
    // call does anything, and the chain ends until the next Seated.
    chatting_ = false;
    BotChats();
    ScheduleChat();
  }, true);
}

void LocalBotTable::BotChats() {
  const std::vector<int> bots = BotOrders();
  if (player_ < 0 || bots.empty()) return;
  const int bot = bots[std::uniform_int_distribution<size_t>(0, bots.size() - 1)(chat_random_)];
  // An emotion every other time where the table draws them.
  if (setup_.emotions && std::uniform_int_distribution<int>(0, 1)(chat_random_) == 0) {
    SendChat(bot, true, std::to_string(std::uniform_int_distribution<int>(0, kLastEmotion)(chat_random_)));
    return;
  }
  const size_t line = std::uniform_int_distribution<size_t>(0, std::size(kChatLines) - 1)(chat_random_);
  SendChat(bot, false, kChatLines[line]);
}

void LocalBotTable::SendChat(int order, bool emotion, const std::string& message, const std::string& unnamed) {
  const std::optional<SampleAccount> account = accounts_.Find(seats_[order]);
  KeyValueObject chat;
  chat.PutInt("Order", order);
  chat.PutBool("IsChatEmotion", emotion);
  // The account's name wins; `unnamed` serves only when the account is not found or has no name,
  // as may happen with a player whose request brings its own.
  chat.PutText("NameUser", account && !account->name.empty() ? account->name : unnamed);
  chat.PutText("IdUser", seats_[order]);
  chat.PutText("Message", message);
  Send("PlayerChatting", chat);
}

// Moves are keyed by seat, not by id, so settle before bots change: coins go to whoever sits there
// now, and the move of an empty seat is dropped.
void LocalBotTable::Settle(const std::map<int, int64_t>& moves) {
  for (const auto& [order, coins] : moves) {
    if (!IsSeated(order)) continue;
    accounts_.AddCoins(seats_[order], coins);
  }
}

}  // namespace velmora
