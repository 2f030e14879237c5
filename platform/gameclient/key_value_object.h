#pragma once
// The typed key/value object the game server and the client exchange. Keys keep the order
// in which they were first put; putting an existing key overwrites its value (and type) in
// place, so the key keeps its original position. Reading an absent or differently typed key
// gives the type's empty value (0, false, "", an empty array, a null object); Has and TypeOf
// tell those cases apart.
//
// Nested objects are held by shared pointer: PutObject shares the object it is given, so a
// caller may keep filling it after putting it, and GetObject hands out the same object.
// Copying a KeyValueObject copies the nested objects too (a deep copy), so a copy never
// aliases the original. The wire decoder keeps the objects of an array and their entries in
// one shared block; each object handed out shares it, so it behaves as one made alone.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/gameclient/short_bytes.h"
#include "platform/gameclient/storage_pool.h"

namespace velmora {

enum class ValueType : uint8_t {
  None,
  Int,
  Long,
  Bool,
  Text,
  IntArray,
  LongArray,
  BoolArray,
  TextArray,
  Object,
  ObjectArray,
};

std::string_view ValueTypeName(ValueType type);

class KeyValueObject;
using KeyValueObjectPtr = std::shared_ptr<KeyValueObject>;

class KeyValueObject {
 public:
  KeyValueObject() = default;
  KeyValueObject(const KeyValueObject& other);
  KeyValueObject& operator=(const KeyValueObject& other);
  KeyValueObject(KeyValueObject&&) noexcept = default;
  KeyValueObject& operator=(KeyValueObject&&) noexcept = default;
  ~KeyValueObject() = default;

  static KeyValueObjectPtr Create() { return std::make_shared<KeyValueObject>(); }

  void PutInt(std::string_view key, int32_t value);
  void PutLong(std::string_view key, int64_t value);
  void PutBool(std::string_view key, bool value);
  void PutText(std::string_view key, std::string value);
  void PutIntArray(std::string_view key, std::vector<int32_t> values);
  void PutLongArray(std::string_view key, std::vector<int64_t> values);
  void PutBoolArray(std::string_view key, std::vector<bool> values);
  void PutTextArray(std::string_view key, std::vector<std::string> values);
  // A null object is stored as an empty one, so a put key always reads back as an object.
  void PutObject(std::string_view key, KeyValueObjectPtr value);
  void PutObject(std::string_view key, KeyValueObject value);
  // Null elements are stored as empty objects.
  void PutObjectArray(std::string_view key, std::vector<KeyValueObjectPtr> values);

  // Inline, so that a lookup of a literal key compares its bytes the one way its length
  // calls for.
  int32_t GetInt(std::string_view key) const { return Get<int32_t>(key); }
  int64_t GetLong(std::string_view key) const { return Get<int64_t>(key); }
  bool GetBool(std::string_view key) const { return Get<bool>(key); }
  const std::string& GetText(std::string_view key) const { return Get<std::string>(key); }
  const std::vector<int32_t>& GetIntArray(std::string_view key) const {
    return Get<std::vector<int32_t>>(key);
  }
  const std::vector<int64_t>& GetLongArray(std::string_view key) const {
    return Get<std::vector<int64_t>>(key);
  }
  const std::vector<bool>& GetBoolArray(std::string_view key) const {
    return Get<std::vector<bool>>(key);
  }
  const std::vector<std::string>& GetTextArray(std::string_view key) const {
    return Get<std::vector<std::string>>(key);
  }
  // Null when the key is absent or holds another type.
  KeyValueObjectPtr GetObject(std::string_view key) const { return Get<KeyValueObjectPtr>(key); }
  const std::vector<KeyValueObjectPtr>& GetObjectArray(std::string_view key) const {
    return Get<std::vector<KeyValueObjectPtr>>(key);
  }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  ValueType TypeOf(std::string_view key) const;
  // Returns whether the key was there.
  bool Remove(std::string_view key);
  void Clear();

  // The keys in insertion order.
  std::vector<std::string> Keys() const;
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  // One line for logs, e.g. {cmd: text "join", seat: int 2, ids: int[2] [4, 7]}.
  std::string ToDebugText() const;

  // Deep and order-sensitive: same keys in the same order with equal typed values.
  friend bool operator==(const KeyValueObject& a, const KeyValueObject& b);

 private:
  friend struct WireAccess;  // the wire codec walks and fills entries directly

  using Value = std::variant<std::monostate, int32_t, int64_t, bool, std::string,
                             std::vector<int32_t>, std::vector<int64_t>, std::vector<bool>,
                             std::vector<std::string>, KeyValueObjectPtr,
                             std::vector<KeyValueObjectPtr>>;

  // A key: short ones (nearly all) are held inline, longer ones on the heap. A short key made
  // from given bytes remembers whether they were all ASCII, found by the copy, so the wire
  // encoder need not check their UTF-8 again; one written through Prepare is not known to be.
  class Key {
   public:
    static constexpr uint32_t kInline = 20;

    Key() = default;
    explicit Key(std::string_view text) { Assign(text.data(), text.size()); }
    Key(const Key& other) { Assign(other.data(), other.size_); }
    Key(Key&& other) noexcept : size_(other.size_) {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);  // the bytes or the pointer, the mark
      other.size_ = 0;
    }
    Key& operator=(const Key& other);
    Key& operator=(Key&& other) noexcept;
    ~Key() {
      if (size_ > kInline) delete[] Heap();
    }

    const char* data() const { return size_ > kInline ? Heap() : bytes_; }
    size_t size() const { return size_; }
    std::string_view view() const { return {data(), size_}; }
    bool operator==(std::string_view text) const {
      return text.size() == size_ && short_bytes::Equal(data(), text.data(), size_);
    }
    bool operator==(const Key& other) const {
      return other.size_ == size_ && short_bytes::Equal(data(), other.data(), size_);
    }

    // For a key of fewer than kInline bytes that were found ASCII as they were copied in:
    // writes its size as one byte and then its bytes, as one block of kInline bytes (those
    // past its end for the caller to overwrite), and returns the end of the key. Null for
    // any other key, whose bytes the caller writes and checks itself.
    char* WriteShortAscii(char* at) const {
      uint32_t size = size_;  // read once: the bytes written could alias it
      if (size >= kInline || bytes_[kMarkAt] != kAsciiMark) return nullptr;
      *at = static_cast<char>(size);
      std::memcpy(at + 1, bytes_, kInline);
      return at + 1 + size;
    }

    // Only on an empty key.
    void Assign(const char* text, size_t size) {
      bool ascii = short_bytes::CopyAscii(Prepare(size), text, size);
      if (ascii && size < kInline) bytes_[kMarkAt] = kAsciiMark;
    }
    // Room for a key of `size` bytes, for the caller to write; only on an empty key.
    char* Prepare(size_t size) {
      size_ = static_cast<uint32_t>(size);
      bytes_[kMarkAt] = 0;  // not known ASCII; a key of kInline bytes writes its own there
      if (size <= kInline) return bytes_;
      char* heap = new char[size];
      std::memcpy(bytes_, &heap, sizeof heap);
      return heap;
    }

   private:
    static constexpr uint32_t kMarkAt = kInline - 1;  // past the bytes of a shorter key
    static constexpr char kAsciiMark = 1;
    char* Heap() const {
      char* heap;
      std::memcpy(&heap, bytes_, sizeof heap);
      return heap;
    }
    char bytes_[kInline];
    uint32_t size_ = 0;
  };

  struct Entry {
    Key key;
    Value value;
  };

  // The entries in order. The storage is either this list's own or lent by a block that a
  // decoded message keeps for the objects of one array (or one nested object) and their
  // entries; the block outlives every object in it. Lent storage is never freed here, and
  // an object moved out of a block takes its entries to storage of its own.
  class EntryList {
   public:
    EntryList() = default;
    EntryList(EntryList&& other) noexcept { Take(other); }
    EntryList& operator=(EntryList&& other) noexcept {
      if (this != &other) {
        clear();
        Release();
        Take(other);
      }
      return *this;
    }
    ~EntryList() {
      clear();
      Release();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Entry* begin() { return data_; }
    Entry* end() { return data_ + size_; }
    const Entry* begin() const { return data_; }
    const Entry* end() const { return data_ + size_; }
    Entry& operator[](size_t i) { return data_[i]; }
    const Entry& operator[](size_t i) const { return data_[i]; }
    Entry& back() { return data_[size_ - 1]; }

    void reserve(size_t capacity) {
      if (capacity > capacity_) Grow(capacity);
    }
    // Storage for `capacity` entries that outlives this list; the list must be empty.
    void Borrow(Entry* storage, uint32_t capacity) {
      Release();
      data_ = storage;
      capacity_ = capacity;
      borrowed_ = 1;
    }
    Entry& emplace_back() {
      if (size_ == capacity_) Grow(size_ < 4 ? 4 : size_ * 2);
      return AppendUnchecked();
    }
    // Once reserve or Borrow made room for it.
    Entry& AppendUnchecked() {
      return *new (data_ + size_++) Entry;  // no zeroing: the key and value set their own
    }
    void push_back(Entry&& entry) {
      if (size_ == capacity_) Grow(size_ < 4 ? 4 : size_ * 2);
      new (data_ + size_++) Entry(std::move(entry));
    }
    void erase(size_t i);
    void clear() {
      for (uint32_t i = 0; i < size_; ++i) Destroy(data_[i]);
      size_ = 0;
    }

   private:
    void Grow(size_t capacity);
    void Take(EntryList& other);
    // Ints, longs and bools hold nothing to free: only the others take the variant's reset.
    static void Destroy(Entry& entry) {
      if (entry.value.index() >= kFirstOwningType) entry.value.~Value();
      entry.key.~Key();
    }
    static constexpr size_t kFirstOwningType = static_cast<size_t>(ValueType::Text);
    void Release() {
      if (!borrowed_ && data_) storage_pool::Free(data_, capacity_ * sizeof(Entry));
      data_ = nullptr;
      capacity_ = 0;
      borrowed_ = 0;
    }

    Entry* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ : 31 = 0;  // with the flag, a list takes two words, an object three
    uint32_t borrowed_ : 1 = 0;
  };

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Index = std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>>;

  // Small objects are searched linearly; past this size a hash index is kept as well.
  static constexpr size_t kIndexThreshold = 16;

  // Inline, as every getter starts here; the large objects' index lookup stays out of line.
  const Value* Find(std::string_view key) const {
    if (index_) [[unlikely]] return FindIndexed(key);
    for (const Entry& entry : entries_) {
      if (entry.key == key) return &entry.value;
    }
    return nullptr;
  }
  const Value* FindIndexed(std::string_view key) const;
  // The value of type T under `key`, or T's empty value.
  template <typename T>
  std::conditional_t<std::is_scalar_v<T>, T, const T&> Get(std::string_view key) const {
    static const T empty{};
    const T* value = std::get_if<T>(Find(key));
    return value ? *value : empty;
  }
  void Put(std::string_view key, Value value);
  // Appends a key known to be new.
  void Append(std::string_view key, Value value);
  void RebuildIndex();
  void AppendDebugText(std::string& out) const;

  EntryList entries_;
  std::unique_ptr<Index> index_;
};

}  // namespace velmora
