/*
 * Scans label text once from left to right and separates tags from plain text. Walk does the
 * scanning and asks TagAt at each bracket; StripMarkup and ParseMarkup differ only in the
 * callbacks they pass, so they agree on what counts as a tag. Text that is no valid tag stays in
 * the plain piece around it.
 */
#include "platform/widgets/markup.h"

namespace velmora {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { Color, PopColor, Bold, EndBold };

struct Tag {
  TagKind kind;
  Color color;
  size_t length;  // brackets included
};

// The tag starting at text[at] (which is '['), if it is a well-formed one.
std::optional<Tag> TagAt(std::string_view text, size_t at) {
  // The longest tag is "[RRGGBBAA]": looking no further keeps a text full of '[' linear.
  constexpr size_t kLongestBody = 8;
  // The cut keeps ten characters from the bracket on: itself, a body of eight and the closing one.
  // For a bracket at the very end the search finds nothing.
  size_t close = text.substr(0, at + kLongestBody + 2).find(']', at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(at + 1, close - at - 1);
  size_t length = close - at + 1;
  if (body == "-") return Tag{TagKind::PopColor, {}, length};
  if (body == "b") return Tag{TagKind::Bold, {}, length};
  if (body == "/b") return Tag{TagKind::EndBold, {}, length};
  if (auto c = ParseHexColor(body)) return Tag{TagKind::Color, *c, length};
  return std::nullopt;
}

// Walks the text, handing each plain piece and each tag to the callbacks.
template <class OnText, class OnTag>
void Walk(std::string_view text, OnText on_text, OnTag on_tag) {
  // Start of the plain text not yet handed on; it moves only when a tag is found.
  size_t plain_from = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    std::optional<Tag> tag = TagAt(text, i);
    if (!tag) {
      // Steps over one character, not to the closing bracket, so "[[ff0000]x" still finds the tag
      // at the second bracket.
      ++i;
      continue;
    }
    if (i > plain_from) on_text(text.substr(plain_from, i - plain_from));
    on_tag(*tag);
    i += tag->length;
    plain_from = i;
  }
  if (plain_from < text.size()) on_text(text.substr(plain_from));
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
  // Both lengths are even, so hex[i + 1] stays in range. With six digits the fourth channel keeps
  // its starting value of 1. "80" becomes 8 * 16 + 0 = 128, about 0.5.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string StripMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Walk(text, [&](std::string_view piece) { out.append(piece); }, [](const Tag&) {});
  return out;
}

std::string StripAllMarkup(std::string_view text) {
  std::string out(text);
  // The loop ends because a pass that changes the text also shortens it. The moved-from string is
  // assigned again before it is compared.
  for (std::string plain = StripMarkup(out); plain != out; plain = StripMarkup(out)) out = std::move(plain);
  return out;
}

std::vector<TextRun> ParseMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  // A flag, not a count: in "[b][b]x[/b]y" the "y" is no longer bold.
  bool bold = false;
  Walk(
      text,
      [&](std::string_view piece) {
        Color c = colors.empty() ? base : colors.back();
        // Compares the style, not the tags in between: "a[-]b" with an empty stack is a single run
        // "ab".
        if (!runs.empty() && runs.back().color == c && runs.back().bold == bold) {
          runs.back().text.append(piece);
        } else {
          runs.push_back({std::string(piece), c, bold});
        }
      },
      [&](const Tag& tag) {
        switch (tag.kind) {
          case TagKind::Color: colors.push_back(tag.color); break;
          case TagKind::PopColor:
            // The base colour is not on the stack, so an extra "[-]" falls back to it.
            if (!colors.empty()) colors.pop_back();
            break;
          case TagKind::Bold: bold = true; break;
          case TagKind::EndBold: bold = false; break;
        }
      });
  return runs;
}

}  // namespace velmora
