// Any text either fails with a message or gives a tree that writes back to standard JSON
// and reads back as the same tree.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/codec/json.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Exercises the read API and checks that it agrees with the tree.
void Walk(const velmora::JsonValue& value, int depth) {
  Check(depth <= velmora::kMaxJsonDepth, "depth within the limit");
  switch (value.Kind()) {
    case velmora::JsonKind::Object:
      Check(value.Size() == value.Members().size(), "object size");
      for (const auto& member : value.Members()) {
        // Keys are unique after parsing, so each lookup finds its own member.
        Check(value.Find(member.key) == &member.value, "member lookup");
        Walk(member.value, depth + 1);
      }
      break;
    case velmora::JsonKind::Array:
      Check(value.Size() == value.Items().size(), "array size");
      for (std::size_t i = 0; i < value.Size(); ++i) {
        Check(&value.At(i) == &value.Items()[i], "item lookup");
        Walk(value.At(i), depth + 1);
      }
      Check(value.At(value.Size()).IsNull(), "past the end is null");
      break;
    case velmora::JsonKind::Integer:
      Check(value.AsDouble() == static_cast<double>(value.AsInteger()), "integer widens");
      break;
    case velmora::JsonKind::Double:
      Check(value.AsInteger(7) == 7, "double is no integer");
      break;
    default:
      Check(value.Size() == 0, "scalar has no size");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = velmora::ParseJson(text);
  if (!parsed) {
    Check(!parsed.ErrorMessage().empty(), "a failure has a message");
    return 0;
  }
  Check(parsed->IsObject(), "top level is an object");
  Walk(*parsed, 1);

  std::string written = velmora::WriteJson(*parsed);
  Check(nlohmann::json::accept(written), "written text is standard JSON");
  auto again = velmora::ParseJson(written);
  Check(again.HasValue(), "written text parses");
  Check(*again == *parsed, "round trip gives the same tree");
  Check(velmora::WriteJson(*again) == written, "writing is stable");
  return 0;
}
