/*
 * Reads typed fields out of a received message and checks types, seat orders, card ids and lengths
 * on the way. The first fault sets a flag that stays set, logs one warning and makes later reads
 * return empty values, so fields can be read one after another without a test between them. The
 * typed readers go through Present, and the range checks build on those readers. An empty value
 * can also be genuine, so the flag decides whether the message holds, not the values.
 */
#include "session/message_check.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace velmora {

namespace {

// The article is part of the text because it completes the sentence in Present, as in: "x" is not
// an int.
std::string_view TypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "an int";
    case ValueType::Long: return "a long";
    case ValueType::Bool: return "a bool";
    case ValueType::Text: return "a text";
    case ValueType::IntArray: return "an int array";
    case ValueType::LongArray: return "a long array";
    case ValueType::BoolArray: return "a bool array";
    case ValueType::TextArray: return "a text array";
    case ValueType::ObjectArray: return "an object array";
    default: return "a value";
  }
}

}  // namespace

MessageCheck::MessageCheck(std::string_view cmd, const KeyValueObject* params, int seatCount, CardIdRange cards)
    : cmd_(cmd), params_(params), seatCount_(seatCount), cards_(cards) {
  // Failing here is what keeps a null pointer from being used later: Present and Holds test the
  // flag before they touch params_.
  if (params_ == nullptr) Fail("no parameters");
}

void MessageCheck::Fail(std::string_view why) {
  // Later faults are often just results of the first, so only that one is logged.
  if (!ok_) return;
  ok_ = false;
  Log::Warning(fmt::format("{}: {}; message ignored", cmd_, why));
}

// The type must match exactly, so an int does not pass where a long is asked for. Has is consulted
// only to word the warning, as a missing key or a wrong type.
bool MessageCheck::Present(std::string_view key, ValueType type) {
  if (!ok_) return false;
  if (params_->TypeOf(key) != type) {
    Fail(params_->Has(key) ? fmt::format("\"{}\" is not {}", key, TypeName(type)) : fmt::format("no \"{}\"", key));
    return false;
  }
  return true;
}

int32_t MessageCheck::Int(std::string_view key) { return Present(key, ValueType::Int) ? params_->GetInt(key) : 0; }
int64_t MessageCheck::Long(std::string_view key) { return Present(key, ValueType::Long) ? params_->GetLong(key) : 0; }
int64_t MessageCheck::Stake(std::string_view key) {
  const int64_t stake = Long(key);
  // A failed Long gives 0 and passes through here; a stake of -5 fails the message and also
  // becomes 0.
  if (stake < 0) {
    Fail(fmt::format("negative stake {} of \"{}\"", stake, key));
    return 0;
  }
  return stake;
}
bool MessageCheck::Bool(std::string_view key) { return Present(key, ValueType::Bool) && params_->GetBool(key); }
std::string MessageCheck::Text(std::string_view key) {
  return Present(key, ValueType::Text) ? params_->GetText(key) : std::string();
}
std::vector<int64_t> MessageCheck::LongArray(std::string_view key) {
  return Present(key, ValueType::LongArray) ? params_->GetLongArray(key) : std::vector<int64_t>();
}
std::vector<int32_t> MessageCheck::IntArray(std::string_view key) {
  return Present(key, ValueType::IntArray) ? params_->GetIntArray(key) : std::vector<int32_t>();
}
std::vector<std::string> MessageCheck::TextArray(std::string_view key) {
  return Present(key, ValueType::TextArray) ? params_->GetTextArray(key) : std::vector<std::string>();
}
std::vector<bool> MessageCheck::BoolArray(std::string_view key) {
  return Present(key, ValueType::BoolArray) ? params_->GetBoolArray(key) : std::vector<bool>();
}
std::vector<KeyValueObjectPtr> MessageCheck::ObjectArray(std::string_view key) {
  return Present(key, ValueType::ObjectArray) ? params_->GetObjectArray(key) : std::vector<KeyValueObjectPtr>();
}

// Asks without failing the message, which suits optional keys. After a fault it is false even for
// a key that is there.
bool MessageCheck::Holds(std::string_view key, ValueType type) const {
  return ok_ && params_->TypeOf(key) == type;
}

// With 4 seats the orders 0 to 3 pass and 4 fails. kNoOrder passes only with allowNone, and with
// no seats any other order fails.
int MessageCheck::CheckOrder(std::string_view what, int order, bool allowNone) {
  if (!ok_) return kNoOrder;
  if (allowNone && order == kNoOrder) return order;
  if (order < 0 || order >= seatCount_) {
    Fail(fmt::format("seat order {} of \"{}\" outside 0..{}", order, what, seatCount_ - 1));
    return kNoOrder;
  }
  return order;
}

int MessageCheck::Order(std::string_view key, bool allowNone) {
  int order = Int(key);
  // A failed Int gives 0, which is also a real seat, so the flag and not the number decides.
  return ok_ ? CheckOrder(key, order, allowNone) : kNoOrder;
}

std::vector<int> MessageCheck::Orders(std::string_view key) {
  std::vector<int> orders = IntArray(key);
  // The results are dropped because only the flag matters: one bad order empties the whole list.
  for (int order : orders) CheckOrder(key, order);
  return ok_ ? orders : std::vector<int>();
}

// Both ends of the range are allowed and repeated ids are not refused. One id outside it discards
// the whole list.
std::vector<int> MessageCheck::CheckCardIds(std::string_view what, std::vector<int> ids) {
  for (int id : ids) {
    if (!ok_) break;
    if (id < cards_.first || id > cards_.last) {
      Fail(fmt::format("card id {} of \"{}\" outside {}..{}", id, what, cards_.first, cards_.last));
    }
  }
  return ok_ ? ids : std::vector<int>();
}

int MessageCheck::CardId(std::string_view key) {
  int id = Int(key);
  if (!ok_) return 0;
  // A list of one reuses the range check; it comes back empty when the id is refused.
  std::vector<int> checked = CheckCardIds(key, {id});
  return checked.empty() ? 0 : checked.front();
}

std::vector<int> MessageCheck::CardIds(std::string_view key) { return CheckCardIds(key, IntArray(key)); }

std::vector<std::vector<int>> MessageCheck::CardIdsPerPosition(std::string_view prefix, int count) {
  // The count is limited before the loop, so a huge one cannot cause that many reads. A count of 0
  // is valid and gives no rows.
  if (ok_ && (count < 0 || count > kMaxPositions)) {
    Fail(fmt::format("{} positions of \"{}\" outside 0..{}", count, prefix, kMaxPositions));
  }
  std::vector<std::vector<int>> rows;
  // The position is appended to the prefix: "cards" with a count of 3 reads cards0, cards1 and
  // cards2. The first bad row ends the loop, and the rows already read are discarded below.
  for (int i = 0; ok_ && i < count; ++i) rows.push_back(CardIds(fmt::format("{}{}", prefix, i)));
  return ok_ ? rows : std::vector<std::vector<int>>();
}

// For arrays read side by side by index: 4 and 3 entries fail the message. After an earlier fault
// the lengths say nothing, so they are not compared.
void MessageCheck::SameLength(std::string_view what, size_t a, size_t b) {
  if (ok_ && a != b) Fail(fmt::format("{}: {} and {} entries", what, a, b));
}

}  // namespace velmora
