/*
 * Turns the label's text into something that can be drawn and measured, in steps that build on
 * each other: Runs splits by style, Lines cuts the runs at breaks and the wrap width, TextExtent
 * adds the lines up, and the last two methods place that extent. Nothing is cached, so each call
 * sees the current text and font. Wrapping and measuring use the same service or the same
 * estimate, which keeps their widths in step.
 */
#include "platform/widgets/label.h"

#include <algorithm>

#include "platform/codec/utf8_text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/text_measure.h"
#include "platform/widgets/text_wrap.h"
#include "platform/widgets/touch_area.h"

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

std::vector<std::vector<TextRun>> Label::Lines() const {
  // Starts with one open line, so lines.back() is valid for the first piece.
  std::vector<std::vector<TextRun>> lines(1);
  for (TextRun& run : Runs()) {
    size_t from = 0;
    while (true) {
      size_t end = run.text.find('\n', from);
      std::string piece = run.text.substr(from, end == std::string::npos ? std::string::npos : end - from);
      // The style is copied to each piece, so a run that spans a break looks the same on both
      // sides. "a\n\nb" gives three lines, the middle one without runs.
      if (!piece.empty()) lines.back().push_back(TextRun{std::move(piece), run.color, run.bold});
      if (end == std::string::npos) break;
      lines.emplace_back();
      from = end + 1;
    }
  }
  // A label that shows nothing has no lines, while a lone "\n" keeps its two empty ones.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  if (wrap_width_ <= 0) return lines;
  const TextMeasure* measure = Object().GetRuntime().FindService<TextMeasure>();
  const RunWidth width = [&](std::string_view text, bool bold) {
    if (measure != nullptr) return measure->Measure(text, font_, font_size_, bold).x;
    return static_cast<float>(SpacingCharCount(text)) * static_cast<float>(font_size_) * kAdvance;
  };
  std::vector<std::vector<TextRun>> wrapped;
  for (const std::vector<TextRun>& line : lines) {
    for (std::vector<TextRun>& piece : WrapRuns(line, wrap_width_, width)) wrapped.push_back(std::move(piece));
  }
  return wrapped;
}

Vec2 Label::TextExtent() const {
  const std::vector<std::vector<TextRun>> lines = Lines();
  if (lines.empty()) return {};
  const TextMeasure* measure = Object().GetRuntime().FindService<TextMeasure>();
  float widest = 0, height = 0;
  for (const std::vector<TextRun>& line : lines) {
    float width = 0;
    if (measure != nullptr) {
      // The height of an empty string is the starting value, so a line without runs can still add
      // to the total.
      float line_height = measure->Measure("", font_, font_size_, false).y;
      for (const TextRun& run : line) {
        Vec2 size = measure->Measure(run.text, font_, font_size_, run.bold);
        width += size.x;
        line_height = std::max(line_height, size.y);
      }
      height += line_height;
    } else {
      size_t chars = 0;
      for (const TextRun& run : line) chars += SpacingCharCount(run.text);
      // Four characters at size 20 come to 40 wide, and the line to 24 high.
      width = static_cast<float>(chars) * static_cast<float>(font_size_) * kAdvance;
      height += static_cast<float>(font_size_) * kLineHeight;
    }
    widest = std::max(widest, width);
  }
  return {widest, height};
}

Rect Label::WorldTextRect() const {
  const Vec2 extent = TextExtent();
  const Vec3 scale = Object().LossyScale();
  const Vec3 at = Object().Position();
  // A mirrored object has a negative scale; the absolute value keeps width and height from turning
  // negative.
  const float width = extent.x * std::abs(scale.x), height = extent.y * std::abs(scale.y);
  return {at.x - pivot().x * width, at.y - pivot().y * height, width, height};
}

TouchArea* Label::FitTouchAreaToText(float padding) {
  Vec2 extent = TextExtent();
  auto* area = Object().GetOrAddComponent<TouchArea>();
  // The padding counts twice, once for each side: a 40 by 24 text with padding 5 gets an area of
  // 50 by 34. With pivot {0, 1} the centre then goes to {20, -12}.
  area->SetSize(extent.x + 2 * padding, extent.y + 2 * padding);
  // The pivot sits at the same fraction of the text as of the label's box.
  area->SetCenter({extent.x * (0.5f - pivot().x), extent.y * (0.5f - pivot().y)});
  return area;
}

}  // namespace velmora
