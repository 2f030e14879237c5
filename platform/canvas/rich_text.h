#pragma once
// Tagged text for canvas Text labels:
//   <color=NAME>...</color>   a named colour (CSS names: red, yellow, orange, ...)
//   <color=#RRGGBB>, <color=#RRGGBBAA>
//   <b>...</b>  <i>...</i>  <size=N>...</size>   (N a whole number 1..1000)
// Tags nest; a closing tag closes the innermost open tag of its own kind, so differently
// kinded tags may also overlap. Tag and colour names ignore case; no spaces inside a tag.
// Anything that is not a complete, well-formed tag with its partner stays in the text as
// written: a "<" without ">", an unknown tag or value, an opening tag never closed, a
// closing tag with nothing open. Text from a player can therefore never hide itself.
//
// A tag colour replaces the base colour but keeps fading with it: its alpha is multiplied
// by the base alpha.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/vec.h"

namespace velmora::canvas {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// What text outside every tag looks like.
struct TextStyle {
  Color color = Color::White();
  int size = 0;
};

// The text cut into runs of one look, in order; neighbouring runs always differ in look
// and none is empty.
std::vector<TextRun> SplitTaggedText(std::string_view tagged, const TextStyle& base = {});
// The text as it shows: every tag that takes effect removed, the rest kept.
std::string StripTags(std::string_view tagged);
// A colour name or #RRGGBB / #RRGGBBAA; empty when it is neither.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace velmora::canvas
