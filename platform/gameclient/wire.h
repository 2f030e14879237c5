#pragma once
// The game-server wire protocol: length-prefixed frames, each carrying a message kind and a
// typed encoding of a KeyValueObject. Layout, tags and the message exchange are described in
// docs/wire.md. This file knows only the object type: no sockets, no logging, so the fuzz
// target can build it alone.
//
// Decoding is strict and bounded. Every length is checked against the bytes that remain
// before it is trusted; nesting depth, element counts and frame size are limited; encodings
// are canonical (shortest varints, bools 0 or 1, no repeated key, no trailing bytes), so an
// accepted payload re-encodes to the same bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gameclient/key_value_object.h"

namespace velmora::wire {

inline constexpr int kProtocolVersion = 1;
inline constexpr size_t kHeaderBytes = 4;

enum class MessageKind : uint8_t {
  Hello = 0x01,              // client -> server, opens the handshake
  Welcome = 0x02,            // server -> client
  Login = 0x03,              // client -> server
  LoginOk = 0x04,            // server -> client
  LoginError = 0x05,         // server -> client
  ExtensionRequest = 0x06,   // client -> server
  ExtensionResponse = 0x07,  // server -> client
  ObjectMessage = 0x08,      // server -> client
  Ping = 0x09,               // client -> server
  Pong = 0x0A,               // server -> client
  Resume = 0x0B,             // client -> server, after a reconnect
  ResumeOk = 0x0C,           // server -> client
  ResumeRefused = 0x0D,      // server -> client
  Goodbye = 0x0E,            // either side, a deliberate close
};

std::string_view MessageKindName(MessageKind kind);

struct Limits {
  uint32_t max_frame_bytes = 1u << 20;  // payload bytes after the header
  uint32_t max_depth = 32;              // nested object levels, the outer object is level 1
  uint32_t max_container_elements = 1u << 16;  // keys of one object, elements of one array
  uint32_t max_total_elements = 1u << 18;      // values and array elements in one payload
  uint32_t max_key_bytes = 255;
};

enum class WireError : uint8_t {
  None,
  Truncated,         // a length or value runs past the end
  EmptyFrame,        // a header announcing no payload
  FrameTooLarge,     // over Limits::max_frame_bytes
  BadKind,           // unknown message kind
  BadTag,            // unknown value type tag
  BadVarint,         // overlong, non-canonical or out of range
  BadBool,           // a bool byte other than 0 or 1
  BadUtf8,           // text or key that is not well-formed UTF-8
  KeyTooLong,        // over Limits::max_key_bytes
  DuplicateKey,      // a key repeated within one object
  TooDeep,           // over Limits::max_depth
  TooManyElements,   // over a container or total element limit
  TrailingBytes,     // bytes left after the object
};

std::string_view WireErrorName(WireError error);

struct Message {
  MessageKind kind = MessageKind::Hello;
  KeyValueObject body;
};

// Encodes `object` alone (no header, no kind), appended to `out`. On error `out` is left as
// it was.
WireError EncodeObject(const KeyValueObject& object, std::string& out, const Limits& limits = {});
// Decodes exactly one object filling all of `bytes`; `out` is replaced.
WireError DecodeObject(std::string_view bytes, KeyValueObject& out, const Limits& limits = {});

// Appends a whole frame (header, kind, body) to `out`. On error `out` is left as it was.
WireError AppendFrame(MessageKind kind, const KeyValueObject& body, std::string& out,
                      const Limits& limits = {});
// The same frame as AppendFrame with the body {cmd: command, params: params}, as requests
// carry it, without building that body (and so without copying `params`).
WireError AppendCommandFrame(MessageKind kind, std::string_view command,
                             const KeyValueObject& params, std::string& out,
                             const Limits& limits = {});
// Decodes a payload: the bytes a header announced (kind then body).
WireError DecodePayload(std::string_view payload, Message& out, const Limits& limits = {});

// Cuts a byte stream into messages. Feed it what the socket read, then take messages until
// it has none. An error is final: the stream cannot be resynchronised, so the connection
// should close. An oversized header fails as soon as its four bytes arrive.
class FrameReader {
 public:
  explicit FrameReader(Limits limits = {}) : limits_(limits) {}

  void Append(std::string_view bytes);
  // True with `out` filled when a whole message was buffered; false when more bytes are
  // needed or the stream is broken (then Error() tells why).
  bool Next(Message& out);
  WireError Error() const { return error_; }
  size_t BufferedBytes() const { return buffer_.size() - read_at_; }
  void Reset();

 private:
  Limits limits_;
  std::string buffer_;
  size_t read_at_ = 0;
  WireError error_ = WireError::None;
};

}  // namespace velmora::wire
