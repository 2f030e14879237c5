#include "platform/gameclient/wire.h"

#include <cstring>

namespace velmora {

// The codec's window onto the object's entries: the decoder appends keys it has already
// checked for repeats, the encoder walks the entries without a lookup per key.
struct WireAccess {
  using Value = KeyValueObject::Value;
  using Entry = KeyValueObject::Entry;
  static const std::vector<Entry>& Entries(const KeyValueObject& object) {
    return object.entries_;
  }
  static void Reserve(KeyValueObject& object, size_t count) { object.entries_.reserve(count); }
  static bool Has(const KeyValueObject& object, std::string_view key) { return object.Has(key); }
  static void Append(KeyValueObject& object, std::string key, Value value) {
    object.Append(std::move(key), std::move(value));
  }
};

namespace wire {
namespace {

using Value = WireAccess::Value;

bool IsKnownKind(uint8_t kind) { return kind >= 0x01 && kind <= 0x0E; }
bool IsKnownTag(uint8_t tag) {
  return tag >= static_cast<uint8_t>(ValueType::Int) &&
         tag <= static_cast<uint8_t>(ValueType::ObjectArray);
}

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Plain ASCII, the common case, is checked eight bytes at a time.
bool IsValidUtf8(const uint8_t* p, size_t size) {
  const uint8_t* end = p + size;
  while (p < end) {
    if (end - p >= 8) {
      uint64_t block;
      std::memcpy(&block, p, 8);
      if ((block & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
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

bool IsValidUtf8(std::string_view text) {
  return IsValidUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

uint32_t ZigZag32(int32_t n) {
  return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31);
}
uint64_t ZigZag64(int64_t n) {
  return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
}
int32_t UnZigZag32(uint32_t u) {
  return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
}
int64_t UnZigZag64(uint64_t u) {
  return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
}

// ---------------------------------------------------------------------------------------
// Encoding

class Encoder {
 public:
  Encoder(std::string& out, const Limits& limits) : out_(out), limits_(limits) {}

  WireError Object(const KeyValueObject& object, uint32_t depth) {
    if (depth > limits_.max_depth) return WireError::TooDeep;
    const auto& entries = WireAccess::Entries(object);
    if (WireError e = Count(entries.size()); e != WireError::None) return e;
    for (const auto& entry : entries) {
      if (entry.key.size() > limits_.max_key_bytes) return WireError::KeyTooLong;
      if (!IsValidUtf8(entry.key)) return WireError::BadUtf8;
      Varint(entry.key.size());
      out_.append(entry.key);
      if (WireError e = Value(entry.value, depth); e != WireError::None) return e;
    }
    return WireError::None;
  }

 private:
  WireError Value(const wire::Value& value, uint32_t depth) {
    auto tag = static_cast<uint8_t>(value.index());
    if (!IsKnownTag(tag)) return WireError::BadTag;  // never put, but keep the invariant
    out_.push_back(static_cast<char>(tag));
    switch (static_cast<ValueType>(tag)) {
      case ValueType::Int: Varint(ZigZag32(std::get<int32_t>(value))); break;
      case ValueType::Long: Varint(ZigZag64(std::get<int64_t>(value))); break;
      case ValueType::Bool: out_.push_back(std::get<bool>(value) ? 1 : 0); break;
      case ValueType::Text: return Text(std::get<std::string>(value));
      case ValueType::IntArray: {
        const auto& values = std::get<std::vector<int32_t>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        for (int32_t v : values) Varint(ZigZag32(v));
        break;
      }
      case ValueType::LongArray: {
        const auto& values = std::get<std::vector<int64_t>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        for (int64_t v : values) Varint(ZigZag64(v));
        break;
      }
      case ValueType::BoolArray: {
        const auto& values = std::get<std::vector<bool>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        for (bool v : values) out_.push_back(v ? 1 : 0);
        break;
      }
      case ValueType::TextArray: {
        const auto& values = std::get<std::vector<std::string>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        for (const std::string& v : values) {
          if (WireError e = Text(v); e != WireError::None) return e;
        }
        break;
      }
      case ValueType::Object: return Object(*std::get<KeyValueObjectPtr>(value), depth + 1);
      case ValueType::ObjectArray: {
        const auto& values = std::get<std::vector<KeyValueObjectPtr>>(value);
        if (WireError e = Count(values.size()); e != WireError::None) return e;
        for (const KeyValueObjectPtr& v : values) {
          if (WireError e = Object(*v, depth + 1); e != WireError::None) return e;
        }
        break;
      }
      case ValueType::None: return WireError::BadTag;
    }
    return WireError::None;
  }

  WireError Text(const std::string& text) {
    if (!IsValidUtf8(text)) return WireError::BadUtf8;
    if (text.size() > limits_.max_frame_bytes) return WireError::FrameTooLarge;
    Varint(text.size());
    out_.append(text);
    return WireError::None;
  }

  // Every container announces its count; the totals mirror what the decoder will accept.
  WireError Count(size_t count) {
    if (count > limits_.max_container_elements) return WireError::TooManyElements;
    total_ += count;
    if (total_ > limits_.max_total_elements) return WireError::TooManyElements;
    Varint(count);
    return WireError::None;
  }

  void Varint(uint64_t value) {
    char bytes[10];
    size_t n = 0;
    while (value >= 0x80) {
      bytes[n++] = static_cast<char>(value | 0x80);
      value >>= 7;
    }
    bytes[n++] = static_cast<char>(value);
    out_.append(bytes, n);
  }

  std::string& out_;
  const Limits& limits_;
  uint64_t total_ = 0;
};

// ---------------------------------------------------------------------------------------
// Decoding

class Decoder {
 public:
  Decoder(std::string_view bytes, const Limits& limits)
      : p_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(p_ + bytes.size()),
        limits_(limits) {}

  WireError Object(KeyValueObject& out, uint32_t depth) {
    if (depth > limits_.max_depth) return WireError::TooDeep;
    uint32_t count;
    if (WireError e = Count(count); e != WireError::None) return e;
    WireAccess::Reserve(out, count);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t key_size;
      if (WireError e = Varint32(key_size); e != WireError::None) return e;
      if (key_size > limits_.max_key_bytes) return WireError::KeyTooLong;
      if (key_size > Remaining()) return WireError::Truncated;
      if (!IsValidUtf8(p_, key_size)) return WireError::BadUtf8;
      std::string key(reinterpret_cast<const char*>(p_), key_size);
      p_ += key_size;
      if (WireAccess::Has(out, key)) return WireError::DuplicateKey;
      wire::Value value;
      if (WireError e = Value(value, depth); e != WireError::None) return e;
      WireAccess::Append(out, std::move(key), std::move(value));
    }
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
    if (!IsKnownTag(tag)) return WireError::BadTag;
    switch (static_cast<ValueType>(tag)) {
      case ValueType::Int: {
        int32_t v;
        if (WireError e = Int(v); e != WireError::None) return e;
        out = v;
        return WireError::None;
      }
      case ValueType::Long: {
        int64_t v;
        if (WireError e = Long(v); e != WireError::None) return e;
        out = v;
        return WireError::None;
      }
      case ValueType::Bool: {
        bool v;
        if (WireError e = Bool(v); e != WireError::None) return e;
        out = v;
        return WireError::None;
      }
      case ValueType::Text: {
        std::string v;
        if (WireError e = Text(v); e != WireError::None) return e;
        out = std::move(v);
        return WireError::None;
      }
      case ValueType::IntArray: return Array<int32_t>(out, &Decoder::Int);
      case ValueType::LongArray: return Array<int64_t>(out, &Decoder::Long);
      case ValueType::BoolArray: {
        uint32_t count;
        if (WireError e = Count(count); e != WireError::None) return e;
        std::vector<bool> values(count);
        for (uint32_t i = 0; i < count; ++i) {
          bool v;
          if (WireError e = Bool(v); e != WireError::None) return e;
          values[i] = v;
        }
        out = std::move(values);
        return WireError::None;
      }
      case ValueType::TextArray: return Array<std::string>(out, &Decoder::Text);
      case ValueType::Object: {
        auto object = std::make_shared<KeyValueObject>();
        if (WireError e = Object(*object, depth + 1); e != WireError::None) return e;
        out = std::move(object);
        return WireError::None;
      }
      case ValueType::ObjectArray: {
        uint32_t count;
        if (WireError e = Count(count); e != WireError::None) return e;
        std::vector<KeyValueObjectPtr> values;
        values.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
          auto object = std::make_shared<KeyValueObject>();
          if (WireError e = Object(*object, depth + 1); e != WireError::None) return e;
          values.push_back(std::move(object));
        }
        out = std::move(values);
        return WireError::None;
      }
      case ValueType::None: break;
    }
    return WireError::BadTag;
  }

  template <typename T>
  WireError Array(wire::Value& out, WireError (Decoder::*element)(T&)) {
    uint32_t count;
    if (WireError e = Count(count); e != WireError::None) return e;
    std::vector<T> values(count);
    for (T& v : values) {
      if (WireError e = (this->*element)(v); e != WireError::None) return e;
    }
    out = std::move(values);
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
  WireError Varint(U& out) {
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
  WireError Varint32(uint32_t& out) { return Varint<uint32_t, 5>(out); }
  WireError Varint64(uint64_t& out) { return Varint<uint64_t, 10>(out); }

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
  WireError error = Encoder(out, limits).Object(object, 1);
  if (error != WireError::None) out.resize(mark);
  return error;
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
  WireError error = Encoder(out, limits).Object(body, 1);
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
