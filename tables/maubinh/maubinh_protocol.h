#pragma once
// MauBinhGSResponse: the Mậu Binh table's dispatcher. Every response first logs
// "cmd GS = <command>" and turns the loading overlay off, whatever the command;
// DecodeMauBinhMessage checks it; a checked command drives the table, a malformed one is
// logged and ignored.

#include <string>

#include "session/gs_response.h"
#include "tables/maubinh/maubinh_messages.h"

namespace velmora {

class GameMauBinh;

class MauBinhGSResponse : public TableResponse<MauBinhGSResponse, &DecodeMauBinhMessage> {
 public:
  static constexpr DispatchStyle Style() { return {.logPrefix = "cmd GS = "}; }

  // Drives the table with one checked message.
  static void Apply(const MauBinhMessage::Any& message, GameMauBinh& table);
};

}  // namespace velmora
