/*
 * Gives table dispatchers their shared steps: splitting a response event into command and data for
 * the virtual ExcuteCMD, logging, hub messages, and turning server values into seats and cards.
 * SeatOf and CardOf log a bad value and return an empty result, so a caller must test what it gets
 * before using it.
 */
#include "session/gs_response.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "session/card.h"
#include "session/game_manager.h"
#include "session/my_gs_params.h"
#include "session/seat_rotation.h"
#include "ui/hud_message.h"

namespace velmora {

// A dispatcher that does not override this drops its commands without a log line.
void GSResponse::ExcuteCMD(KeyValueObjectPtr, const std::string&, GameManager&) {}

void GSResponse::Dispatch(GSResponse& response, const KeyValueObject& event, GameManager& table) {
  response.ExcuteCMD(event.GetObject(MyGSParams::PARAM_DATA), event.GetText(MyGSParams::PARAM_CMD), table);
}

void GSResponse::Begin(const std::string& cmd, RunStyle style) {
  Log::Info(std::string(style.logPrefix) + cmd);
  if (style.loadingOff) HudMessage::EnableLoadingIfAny(false);
}

void GSResponse::SmallMessage(const std::string& title, std::string_view content) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE(title, std::string(content));
}

void GSResponse::Alert(const std::string& text) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(text);
}

void GSResponse::Ignore(std::string_view cmd, std::string_view why) {
  Log::Warning(fmt::format("{}: {}; message ignored", cmd, why));
}

std::optional<int> GSResponse::SeatOf(const GameManager& table, std::string_view cmd, int order,
                                      int seatCount) {
  std::optional<int> seat = ScreenSeat(order, table.myOrder, seatCount);
  if (!seat) {
    // The range is printed from seatCount: a table of 4 seats logs 0..3.
    Ignore(cmd, fmt::format("seat order {} outside 0..{} (own order {})", order, seatCount - 1,
                            table.myOrder));
  }
  return seat;
}

Card* GSResponse::CardOf(const GameManager& table, std::string_view cmd, int id) {
  // A table without a deck takes the same path as an unknown id.
  Card* card = table.deck ? table.deck->CardById(id) : nullptr;
  if (card == nullptr) Ignore(cmd, fmt::format("no card {} in the deck", id));
  return card;
}

}  // namespace velmora
