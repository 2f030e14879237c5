// Feeds arbitrary bytes to the wire decoder, both as one payload and as a stream cut into
// chunks, and checks the round-trip invariants on whatever it accepts: an accepted payload
// re-encodes to the very same bytes (encodings are canonical) and decodes to an equal object.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gameclient/wire.h"

using namespace velmora;
using namespace velmora::wire;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Small limits so the fuzzer reaches them with short inputs.
Limits FuzzLimits() {
  Limits limits;
  limits.max_frame_bytes = 1 << 16;
  limits.max_depth = 8;
  limits.max_container_elements = 64;
  limits.max_total_elements = 256;
  limits.max_key_bytes = 16;
  return limits;
}

void CheckRoundTrip(const Message& message, std::string_view payload, const Limits& limits) {
  std::string frame;
  Check(AppendFrame(message.kind, message.body, frame, limits) == WireError::None);
  Check(frame.size() == kHeaderBytes + payload.size());
  Check(std::string_view(frame).substr(kHeaderBytes) == payload);
  Message again;
  Check(DecodePayload(payload, again, limits) == WireError::None);
  Check(again.kind == message.kind && again.body == message.body);
  KeyValueObject copy = message.body;
  Check(copy == message.body);
  (void)message.body.ToDebugText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Limits limits = FuzzLimits();
  const uint8_t mode = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  if ((mode & 1) == 0) {
    // One payload, as a header would have announced it.
    Message message;
    if (DecodePayload(bytes, message, limits) == WireError::None) {
      CheckRoundTrip(message, bytes, limits);
    }
    return 0;
  }

  // A stream, delivered in chunks of a size taken from the mode byte.
  size_t chunk = (mode >> 1) + 1;
  FrameReader reader(limits);
  std::string accepted;  // every accepted frame, re-encoded
  size_t consumed = 0;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    reader.Append(bytes.substr(at, chunk));
    Message message;
    while (reader.Next(message)) {
      Check(AppendFrame(message.kind, message.body, accepted, limits) == WireError::None);
    }
    if (reader.Error() != WireError::None) break;
  }
  // What was accepted is exactly a prefix of the input.
  consumed = accepted.size();
  Check(consumed <= bytes.size());
  Check(bytes.substr(0, consumed) == accepted);
  if (reader.Error() == WireError::None) {
    Check(reader.BufferedBytes() == bytes.size() - consumed);
  }
  return 0;
}
