// Any text either fails with a message or gives a document whose queries answer
// consistently, however deep or odd it is.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/codec/xml.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = velmora::XmlDocument::Parse(text);
  if (!document) {
    Check(!document.ErrorMessage().empty(), "a failure has a message");
    return 0;
  }
  std::string root = document->RootName();
  Check(!root.empty(), "the root element has a name");
  // The root is the first element in document order, so its name always finds text.
  auto root_text = document->FirstElementText(root);
  Check(root_text.has_value(), "root element is found");
  // Every element lies inside the root, so its text is part of the root's text.
  for (std::string_view name : {"string", "a", "item", "code"}) {
    auto found = document->FirstElementText(name);
    if (found) Check(found->size() <= root_text->size(), "an inner text is no longer than the root's");
  }
  Check(document->FirstElementText(root) == root_text, "queries are repeatable");
  return 0;
}
