/*
 * Keeps a capped queue of lines and writes the part in view to the label as one string. The view
 * is a single number, offset_, counted back from the newest line; adding, trimming and scrolling
 * adjust it, keep it within MaxOffset and then call Show to rebuild the text. Without a label,
 * lines still collect and appear once one is set.
 */
#include "platform/widgets/text_list.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"

namespace velmora {

void TextList::OnWake() {
  // The label on this object, else the first one below it.
  if (!label_) label_ = Handle<Label>(Object().GetComponentInChildren<Label>(true));
  Show();
}

void TextList::SetLabel(Label* label) {
  label_ = Handle<Label>(label);
  Show();
}

void TextList::Add(std::string line) {
  lines_.push_back(std::move(line));
  if (offset_ > 0) ++offset_;  // scrolled back: stay on the same lines
  while (lines_.size() > max_lines_) lines_.pop_front();
  // If trimming dropped lines that were in view, this pulls the view forward to the oldest ones
  // left.
  offset_ = std::min(offset_, MaxOffset());
  Show();
}

void TextList::Clear() {
  lines_.clear();
  offset_ = 0;
  Show();
}

void TextList::SetMaxLines(size_t n) {
  max_lines_ = std::max<size_t>(n, 1);
  while (lines_.size() > max_lines_) lines_.pop_front();
  offset_ = std::min(offset_, MaxOffset());
  Show();
}

size_t TextList::VisibleLineCount() const {
  const Label* l = label_.Get();
  if (l == nullptr || l->font_size() <= 0) return 1;
  float line = static_cast<float>(l->font_size()) * Label::kLineHeight;
  // A line that fits only in part does not count: 80 high at 24 a line gives 3.
  return std::max<size_t>(1, static_cast<size_t>(static_cast<float>(l->height()) / line));
}

size_t TextList::MaxOffset() const {
  size_t visible = VisibleLineCount();
  return lines_.size() > visible ? lines_.size() - visible : 0;
}

float TextList::scroll_value() const {
  size_t max = MaxOffset();
  // When everything fits there is nothing to scroll, and the view counts as being at the newest
  // line.
  return max == 0 ? 1.f : 1.f - static_cast<float>(offset_) / static_cast<float>(max);
}

void TextList::SetScrollValue(float value) {
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.f, 1.f);
  offset_ = static_cast<size_t>(std::lround((1.f - value) * static_cast<float>(MaxOffset())));
  Show();
}

void TextList::ScrollLines(int lines) {
  // Signed, because scrolling past the newest line would wrap around in size_t instead of clamping
  // to 0.
  long next = static_cast<long>(offset_) + lines;
  offset_ = static_cast<size_t>(std::clamp<long>(next, 0, static_cast<long>(MaxOffset())));
  Show();
}

void TextList::Show() {
  Label* l = label_.Get();
  if (l == nullptr) return;
  size_t visible = VisibleLineCount();
  // With 7 lines, room for 3 and an offset of 2, end is 5 and begin is 2, so the third to fifth
  // lines show.
  size_t end = lines_.size() - std::min(offset_, lines_.size());
  size_t begin = end > visible ? end - visible : 0;
  std::string text;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) text += '\n';
    text += lines_[i];
  }
  l->SetText(std::move(text));
}

bool TextList::OnPointerDown(PointerEvent&) { return true; }

bool TextList::OnDragBegin(PointerEvent&) {
  drag_rest_ = 0;
  return true;
}

bool TextList::OnDrag(PointerEvent& e) {
  const Label* l = label_.Get();
  float line = l != nullptr ? static_cast<float>(l->font_size()) * Label::kLineHeight : 20.f;
  if (line <= 0) return true;
  // Dragging down pulls older lines into view.
  drag_rest_ -= e.delta.y;
  // Truncates towards zero in both directions; the remainder stays in drag_rest_, so small moves
  // add up to a line.
  int whole = static_cast<int>(drag_rest_ / line);
  if (whole != 0) {
    drag_rest_ -= static_cast<float>(whole) * line;
    ScrollLines(whole);
  }
  return true;
}

}  // namespace velmora
