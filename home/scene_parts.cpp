/*
 * Makes the common pieces of a scene in code: sprites, labels, textures, buttons and popups. The
 * helpers build on one another: `Add` creates and places the object, the widget helpers attach a
 * component to it, and the button and popup helpers combine these. Each returns the new piece, so
 * a caller can adjust it or add more below it.
 */
#include "home/scene_parts.h"

#include <utility>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/widget.h"
#include "ui/modal_backdrop.h"

namespace velmora::scene_parts {

SceneObject* Add(SceneObject* parent, std::string name, Vec3 at, bool active) {
  SceneObject* o = parent->GetRuntime().CreateObject(std::move(name), parent, active);
  o->SetLocalPosition(at);
  return o;
}

Sprite* AddSprite(SceneObject* parent, std::string name, int width, int height, Vec3 at) {
  auto* sprite = Add(parent, std::move(name), at)->AddComponent<Sprite>();
  sprite->SetAtlas(kAtlas);
  // `name` was moved from above, so it is read back from the object: object and atlas sprite share
  // one name.
  sprite->SetSpriteName(sprite->Object().Name());
  sprite->SetSize(width, height);
  return sprite;
}

Label* AddLabel(SceneObject* parent, std::string name, Vec3 at) {
  return Add(parent, std::move(name), at)->AddComponent<Label>();
}

TextureView* AddTexture(SceneObject* parent, std::string name, Vec3 at) {
  auto* view = Add(parent, std::move(name), at)->AddComponent<TextureView>();
  view->SetSize(128, 128);
  return view;
}

SceneObject* AddButton(SceneObject* parent, std::string name, Vec3 at, SceneObject* target, std::string method) {
  Sprite* face = AddSprite(parent, std::move(name), 160, 60, at);
  face->Object().AddComponent<Button>()->SetClickTarget(target, std::move(method));
  return &face->Object();
}

SceneObject* AddCloseButton(SceneObject* box, SceneObject* target, std::string method) {
  SceneObject* button = AddButton(box, "BtnClose", {260, 160, 0}, target, std::move(method));
  // Replaces the 160 by 60 face that `AddButton` gives.
  button->GetComponent<Sprite>()->SetSize(60, 60);
  return button;
}

SceneObject* AddPopup(SceneObject* parent, std::string name) {
  // Created inactive, so the popup is filled while hidden and appears only when something
  // activates it.
  SceneObject* panel = Add(parent, std::move(name), {}, false);
  panel->AddComponent<Panel>()->SetDepth(kPanelDepth);
  AddModalBackdrop(*panel, kAtlas);
  AddSprite(panel, "Main", 600, 400);
  return panel;
}

}  // namespace velmora::scene_parts
