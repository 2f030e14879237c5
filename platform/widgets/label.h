#pragma once
// Label: a text widget. The text may carry the inline mark-up of markup.h (colours, bold);
// a front-end draws Runs(). The font is a name a front-end resolves (a screen swaps one
// label's font for a Khmer one at run time), its size in pixels.
//
// The text's extent is what "fit the touch area to the text" uses. A front-end with real
// fonts installs a TextMeasure service in the runtime and the extent is measured with it,
// run by run, as it is drawn. Without one it is an estimate: every character that takes
// room on a line (combining marks do not) is kAdvance x font size wide, every line
// kLineHeight x font size high.

#include <string>
#include <vector>

#include "platform/widgets/markup.h"
#include "platform/widgets/widget.h"

namespace velmora {

class TouchArea;

class Label : public Widget {
 public:
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.2f;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The text as shown: without its mark-up (unless mark-up is off).
  std::string PlainText() const;
  // The text cut into drawing runs. Outside colour tags a run has the label's colour at
  // full alpha; a front-end multiplies each run's alpha by FinalAlpha().
  std::vector<TextRun> Runs() const;
  // Runs() cut at the line breaks, and at the wrap width: one list of runs per shown line
  // (an empty line has none).
  std::vector<std::vector<TextRun>> Lines() const;
  // The widest a line may be drawn, in the object's units: a longer line breaks at its
  // spaces (inside a word only when the word alone is wider). 0: lines break only at
  // their line breaks.
  float wrap_width() const { return wrap_width_; }
  void SetWrapWidth(float width) { wrap_width_ = width; }

  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int font_size() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  // Off: brackets are shown as typed (a text field's echo).
  bool markup_enabled() const { return markup_enabled_; }
  void SetMarkupEnabled(bool on) { markup_enabled_ = on; }

  // The size of the shown text in the object's units (measured, else estimated).
  Vec2 TextExtent() const;
  // Where the text is drawn in world units: the extent placed by the pivot at the object's
  // position, scale of the chain applied.
  Rect WorldTextRect() const;
  // Sizes the object's TouchArea (adding one when it has none) to the text extent, placed
  // by the label's pivot, grown by `padding` on every side.
  TouchArea* FitTouchAreaToText(float padding = 0);

 private:
  std::string text_;
  std::string font_;
  int font_size_ = 20;
  bool markup_enabled_ = true;
  float wrap_width_ = 0;
};

}  // namespace velmora
