#pragma once
// TextList: a scrolling list of text lines (a chat log) shown on a label (its object's
// own, else the first in its children). Lines keep their mark-up. Past `max_lines` the
// oldest lines are dropped. The label shows as many lines as fit its height (one line is
// Label::kLineHeight x font size high); the scroll value picks which: 1 shows the newest,
// 0 the oldest. A view at the newest lines follows new ones; a view scrolled back stays
// on the lines it shows. Dragging on the object's TouchArea, if it has one, scrolls.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"

namespace velmora {

class Label;

class TextList : public Component, public PointerHandler {
 public:
  void Add(std::string line);
  void Clear();
  const std::deque<std::string>& lines() const { return lines_; }
  size_t max_lines() const { return max_lines_; }
  // At least 1.
  void SetMaxLines(size_t n);

  Label* label() const { return label_.Get(); }
  void SetLabel(Label* label);
  // How many lines the label has room for.
  size_t VisibleLineCount() const;

  float scroll_value() const;
  void SetScrollValue(float value);
  // Scrolls by whole lines: positive goes back to older lines.
  void ScrollLines(int lines);

  bool OnPointerDown(PointerEvent& e) override;
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;

 protected:
  void OnWake() override;

 private:
  size_t MaxOffset() const;
  void Show();

  std::deque<std::string> lines_;
  size_t max_lines_ = 50;
  size_t offset_ = 0;  // lines between the newest and the last one shown
  float drag_rest_ = 0;  // drag distance not yet a whole line
  Handle<Label> label_;
};

}  // namespace velmora
