#include "home/chat_line.h"

#include "platform/codec/utf8_text.h"
#include "platform/widgets/markup.h"

namespace velmora {
namespace {

// Removes the mark-up until none is left: taking out one tag can join two halves of another.
std::string WithoutMarkup(std::string text) {
  for (std::string plain = StripMarkup(text); plain != text; plain = StripMarkup(text)) text = std::move(plain);
  return text;
}

}  // namespace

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
  parts.push_back(text.substr(start));
  return parts;
}

std::string ShownChatLine(const std::vector<std::string>& parts, const std::string& own_id) {
  std::string line = WithoutMarkup(parts[2]) + " : " + WithoutMarkup(parts[3]);
  return parts[1] == own_id ? "[08FF00]" + line + "[-]" : line;
}

}  // namespace velmora
