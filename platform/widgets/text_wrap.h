#pragma once
// Breaking one line of text runs into lines no wider than a width: at spaces, and inside a
// word only where the word alone is wider than the width. The spaces a break falls on are
// dropped; runs keep their colour and weight on either side of a break.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/widgets/markup.h"

namespace velmora {

// The drawn width of a piece of one run (no line breaks).
using RunWidth = std::function<float(std::string_view text, bool bold)>;

std::vector<std::vector<TextRun>> WrapRuns(const std::vector<TextRun>& line, float width, const RunWidth& measure);

}  // namespace velmora
