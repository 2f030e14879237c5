/*
 * Holds a label's content and style and lays it out as one coloured quad for each visible
 * character. Setters call MarkDirty only when a value really changes. BuildMesh takes the runs
 * from Runs, cuts them into lines of glyphs and places those by the alignment, working from the
 * top line down.
 */
#include "platform/canvas/text.h"

#include <algorithm>
#include <utility>

namespace velmora::canvas {
namespace {

struct Glyph {
  bool visible = false;
  Color color;
};

// The content as lines of glyphs, one per code point.
std::vector<std::vector<Glyph>> Lines(const std::vector<TextRun>& runs) {
  // Starts with one line, so empty content still counts as a line and a final newline adds an
  // empty one.
  std::vector<std::vector<Glyph>> lines(1);
  for (const TextRun& run : runs) {
    for (unsigned char c : run.text) {
      // Without this a Vietnamese letter of three UTF-8 bytes would take up three cells.
      if ((c & 0xC0) == 0x80) continue;  // a continuation byte: part of the previous code point
      if (c == '\n') {
        lines.emplace_back();
      } else if (c != '\r') {
        lines.back().push_back({c != ' ' && c != '\t', run.color});
      }
    }
  }
  return lines;
}

}  // namespace

void Text::SetContent(std::string content) {
  if (content == content_) return;
  content_ = std::move(content);
  MarkDirty();
}

void Text::SetTagsEnabled(bool on) {
  if (on == tags_enabled_) return;
  tags_enabled_ = on;
  MarkDirty();
}

void Text::SetFontSize(int size) {
  // Clamped before the comparison, so asking for 0 at size 1 changes nothing.
  size = std::max(size, 1);
  if (size == font_size_) return;
  font_size_ = size;
  MarkDirty();
}

void Text::SetAlign(TextAlign align) {
  if (align == align_) return;
  align_ = align;
  MarkDirty();
}

std::string Text::PlainText() const { return tags_enabled_ ? StripTags(content_) : content_; }

std::vector<TextRun> Text::Runs() const {
  TextStyle base{BaseColor(), font_size_};
  if (tags_enabled_) return SplitTaggedText(content_, base);
  // Keeps to the rule of SplitTaggedText that no run is empty.
  if (content_.empty()) return {};
  TextRun run;
  run.text = content_;
  run.color = base.color;
  run.size = base.size;
  return {run};
}

void Text::BuildMesh(const Rect& rect, std::vector<MeshVertex>& out) const {
  std::vector<std::vector<Glyph>> lines = Lines(Runs());
  float advance = font_size_ / 2.f;
  float line_height = static_cast<float>(font_size_);
  float block = line_height * static_cast<float>(lines.size());

  // Relies on TextAlign listing its values row by row: 5 is column 2 and row 1, the right of the
  // middle row.
  int column = static_cast<int>(align_) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(align_) / 3;     // 0 top, 1 middle, 2 bottom
  float top = rect.y + rect.height;
  // With a rectangle 100 high at y 0 and a block of 40, the top is 70 and 30 is left free above
  // and below.
  if (row == 1) top = rect.y + (rect.height + block) / 2;
  if (row == 2) top = rect.y + block;

  Color tint = StateTint();
  for (size_t l = 0; l < lines.size(); ++l) {
    float width = advance * static_cast<float>(lines[l].size());
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - width) / 2;
    if (column == 2) x = rect.x + rect.width - width;
    float y1 = top - line_height * static_cast<float>(l);
    float y0 = y1 - line_height;
    for (const Glyph& g : lines[l]) {
      if (g.visible) {
        Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
        MeshVertex quad[4] = {{{x, y0, 0}, c, {0, 0}},
                              {{x, y1, 0}, c, {0, 1}},
                              {{x + advance, y1, 0}, c, {1, 1}},
                              {{x + advance, y0, 0}, c, {1, 0}}};
        AddQuad(out, quad);
      }
      // Blanks move the position on as well, though they add no quad.
      x += advance;
    }
  }
}

}  // namespace velmora::canvas
