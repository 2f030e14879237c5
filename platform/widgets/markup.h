#pragma once
// The inline mark-up of label texts:
//   [RRGGBB] or [RRGGBBAA]  starts a colour (hex digits, either case)
//   [-]                     ends the latest colour (colours form a stack)
//   [b] ... [/b]            bold
// Only these well-formed tags are mark-up; anything else in brackets ("[abc]", "[12345]",
// an unclosed "[ff0000") is ordinary text. Tags are ASCII, so UTF-8 text passes unchanged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/vec.h"

namespace velmora {

// A stretch of text drawn one way.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The text without its mark-up.
std::string StripMarkup(std::string_view text);
// The text stripped again and again until no mark-up is left: taking out one tag can join
// the two halves of another ("[0[-]0ff00]" is "[00ff00]" once stripped). For texts from
// other people that the app then puts inside mark-up of its own.
std::string StripAllMarkup(std::string_view text);

// The text cut into runs; text outside any colour tag takes `base`. Neighbouring pieces
// drawn alike are merged; empty runs are left out.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base = Color::White());

// "RRGGBB" or "RRGGBBAA" as a colour (alpha 1 for six digits); none for anything else.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace velmora
