#include "platform/widgets/text_wrap.h"

#include <algorithm>
#include <string>

#include "platform/codec/utf8_text.h"

namespace velmora {
namespace {

// One piece of a run: a word, or the spaces between words.
struct Piece {
  size_t run = 0;
  std::string text;
  bool space = false;
};

std::vector<Piece> Split(const std::vector<TextRun>& line) {
  std::vector<Piece> pieces;
  for (size_t r = 0; r < line.size(); ++r) {
    const std::string& text = line[r].text;
    for (size_t at = 0; at < text.size();) {
      const bool space = text[at] == ' ';
      size_t end = at;
      while (end < text.size() && (text[end] == ' ') == space) ++end;
      pieces.push_back({r, text.substr(at, end - at), space});
      at = end;
    }
  }
  return pieces;
}

// The word cut into letters, each with the marks that ride on it.
std::vector<std::string> Letters(std::string_view word) {
  std::vector<std::string> letters;
  for (const CodePointPiece& piece : DecodeCodePoints(word)) {
    if (!letters.empty() && IsCombiningMark(piece.value)) {
      letters.back() += piece.bytes;
    } else {
      letters.emplace_back(piece.bytes);
    }
  }
  return letters;
}

}  // namespace

std::vector<std::vector<TextRun>> WrapRuns(const std::vector<TextRun>& line, float width, const RunWidth& measure) {
  std::vector<std::vector<TextRun>> lines(1);
  float used = 0;
  auto append = [&](const TextRun& style, const std::string& text) {
    std::vector<TextRun>& out = lines.back();
    if (!out.empty() && out.back().color == style.color && out.back().bold == style.bold) {
      out.back().text += text;
    } else {
      out.push_back(TextRun{text, style.color, style.bold});
    }
  };
  auto trim_end = [](std::vector<TextRun>& out) {
    while (!out.empty()) {
      std::string& t = out.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) break;
      out.pop_back();
    }
  };
  auto new_line = [&] {
    trim_end(lines.back());
    lines.emplace_back();
    used = 0;
  };
  for (const Piece& piece : Split(line)) {
    const TextRun& style = line[piece.run];
    if (piece.space) {
      if (lines.back().empty()) continue;  // no line starts with the spaces of a break
      append(style, piece.text);
      used += measure(piece.text, style.bold);
      continue;
    }
    const float w = measure(piece.text, style.bold);
    // A word that would pass the width starts the next line.
    if (used > 0 && used + w > width) new_line();
    if (w <= width || width <= 0) {
      append(style, piece.text);
      used += w;
      continue;
    }
    // A word wider than the whole width: as many letters a line as fit (one at least).
    std::string part;
    for (const std::string& letter : Letters(piece.text)) {
      if (!part.empty() && used + measure(part + letter, style.bold) > width) {
        append(style, part);
        new_line();
        part.clear();
      }
      part += letter;
    }
    append(style, part);
    used += measure(part, style.bold);
  }
  trim_end(lines.back());
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace velmora
