/*
 * Copies a live object by walking its tree: an object is created under its copied parent, its
 * components are rebuilt according to their type, its local transform is set, and then its
 * children follow. The whole walk runs inside one BuildDeferred call, so no copy wakes while the
 * tree is half built. A component of an unknown kind is skipped and the walk goes on. Components
 * and children already being destroyed are left out.
 */
#include "ui/scene_copy.h"

#include <typeinfo>
#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace velmora {
namespace {

// Holds what Label and Sprite have in common; the Panel branch copies its depth itself.
void CopyWidget(const Widget& from, Widget& to) {
  to.SetColor(from.color());
  to.SetDepth(from.depth());
  to.SetSize(from.width(), from.height());
  to.SetPivot(from.pivot());
}

// The base colour and the state tint are separate values, so both are carried over rather than one
// mixed colour.
void CopyVisual(const canvas::Visual& from, canvas::Visual& to) {
  to.SetColor(from.BaseColor());
  to.SetStateTint(from.StateTint());
  to.SetHitTestable(from.HitTestable());
}

// Copies one component of a kind it knows onto `to`; false for any other kind. Exact
// types only: a subclass would lose its own behaviour if copied as its base.
bool CopyComponent(const Component& c, SceneObject& to) {
  // On a reference to a polymorphic object typeid gives the type it really has, so the static_cast
  // in the matching branch needs no further check.
  const std::type_info& type = typeid(c);
  if (type == typeid(canvas::RectArea)) {
    const auto& from = static_cast<const canvas::RectArea&>(c);
    auto* area = to.AddComponent<canvas::RectArea>();
    area->SetPivot(from.PivotPoint());
    area->SetPlacement(from.Placement());
  } else if (type == typeid(canvas::Image)) {
    const auto& from = static_cast<const canvas::Image&>(c);
    auto* image = to.AddComponent<canvas::Image>();
    CopyVisual(from, *image);
    // An image may have no sprite; then there is nothing to dereference and the new image keeps
    // its initial state.
    if (from.Sprite()) image->SetSprite(*from.Sprite());
    image->SetFill(from.Fill());
    image->SetFillStart(from.Start());
    image->SetClockwise(from.Clockwise());
    image->SetFillAmount(from.FillAmount());
  } else if (type == typeid(canvas::Text)) {
    const auto& from = static_cast<const canvas::Text&>(c);
    auto* text = to.AddComponent<canvas::Text>();
    CopyVisual(from, *text);
    text->SetContent(from.Content());
    text->SetTagsEnabled(from.TagsEnabled());
    text->SetFontSize(from.FontSize());
    text->SetAlign(from.Align());
  } else if (type == typeid(Label)) {
    const auto& from = static_cast<const Label&>(c);
    auto* label = to.AddComponent<Label>();
    CopyWidget(from, *label);
    label->SetText(from.text());
    label->SetFont(from.font());
    label->SetFontSize(from.font_size());
    label->SetMarkupEnabled(from.markup_enabled());
  } else if (type == typeid(Sprite)) {
    const auto& from = static_cast<const Sprite&>(c);
    auto* sprite = to.AddComponent<Sprite>();
    CopyWidget(from, *sprite);
    sprite->SetAtlas(from.atlas());
    sprite->SetSpriteName(from.sprite_name());
    sprite->SetFillDirection(from.fill_direction());
    sprite->SetFillInverted(from.fill_inverted());
    sprite->SetFillAmount(from.fill_amount());
  } else if (type == typeid(Panel)) {
    const auto& from = static_cast<const Panel&>(c);
    auto* panel = to.AddComponent<Panel>();
    panel->SetOpacity(from.opacity());
    panel->SetDepth(from.depth());
  } else {
    return false;
  }
  return true;
}

SceneObject* CopyTree(Runtime& runtime, const SceneObject& original, SceneObject* parent) {
  // Taken first: a copy made under the original itself must not be copied again.
  const std::vector<SceneObject*> children = original.Children();
  // ActiveSelf is the object's own flag, so an inactive child of an active parent stays inactive
  // in the copy.
  SceneObject* copy = runtime.CreateObject(original.Name(), parent, original.ActiveSelf());
  copy->SetTag(original.Tag());
  for (const auto& c : original.Components()) {
    if (c->IsDestroying()) continue;
    if (!CopyComponent(*c, *copy)) {
      Log::Warning("CopySceneObject: " + c->TypeName() + " on '" + original.Name() + "' is not copied");
    }
  }
  // Last, so the copy stands where the original stands whatever the rectangles did.
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  // The new object becomes the parent of the copied children, so their local transforms keep their
  // meaning.
  for (const SceneObject* child : children) {
    if (!child->IsDestroying()) CopyTree(runtime, *child, copy);
  }
  return copy;
}

}  // namespace

SceneObject* CopySceneObject(const SceneObject* original, SceneObject* parent) {
  if (original == nullptr) return nullptr;
  Runtime& runtime = original->GetRuntime();
  SceneObject* copy = nullptr;
  // The lambda must have run by the time BuildDeferred returns: it captures locals by reference,
  // and `copy` is returned right after it.
  runtime.BuildDeferred([&] { copy = CopyTree(runtime, *original, parent); });
  return copy;
}

}  // namespace velmora
