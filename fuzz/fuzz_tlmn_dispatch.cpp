// Random commands and typed parameter objects into the Tiến lên dispatcher's decoder, where
// the table reads server data. What it accepts must hold what the table's handlers trust:
// seat orders 0..3 (-1 only for an end naming no seat and a host that stays), card ids
// 0..51, dealt decks of 13 ids, played hands of 1 to 13, result codes 0..7.
//
// Input: byte 0 picks the command; then (key, type, value bytes) groups fill the object;
// the input's length decides whether the response carries an object at all.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "tables/tienlen/tlmn_messages.h"

using namespace velmora;
namespace M = TLMNMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "TLMNReady",  "TLMNBoReady",     "TLMNStart",       "TLMNCantDeal", "TLMNDeal",          "TLMNFirstTurn",
    "TLMNCountDown", "TLMNPutHand",  "TLMNPass",        "TLMNNextTurn", "TLMNWin",           "TLMNEnd",
    "TLMNResultMoney", "TLMNDie",    "TLMNLock",        "TLMNSuperWin", "PlayerJoinRoom",    "TLMNLeaveRoomIdle",
    "TLMNLeaveRoomStarted", "SettingRoom", "PlayerChatting",
};

constexpr std::string_view kKeys[] = {
    "Order",           "OrderPlayer",       "OrderPlayer0",      "OrderPlayer1",    "OrderPlayer2",
    "OrderPlayer3",    "OrderPlayer-1",     "EnoughMoney",       "TLMNPlayerDeck0", "TLMNPlayerDeck1",
    "TLMNPlayerDeck2", "TLMNPlayerDeck3",   "TLMNGoFirstPlayer", "TLMNGoFirstCard", "TLMNTimeToThink",
    "TLMNHand",        "TLMNAutoPutThreeSpade", "TLMNNextPlayer", "TLMNNewRound",   "TLMNResult",
    "TLMNHasDiePlayer", "TLMNDieGame",      "TLMNMoney",         "IdUser",          "Host",
    "IndexLock",       "Time",              "Money",
};

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Mostly small values, near the edges of orders and card ids; sometimes any 32 bits.
  int32_t Int() {
    const uint8_t b = Byte();
    if (b < 220) return static_cast<int32_t>(b % 60) - 6;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int32_t>(v);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool Seat(int order) { return order >= 0 && order < kTLMNSeats; }
bool SeatOrNone(int order) { return order == -1 || Seat(order); }
bool CardIds(const std::vector<int>& ids) {
  return fuzz::All(ids, [](int id) { return id >= 0 && id <= 51; });
}
bool Code(int code) { return code >= 0 && code < kTLMNResultCodes; }

void Verify(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Ready> || std::is_same_v<T, M::BoReady> ||
                      std::is_same_v<T, M::CountDown> || std::is_same_v<T, M::Pass> ||
                      std::is_same_v<T, M::NextTurn> || std::is_same_v<T, M::Lock> ||
                      std::is_same_v<T, M::SuperWin> || std::is_same_v<T, M::Join>) {
          Check(Seat(m.order));
        } else if constexpr (std::is_same_v<T, M::Deal>) {
          for (const auto& deck : m.decks) Check((deck.empty() || deck.size() == 13) && CardIds(deck));
        } else if constexpr (std::is_same_v<T, M::FirstTurn>) {
          Check(Seat(m.order) && (m.goFirstCard == -1 || CardIds({m.goFirstCard})));
        } else if constexpr (std::is_same_v<T, M::PutHand>) {
          Check(Seat(m.order) && !m.ids.empty() && m.ids.size() <= 13 && CardIds(m.ids));
        } else if constexpr (std::is_same_v<T, M::Win>) {
          Check(Seat(m.order) && Code(m.code));
        } else if constexpr (std::is_same_v<T, M::End>) {
          Check(SeatOrNone(m.order));
          if (m.order >= 0 && !m.dieGame) Check(Code(m.code));
        } else if constexpr (std::is_same_v<T, M::Die>) {
          for (int order : m.orders) Check(Seat(order));
        } else if constexpr (std::is_same_v<T, M::LeaveIdle> || std::is_same_v<T, M::LeaveStarted>) {
          Check(Seat(m.order) && SeatOrNone(m.host));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          for (int order : m.indexLock) Check(Seat(order));
        }
      },
      message);
}

constexpr fuzz::ParamMix kMix{.max_values = 32, .int_array = 16, .long_array = 4};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  Bytes in(data, size);
  const std::string_view cmd = kCommands[in.Byte() % std::size(kCommands)];
  KeyValueObject params = fuzz::FillParams(in, kKeys, kMix);
  const bool withParams = size % 11 != 0;
  if (auto message = DecodeTLMNMessage(cmd, withParams ? &params : nullptr)) Verify(*message);
  return 0;
}
