/*
 * Implements an ordered store of keyed, typed values in which an object or an array of objects can
 * nest. Entries sit in one list in insertion order, and that order shows in the key listing, in
 * equality and in the debug text. Writes go through Put, which overwrites a known key or hands a
 * new one to Append. Above kIndexThreshold entries an index from key to list position exists as
 * well, and it has to be rebuilt whenever positions shift. Copying, comparing and printing recurse
 * into nested objects.
 */
#include "platform/gameclient/key_value_object.h"

#include <cstdio>
#include <utility>

namespace velmora {
namespace {

// The variant's alternatives are declared in ValueType's order.
static_assert(static_cast<int>(ValueType::ObjectArray) == 10);


// A null pointer yields a new empty object, so a copied container holds no null objects. Otherwise
// the copy constructor runs, which clones deeper levels in turn.
KeyValueObjectPtr CloneObject(const KeyValueObjectPtr& object) {
  return object ? std::make_shared<KeyValueObject>(*object) : KeyValueObject::Create();
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: a byte of 0x80 or more would be negative and
        // count as a control character. With it, UTF-8 text passes through unchanged, while byte
        // 0x01 becomes \x01.
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

// Array names must end in "]", because AppendDebugText inserts the element count just before that
// last character.
std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::None: return "none";
    case ValueType::Int: return "int";
    case ValueType::Long: return "long";
    case ValueType::Bool: return "bool";
    case ValueType::Text: return "text";
    case ValueType::IntArray: return "int[]";
    case ValueType::LongArray: return "long[]";
    case ValueType::BoolArray: return "bool[]";
    case ValueType::TextArray: return "text[]";
    case ValueType::Object: return "object";
    case ValueType::ObjectArray: return "object[]";
  }
  return "none";
}

KeyValueObject::Key& KeyValueObject::Key::operator=(const Key& other) {
  if (this != &other) {
    // Ends the old contents before the same storage is filled again. The self-assignment test
    // above is essential, since otherwise the source would be destroyed before being read.
    this->~Key();
    size_ = 0;
    Assign(other.data(), other.size_);
  }
  return *this;
}

KeyValueObject::Key& KeyValueObject::Key::operator=(Key&& other) noexcept {
  if (this != &other) {
    this->~Key();
    size_ = other.size_;
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    // The raw bytes now belong to this key, so the source is set to size zero and no longer lays
    // claim to them.
    other.size_ = 0;
  }
  return *this;
}

// Capacity must be at least size_, since all current entries are moved across. Each old entry is
// destroyed after its move, and only then is the old block released.
void KeyValueObject::EntryList::Grow(size_t capacity) {
  auto* grown = static_cast<Entry*>(storage_pool::Allocate(capacity * sizeof(Entry)));
  for (uint32_t i = 0; i < size_; ++i) {
    new (grown + i) Entry(std::move(data_[i]));
    data_[i].~Entry();
  }
  Release();
  data_ = grown;
  capacity_ = static_cast<uint32_t>(capacity);
}

// The receiving list must own no storage on entry, because data_ is overwritten without a release.
// An owned block changes hands as a whole, without moving single entries, and the source ends up
// empty.
void KeyValueObject::EntryList::Take(EntryList& other) {
  if (other.borrowed_) {
    // The block lending the storage may go before this list does: move the entries out.
    if (other.size_ > 0) {
      data_ = static_cast<Entry*>(storage_pool::Allocate(other.size_ * sizeof(Entry)));
      capacity_ = other.size_;
      for (uint32_t i = 0; i < other.size_; ++i) new (data_ + i) Entry(std::move(other.data_[i]));
      size_ = other.size_;
    }
    other.clear();
    return;
  }
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  capacity_ = other.capacity_;
  other.capacity_ = 0;
}

// Keeps the order by shifting later entries down: erasing 1 of 4 moves entry 2 to 1 and 3 to 2,
// then destroys the leftover slot 3. The index i must be below size_.
void KeyValueObject::EntryList::erase(size_t i) {
  for (size_t j = i + 1; j < size_; ++j) data_[j - 1] = std::move(data_[j]);
  data_[--size_].~Entry();
}

KeyValueObject::KeyValueObject(const KeyValueObject& other) { *this = other; }

// Deep copy: nested objects are cloned, so later changes to them don't show through the other
// container. The new list is built aside, which leaves the current entries untouched until copying
// has succeeded.
KeyValueObject& KeyValueObject::operator=(const KeyValueObject& other) {
  if (this == &other) return *this;
  EntryList copy;
  copy.reserve(other.entries_.size());
  for (const Entry& entry : other.entries_) {
    if (auto* object = std::get_if<KeyValueObjectPtr>(&entry.value)) {
      copy.push_back(Entry{entry.key, CloneObject(*object)});
    } else if (auto* objects = std::get_if<std::vector<KeyValueObjectPtr>>(&entry.value)) {
      std::vector<KeyValueObjectPtr> cloned;
      cloned.reserve(objects->size());
      for (const KeyValueObjectPtr& element : *objects) cloned.push_back(CloneObject(element));
      copy.push_back(Entry{entry.key, std::move(cloned)});
    } else {
      copy.push_back(Entry(entry));
    }
  }
  entries_ = std::move(copy);
  // The index still describes the replaced entries at this point.
  RebuildIndex();
  return *this;
}

// Requires index_ to be set. The index stores positions rather than addresses, so it stays valid
// when Grow moves the entries to another block.
const KeyValueObject::Value* KeyValueObject::FindIndexed(std::string_view key) const {
  auto it = index_->find(key);
  return it == index_->end() ? nullptr : &entries_[it->second].value;
}

// Overwriting keeps the entry's place in the order but may change its type: PutText on a key
// holding an int leaves a text there.
void KeyValueObject::Put(std::string_view key, Value value) {
  if (const Value* existing = Find(key)) {
    *const_cast<Value*>(existing) = std::move(value);
    return;
  }
  Append(key, std::move(value));
}

// Does not look for duplicates; Put has already established that the key is absent.
void KeyValueObject::Append(std::string_view key, Value value) {
  entries_.push_back(Entry{Key(key), std::move(value)});
  if (index_) {
    index_->emplace(key, entries_.size() - 1);
  } else if (entries_.size() > kIndexThreshold) {
    // Reached when the count first exceeds the threshold; the rebuild also covers the entry just
    // added.
    RebuildIndex();
  }
}

void KeyValueObject::RebuildIndex() {
  if (entries_.size() <= kIndexThreshold) {
    index_.reset();
    return;
  }
  index_ = std::make_unique<Index>();
  index_->reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].key.view(), i);
}

void KeyValueObject::PutInt(std::string_view key, int32_t value) { Put(key, value); }
void KeyValueObject::PutLong(std::string_view key, int64_t value) { Put(key, value); }
void KeyValueObject::PutBool(std::string_view key, bool value) { Put(key, value); }
void KeyValueObject::PutText(std::string_view key, std::string value) {
  Put(key, std::move(value));
}
void KeyValueObject::PutIntArray(std::string_view key, std::vector<int32_t> values) {
  Put(key, std::move(values));
}
void KeyValueObject::PutLongArray(std::string_view key, std::vector<int64_t> values) {
  Put(key, std::move(values));
}
void KeyValueObject::PutBoolArray(std::string_view key, std::vector<bool> values) {
  Put(key, std::move(values));
}
void KeyValueObject::PutTextArray(std::string_view key, std::vector<std::string> values) {
  Put(key, std::move(values));
}
// Stores the caller's pointer without cloning, so both sides see later changes to the object. Null
// is replaced by an empty object, which lets comparison and printing dereference without a check.
void KeyValueObject::PutObject(std::string_view key, KeyValueObjectPtr value) {
  Put(key, value ? std::move(value) : Create());
}
void KeyValueObject::PutObject(std::string_view key, KeyValueObject value) {
  Put(key, std::make_shared<KeyValueObject>(std::move(value)));
}
void KeyValueObject::PutObjectArray(std::string_view key, std::vector<KeyValueObjectPtr> values) {
  // Nulls are replaced in place, so the array keeps its length and element positions.
  for (KeyValueObjectPtr& element : values) {
    if (!element) element = Create();
  }
  Put(key, std::move(values));
}


// The variant's index converts directly to ValueType because both share one order. A missing key
// reports None.
ValueType KeyValueObject::TypeOf(std::string_view key) const {
  const Value* value = Find(key);
  return value ? static_cast<ValueType>(value->index()) : ValueType::None;
}

bool KeyValueObject::Remove(std::string_view key) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == key) {
      entries_.erase(i);
      // Entries behind the removed one have moved down by one, so their indexed positions are
      // stale. The rebuild also drops the index once the count is back at the threshold.
      if (index_) RebuildIndex();
      return true;
    }
  }
  return false;
}

void KeyValueObject::Clear() {
  entries_.clear();
  index_.reset();
}

std::vector<std::string> KeyValueObject::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.emplace_back(entry.key.view());
  return keys;
}

// Order and type both count: a=1, b=2 differs from b=2, a=1, and an int 1 differs from a long 1.
bool operator==(const KeyValueObject& a, const KeyValueObject& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  for (size_t i = 0; i < a.entries_.size(); ++i) {
    const auto& x = a.entries_[i];
    const auto& y = b.entries_[i];
    if (x.key != y.key || x.value.index() != y.value.index()) return false;
    // Nested objects are compared by content; comparing the variants directly would only compare
    // pointers.
    if (auto* ox = std::get_if<KeyValueObjectPtr>(&x.value)) {
      if (!(**ox == *std::get<KeyValueObjectPtr>(y.value))) return false;
    } else if (auto* ax = std::get_if<std::vector<KeyValueObjectPtr>>(&x.value)) {
      const auto& ay = std::get<std::vector<KeyValueObjectPtr>>(y.value);
      if (ax->size() != ay.size()) return false;
      for (size_t j = 0; j < ax->size(); ++j) {
        if (!(*(*ax)[j] == *ay[j])) return false;
      }
    } else if (x.value != y.value) {
      return false;
    }
  }
  return true;
}

std::string KeyValueObject::ToDebugText() const {
  std::string out;
  AppendDebugText(out);
  return out;
}

// Produces text such as {a: int 5, b: int[2] [1, 2]}. Keys are written as they are, whereas text
// values are quoted and escaped.
void KeyValueObject::AppendDebugText(std::string& out) const {
  out += '{';
  bool first = true;
  for (const Entry& entry : entries_) {
    if (!first) out += ", ";
    first = false;
    out += entry.key.view();
    out += ": ";
    auto type = static_cast<ValueType>(entry.value.index());
    out += ValueTypeName(type);
    auto list = [&out](size_t size, auto&& each) {
      // Works only while the type name is the last thing written, so it must come before the
      // opening bracket. An empty text array prints as text[0] [].
      out.insert(out.size() - 1, std::to_string(size));  // "int[]" becomes "int[3]"
      out += " [";
      for (size_t i = 0; i < size; ++i) {
        if (i) out += ", ";
        each(i);
      }
      out += ']';
    };
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // An entry without a value prints just its type name.
          if constexpr (std::is_same_v<T, std::monostate>) {
          } else if constexpr (std::is_same_v<T, bool>) {
            out += v ? " true" : " false";
          } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
            out += ' ';
            out += std::to_string(v);
          } else if constexpr (std::is_same_v<T, std::string>) {
            out += ' ';
            AppendQuoted(out, v);
          } else if constexpr (std::is_same_v<T, KeyValueObjectPtr>) {
            out += ' ';
            v->AppendDebugText(out);
          } else {
            list(v.size(), [&](size_t i) {
              using E = typename T::value_type;
              if constexpr (std::is_same_v<E, bool>) {
                out += v[i] ? "true" : "false";
              } else if constexpr (std::is_same_v<E, std::string>) {
                AppendQuoted(out, v[i]);
              } else if constexpr (std::is_same_v<E, KeyValueObjectPtr>) {
                v[i]->AppendDebugText(out);
              } else {
                out += std::to_string(v[i]);
              }
            });
          }
        },
        entry.value);
  }
  out += '}';
}

}  // namespace velmora
