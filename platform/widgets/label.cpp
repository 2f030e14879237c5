#include "platform/widgets/label.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/touch_area.h"
#include "platform/codec/utf8_text.h"

namespace velmora {

std::string Label::PlainText() const { return markup_enabled_ ? StripMarkup(text_) : text_; }

std::vector<TextRun> Label::Runs() const {
  Color base = color();
  base.a = 1;
  if (!markup_enabled_) {
    if (text_.empty()) return {};
    return {TextRun{text_, base, false}};
  }
  return ParseMarkup(text_, base);
}

Vec2 Label::TextExtent() const {
  std::string shown = PlainText();
  if (shown.empty()) return {};
  size_t widest = 0, lines = 0, from = 0;
  while (true) {
    size_t end = shown.find('\n', from);
    std::string_view line = std::string_view(shown).substr(from, end == std::string::npos ? std::string::npos : end - from);
    widest = std::max(widest, SpacingCharCount(line));
    ++lines;
    if (end == std::string::npos) break;
    from = end + 1;
  }
  float size = static_cast<float>(font_size_);
  return {static_cast<float>(widest) * size * kAdvance, static_cast<float>(lines) * size * kLineHeight};
}

TouchArea* Label::FitTouchAreaToText(float padding) {
  Vec2 extent = TextExtent();
  auto* area = Object().GetOrAddComponent<TouchArea>();
  area->SetSize(extent.x + 2 * padding, extent.y + 2 * padding);
  // The pivot sits at the same fraction of the text as of the label's box.
  area->SetCenter({extent.x * (0.5f - pivot().x), extent.y * (0.5f - pivot().y)});
  return area;
}

}  // namespace velmora
