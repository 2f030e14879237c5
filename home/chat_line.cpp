/*
 * Splits a received lobby chat line into four parts and builds the text shown for it.
 */
#include "home/chat_line.h"

#include "platform/codec/utf8_text.h"
#include "platform/widgets/markup.h"

namespace velmora {

std::optional<std::vector<std::string>> SplitChatLine(std::string_view payload) {
  const std::string text = ValidUtf8(payload);
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 3) {
    size_t dash = text.find('-', start);
    if (dash == std::string::npos) return std::nullopt;
    parts.push_back(text.substr(start, dash - start));
    start = dash + 1;
  }
  // "Chat-7-An-a-b" gives "Chat", "7", "An" and "a-b".
  parts.push_back(text.substr(start));
  return parts;
}

// Needs the four parts SplitChatLine returns, as parts[3] is read unchecked. The colour tags are
// added after stripping, or they would be removed too.
std::string ShownChatLine(const std::vector<std::string>& parts, const std::string& own_id) {
  std::string line = StripAllMarkup(parts[2]) + " : " + StripAllMarkup(parts[3]);
  return parts[1] == own_id ? "[08FF00]" + line + "[-]" : line;
}

}  // namespace velmora
