#include "platform/gameclient/wire.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace velmora {

// The codec's window onto the object's entries: the decoder fills entries in place and
// checks repeated keys itself, the encoder walks the entries without a lookup per key.
struct WireAccess {
  using Value = KeyValueObject::Value;
  using Entry = KeyValueObject::Entry;
  static constexpr size_t kIndexThreshold = KeyValueObject::kIndexThreshold;
  static const std::vector<Entry>& Entries(const KeyValueObject& object) {
    return object.entries_;
  }
  static std::vector<Entry>& Entries(KeyValueObject& object) { return object.entries_; }
  static void Reindex(KeyValueObject& object) { object.RebuildIndex(); }
};

namespace wire {
namespace {

using Value = WireAccess::Value;

bool IsKnownKind(uint8_t kind) { return kind >= 0x01 && kind <= 0x0E; }

constexpr uint64_t kHighBits = 0x8080808080808080u;

inline uint64_t Load8(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline uint32_t Load4(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether no byte has its high bit set, eight bytes at a time; the last load overlaps the
// one before it rather than going past the end.
inline bool IsAscii(const uint8_t* p, size_t size) {
  if (size >= 8) {
    uint64_t bits = Load8(p + size - 8);
    for (size_t i = 0; i + 8 < size; i += 8) bits |= Load8(p + i);
    return (bits & kHighBits) == 0;
  }
  if (size >= 4) return ((Load4(p) | Load4(p + size - 4)) & 0x80808080u) == 0;
  uint8_t bits = 0;
  for (size_t i = 0; i < size; ++i) bits |= p[i];
  return bits < 0x80;
}

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Runs of ASCII between the multi-byte characters are skipped a word at a time.
bool IsValidUtf8Slow(const uint8_t* p, size_t size) {
  const uint8_t* end = p + size;
  while (p < end) {
    if (end - p >= 8 && (Load8(p) & kHighBits) == 0) {
      p += 8;
      continue;
    }
    uint8_t c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    size_t extra;
    uint8_t low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) <= extra) return false;
    if (p[1] < low || p[1] > high) return false;
    for (size_t i = 2; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += extra + 1;
  }
  return true;
}

// Keys and most texts are plain ASCII: a check a word at a time settles those.
inline bool IsValidUtf8(const uint8_t* p, size_t size) {
  return IsAscii(p, size) || IsValidUtf8Slow(p, size);
}

inline bool IsValidUtf8(std::string_view text) {
  return IsValidUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline uint32_t ZigZag32(int32_t n) {
  return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31);
}
inline uint64_t ZigZag64(int64_t n) {
  return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
}
inline int32_t UnZigZag32(uint32_t u) {
  return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
}
inline int64_t UnZigZag64(uint64_t u) {
  return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
}

// ---------------------------------------------------------------------------------------
// Encoding

constexpr size_t kMaxVarint32 = 5;
constexpr size_t kMaxVarint64 = 10;

// Keys and most texts are short: copying those inline beats a call to memcpy. Loads and
// stores overlap rather than going past either end.
inline char* PutBytes(char* at, const char* from, size_t size) {
  if (size > 16) {
    std::memcpy(at, from, size);
  } else if (size >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(at, &head, 8);
    std::memcpy(at + size - 8, &tail, 8);
  } else if (size >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(at, &head, 4);
    std::memcpy(at + size - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < size; ++i) at[i] = from[i];
  }
  return at + size;
}

inline char* PutVarint(char* at, uint64_t value) {
  while (value >= 0x80) {
    *at++ = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<char>(value);
  return at;
}

// Writes through a raw pointer into room made ahead (Room), so that the byte loop carries
// no capacity check; Finish trims the string to what was written.
class Encoder {
 public:
  Encoder(std::string& out, const Limits& limits)
      : out_(out), limits_(limits), at_(out.size()) {
    out_.resize(at_ + kInitialRoom);
  }

  void Finish() { out_.resize(at_); }

  WireError Object(const KeyValueObject& object, uint32_t depth) {
    if (depth > limits_.max_depth) return WireError::TooDeep;
    const auto& entries = WireAccess::Entries(object);
    if (WireError e = Count(entries.size()); e != WireError::None) return e;
    Done(PutVarint(Room(kMaxVarint32), entries.size()));
    for (const auto& entry : entries) {
      const std::string& key = entry.key;
      if (key.size() > limits_.max_key_bytes) return WireError::KeyTooLong;
      if (!IsValidUtf8(key)) return WireError::BadUtf8;
      char* w = Room(kMaxVarint32 + key.size() + 1 + kMaxVarint64);
      w = PutBytes(PutVarint(w, key.size()), key.data(), key.size());
      auto tag = static_cast<ValueType>(entry.value.index());
      *w++ = static_cast<char>(tag);
      switch (tag) {
        case ValueType::Int: Done(PutVarint(w, ZigZag32(std::get<int32_t>(entry.value)))); break;
        case ValueType::Long: Done(PutVarint(w, ZigZag64(std::get<int64_t>(entry.value)))); break;
        case ValueType::Bool:
          *w++ = std::get<bool>(entry.value) ? 1 : 0;
          Done(w);
          break;
        default:
          Done(w);
          if (WireError e = Composite(entry.value, depth); e != WireError::None) return e;
      }
    }
    return WireError::None;
  }

 private:
  static constexpr size_t kInitialRoom = 256;

  WireError Composite(const wire::Value& value, uint32_t depth) {
    switch (static_cast<ValueType>(value.index())) {
      case ValueType::Text: return Text(std::get<std::string>(value));
      case ValueType::IntArray: {
        const auto& values = std::get<std::vector<int32_t>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        char* w = Room(kMaxVarint32 * (values.size() + 1));
        w = PutVarint(w, values.size());
        for (int32_t v : values) w = PutVarint(w, ZigZag32(v));
        Done(w);
        return WireError::None;
      }
      case ValueType::LongArray: {
        const auto& values = std::get<std::vector<int64_t>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        char* w = Room(kMaxVarint32 + kMaxVarint64 * values.size());
        w = PutVarint(w, values.size());
        for (int64_t v : values) w = PutVarint(w, ZigZag64(v));
        Done(w);
        return WireError::None;
      }
      case ValueType::BoolArray: {
        const auto& values = std::get<std::vector<bool>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        char* w = Room(kMaxVarint32 + values.size());
        w = PutVarint(w, values.size());
        for (bool v : values) *w++ = v ? 1 : 0;
        Done(w);
        return WireError::None;
      }
      case ValueType::TextArray: {
        const auto& values = std::get<std::vector<std::string>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        Done(PutVarint(Room(kMaxVarint32), values.size()));
        for (const std::string& v : values) {
          if (WireError e = Text(v); e != WireError::None) return e;
        }
        return WireError::None;
      }
      case ValueType::Object: return Object(*std::get<KeyValueObjectPtr>(value), depth + 1);
      case ValueType::ObjectArray: {
        const auto& values = std::get<std::vector<KeyValueObjectPtr>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        Done(PutVarint(Room(kMaxVarint32), values.size()));
        for (const KeyValueObjectPtr& v : values) {
          if (WireError e = Object(*v, depth + 1); e != WireError::None) return e;
        }
        return WireError::None;
      }
      default: return WireError::BadTag;  // scalars are written inline; None is never put
    }
  }

  WireError Text(const std::string& text) {
    if (text.size() > limits_.max_frame_bytes) return WireError::FrameTooLarge;
    if (!IsValidUtf8(text)) return WireError::BadUtf8;
    char* w = Room(kMaxVarint32 + text.size());
    Done(PutBytes(PutVarint(w, text.size()), text.data(), text.size()));
    return WireError::None;
  }

  // Checks a container's count against the limits the decoder will hold it to. Writing the
  // count is left to the caller, next to its elements.
  WireError Count(size_t count) {
    if (count > limits_.max_container_elements) return WireError::TooManyElements;
    total_ += count;
    if (total_ > limits_.max_total_elements) return WireError::TooManyElements;
    return WireError::None;
  }

  char* Room(size_t bytes) {
    if (out_.size() - at_ < bytes) out_.resize(std::max(out_.size() * 2, at_ + bytes));
    return out_.data() + at_;
  }
  void Done(char* end) { at_ = static_cast<size_t>(end - out_.data()); }

  std::string& out_;
  const Limits& limits_;
  size_t at_;
  uint64_t total_ = 0;
};

// ---------------------------------------------------------------------------------------
// Decoding

class Decoder {
 public:
  Decoder(std::string_view bytes, const Limits& limits)
      : p_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(p_ + bytes.size()),
        limits_(limits) {}

  // Fills an empty object. On error the object is half-filled; callers throw it away.
  WireError Object(KeyValueObject& out, uint32_t depth) {
    if (depth > limits_.max_depth) return WireError::TooDeep;
    uint32_t count;
    if (WireError e = Count(count); e != WireError::None) return e;
    auto& entries = WireAccess::Entries(out);
    // Reserved up front, so entries do not move while decoding and views of their keys
    // stay valid for the repeat check of large objects.
    entries.reserve(count);
    std::optional<std::unordered_set<std::string_view>> seen;
    bool large = count > WireAccess::kIndexThreshold;
    if (large) seen.emplace().reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t key_size;
      if (WireError e = Varint32(key_size); e != WireError::None) return e;
      if (key_size > limits_.max_key_bytes) return WireError::KeyTooLong;
      if (key_size > Remaining()) return WireError::Truncated;
      if (!IsValidUtf8(p_, key_size)) return WireError::BadUtf8;
      auto& entry = entries.emplace_back();
      entry.key.assign(reinterpret_cast<const char*>(p_), key_size);
      p_ += key_size;
      if (large) {
        if (!seen->insert(entry.key).second) return WireError::DuplicateKey;
      } else {
        for (uint32_t j = 0; j < i; ++j) {
          if (entries[j].key == entry.key) return WireError::DuplicateKey;
        }
      }
      if (WireError e = Value(entry.value, depth); e != WireError::None) return e;
    }
    if (large) WireAccess::Reindex(out);
    return WireError::None;
  }

  WireError Byte(uint8_t& out) {
    if (p_ == end_) return WireError::Truncated;
    out = *p_++;
    return WireError::None;
  }

  bool AtEnd() const { return p_ == end_; }

 private:
  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

  WireError Value(wire::Value& out, uint32_t depth) {
    uint8_t tag;
    if (WireError e = Byte(tag); e != WireError::None) return e;
    switch (tag) {
      case static_cast<uint8_t>(ValueType::Int): return Int(out.emplace<int32_t>());
      case static_cast<uint8_t>(ValueType::Long): return Long(out.emplace<int64_t>());
      case static_cast<uint8_t>(ValueType::Bool): return Bool(out.emplace<bool>());
      case static_cast<uint8_t>(ValueType::Text): return Text(out.emplace<std::string>());
      case static_cast<uint8_t>(ValueType::IntArray):
        return Array<int32_t>(out, [this](int32_t& v) { return Int(v); });
      case static_cast<uint8_t>(ValueType::LongArray):
        return Array<int64_t>(out, [this](int64_t& v) { return Long(v); });
      case static_cast<uint8_t>(ValueType::BoolArray): {
        uint32_t count;
        if (WireError e = Count(count); e != WireError::None) return e;
        auto& values = out.emplace<std::vector<bool>>(count);
        for (uint32_t i = 0; i < count; ++i) {
          uint8_t b = *p_++;  // Count made sure `count` bytes remain
          if (b > 1) return WireError::BadBool;
          values[i] = b == 1;
        }
        return WireError::None;
      }
      case static_cast<uint8_t>(ValueType::TextArray):
        return Array<std::string>(out, [this](std::string& v) { return Text(v); });
      case static_cast<uint8_t>(ValueType::Object): {
        auto& object = out.emplace<KeyValueObjectPtr>(std::make_shared<KeyValueObject>());
        return Object(*object, depth + 1);
      }
      case static_cast<uint8_t>(ValueType::ObjectArray): {
        uint32_t count;
        if (WireError e = Count(count); e != WireError::None) return e;
        auto& values = out.emplace<std::vector<KeyValueObjectPtr>>();
        values.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
          values.push_back(std::make_shared<KeyValueObject>());
          if (WireError e = Object(*values.back(), depth + 1); e != WireError::None) return e;
        }
        return WireError::None;
      }
      default: return WireError::BadTag;
    }
  }

  template <typename T, typename DecodeElement>
  WireError Array(wire::Value& out, DecodeElement element) {
    uint32_t count;
    if (WireError e = Count(count); e != WireError::None) return e;
    auto& values = out.emplace<std::vector<T>>(count);
    for (T& v : values) {
      if (WireError e = element(v); e != WireError::None) return e;
    }
    return WireError::None;
  }

  // A count is trusted only once it fits the limits and the bytes that remain: every
  // element takes at least one byte, so a short frame cannot make us allocate much.
  WireError Count(uint32_t& count) {
    if (WireError e = Varint32(count); e != WireError::None) return e;
    if (count > limits_.max_container_elements) return WireError::TooManyElements;
    if (count > Remaining()) return WireError::Truncated;
    total_ += count;
    if (total_ > limits_.max_total_elements) return WireError::TooManyElements;
    return WireError::None;
  }

  WireError Int(int32_t& out) {
    uint32_t u;
    if (WireError e = Varint32(u); e != WireError::None) return e;
    out = UnZigZag32(u);
    return WireError::None;
  }

  WireError Long(int64_t& out) {
    uint64_t u;
    if (WireError e = Varint64(u); e != WireError::None) return e;
    out = UnZigZag64(u);
    return WireError::None;
  }

  WireError Bool(bool& out) {
    uint8_t b;
    if (WireError e = Byte(b); e != WireError::None) return e;
    if (b > 1) return WireError::BadBool;
    out = b == 1;
    return WireError::None;
  }

  WireError Text(std::string& out) {
    uint32_t size;
    if (WireError e = Varint32(size); e != WireError::None) return e;
    if (size > Remaining()) return WireError::Truncated;
    if (!IsValidUtf8(p_, size)) return WireError::BadUtf8;
    out.assign(reinterpret_cast<const char*>(p_), size);
    p_ += size;
    return WireError::None;
  }

  // Shortest form only: a last byte of zero after the first would be an overlong encoding,
  // and the final byte may not carry bits past the type's width.
  template <typename U, int kMaxBytes>
  WireError VarintSlow(U& out) {
    U value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
      if (p_ == end_) return WireError::Truncated;
      uint8_t b = *p_++;
      if (i == kMaxBytes - 1) {
        constexpr int kBitsLeft = static_cast<int>(sizeof(U) * 8) - 7 * (kMaxBytes - 1);
        if (b >> kBitsLeft) return WireError::BadVarint;
      }
      value |= static_cast<U>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        if (b == 0 && i > 0) return WireError::BadVarint;
        out = value;
        return WireError::None;
      }
    }
    return WireError::BadVarint;
  }
  // Most varints are one byte: take those without the loop.
  WireError Varint32(uint32_t& out) {
    if (p_ != end_ && *p_ < 0x80) {
      out = *p_++;
      return WireError::None;
    }
    return VarintSlow<uint32_t, 5>(out);
  }
  WireError Varint64(uint64_t& out) {
    if (p_ != end_ && *p_ < 0x80) {
      out = *p_++;
      return WireError::None;
    }
    return VarintSlow<uint64_t, 10>(out);
  }

  const uint8_t* p_;
  const uint8_t* end_;
  const Limits& limits_;
  uint64_t total_ = 0;
};

void PutHeader(char* at, uint32_t length) {
  at[0] = static_cast<char>(length >> 24);
  at[1] = static_cast<char>(length >> 16);
  at[2] = static_cast<char>(length >> 8);
  at[3] = static_cast<char>(length);
}

uint32_t GetHeader(const char* at) {
  auto b = reinterpret_cast<const uint8_t*>(at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

}  // namespace

std::string_view MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Hello: return "hello";
    case MessageKind::Welcome: return "welcome";
    case MessageKind::Login: return "login";
    case MessageKind::LoginOk: return "login ok";
    case MessageKind::LoginError: return "login error";
    case MessageKind::ExtensionRequest: return "extension request";
    case MessageKind::ExtensionResponse: return "extension response";
    case MessageKind::ObjectMessage: return "object message";
    case MessageKind::Ping: return "ping";
    case MessageKind::Pong: return "pong";
    case MessageKind::Resume: return "resume";
    case MessageKind::ResumeOk: return "resume ok";
    case MessageKind::ResumeRefused: return "resume refused";
    case MessageKind::Goodbye: return "goodbye";
  }
  return "unknown";
}

std::string_view WireErrorName(WireError error) {
  switch (error) {
    case WireError::None: return "none";
    case WireError::Truncated: return "truncated";
    case WireError::EmptyFrame: return "empty frame";
    case WireError::FrameTooLarge: return "frame too large";
    case WireError::BadKind: return "unknown message kind";
    case WireError::BadTag: return "unknown type tag";
    case WireError::BadVarint: return "bad varint";
    case WireError::BadBool: return "bad bool";
    case WireError::BadUtf8: return "bad UTF-8";
    case WireError::KeyTooLong: return "key too long";
    case WireError::DuplicateKey: return "duplicate key";
    case WireError::TooDeep: return "nested too deep";
    case WireError::TooManyElements: return "too many elements";
    case WireError::TrailingBytes: return "trailing bytes";
  }
  return "unknown";
}

WireError EncodeObject(const KeyValueObject& object, std::string& out, const Limits& limits) {
  size_t mark = out.size();
  Encoder encoder(out, limits);
  WireError error = encoder.Object(object, 1);
  if (error != WireError::None) {
    out.resize(mark);
    return error;
  }
  encoder.Finish();
  return WireError::None;
}

WireError DecodeObject(std::string_view bytes, KeyValueObject& out, const Limits& limits) {
  KeyValueObject object;
  Decoder decoder(bytes, limits);
  if (WireError e = decoder.Object(object, 1); e != WireError::None) return e;
  if (!decoder.AtEnd()) return WireError::TrailingBytes;
  out = std::move(object);
  return WireError::None;
}

WireError AppendFrame(MessageKind kind, const KeyValueObject& body, std::string& out,
                      const Limits& limits) {
  if (!IsKnownKind(static_cast<uint8_t>(kind))) return WireError::BadKind;
  size_t mark = out.size();
  out.append(kHeaderBytes, '\0');
  out.push_back(static_cast<char>(kind));
  Encoder encoder(out, limits);
  WireError error = encoder.Object(body, 1);
  if (error == WireError::None) encoder.Finish();
  size_t payload = out.size() - mark - kHeaderBytes;
  if (error == WireError::None && payload > limits.max_frame_bytes) {
    error = WireError::FrameTooLarge;
  }
  if (error != WireError::None) {
    out.resize(mark);
    return error;
  }
  PutHeader(out.data() + mark, static_cast<uint32_t>(payload));
  return WireError::None;
}

WireError DecodePayload(std::string_view payload, Message& out, const Limits& limits) {
  if (payload.empty()) return WireError::EmptyFrame;
  if (payload.size() > limits.max_frame_bytes) return WireError::FrameTooLarge;
  auto kind = static_cast<uint8_t>(payload[0]);
  if (!IsKnownKind(kind)) return WireError::BadKind;
  Message message;
  message.kind = static_cast<MessageKind>(kind);
  if (WireError e = DecodeObject(payload.substr(1), message.body, limits); e != WireError::None) {
    return e;
  }
  out = std::move(message);
  return WireError::None;
}

void FrameReader::Append(std::string_view bytes) {
  if (error_ != WireError::None) return;
  if (read_at_ > 0 && read_at_ >= buffer_.size() / 2) {
    buffer_.erase(0, read_at_);
    read_at_ = 0;
  }
  buffer_.append(bytes);
}

bool FrameReader::Next(Message& out) {
  if (error_ != WireError::None) return false;
  if (BufferedBytes() < kHeaderBytes) return false;
  uint32_t length = GetHeader(buffer_.data() + read_at_);
  if (length == 0) {
    error_ = WireError::EmptyFrame;
    return false;
  }
  if (length > limits_.max_frame_bytes) {
    error_ = WireError::FrameTooLarge;
    return false;
  }
  if (BufferedBytes() - kHeaderBytes < length) return false;
  std::string_view payload(buffer_.data() + read_at_ + kHeaderBytes, length);
  if (WireError e = DecodePayload(payload, out, limits_); e != WireError::None) {
    error_ = e;
    return false;
  }
  read_at_ += kHeaderBytes + length;
  if (read_at_ == buffer_.size()) {
    buffer_.clear();
    read_at_ = 0;
  }
  return true;
}

void FrameReader::Reset() {
  buffer_.clear();
  read_at_ = 0;
  error_ = WireError::None;
}

}  // namespace wire
}  // namespace velmora
