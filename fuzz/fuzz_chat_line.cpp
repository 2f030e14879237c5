// Any bytes published on the lobby chat's topic either are dropped or give a shown line
// that is valid UTF-8 and carries no mark-up of the sender's.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "home/chat_line.h"
#include "platform/codec/utf8_text.h"
#include "platform/widgets/markup.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view payload(reinterpret_cast<const char*>(data), size);
  auto parts = velmora::SplitChatLine(payload);
  if (!parts) {
    size_t dashes = 0;
    for (char c : payload) dashes += c == '-';
    Check(dashes < 3, "a line with three dashes splits");
    return 0;
  }
  Check(parts->size() == 4, "four parts");
  for (const std::string& own : {std::string("\x01"), (*parts)[1]}) {
    const std::string line = velmora::ShownChatLine(*parts, own);
    Check(velmora::ValidUtf8(line) == line, "the line is valid UTF-8");
    const std::string body = own == (*parts)[1] ? line.substr(8, line.size() - 11) : line;
    Check(velmora::StripMarkup(body) == body, "the sender's text carries no mark-up");
  }
  return 0;
}
