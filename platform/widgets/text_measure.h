#pragma once
// TextMeasure: how wide and high a line of text is drawn, for labels fitting their touch
// areas to their text. A front-end with real fonts installs one as a runtime service
// (Runtime::SetService<TextMeasure>); without one, labels use their fixed estimate, which
// keeps tests deterministic.

#include <string>
#include <string_view>

#include "platform/runtime/vec.h"

namespace velmora {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The drawn size of one line (no newlines) in pixels at `size` pixels per em.
  virtual Vec2 Measure(std::string_view line, const std::string& font, int size, bool bold) const = 0;
};

}  // namespace velmora
