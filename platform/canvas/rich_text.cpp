/*
 * Turns tagged text into runs of one look in three passes. Cut splits the source into text and
 * well-formed tags, Pair marks the tags that have a partner, and SplitTaggedText walks the pieces
 * while it keeps the open colours, sizes and bold and italic depths. Pairing has to come before
 * the walk, because whether an opening tag takes effect depends on a closing tag further on. Tags
 * left unpaired are copied out as text, and StripTags joins the runs so that both views of a text
 * agree.
 */
#include "platform/canvas/rich_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace velmora::canvas {
namespace {

// Longer than any tag we know ("<color=#RRGGBBAA>"), so a stray "<" costs a short look.
constexpr size_t kMaxTagLength = 24;
constexpr int kMaxTagSize = 1000;

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
// Values are 0xRRGGBB without alpha. The count must match the entries: a spare element would have
// an empty name, which an empty colour value would match.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFF},  {"black", 0x000000},  {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},  {"darkblue", 0x00008B}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
    {"green", 0x008000}, {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000},      {"silver", 0xC0C0C0},
    {"teal", 0x008080},  {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
}};

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through and the
// locale plays no part.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal with three iterators reads as many characters
  // from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

float Channel(uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.f; }

enum class TagKind { Color, Bold, Italic, Size };
// Must equal the number of TagKind values, since Pair uses the kind as an index into an array of
// this size.
constexpr size_t kKinds = 4;

// A tag's range includes its angle brackets, so an unpaired tag can be copied out just as written.
// Colour and size are filled in for opening tags of those kinds only.
struct Piece {
  size_t begin = 0, end = 0;  // bytes of the source
  bool is_tag = false;
  bool closing = false;
  bool matched = false;
  TagKind kind = TagKind::Bold;
  Color color;
  int size = 0;
};

std::optional<Piece> ParseTagBody(std::string_view body) {
  Piece p;
  p.is_tag = true;
  if (!body.empty() && body[0] == '/') {
    p.closing = true;
    body.remove_prefix(1);
    if (EqualsNoCase(body, "color")) p.kind = TagKind::Color;
    else if (EqualsNoCase(body, "b")) p.kind = TagKind::Bold;
    else if (EqualsNoCase(body, "i")) p.kind = TagKind::Italic;
    else if (EqualsNoCase(body, "size")) p.kind = TagKind::Size;
    else return std::nullopt;
    return p;
  }
  if (EqualsNoCase(body, "b")) {
    p.kind = TagKind::Bold;
  } else if (EqualsNoCase(body, "i")) {
    p.kind = TagKind::Italic;
  } else if (StartsWithNoCase(body, "color=")) {
    std::optional<Color> c = ParseTagColor(body.substr(6));
    if (!c) return std::nullopt;
    p.kind = TagKind::Color;
    p.color = *c;
  } else if (StartsWithNoCase(body, "size=")) {
    std::string_view digits = body.substr(5);
    // Four digits are enough for 1000 and keep n far from overflow. Leading zeros count towards
    // the limit: "0030" is 30, but "00030" is no tag.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxTagSize) return std::nullopt;
    p.kind = TagKind::Size;
    p.size = n;
  } else {
    return std::nullopt;
  }
  return p;
}

// The source cut into text pieces and well-formed tags (not yet paired).
std::vector<Piece> Cut(std::string_view s) {
  std::vector<Piece> pieces;
  size_t text_begin = 0;
  auto flush_text = [&](size_t until) {
    if (until <= text_begin) return;
    Piece text;
    text.begin = text_begin;
    text.end = until;
    pieces.push_back(text);
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      std::string_view window = s.substr(i + 1, kMaxTagLength);
      // Stops at whichever bracket comes first. In "<<b>" the first "<" meets another "<" and
      // stays text, and the second then starts a tag of its own.
      size_t close = window.find_first_of("<>");
      if (close != std::string_view::npos && window[close] == '>') {
        if (std::optional<Piece> tag = ParseTagBody(window.substr(0, close))) {
          flush_text(i);
          tag->begin = i;
          // Counts both brackets: for "<b>" at 0, close is 1 and the end is 3.
          tag->end = i + 1 + close + 1;
          pieces.push_back(*tag);
          i = text_begin = tag->end;
          continue;
        }
      }
    }
    ++i;
  }
  flush_text(s.size());
  return pieces;
}

// Pairs each closing tag with the innermost open tag of its kind; the unpaired stay text.
void Pair(std::vector<Piece>& pieces) {
  // One stack of piece indices for each kind, so overlapping tags of different kinds do not
  // disturb each other. Openings still on a stack at the end stay unmatched.
  std::array<std::vector<size_t>, kKinds> open;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece& p = pieces[i];
    if (!p.is_tag) continue;
    auto& stack = open[static_cast<size_t>(p.kind)];
    if (!p.closing) {
      stack.push_back(i);
    } else if (!stack.empty()) {
      p.matched = pieces[stack.back()].matched = true;
      stack.pop_back();
    }
  }
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    // Checked before the loop, so at most eight digits of four bits each go into the 32-bit value.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      v = v << 4 | static_cast<uint32_t>(d);
    }
    // Adds full alpha so both forms read as RRGGBBAA: FF0000 becomes FF0000FF.
    if (hex.size() == 6) v = v << 8 | 0xFF;
    return Color{Channel(v, 24), Channel(v, 16), Channel(v, 8), Channel(v, 0)};
  }
  for (const NamedColor& named : kNamedColors) {
    if (EqualsNoCase(value, named.name)) return Color{Channel(named.rgb, 16), Channel(named.rgb, 8), Channel(named.rgb, 0), 1};
  }
  return std::nullopt;
}

std::vector<TextRun> SplitTaggedText(std::string_view tagged, const TextStyle& base) {
  std::vector<Piece> pieces = Cut(tagged);
  Pair(pieces);

  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  std::vector<TextRun> runs;
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    TextRun look;
    look.color = base.color;
    // A tag alpha of 0x80 over a base alpha of 0.5 gives about 0.25.
    if (!colors.empty()) look.color = {colors.back().r, colors.back().g, colors.back().b, colors.back().a * base.color.a};
    look.bold = bold > 0;
    look.italic = italic > 0;
    look.size = sizes.empty() ? base.size : sizes.back();
    // Joins equal neighbours, which happens when an unpaired tag splits a text or when one bold
    // span ends where another begins.
    if (!runs.empty() && runs.back().color == look.color && runs.back().bold == look.bold &&
        runs.back().italic == look.italic && runs.back().size == look.size) {
      runs.back().text.append(text);
      return;
    }
    look.text = std::string(text);
    runs.push_back(std::move(look));
  };

  for (const Piece& p : pieces) {
    if (!p.is_tag || !p.matched) {
      append(tagged.substr(p.begin, p.end - p.begin));
      continue;
    }
    switch (p.kind) {
      case TagKind::Color:
        // Only matched tags get here, and a matched closing tag comes after its opening, so the
        // stack is not empty and its top is that opening's colour.
        if (p.closing) colors.pop_back(); else colors.push_back(p.color);
        break;
      case TagKind::Size:
        if (p.closing) sizes.pop_back(); else sizes.push_back(p.size);
        break;
      case TagKind::Bold:
        // A depth and not a flag, so closing an inner bold leaves the outer one on.
        bold += p.closing ? -1 : 1;
        break;
      case TagKind::Italic:
        italic += p.closing ? -1 : 1;
        break;
    }
  }
  return runs;
}

std::string StripTags(std::string_view tagged) {
  std::string plain;
  // Uses the default style, because the base look does not affect which characters remain.
  for (const TextRun& run : SplitTaggedText(tagged)) plain += run.text;
  return plain;
}

}  // namespace velmora::canvas
