#pragma once
// Text: a label with colour tags (see rich_text.h), a font size, an alignment and a colour.
//
// Mesh: a plain monospaced layout, enough for modifiers and tests to work on, not a font:
// every character advances half the font size, every line is one font size high, lines
// break only at '\n' and are aligned inside the rectangle on both axes. Each visible
// character (not a space, tab or line break) gives one quad in its run's colour times the
// state tint; uvs span each quad 0..1. Characters are UTF-8 code points.

#include <string>
#include <vector>

#include "platform/canvas/rich_text.h"
#include "platform/canvas/visual.h"

namespace velmora::canvas {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Visual {
 public:
  const std::string& Content() const { return content_; }
  void SetContent(std::string content);
  // With tags off (for text typed by players, say) the content shows exactly as written.
  bool TagsEnabled() const { return tags_enabled_; }
  void SetTagsEnabled(bool on);
  int FontSize() const { return font_size_; }
  // At least 1.
  void SetFontSize(int size);
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign align);

  // The content as it shows (tags that take effect removed).
  std::string PlainText() const;
  // The content in runs of one look; untagged text has the base colour and font size.
  std::vector<TextRun> Runs() const;

 protected:
  void BuildMesh(const Rect& rect, std::vector<MeshVertex>& out) const override;

 private:
  std::string content_;
  bool tags_enabled_ = true;
  int font_size_ = 24;
  TextAlign align_ = TextAlign::TopLeft;
};

}  // namespace velmora::canvas
