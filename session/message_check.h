#pragma once
// MessageCheck: how a table's dispatcher reads a server message. Every value is read
// through it with the type and range the command needs: a seat order inside the table, a
// card id inside the deck, arrays of one length, the per-position keys "IdCard0",
// "IdCard1", ... The first value that does not fit is logged as "<cmd>: <why>; message
// ignored" and the check fails; later reads give empty values and log nothing more. The
// dispatcher applies the message only when the check is still ok, so the handlers behind
// it trust their arguments.
//
// Values the protocol sends on purpose pass where the caller allows them: an order of
// kNoOrder (-1) where no seat is meant. An order inside the table whose seat is empty is
// the table's business (it skips that seat), never a reason to drop the message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

// The card ids a table's deck holds.
struct CardIdRange {
  int first = 0;
  int last = 51;
};

class MessageCheck {
 public:
  static constexpr int kNoOrder = -1;
  // More per-position keys than any table sends is a malformed message.
  static constexpr int kMaxPositions = 16;

  // `params` may be null (a response without an object): every read then fails.
  MessageCheck(std::string_view cmd, const KeyValueObject* params, int seatCount,
               CardIdRange cards = CardIdRange{0, 51});

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }

  // What a table's decoder returns for a command it has read: AcceptAs<Any>(check, message)
  // is the message as the table's variant `Any` while the check is ok, else none. A decoder
  // names it once for its variant:
  //   constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;
  template <class Any>
  // (`check` is generic so that clang reads its members once the class is complete.)
  static constexpr auto AcceptAs = [](const auto& check, auto message) -> std::optional<Any> {
    if (!check.ok()) return std::nullopt;
    return Any(std::move(message));
  };
  // The parameters of a response; for one without an object, an object without keys, so
  // that every key the decoder reads is reported missing.
  static const KeyValueObject& ParamsOrNone(const KeyValueObject* params);
  // What a table's decoder entry does: `decode(cmd, check, params)` with a check of the
  // table's seats and deck over the response's parameters (ParamsOrNone).
  template <class Decode>
  static auto ReadWith(std::string_view cmd, const KeyValueObject* params, int seatCount, Decode decode,
                       CardIdRange cards = CardIdRange{0, 51}) {
    const KeyValueObject& source = ParamsOrNone(params);
    MessageCheck check(cmd, &source, seatCount, cards);
    return decode(cmd, check, source);
  }

  int32_t Int(std::string_view key);
  int64_t Long(std::string_view key);
  // A room's stake or a bet: a long that is not negative.
  int64_t Stake(std::string_view key);
  bool Bool(std::string_view key);
  std::string Text(std::string_view key);
  std::vector<int64_t> LongArray(std::string_view key);
  std::vector<int32_t> IntArray(std::string_view key);
  std::vector<std::string> TextArray(std::string_view key);
  std::vector<bool> BoolArray(std::string_view key);
  std::vector<KeyValueObjectPtr> ObjectArray(std::string_view key);
  // Whether an optional key is there; its value is then read like any other.
  bool Has(std::string_view key) const { return params_ != nullptr && params_->Has(key); }

  // Whether `key` holds a value of `type`. For the keys a protocol may leave out (one per
  // seat, say), which read as absent when missing or of another type: nothing is logged.
  bool Holds(std::string_view key, ValueType type) const;

  // A seat order 0..seatCount-1, or kNoOrder where `allowNone`.
  int Order(std::string_view key, bool allowNone = false);
  int CheckOrder(std::string_view what, int order, bool allowNone = false);
  std::vector<int> Orders(std::string_view key);
  // A card id inside the deck's range.
  int CardId(std::string_view key);
  std::vector<int> CardIds(std::string_view key);
  std::vector<int> CheckCardIds(std::string_view what, std::vector<int> ids);
  // `count` int arrays of card ids under prefix + "0", prefix + "1", ...
  std::vector<std::vector<int>> CardIdsPerPosition(std::string_view prefix, int count);
  // Arrays that belong together index by index.
  void SameLength(std::string_view what, size_t a, size_t b);

  // Fails the check with a reason of the caller's.
  void Fail(std::string_view why);

 private:
  bool Present(std::string_view key, ValueType type);

  std::string cmd_;
  const KeyValueObject* params_;
  int seatCount_;
  CardIdRange cards_;
  bool ok_ = true;
};

}  // namespace velmora
