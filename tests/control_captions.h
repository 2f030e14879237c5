#pragma once
// What a control a player sees says, and whether it says it inside its box: its own texts
// lie inside the box (the renderer then draws no caption under them), or else, in every
// language, the caption of its picture fits the box at a readable size. A control with neither a face nor a text is read by the picture drawn
// under its centre; an input field shows what is typed (its hint is a text beside it).
// The screens tests and the drawn road read every control they check through this.

#include <string>
#include <vector>

#include "platform/render/frame_renderer.h"
#include "platform/widgets/widget.h"

namespace velmora {

class FontLibrary;
class SceneObject;

// The faults of the control `o` drawn in `box` (screen units), each a line that names it;
// none: it says what it does inside its box in every language.
std::vector<std::string> CaptionFaults(const SceneObject& o, Rect box, const FontLibrary& fonts,
                                       const CaptionLookup& captions);

}  // namespace velmora
