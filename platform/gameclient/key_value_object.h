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
// aliases the original.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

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

  int32_t GetInt(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  const std::string& GetText(std::string_view key) const;
  const std::vector<int32_t>& GetIntArray(std::string_view key) const;
  const std::vector<int64_t>& GetLongArray(std::string_view key) const;
  const std::vector<bool>& GetBoolArray(std::string_view key) const;
  const std::vector<std::string>& GetTextArray(std::string_view key) const;
  // Null when the key is absent or holds another type.
  KeyValueObjectPtr GetObject(std::string_view key) const;
  const std::vector<KeyValueObjectPtr>& GetObjectArray(std::string_view key) const;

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
  struct Entry {
    std::string key;
    Value value;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Index = std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>>;

  // Small objects are searched linearly; past this size a hash index is kept as well.
  static constexpr size_t kIndexThreshold = 16;

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  // Appends a key known to be new.
  void Append(std::string key, Value value);
  void RebuildIndex();
  void AppendDebugText(std::string& out) const;

  std::vector<Entry> entries_;
  std::unique_ptr<Index> index_;
};

}  // namespace velmora
