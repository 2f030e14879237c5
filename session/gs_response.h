#pragma once
// GSResponse: the base of each table's command dispatcher. A table makes a new one for
// every extension response and calls ExcuteCMD; the dispatcher compares the command with
// the names it knows and drives the table. All state lives in the table.
//
// Seat orders and card ids come from the server: a dispatcher checks every order, id and
// array it needs before it touches the table, and logs and ignores a message that fails.
// A table's dispatcher reads a whole command through one MessageCheck
// (session/message_check.h); SeatOf and CardOf below check single values.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Card;
class GameManager;

// How a table's dispatcher starts on a command: the log line (`logPrefix` + the command)
// and whether it turns the hub's loading overlay off. Outside GSResponse, so that it is
// complete where RunOn's default argument needs it.
struct DispatchStyle {
  std::string_view logPrefix = "cmd = ";
  bool loadingOff = true;
};

class GSResponse {
 public:
  virtual ~GSResponse() = default;

  // Stored by the dispatchers that keep the table at hand.
  Handle<GameManager> gameManager;

  // `dataObj` is null when the response's "params" is not an object; `cmd` is "" when
  // its "cmd" is not text, which matches no command.
  virtual void ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& gameManager);

  // Reads "cmd" and "params" of an extension-response event and runs `response` on them.
  static void Dispatch(GSResponse& response, const KeyValueObject& event, GameManager& table);

 protected:
  using RunStyle = DispatchStyle;
  // What every table's ExcuteCMD does: the command logged (and the overlay off) as `style`
  // says, then, at a table of class Table (none: nothing), the table kept in `gameManager`
  // and the message `decode` reads from `data` handed to `apply`; a message that fails its
  // check is dropped (logged).
  template <class Table, class Any>
  void RunOn(GameManager& manager, const std::string& cmd, const KeyValueObjectPtr& data,
             std::optional<Any> (*decode)(std::string_view, const KeyValueObject*),
             void (*apply)(const Any&, Table&), RunStyle style = {});
  static void Begin(const std::string& cmd, RunStyle style);
  // The hub's small message and alert, when the hub is there.
  static void SmallMessage(const std::string& title, std::string_view content);
  static void Alert(const std::string& text);

  // Writes why `cmd` was ignored to the log.
  static void Ignore(std::string_view cmd, std::string_view why);
  // The screen seat of server order `order` at a table of `seatCount` seats; none (and
  // the message logged as ignored) when the table has no such seat.
  static std::optional<int> SeatOf(const GameManager& table, std::string_view cmd, int order,
                                   int seatCount);
  // The table's card of server id `id`; none (logged) when its deck has no such card.
  static Card* CardOf(const GameManager& table, std::string_view cmd, int id);
};

// What every card table's dispatcher is: ExcuteCMD reads the command with `Decode` and
// hands the checked message to the table's `Self::Apply` (RunOn), logged as `Self::Style()`
// says; a table that logs otherwise declares its own Style().
//   class CaoGSResponse : public TableResponse<CaoGSResponse, &DecodeCaoMessage> { ... };
template <class Self, auto Decode>
class TableResponse : public GSResponse {
 public:
  void ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& manager) override {
    RunOn(manager, cmd, dataObj, Decode, &Self::Apply, Self::Style());
  }

  static constexpr DispatchStyle Style() { return {}; }
};

template <class Table, class Any>
void GSResponse::RunOn(GameManager& manager, const std::string& cmd, const KeyValueObjectPtr& data,
                       std::optional<Any> (*decode)(std::string_view, const KeyValueObject*),
                       void (*apply)(const Any&, Table&), RunStyle style) {
  Begin(cmd, style);
  auto* table = dynamic_cast<Table*>(&manager);
  if (table == nullptr) return;
  gameManager = table;
  if (std::optional<Any> message = decode(cmd, data.get())) apply(*message, *table);
}

}  // namespace velmora
