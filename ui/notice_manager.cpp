/*
 * Shows, places, floats and fades objects for its callers and, when asked, undoes the result after
 * a delay. The Appear forms and ShowTextNotice prepare an object and end in Show; the ShowEffect
 * forms begin with PlaceEffect; the Move forms run through FloatingCopy and Float into a slide
 * along one axis. Delayed hides and destroys are coroutines that hold a Handle, so an object that
 * goes away during the wait is skipped.
 */
#include "ui/notice_manager.h"

#include <string>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "ui/scene_copy.h"

namespace velmora {

void NoticeManager::OnWake() {
  // A later service loses the claim and leaves here, so it is neither marked persistent nor given
  // a new effectSimple.
  if (!GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) return;
  GetRuntime().MarkPersistent(&Object());
  effectSimple = EffectSimple();
}

Routine NoticeManager::HideLater(Handle<SceneObject> obj, float time) {
  // Both parameters are taken by value, so the coroutine keeps its own copies across the wait. The
  // handle is tested after the wait because the object may be destroyed during it.
  co_await Seconds(time);
  if (obj) obj->SetActive(false);
}

Routine NoticeManager::DestroyLater(Handle<SceneObject> obj, float time) {
  co_await Seconds(time);
  if (obj) obj->GetRuntime().Destroy(obj.Get());
}

SceneObject* NoticeManager::PlaceEffect(int id, Vec3 position) {
  // The sign is tested before the cast, since -1 as size_t would become a huge index. A null slot
  // in the list counts as a missing template too.
  if (id < 0 || static_cast<size_t>(id) >= sparkleTemplates.size() || sparkleTemplates[static_cast<size_t>(id)] == nullptr) {
    Log::Warning("NoticeManager: no effect template " + std::to_string(id));
    return nullptr;
  }
  SceneObject* copy = GetRuntime().Instantiate(*sparkleTemplates[static_cast<size_t>(id)], position);
  if (copy != nullptr) copy->SetLocalRotation({});
  return copy;
}

void NoticeManager::ShowEffect(int id, Vec3 position, bool isActive, float time) {
  SceneObject* copy = PlaceEffect(id, position);
  if (copy != nullptr && !isActive) StartRoutine(DestroyLater(Handle<SceneObject>(copy), time), "ShowEffect");
}

void NoticeManager::ShowEffect(int id, Vec3 position, SceneObject* parent, bool isActive, float time) {
  SceneObject* copy = PlaceEffect(id, position);
  if (copy == nullptr) return;
  copy->SetParent(parent, true);
  // Set after SetParent, so the scale is 1 relative to the new parent whatever the reparenting did
  // to it.
  copy->SetLocalScale(Vec3::One());
  if (!isActive) StartRoutine(DestroyLater(Handle<SceneObject>(copy), time), "ShowEffect");
}

// Expects a non-null `obj`; the Appear forms and ShowTextNotice test for null before they come
// here.
void NoticeManager::Show(SceneObject* obj, bool isActive, float time) {
  obj->SetActive(true);
  if (!isActive) StartRoutine(HideLater(Handle<SceneObject>(obj), time), "Appear");
}

void NoticeManager::Appear(SceneObject* obj, bool isActive, float time) {
  if (obj != nullptr) Show(obj, isActive, time);
}

void NoticeManager::Appear(SceneObject* obj, const SpriteAsset& sprite, Vec3 position, bool isActive, float time) {
  if (obj == nullptr) return;
  obj->SetActive(true);
  // An object without a canvas image is still moved and shown; only the sprite is left out.
  if (auto* image = obj->GetComponent<canvas::Image>()) image->SetSprite(sprite);
  obj->SetPosition(position);
  Show(obj, isActive, time);
}

void NoticeManager::Appear(SceneObject* obj, Vec3 position, bool isActive, float time) {
  if (obj == nullptr) return;
  obj->SetActive(true);
  obj->SetPosition(position);
  Show(obj, isActive, time);
}

void NoticeManager::ShowTextNotice(canvas::Text* text, const std::string& notice, bool isActive, float time) {
  if (text == nullptr) return;
  SceneObject* obj = &text->Object();
  obj->SetActive(true);
  text->SetContent(notice);
  Show(obj, isActive, time);
}

// The handle is made at the call, so `obj` must be alive now but may be gone by the time the
// routine resumes.
Routine NoticeManager::HideObj(SceneObject* obj, float time) { return HideLater(Handle<SceneObject>(obj), time); }

Routine NoticeManager::DestroyObj(SceneObject* obj, float time) { return DestroyLater(Handle<SceneObject>(obj), time); }

SceneObject* NoticeManager::FloatingCopy(SceneObject* obj) {
  // The copy is made without a parent, placed in world space and only then attached, with the flag
  // that keeps its world position.
  SceneObject* copy = CopySceneObject(obj, nullptr);
  copy->SetPosition(obj->Position());
  copy->SetLocalRotation({});
  copy->SetActive(true);
  copy->SetParent(obj->Parent(), true);
  return copy;
}

void NoticeManager::Move(SceneObject* obj, float distance, float time, bool type, Vec3 startPosition,
                         bool hideAfterComplete) {
  if (obj == nullptr) return;
  SceneObject* copy = FloatingCopy(obj);
  // Replaces the position taken from `obj`. It has to come before Float, which reads the start
  // from the copy.
  copy->SetPosition(startPosition);
  Float(copy, distance, time, type, hideAfterComplete);
}

void NoticeManager::Move(SceneObject* obj, const std::string& text, float distance, float time, bool type,
                         Vec3 startPosition, bool hideAfterComplete) {
  if (obj == nullptr) return;
  SceneObject* copy = FloatingCopy(obj);
  if (SceneObject* child = copy->FindChild("Text")) {
    if (auto* label = child->GetComponent<canvas::Text>()) label->SetContent(text);
  }
  // A local position only makes sense once the copy is under its final parent, which FloatingCopy
  // has seen to.
  copy->SetLocalPosition(startPosition);
  Float(copy, distance, time, type, hideAfterComplete);
}

void NoticeManager::Float(SceneObject* copy, float distance, float time, bool type, bool hideAfterComplete) {
  copy->SetLocalScale(Vec3::One());
  // Turns the offset into a target coordinate: a copy at local x 10 with a distance of -40 slides
  // to x -30.
  const Vec3 p = copy->LocalPosition();
  if (type) {
    MoveUpDown(copy, p.y + distance, time, hideAfterComplete);
  } else {
    MoveLeftRight(copy, p.x + distance, time, hideAfterComplete);
  }
}

void NoticeManager::MoveUpDown(SceneObject* obj, float distance, float time, bool hideAfterComplete) {
  TweenOptions options{.ease = Ease::Linear, .space = Space::Local, .axes = Axes::Y};
  // The arrival call finds its method by this name, so the string must match the entry added in
  // Methods().
  if (hideAfterComplete) options.finish_call = {&Object(), "HideAfterComplete", Handle<SceneObject>(obj)};
  // Only y is animated, so the zeros for x and z do not pull the object there.
  Tweens::SlideTo(obj, {0, distance, 0}, time, std::move(options));
}

void NoticeManager::MoveLeftRight(SceneObject* obj, float distance, float time, bool hideAfterComplete) {
  TweenOptions options{.ease = Ease::Linear, .space = Space::Local, .axes = Axes::X};
  if (hideAfterComplete) options.finish_call = {&Object(), "HideAfterComplete", Handle<SceneObject>(obj)};
  Tweens::SlideTo(obj, {distance, 0, 0}, time, std::move(options));
}

void NoticeManager::HideAfterComplete(SceneObject* obj) {
  if (obj != nullptr) GetRuntime().Destroy(obj);
}

void NoticeManager::MoveToObject(SceneObject* obj, Vec3 positionEnd, float time) {
  Tweens::SlideTo(obj, positionEnd, time, {.ease = Ease::Linear, .space = Space::Local});
}

void NoticeManager::FadeIn(canvas::Image* image) { StartRoutine(effectSimple.EffectIncreaseAlpha(image), "FadeIn"); }

void NoticeManager::FadeOut(canvas::Image* image) { StartRoutine(effectSimple.EffectReduceAlpha(image), "FadeOut"); }

const MethodTable* NoticeManager::Methods() const {
  // Built once, on the first call, and shared by all instances. It starts from the Component
  // table, so the names of the base stay callable.
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("HideAfterComplete", &NoticeManager::HideAfterComplete);
  return &table;
}

}  // namespace velmora
