#pragma once
// The skeleton every table's fuzz target shares: a live table in its real scene, fed in
// sequence the messages the table's decoder accepts, through the game client's own
// delivery (every listener of the table's scene hears them: the table's dispatcher, the
// in-table chat, the invitations), with the runtime stepped a few frames between messages.
// Each input gets a fresh table (LiveRuntime), so a finding replays on its own.
//
// Input, message after message until the bytes run out:
//   command byte (one of the target's, or the in-table chat's line) |
//   head byte (bit 7: no parameter object; the rest: how many values) |
//   (key, type, value bytes) per value | frames byte (1 to 4 frames, of 1/30 s or 0.5 s)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_params.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/runtime.h"

namespace velmora::fuzz {

struct TableTarget {
  std::span<const std::string_view> commands;
  std::span<const std::string_view> keys;
  ParamMix mix{};
  IntSpread spread{};
  std::string scene;  // the scene name the table opens by
  int game_kind = 0;
  void (*register_scene)(Runtime&) = nullptr;
  // The room snapshot the table opens from (the signed-in player is "u-1001").
  KeyValueObject room;
  // Decodes one message and checks what the decoder promises the handlers (aborting when
  // it breaks); true when the decoder accepts it, which is when the table is given it.
  std::function<bool(std::string_view cmd, const KeyValueObject* params)> accept;
};

// What every live target runs in: the process's one runtime on a virtual clock, with the
// UI hub of the login scene built once (it is persistent, as in the app), settings that
// point every service at a closed loopback port, and the signed-in player "u-1001". Each
// input opens its scene afresh; when the input ends the scene goes and the session's
// process-wide state is put back. (Only the hub lives on from one input to the next.)
class LiveRuntime {
 public:
  // Starts an input: the player signed in, `register_scenes` called once per process.
  explicit LiveRuntime(void (*register_scenes)(Runtime&));
  ~LiveRuntime();
  LiveRuntime(const LiveRuntime&) = delete;
  LiveRuntime& operator=(const LiveRuntime&) = delete;

  Runtime& rt() { return *runtime_; }
  // 1 to 4 frames, of 1/30 s or (bit 7 set) 0.5 s.
  void Step(uint8_t frames);

 private:
  Runtime* runtime_;
};

// A card table's snapshot: the player at order 1, the host at 0 and a third player at 2,
// a stake of 2.000 and 15 s to think, waiting for a hand.
KeyValueObject CardRoom(int game_kind);

int RunTable(const TableTarget& target, const uint8_t* data, size_t size);

}  // namespace velmora::fuzz
