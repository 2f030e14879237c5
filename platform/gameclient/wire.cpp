#include "platform/gameclient/wire.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/gameclient/per_thread.h"
#include "platform/gameclient/short_bytes.h"
#include "platform/gameclient/storage_pool.h"

namespace velmora {

// The codec's window onto the object's entries: the decoder fills entries in place and
// checks repeated keys itself, the encoder walks the entries without a lookup per key.
struct WireAccess {
  using Value = KeyValueObject::Value;
  using Entry = KeyValueObject::Entry;
  using EntryList = KeyValueObject::EntryList;
  using Key = KeyValueObject::Key;
  static constexpr size_t kIndexThreshold = KeyValueObject::kIndexThreshold;
  static constexpr size_t kKeyInline = KeyValueObject::Key::kInline;
  static const EntryList& Entries(const KeyValueObject& object) { return object.entries_; }
  static EntryList& Entries(KeyValueObject& object) { return object.entries_; }
  static void Reindex(KeyValueObject& object) { object.RebuildIndex(); }
};

namespace wire {
namespace {

using Value = WireAccess::Value;
using Entry = WireAccess::Entry;

// The alternative the caller has already switched on, without std::get's check.
template <typename T>
const T& As(const Value& value) {
  return *std::get_if<T>(&value);
}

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

// Whether no byte has its high bit set, eight bytes at a time; the loads overlap rather
// than go past the end, and keys (up to 16 bytes) take two.
inline bool IsAscii(const uint8_t* p, size_t size) {
  if (size >= 8) {
    uint64_t bits = Load8(p) | Load8(p + size - 8);
    for (size_t i = 8; i + 8 < size; i += 8) bits |= Load8(p + i);
    return (bits & kHighBits) == 0;
  }
  if (size >= 4) return ((Load4(p) | Load4(p + size - 4)) & 0x80808080u) == 0;
  uint8_t bits = 0;
  for (size_t i = 0; i < size; ++i) bits |= p[i];
  return bits < 0x80;
}

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF. A state machine over byte classes, one table step a byte; a leading run of
// ASCII is skipped a word at a time.
//
// Byte classes: 0 ASCII; 1 80..8F, 2 90..9F, 3 A0..BF (continuations); 4 never allowed
// (C0, C1, F5..FF); 5 C2..DF; 6 E0; 7 E1..EC, EE, EF; 8 ED; 9 F0; 10 F1..F3; 11 F4.
constexpr uint8_t kUtf8Class[256] = {
    // 00..7F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    // 80..8F, 90..9F, A0..BF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3,
    // C0, C1, C2..DF
    4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5,
    // E0, E1..EC, ED, EE, EF
    6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 7, 7,
    // F0, F1..F3, F4, F5..FF
    9, 10, 10, 10, 11, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// States, each a row of 12 classes: 0 between characters; 1, 2, 3 continuations still
// owed; 4 after E0 (next A0..BF), 5 after ED (next 80..9F), 6 after F0 (next 90..BF),
// 7 after F4 (next 80..8F); 8 refused, for good. Stored premultiplied by the row length.
constexpr uint8_t kUtf8Row = 12;
constexpr uint8_t kUtf8Next[9 * kUtf8Row] = {
#define R(s) (s * kUtf8Row)
    // 0: ASCII stays, leads go to the state their continuations call for
    R(0), R(8), R(8), R(8), R(8), R(1), R(4), R(2), R(5), R(6), R(3), R(7),
    // 1, 2, 3: any continuation
    R(8), R(0), R(0), R(0), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    R(8), R(1), R(1), R(1), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    R(8), R(2), R(2), R(2), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    // 4: A0..BF; 5: 80..9F; 6: 90..BF; 7: 80..8F
    R(8), R(8), R(8), R(1), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    R(8), R(1), R(1), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    R(8), R(8), R(2), R(2), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    R(8), R(2), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
    // 8: refused
    R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8), R(8),
#undef R
};

// The two tables above fused into one step a byte: row `state` (premultiplied by 256),
// column the byte.
struct Utf8Steps {
  uint16_t next[9 * 256];
};
constexpr Utf8Steps MakeUtf8Steps() {
  Utf8Steps steps{};
  for (int state = 0; state < 9; ++state) {
    for (int byte = 0; byte < 256; ++byte) {
      int to = kUtf8Next[state * kUtf8Row + kUtf8Class[byte]] / kUtf8Row;
      steps.next[state * 256 + byte] = static_cast<uint16_t>(to * 256);
    }
  }
  return steps;
}
constexpr Utf8Steps kUtf8Steps = MakeUtf8Steps();

bool IsValidUtf8Slow(const uint8_t* p, size_t size) {
  const uint8_t* end = p + size;
  while (end - p >= 8 && (Load8(p) & kHighBits) == 0) p += 8;
  uint32_t state = 0;
  for (; end - p >= 4; p += 4) {
    state = kUtf8Steps.next[state + p[0]];
    state = kUtf8Steps.next[state + p[1]];
    state = kUtf8Steps.next[state + p[2]];
    state = kUtf8Steps.next[state + p[3]];
  }
  for (; p < end; ++p) state = kUtf8Steps.next[state + *p];
  return state == 0;
}

// Keys and most texts are plain ASCII: a check a word at a time settles those.
inline bool IsValidUtf8(const uint8_t* p, size_t size) {
  return IsAscii(p, size) || IsValidUtf8Slow(p, size);
}

// Copies `size` bytes and tells whether they were well-formed UTF-8. Keys and most texts are
// ASCII: the loads that copy them also settle the check.
inline bool CopyUtf8(char* at, const char* from, size_t size) {
  return short_bytes::CopyAscii(at, from, size) ||
         IsValidUtf8Slow(reinterpret_cast<const uint8_t*>(from), size);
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

inline char* PutVarint(char* at, uint64_t value) {
  while (value >= 0x80) {
    *at++ = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<char>(value);
  return at;
}

// The room frames are written in before they are appended to the caller's string in one
// copy. Kept per thread, it spares each frame an allocation and the zero-fill that making
// room in the string would cost, and leaves the string untouched on error. Room grown past
// kKeptBytes for a large frame is given back after it. One encoder at a time uses it: the
// encoder calls out to nothing that could start another on the same thread.
class ScratchBuffer {
 public:
  ScratchBuffer() = default;
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;
  ~ScratchBuffer() { Release(); }

  char* begin() const { return bytes_; }
  char* end() const { return bytes_ + size_; }

  // At least `size` bytes, the first `used` of them kept.
  void Grow(size_t used, size_t size) {
    size = std::max({size, size_ * 2, kInitialBytes});
    char* grown = new char[size];
    if (used > 0) std::memcpy(grown, bytes_, used);
    delete[] bytes_;
    bytes_ = grown;
    size_ = size;
  }
  void Trim() {
    if (size_ > kKeptBytes) Release();
  }

 private:
  static constexpr size_t kInitialBytes = 1024;
  static constexpr size_t kKeptBytes = 64 * 1024;
  void Release() {
    delete[] bytes_;
    bytes_ = nullptr;
    size_ = 0;
  }
  char* bytes_ = nullptr;
  size_t size_ = 0;
};

// Writes through a raw pointer into room made ahead (Room), so that the byte loops carry no
// capacity check. Each step takes the position to write at and returns where it stopped,
// or null on error (Error() tells which), so the position stays in a register.
class Encoder {
 public:
  // Writes after `skip` bytes left for the caller to fill (through Begin()).
  Encoder(const Limits& limits, size_t skip = 0)
      : scratch_(ThisThreadsOr(own_)), limits_(limits), skip_(skip) {
    if (scratch_.end() - scratch_.begin() < static_cast<ptrdiff_t>(skip + kMaxVarint32)) {
      scratch_.Grow(0, skip + kMaxVarint32);
    }
    end_ = scratch_.end();
  }
  ~Encoder() { scratch_.Trim(); }

  char* Begin() const { return scratch_.begin(); }
  char* Start() const { return scratch_.begin() + skip_; }
  WireError Error() const { return error_; }
  // Appends what was written, from Begin() to `end`, to `out`.
  void AppendTo(std::string& out, const char* end) const {
    out.append(scratch_.begin(), static_cast<size_t>(end - scratch_.begin()));
  }

  char* Object(char* w, const KeyValueObject& object, uint32_t depth) {
    return Entries(w, object, depth);
  }

  // The body of Object, also written out in the loop over an object array's elements, so
  // that the elements (mostly small objects) are not a call each.
  [[gnu::always_inline]] char* Entries(char* w, const KeyValueObject& object, uint32_t depth) {
    if (depth > limits_.max_depth) return Fail(WireError::TooDeep);
    const auto& entries = WireAccess::Entries(object);
    if (!Count(entries.size())) return nullptr;
    w = PutVarint(Room(w, kMaxVarint32), entries.size());
    for (const Entry& entry : entries) {
      const auto& key = entry.key;
      size_t size = key.size();
      if (size > limits_.max_key_bytes) return Fail(WireError::KeyTooLong);
      w = Room(w, kMaxEntryHead + size);
      if (char* end = key.WriteShortAscii(w)) [[likely]] {
        w = end;
      } else {
        w = PutVarint(w, size);
        if (!CopyUtf8(w, key.data(), size)) return Fail(WireError::BadUtf8);
        w += size;
      }
      // Each case writes its own tag, a constant: a tag read from the value would be read
      // again after it is written, as a char written could alias the value.
      const wire::Value& value = entry.value;
      switch (static_cast<ValueType>(value.index())) {
        case ValueType::Int:
          w = PutVarint(Tag(w, ValueType::Int), ZigZag32(As<int32_t>(value)));
          break;
        case ValueType::Long:
          w = PutVarint(Tag(w, ValueType::Long), ZigZag64(As<int64_t>(value)));
          break;
        case ValueType::Bool:
          w = Tag(w, ValueType::Bool);
          *w++ = As<bool>(value) ? 1 : 0;
          break;
        case ValueType::Text: w = Text(Tag(w, ValueType::Text), As<std::string>(value)); break;
        case ValueType::IntArray:
          w = Numbers(Tag(w, ValueType::IntArray), As<std::vector<int32_t>>(value));
          break;
        case ValueType::LongArray:
          w = Numbers(Tag(w, ValueType::LongArray), As<std::vector<int64_t>>(value));
          break;
        case ValueType::BoolArray:
          w = Bools(Tag(w, ValueType::BoolArray), As<std::vector<bool>>(value));
          break;
        case ValueType::TextArray:
          w = Texts(Tag(w, ValueType::TextArray), As<std::vector<std::string>>(value));
          break;
        case ValueType::Object:
          w = Object(Tag(w, ValueType::Object), *As<KeyValueObjectPtr>(value), depth + 1);
          break;
        case ValueType::ObjectArray:
          w = Objects(Tag(w, ValueType::ObjectArray), As<std::vector<KeyValueObjectPtr>>(value),
                      depth + 1);
          break;
        default: return Fail(WireError::BadTag);  // None is never put
      }
      if (!w) return nullptr;
    }
    return w;
  }

  // The body {cmd: command, params: params}, byte for byte and error for error what the
  // walk over such an object writes, without the object.
  char* Command(char* w, std::string_view command, const KeyValueObject& params) {
    static constexpr std::string_view kCmd = "cmd", kParams = "params";
    if (limits_.max_depth < 1) return Fail(WireError::TooDeep);
    if (!Count(2)) return nullptr;
    if (kCmd.size() > limits_.max_key_bytes) return Fail(WireError::KeyTooLong);
    w = PutKeyAndTag(PutVarint(Room(w, 1 + 1 + kCmd.size() + 1), 2), kCmd, ValueType::Text);
    if (w = Text(w, command); !w) return nullptr;
    if (kParams.size() > limits_.max_key_bytes) return Fail(WireError::KeyTooLong);
    w = PutKeyAndTag(Room(w, 1 + kParams.size() + 1), kParams, ValueType::Object);
    return Object(w, params, 2);
  }

 private:
  // A key's length, its bytes as Key::WriteShortAscii writes them (past its end as well),
  // the tag and a scalar value: room for all but the key's own bytes.
  static constexpr size_t kMaxEntryHead =
      kMaxVarint32 + WireAccess::kKeyInline + 1 + kMaxVarint64;

  static char* Tag(char* w, ValueType tag) {
    *w = static_cast<char>(tag);
    return w + 1;
  }

  static char* PutKeyAndTag(char* w, std::string_view key, ValueType tag) {
    w = PutVarint(w, key.size());
    std::memcpy(w, key.data(), key.size());  // a constant: the compiler writes it in place
    return Tag(w + key.size(), tag);
  }

  char* Fail(WireError error) {
    error_ = error;
    return nullptr;
  }

  char* Text(char* w, std::string_view text) {
    size_t size = text.size();
    if (size > limits_.max_frame_bytes) return Fail(WireError::FrameTooLarge);
    w = PutVarint(Room(w, kMaxVarint32 + size), size);
    if (!CopyUtf8(w, text.data(), size)) return Fail(WireError::BadUtf8);
    return w + size;
  }

  template <typename T>
  char* Numbers(char* w, const std::vector<T>& values) {
    constexpr size_t kMaxElement = sizeof(T) == 4 ? kMaxVarint32 : kMaxVarint64;
    if (!Count(values.size())) return nullptr;
    w = PutVarint(Room(w, kMaxVarint32 + kMaxElement * values.size()), values.size());
    for (T v : values) w = PutVarint(w, sizeof(T) == 4 ? ZigZag32(v) : ZigZag64(v));
    return w;
  }

  char* Bools(char* w, const std::vector<bool>& values) {
    if (!Count(values.size())) return nullptr;
    w = PutVarint(Room(w, kMaxVarint32 + values.size()), values.size());
    for (bool v : values) *w++ = v ? 1 : 0;
    return w;
  }

  char* Texts(char* w, const std::vector<std::string>& values) {
    if (!Count(values.size())) return nullptr;
    w = PutVarint(Room(w, kMaxVarint32), values.size());
    for (const std::string& v : values) {
      if (w = Text(w, v); !w) return nullptr;
    }
    return w;
  }

  [[gnu::noinline]] char* Objects(char* w, const std::vector<KeyValueObjectPtr>& values,
                                  uint32_t depth) {
    if (!Count(values.size())) return nullptr;
    w = PutVarint(Room(w, kMaxVarint32), values.size());
    for (const KeyValueObjectPtr& v : values) {
      if (w = Entries(w, *v, depth); !w) return nullptr;
    }
    return w;
  }

  // Checks a container's count against the limits the decoder will hold it to. Writing the
  // count is left to the caller, next to its elements.
  bool Count(size_t count) {
    if (count > limits_.max_container_elements || count > elements_left_) {
      error_ = WireError::TooManyElements;
      return false;
    }
    elements_left_ -= count;
    return true;
  }

  // `w` itself, or where it moved to, with at least `bytes` bytes of room after it.
  char* Room(char* w, size_t bytes) {
    // As addresses, so that the sum and one compare settle it.
    if (reinterpret_cast<uintptr_t>(w) + bytes > reinterpret_cast<uintptr_t>(end_)) [[unlikely]] {
      return Grow(w, bytes);
    }
    return w;
  }
  [[gnu::noinline]] char* Grow(char* w, size_t bytes) {
    auto used = static_cast<size_t>(w - scratch_.begin());
    scratch_.Grow(used, used + bytes);
    end_ = scratch_.end();
    return scratch_.begin() + used;
  }

  // This thread's buffer; once it is gone (an encode from a destructor late in the
  // thread's exit), one of the encoder's own.
  static ScratchBuffer& ThisThreadsOr(std::optional<ScratchBuffer>& own) {
    if (ScratchBuffer* mine = PerThread<ScratchBuffer>::Get()) [[likely]] return *mine;
    return own.emplace();
  }

  std::optional<ScratchBuffer> own_;
  ScratchBuffer& scratch_;
  const Limits limits_;  // a copy: one load a check, not two
  size_t skip_;
  char* end_;  // the end of the room made
  uint64_t elements_left_ = limits_.max_total_elements;  // in the whole frame
  WireError error_ = WireError::None;
};

// ---------------------------------------------------------------------------------------
// Decoding

// Hands out memory of the requested type followed by `tail_bytes` more, and reports where
// the tail starts: with allocate_shared it puts a block's control, its header and its
// contents in one allocation.
template <typename T>
struct TailAllocator {
  using value_type = T;
  TailAllocator(size_t tail_bytes, std::byte** tail) : tail_bytes(tail_bytes), tail(tail) {}
  template <typename U>
  TailAllocator(const TailAllocator<U>& other) : tail_bytes(other.tail_bytes), tail(other.tail) {}

  T* allocate(size_t n) {
    size_t head = HeadBytes(n);
    auto* bytes = static_cast<std::byte*>(storage_pool::Allocate(head + tail_bytes));
    *tail = bytes + head;
    return reinterpret_cast<T*>(bytes);
  }
  void deallocate(T* p, size_t n) { storage_pool::Free(p, HeadBytes(n) + tail_bytes); }
  static size_t HeadBytes(size_t n) {
    constexpr size_t kAlign = alignof(std::max_align_t);
    return (n * sizeof(T) + kAlign - 1) / kAlign * kAlign;
  }
  friend bool operator==(const TailAllocator&, const TailAllocator&) { return true; }

  size_t tail_bytes;
  std::byte** tail;
};

// The objects of one decoded object array (or one nested object) and, as far as the frame
// let the decoder guess their number, their entries, in one allocation. The elements handed
// out share this block, so an element outlives the message it came in; references only
// ever point to blocks of deeper levels, so blocks form no cycle.
class ObjectBlock {
 public:
  // `tail` holds room for `objects` objects, then for `entries` entries.
  ObjectBlock(std::byte** tail, uint32_t objects, uint32_t entries)
      : objects_(reinterpret_cast<KeyValueObject*>(*tail)),
        entries_(reinterpret_cast<Entry*>(*tail + objects * sizeof(KeyValueObject))),
        entries_left_(entries) {}
  ObjectBlock(const ObjectBlock&) = delete;
  ObjectBlock& operator=(const ObjectBlock&) = delete;
  ~ObjectBlock() {
    for (uint32_t i = made_; i-- > 0;) objects_[i].~KeyValueObject();
  }

  static size_t TailBytes(uint32_t objects, uint32_t entries) {
    static_assert(alignof(KeyValueObject) <= alignof(std::max_align_t) &&
                  sizeof(KeyValueObject) % alignof(Entry) == 0);
    return objects * sizeof(KeyValueObject) + entries * sizeof(Entry);
  }

  static std::shared_ptr<ObjectBlock> Make(uint32_t objects, uint32_t entries) {
    std::byte* tail = nullptr;
    return std::allocate_shared<ObjectBlock>(
        TailAllocator<ObjectBlock>(TailBytes(objects, entries), &tail), &tail, objects, entries);
  }

  // The next of the objects the block was made for.
  KeyValueObject* NewObject() { return new (objects_ + made_++) KeyValueObject(); }

  // Storage for `count` entries of an object in this block, or null when the guess fell
  // short (the object then keeps its entries in storage of its own).
  Entry* TakeEntries(uint32_t count) {
    if (count > entries_left_) return nullptr;
    Entry* taken = entries_;
    entries_ += count;
    entries_left_ -= count;
    return taken;
  }

 private:
  KeyValueObject* objects_;
  Entry* entries_;
  uint32_t entries_left_;
  uint32_t made_ = 0;
};

// Every step takes the read position and gives back the one after what it read, or null
// once it has recorded an error. The position so stays in a register: held in the decoder,
// it would be reloaded after every byte stored into a key or a text (chars may alias it).
class Decoder {
 public:
  Decoder(std::string_view bytes, const Limits& limits)
      : begin_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(begin_ + bytes.size()),
        limits_(limits) {}

  // Fills an empty object from all of the bytes. On error the object is half-filled;
  // callers throw it away or clear it.
  WireError Decode(KeyValueObject& out) {
    Pos p = Object(begin_, out, 1, nullptr);
    if (p == nullptr) return error_;
    return p == end_ ? WireError::None : WireError::TrailingBytes;
  }

 private:
  using Pos = const uint8_t*;

  template <typename U>
  struct Read {
    Pos p;
    U value;
  };

  [[gnu::cold, gnu::noinline]] Pos Fail(WireError error) {
    error_ = error;
    return nullptr;
  }

  size_t Remaining(Pos p) const { return static_cast<size_t>(end_ - p); }

  // Fills an empty object, with its entries in `block` when it has room for them.
  Pos Object(Pos p, KeyValueObject& out, uint32_t depth, ObjectBlock* block) {
    if (depth > limits_.max_depth) return Fail(WireError::TooDeep);
    uint32_t count;
    if (!(p = Count(p, count))) return nullptr;
    auto& entries = WireAccess::Entries(out);
    // Room for all entries up front, so entries do not move while decoding and views of
    // their keys stay valid for the repeat check of large objects.
    if (Entry* lent = block ? block->TakeEntries(count) : nullptr) {
      entries.Borrow(lent, count);
    } else {
      entries.reserve(count);
    }
    if (count > WireAccess::kIndexThreshold) [[unlikely]] {
      return LargeObject(p, out, count, depth);
    }
    uint32_t sizes_seen = 0;  // of the keys so far, a bit per size modulo 32
    for (uint32_t i = 0; i < count; ++i) {
      Entry& entry = entries.AppendUnchecked();
      if (!(p = Key(p, entry.key))) return nullptr;
      uint32_t size_bit = 1u << (entry.key.size() & 31);
      if (sizes_seen & size_bit) {
        for (uint32_t j = 0; j < i; ++j) {
          if (entries[j].key == entry.key) return Fail(WireError::DuplicateKey);
        }
      }
      sizes_seen |= size_bit;  // with no earlier key of this size, none to compare
      if (!(p = Value(p, entry.value, depth))) return nullptr;
    }
    return p;
  }

  // `out` holds no value yet. Scalars and texts, most of a message, are read here, inline
  // in the loop over entries; the rest out of line.
  Pos Value(Pos p, wire::Value& out, uint32_t depth) {
    if (p == end_) return Fail(WireError::Truncated);
    uint8_t tag = *p++;
    switch (tag) {
      case static_cast<uint8_t>(ValueType::Int): {
        uint32_t u;
        if (!(p = Varint(p, u))) return nullptr;
        Fill<int32_t>(out, UnZigZag32(u));
        return p;
      }
      case static_cast<uint8_t>(ValueType::Long): {
        uint64_t u;
        if (!(p = Varint(p, u))) return nullptr;
        Fill<int64_t>(out, UnZigZag64(u));
        return p;
      }
      case static_cast<uint8_t>(ValueType::Bool): {
        if (p == end_) return Fail(WireError::Truncated);
        if (*p > 1) return Fail(WireError::BadBool);
        Fill<bool>(out, *p == 1);
        return p + 1;
      }
      case static_cast<uint8_t>(ValueType::Text):
        return Text(p, [&out](std::string_view text) { Fill<std::string>(out, text); });
      default: return Composite(p, tag, out, depth);
    }
  }

  // Past the size where objects keep an index, repeats are found by a hash set.
  [[gnu::noinline]] Pos LargeObject(Pos p, KeyValueObject& out, uint32_t count, uint32_t depth) {
    auto& entries = WireAccess::Entries(out);
    std::unordered_set<std::string_view> seen;
    seen.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      Entry& entry = entries.AppendUnchecked();
      if (!(p = Key(p, entry.key))) return nullptr;
      if (!seen.insert(entry.key.view()).second) return Fail(WireError::DuplicateKey);
      if (!(p = Value(p, entry.value, depth))) return nullptr;
    }
    WireAccess::Reindex(out);
    return p;
  }

  Pos Key(Pos p, WireAccess::Key& key) {
    uint32_t size;
    if (!(p = Varint(p, size))) return nullptr;
    if (size > limits_.max_key_bytes) return Fail(WireError::KeyTooLong);
    if (size > Remaining(p)) return Fail(WireError::Truncated);
    if (!CopyUtf8(key.Prepare(size), reinterpret_cast<const char*>(p), size)) {
      return Fail(WireError::BadUtf8);
    }
    return p + size;
  }

  // Builds an alternative into a value that holds none yet (that of an entry just made),
  // without the variant's reset of what it held.
  template <typename T, typename... Args>
  static T& Fill(wire::Value& fresh, Args&&... args) {
    std::construct_at(&fresh, std::in_place_type<T>, std::forward<Args>(args)...);
    return *std::get_if<T>(&fresh);
  }

  // Arrays and objects, after their tag.
  [[gnu::noinline]] Pos Composite(Pos p, uint8_t tag, wire::Value& out, uint32_t depth) {
    switch (tag) {
      case static_cast<uint8_t>(ValueType::IntArray):
        return Numbers<int32_t>(p, out);
      case static_cast<uint8_t>(ValueType::LongArray):
        return Numbers<int64_t>(p, out);
      case static_cast<uint8_t>(ValueType::BoolArray): {
        uint32_t count;
        if (!(p = Count(p, count))) return nullptr;  // `count` bytes remain
        auto& values = Fill<std::vector<bool>>(out, count);
        for (uint32_t i = 0; i < count; ++i) {
          if (p[i] > 1) return Fail(WireError::BadBool);
          values[i] = p[i] == 1;
        }
        return p + count;
      }
      case static_cast<uint8_t>(ValueType::TextArray): {
        uint32_t count;
        if (!(p = Count(p, count))) return nullptr;
        auto& values = Fill<std::vector<std::string>>(out, count);
        for (std::string& v : values) {
          if (!(p = Text(p, [&v](std::string_view text) { v.assign(text); }))) return nullptr;
        }
        return p;
      }
      case static_cast<uint8_t>(ValueType::Object): {
        auto block = MakeBlock(p, 1);
        ObjectBlock* objects = block.get();
        KeyValueObject* object = objects->NewObject();
        Fill<KeyValueObjectPtr>(out, std::move(block), object);
        return Object(p, *object, depth + 1, objects);
      }
      case static_cast<uint8_t>(ValueType::ObjectArray): {
        uint32_t count;
        if (!(p = Count(p, count))) return nullptr;
        auto& values = Fill<std::vector<KeyValueObjectPtr>>(out);
        if (count == 0) return p;
        values.reserve(count);
        auto block = MakeBlock(p, count);
        ObjectBlock* objects = block.get();
        for (uint32_t i = 0; i < count; ++i) {
          KeyValueObject* object = objects->NewObject();
          // The last element takes the block's own reference.
          if (i + 1 < count) {
            values.emplace_back(block, object);
          } else {
            values.emplace_back(std::move(block), object);
          }
          if (!(p = Object(p, *object, depth + 1, objects))) return nullptr;
        }
        return p;
      }
      default: return Fail(WireError::BadTag);
    }
  }

  // An int or long array. When every element is one byte long (card ids and most other
  // numbers are), which one word check of the bytes tells, they are taken in one loop.
  template <typename T>
  Pos Numbers(Pos p, wire::Value& out) {
    uint32_t count;
    if (!(p = Count(p, count))) return nullptr;  // `count` bytes remain
    auto& values = Fill<std::vector<T>>(out, count);
    if (IsAscii(p, count)) {
      for (uint32_t i = 0; i < count; ++i) values[i] = UnZigZag<T>(p[i]);
      return p + count;
    }
    for (T& v : values) {
      std::make_unsigned_t<T> u;
      if (!(p = Varint(p, u))) return nullptr;
      v = UnZigZag<T>(u);
    }
    return p;
  }

  template <typename T>
  static T UnZigZag(std::make_unsigned_t<T> u) {
    if constexpr (sizeof(T) == 4) {
      return UnZigZag32(u);
    } else {
      return UnZigZag64(u);
    }
  }

  // A block for `objects` objects about to be decoded. Their entries are guessed from the
  // first one's count, as the objects of one array are mostly alike. The guess is held to
  // what the rest of the frame could fill (every entry takes at least three bytes) and to
  // kMaxGuessedEntries: later objects may well be smaller than the first, and a frame of a
  // big first object and many empty ones must not make us reserve much it never uses.
  // Objects past the guess keep their entries in storage of their own.
  std::shared_ptr<ObjectBlock> MakeBlock(Pos p, uint32_t objects) {
    static constexpr uint64_t kMaxGuessedEntries = 256;
    uint64_t first = p != end_ && *p < 0x80 ? *p : 0;
    auto entries = static_cast<uint32_t>(
        std::min({first * objects, uint64_t{Remaining(p) / 3}, kMaxGuessedEntries}));
    return ObjectBlock::Make(objects, entries);
  }

  // A count is trusted only once it fits the limits and the bytes that remain: every
  // element takes at least one byte, so a short frame cannot make us allocate much.
  Pos Count(Pos p, uint32_t& count) {
    if (!(p = Varint(p, count))) return nullptr;
    if (count > limits_.max_container_elements) return Fail(WireError::TooManyElements);
    if (count > Remaining(p)) return Fail(WireError::Truncated);
    total_ += count;
    if (total_ > limits_.max_total_elements) return Fail(WireError::TooManyElements);
    return p;
  }

  // A text checked, then handed to `store` as a view of the frame.
  template <typename Store>
  Pos Text(Pos p, Store store) {
    uint32_t size;
    if (!(p = Varint(p, size))) return nullptr;
    if (size > Remaining(p)) return Fail(WireError::Truncated);
    if (!IsValidUtf8(p, size)) return Fail(WireError::BadUtf8);
    store(std::string_view(reinterpret_cast<const char*>(p), size));
    return p + size;
  }

  // Most varints are one byte: those are taken without the loop. Up to 5 bytes for 32
  // bits, 10 for 64.
  template <typename U>
  Pos Varint(Pos p, U& out) {
    if (p != end_ && *p < 0x80) [[likely]] {
      out = *p;
      return p + 1;
    }
    Read<U> read = VarintSlow<U, sizeof(U) == 4 ? 5 : 10>(p);
    out = read.value;
    return read.p;
  }

  // Shortest form only: a last byte of zero after the first would be an overlong encoding,
  // and the final byte may not carry bits past the type's width.
  template <typename U, int kMaxBytes>
  [[gnu::noinline]] Read<U> VarintSlow(Pos p) {
    U value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
      if (p == end_) return {Fail(WireError::Truncated), 0};
      uint8_t b = *p++;
      if (i == kMaxBytes - 1) {
        constexpr int kBitsLeft = static_cast<int>(sizeof(U) * 8) - 7 * (kMaxBytes - 1);
        if (b >> kBitsLeft) return {Fail(WireError::BadVarint), 0};
      }
      value |= static_cast<U>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        if (b == 0 && i > 0) return {Fail(WireError::BadVarint), 0};
        return {p, value};
      }
    }
    return {Fail(WireError::BadVarint), 0};
  }

  const Pos begin_;
  const Pos end_;
  const Limits limits_;  // a copy: one load a check, not two
  uint64_t total_ = 0;
  WireError error_ = WireError::None;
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
  Encoder encoder(limits);
  char* end = encoder.Object(encoder.Start(), object, 1);
  if (!end) return encoder.Error();
  encoder.AppendTo(out, end);
  return WireError::None;
}

WireError DecodeObject(std::string_view bytes, KeyValueObject& out, const Limits& limits) {
  // Straight into `out` when it is empty, as a fresh message's body is: emptied again on
  // error, it is left as it was.
  if (out.Empty()) {
    WireError error = Decoder(bytes, limits).Decode(out);
    if (error != WireError::None) out.Clear();
    return error;
  }
  KeyValueObject object;
  if (WireError e = Decoder(bytes, limits).Decode(object); e != WireError::None) return e;
  out = std::move(object);
  return WireError::None;
}

namespace {

// Header, kind, then the body `encode_body` writes; all or nothing.
template <typename EncodeBody>
WireError AppendFrameWith(MessageKind kind, std::string& out, const Limits& limits,
                          EncodeBody encode_body) {
  if (!IsKnownKind(static_cast<uint8_t>(kind))) return WireError::BadKind;
  Encoder encoder(limits, kHeaderBytes + 1);
  char* end = encode_body(encoder, encoder.Start());
  if (!end) return encoder.Error();
  size_t payload = static_cast<size_t>(end - encoder.Begin()) - kHeaderBytes;
  if (payload > limits.max_frame_bytes) return WireError::FrameTooLarge;
  PutHeader(encoder.Begin(), static_cast<uint32_t>(payload));
  encoder.Begin()[kHeaderBytes] = static_cast<char>(kind);
  encoder.AppendTo(out, end);
  return WireError::None;
}

}  // namespace

WireError AppendFrame(MessageKind kind, const KeyValueObject& body, std::string& out,
                      const Limits& limits) {
  return AppendFrameWith(kind, out, limits, [&](Encoder& encoder, char* w) {
    return encoder.Object(w, body, 1);
  });
}

WireError AppendCommandFrame(MessageKind kind, std::string_view command,
                             const KeyValueObject& params, std::string& out,
                             const Limits& limits) {
  return AppendFrameWith(kind, out, limits, [&](Encoder& encoder, char* w) {
    return encoder.Command(w, command, params);
  });
}

WireError DecodePayload(std::string_view payload, Message& out, const Limits& limits) {
  if (payload.empty()) return WireError::EmptyFrame;
  if (payload.size() > limits.max_frame_bytes) return WireError::FrameTooLarge;
  auto kind = static_cast<uint8_t>(payload[0]);
  if (!IsKnownKind(kind)) return WireError::BadKind;
  // DecodeObject leaves the body as it was on error.
  if (WireError e = DecodeObject(payload.substr(1), out.body, limits); e != WireError::None) {
    return e;
  }
  out.kind = static_cast<MessageKind>(kind);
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
