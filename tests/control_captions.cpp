/*
 * Judges whether a control's words fit its box and returns a line for each fault. Visible labels,
 * if there are any, are measured against the box; otherwise a caption is looked up by sprite or
 * object name and fitted in each of three languages. The language is switched through the global
 * HudMessage::Language, so the caller's value is saved before that loop and put back after it.
 */
#include "tests/control_captions.h"

#include "platform/render/font_library.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

// Allows 2 units on each side: in a box from 100 to 150, a text from 98 to 152 still passes.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 2 && inner.y >= outer.y - 2 && inner.x + inner.width <= outer.x + outer.width + 2 &&
         inner.y + inner.height <= outer.y + outer.height + 2;
}

// The sprite's name comes first; the object's name is tried only when that gives nothing and the
// two differ.
std::string CaptionOf(const CaptionLookup& captions, const std::string& sprite_name, const std::string& object_name) {
  std::string caption = sprite_name.empty() ? std::string() : captions(sprite_name);
  return caption.empty() && object_name != sprite_name ? captions(object_name) : caption;
}

}  // namespace

std::vector<std::string> CaptionFaults(const SceneObject& o, Rect box, const FontLibrary& fonts,
                                       const CaptionLookup& captions) {
  std::vector<std::string> faults;
  const std::string what = o.Name() + " on " + o.GetRuntime().CurrentSceneName();
  std::vector<const Label*> texts;
  for (const Label* label : o.GetComponentsInChildren<Label>()) {
    // Unseen or empty labels are skipped, since one counted here would switch off the caption
    // check.
    if (label->IsActiveAndEnabled() && label->FinalAlpha() > 0.002f && !label->PlainText().empty()) {
      texts.push_back(label);
    }
  }
  const Sprite* face = o.GetComponent<Sprite>();
  std::string sprite_name = face != nullptr ? face->sprite_name() : std::string();
  std::string object_name = o.Name();
  if (texts.empty() && o.GetComponent<InputField>() != nullptr) return faults;
  if (face == nullptr && texts.empty()) {
    // The picture under it, topmost last.
    const Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
    // Each match overwrites the last, so the final one in this order supplies the names and the
    // box. With no match, the control's own name and box stay.
    for (SceneObject* r : o.GetRuntime().Roots()) {
      for (const Widget* w : r->GetComponentsInChildren<Widget>()) {
        if (dynamic_cast<const Label*>(w) != nullptr || !w->IsActiveAndEnabled() || !w->WorldRect().Contains(centre)) {
          continue;
        }
        const auto* sprite = dynamic_cast<const Sprite*>(w);
        if (sprite == nullptr && dynamic_cast<const TextureView*>(w) == nullptr) continue;
        // A texture view has no sprite name, so its caption is found by object name alone.
        sprite_name = sprite != nullptr ? sprite->sprite_name() : std::string();
        object_name = w->Object().Name();
        box = w->WorldRect();
      }
    }
  }
  const std::string language = HudMessage::Language;
  for (const std::string& in : {HudMessage::VNL, HudMessage::ENL, HudMessage::KHL}) {
    // The lookup takes only a name, so the language is set globally before it. Leaving the loop
    // must lead to the restore below, so do not return from inside.
    HudMessage::Language = in;
    const std::string caption = CaptionOf(captions, sprite_name, object_name);
    if (!texts.empty()) break;  // its own words show, no caption
    if (caption.empty()) {
      faults.push_back(what + " says nothing in " + in);
      continue;
    }
    const CaptionFit fit = FitCaption(fonts, caption, static_cast<int>(box.width), static_cast<int>(box.height), 24);
    // A caption that fits only at size 11 is a fault too.
    if (!fit.fits || fit.size < 12) {
      faults.push_back(what + ": '" + caption + "' in " + std::to_string(box.width) + " x " +
                       std::to_string(box.height) + " at " + std::to_string(fit.size));
    }
  }
  HudMessage::Language = language;
  for (const Label* label : texts) {
    if (!Inside(label->WorldTextRect(), box)) faults.push_back(what + ": '" + label->PlainText() + "' runs out of it");
  }
  return faults;
}

}  // namespace velmora
