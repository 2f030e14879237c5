#pragma once
// NoticeManager: the process-wide effects helper of the canvas screens. Any screen reaches
// it through `instance` to show a copy of an effect template at a spot, show an object or
// a text for a while, float a copy of an object up or sideways, move objects and fade
// images. Its timers run on itself, so they outlive the screen that asked for them (except
// HideObj, which the caller runs); what it creates belongs to the scene it was made in.
//
// `isActive` true leaves the result in place; false undoes it `time` seconds later (a
// delay of 0 acts on the next frame). Every call arms its own timer: several timers on one
// object are independent and the last one to fire decides, so an earlier hide may end a
// newer show (the self-hiding popups of the hub, unlike these, cancel their older hide).

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "ui/effect_simple.h"

namespace velmora {

class NoticeManager : public Component {
 public:
  static inline Handle<NoticeManager> instance;

  // Runs the image fades; made anew when the service wakes.
  EffectSimple effectSimple;
  // Effect templates by index; the tables show index 3 at a seat.
  std::vector<std::shared_ptr<const TemplateAsset>> sparkleTemplates;

  // A copy of template `id` at the world position, no rotation; an id outside the list
  // shows nothing (logged).
  void ShowEffect(int id, Vec3 position, bool isActive, float time);
  // The same, then under `parent` keeping its world position, at local scale 1.
  void ShowEffect(int id, Vec3 position, SceneObject* parent, bool isActive, float time);

  void Appear(SceneObject* obj, bool isActive, float time);
  // Also puts `sprite` on the object's canvas image and moves it to the world position.
  void Appear(SceneObject* obj, const SpriteAsset& sprite, Vec3 position, bool isActive, float time);
  void Appear(SceneObject* obj, Vec3 position, bool isActive, float time);
  // Activates the text's object and shows `notice` on it.
  void ShowTextNotice(canvas::Text* text, const std::string& notice, bool isActive, float time);

  // Returned unstarted: the caller runs it on a component of its own, so it ends with it.
  Routine HideObj(SceneObject* obj, float time);
  Routine DestroyObj(SceneObject* obj, float time);

  // A floating copy of `obj` (which stays untouched, inactive or not) under the parent of
  // `obj`, at scale 1, moved by `distance` local units along y (`type` true) or x, in
  // `time` seconds at constant speed; destroyed on arrival when `hideAfterComplete`. The
  // plain form starts at a world position, the text form at a local position with `text`
  // on the copy's child "Text".
  void Move(SceneObject* obj, float distance, float time, bool type, Vec3 startPosition, bool hideAfterComplete);
  void Move(SceneObject* obj, const std::string& text, float distance, float time, bool type, Vec3 startPosition,
            bool hideAfterComplete);

  // `distance` is the target local coordinate, not an offset; linear.
  void MoveUpDown(SceneObject* obj, float distance, float time, bool hideAfterComplete);
  void MoveLeftRight(SceneObject* obj, float distance, float time, bool hideAfterComplete);
  // Destroys `obj`; the moves call it by name on arrival.
  void HideAfterComplete(SceneObject* obj);
  void MoveToObject(SceneObject* obj, Vec3 positionEnd, float time);

  void FadeIn(canvas::Image* image);
  void FadeOut(canvas::Image* image);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;

 private:
  SceneObject* PlaceEffect(int id, Vec3 position);
  // A copy of `obj` at its world position, no rotation, active, under the parent of `obj`.
  SceneObject* FloatingCopy(SceneObject* obj);
  void Float(SceneObject* copy, float distance, float time, bool type, bool hideAfterComplete);
  // Activates `obj` and, unless `isActive`, arms its hide.
  void Show(SceneObject* obj, bool isActive, float time);
  static Routine HideLater(Handle<SceneObject> obj, float time);
  static Routine DestroyLater(Handle<SceneObject> obj, float time);
};

}  // namespace velmora
