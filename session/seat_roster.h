#pragma once
// SeatRoster: the occupied seats of a card table in order of arrival (the snapshot's
// players, then each joiner), found by server order; and FetchUserInfo, which fetches a
// player's record from the web service for the table to hand to every seat of that player
// (a table's SetInfoUser).

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/handle.h"
#include "web/user_data.h"

namespace velmora {

class Component;

template <class Seat>
class SeatRoster {
 public:
  void Add(Seat* seat) {
    if (seat != nullptr && !Holds(seat)) seats_.emplace_back(seat);
  }
  void Remove(Seat* seat) {
    std::erase_if(seats_, [seat](const Handle<Seat>& s) { return s.Get() == seat || !s; });
  }
  void Clear() { seats_.clear(); }
  bool Holds(const Seat* seat) const {
    return std::any_of(seats_.begin(), seats_.end(), [seat](const Handle<Seat>& s) { return s.Get() == seat; });
  }
  // The seat with that server order; null when no seat of the roster has it.
  Seat* GetPlayerInRoomBy(int order) const {
    for (const Handle<Seat>& s : seats_) {
      if (Seat* seat = s.Get(); seat != nullptr && seat->order == order) return seat;
    }
    return nullptr;
  }
  // The live seats, in arrival order.
  std::vector<Seat*> Seats() const {
    std::vector<Seat*> live;
    for (const Handle<Seat>& s : seats_) {
      if (Seat* seat = s.Get()) live.push_back(seat);
    }
    return live;
  }
  size_t Count() const { return Seats().size(); }
  // The seats of `orders` (orders without a seat here skipped), by ascending order: a hand's
  // players.
  std::vector<Handle<Seat>> InOrder(const std::vector<int>& orders) const {
    std::vector<Handle<Seat>> playing;
    for (int order : orders) {
      if (Seat* seat = GetPlayerInRoomBy(order)) playing.emplace_back(seat);
    }
    std::stable_sort(playing.begin(), playing.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    return playing;
  }

 private:
  std::vector<Handle<Seat>> seats_;
};

// Starts GetUserInfo(idUser) on `host`; when the record comes, `apply` gets it. The table's
// `apply` gives it to every seat whose idUser is the record's userID, which it looks up
// then, so a seat that was left meanwhile gets nothing.
void FetchUserInfo(Component& host, const std::string& idUser, std::function<void(const UserData&)> apply);

// The seats of `seats` whose player is `record`'s, for an `apply` above.
template <class Seat>
std::vector<Seat*> SeatsOfUser(const std::vector<Seat*>& seats, const UserData& record) {
  std::vector<Seat*> matched;
  for (Seat* seat : seats) {
    if (seat != nullptr && !record.userID.empty() && seat->idUser == record.userID) matched.push_back(seat);
  }
  return matched;
}

// The live seats of a table's list of seat handles, in order (a table's PlayingSeats).
template <class Seat>
std::vector<Seat*> LiveSeats(const std::vector<Handle<Seat>>& seats) {
  std::vector<Seat*> live;
  for (const Handle<Seat>& seat : seats) {
    if (Seat* s = seat.Get()) live.push_back(s);
  }
  return live;
}

// A table's list of seat handles as pointers, in order; an empty seat is null, so each
// keeps its place (a table's EmotionSeats, or the seats for SeatsOfUser).
template <class To = void, class Seats>
auto SeatPointers(const Seats& seats) {
  using Seat = std::remove_pointer_t<decltype(std::begin(seats)->Get())>;
  using Out = std::conditional_t<std::is_void_v<To>, Seat, To>;
  std::vector<Out*> out;
  for (const auto& seat : seats) out.push_back(seat.Get());
  return out;
}

// A table's SetInfoUser: fetches the player's record and gives it to every seat of the
// table's `seats` (read when the record comes) whose player it is.
template <class Table, class Seats>
void ShowUserInfoOnSeats(Table& table, const std::string& idUser, Seats Table::*seats) {
  Handle<Table> self(&table);
  FetchUserInfo(table, idUser, [self, seats](const UserData& record) {
    Table* live = self.Get();
    if (live == nullptr) return;
    for (auto* seat : SeatsOfUser(SeatPointers(live->*seats), record)) {
      seat->UpdatePlayerInfo(record.userName, record.userCoins, record.userAvatarId);
    }
  });
}

}  // namespace velmora
