#pragma once
// Runtime: owns the scene tree, the clock, the scenes, the resources, the delayed calls
// and the routines, and runs the frame. One runtime exists at a time (Runtime::Current);
// the app drives it on the real clock, tests on a virtual one (testing/test_runtime.h).
// The order of calls in a frame and the rules for changes made during a frame are in
// docs/runtime.md.

#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/component.h"
#include "platform/runtime/main_thread_queue.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

namespace runtime_detail {
// A delayed call; kept by the runtime's list and by its component's own list. The owner's
// destroy calls cancel it, so an entry not cancelled has a live owner.
struct TimerEntry {
  Component* owner = nullptr;
  std::string method;
  double remaining = 0;
  double period = 0;
  bool repeating = false;
  bool cancelled = false;
  int64_t created_frame = 0;
};
// A routine hosted by a component; kept by the runtime's list and by its host's own list.
struct RoutineEntry {
  uint64_t id = 0;
  Handle<Component> host;
  std::string name;
  Routine::Handle top;
  bool stopped = false;
  bool running = false;
  // The wait of its innermost routine, copied after each step: a frame checks it here
  // without reaching into the coroutine (a condition is called there).
  RoutineWait::Kind wait = RoutineWait::Kind::None;
  long long wait_frame = 0;
  double wait_until = 0;
};
}  // namespace runtime_detail

using SceneBuilder = std::function<void(Runtime&)>;

// A scene load running in the background; it completes at the end of a later frame.
class SceneLoad final : public AsyncOperation {
 public:
  bool IsDone() const override { return done_; }
  float Progress() const { return done_ ? 1.f : 0.f; }
  const std::string& SceneName() const { return name_; }

 private:
  friend class Runtime;
  std::string name_;
  bool done_ = false;
  int64_t ready_frame_ = 0;
  uint64_t request_ = 0;  // order among all scene requests: the latest wins
};

// The frame hooks platform services add (a client's poll, the tween player); they run in
// the phase they were added to, in the order added.
enum class FramePhase { Early, Late };
struct FrameHookId {
  uint64_t value = 0;
};

// Which instance a singleton keeps when a second one wakes.
enum class SingletonPolicy { KeepFirst, KeepNewest };

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // --- Objects -----------------------------------------------------------------------
  // Creates an object under `parent` (null: a root of the current scene).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Marks the object (and its subtree) for destruction at the end of the frame, or after
  // `delay` seconds of game time.
  void Destroy(SceneObject* object, double delay = 0);
  void Destroy(Component* component);
  // Destroys at once: the calls run now and handles read empty now; the memory goes at the
  // end of the frame, so raw pointers held by the current call stay valid.
  void DestroyNow(SceneObject* object);
  void DestroyChildren(SceneObject* object);
  // The object (made a root if it was not) survives scene loads.
  void MarkPersistent(SceneObject* object);

  // First active object with this name; a name with "/" is a path from a root.
  SceneObject* FindObject(std::string_view name_or_path) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  template <class T>
  T* FindComponent() const {
    for (SceneObject* root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(false)) return t;
    }
    return nullptr;
  }

  // Runs `method` on every component of `object` that has it; nothing happens when none
  // has it or the object is gone.
  void SendMessage(SceneObject* object, std::string_view method, const MethodArg& arg = {});
  void SendMessage(const Handle<SceneObject>& object, std::string_view method,
                   const MethodArg& arg = {}) {
    SendMessage(object.Get(), method, arg);
  }

  // Singleton helper: `slot` is the class's static instance handle. KeepFirst destroys a
  // newcomer's object while a first instance lives (returns false); KeepNewest destroys
  // the older instance's object and takes the newcomer.
  template <class T>
  bool ClaimSingleton(Handle<T>& slot, T* self, SingletonPolicy policy) {
    T* current = slot.Get();
    if (current != nullptr && current != self) {
      if (policy == SingletonPolicy::KeepFirst) {
        Destroy(&self->Object());
        return false;
      }
      Destroy(&current->Object());
    }
    slot = Handle<T>(self);
    return true;
  }

  // --- Templates -----------------------------------------------------------------------
  // A copy of a template: at the origin as a root, at a world position, or as a child of
  // `parent` keeping the template's local placement. Null when the template is empty.
  SceneObject* Instantiate(const TemplateAsset& tmpl, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const TemplateAsset& tmpl, Vec3 world_position,
                           SceneObject* parent = nullptr);
  // By resource path; null when there is no such template.
  SceneObject* Instantiate(const std::string& template_path, SceneObject* parent = nullptr);

  // Runs `build` with lifecycle calls held back: every object and component it creates is
  // woken and enabled after it returns, so wake code sees the whole built tree.
  void BuildDeferred(const std::function<void()>& build);

  // --- Scenes --------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder, std::vector<std::string> aliases = {});
  bool HasScene(std::string_view name) const;
  // The registered name behind a name or an alias ("" when unknown).
  std::string CanonicalSceneName(std::string_view name) const;
  // Single-mode load at the end of this frame: every object that is not persistent is
  // destroyed (its destroy calls run), then the scene is built. A second request in the
  // same frame replaces the first. An unknown name is logged and ignored.
  void LoadScene(std::string_view name);
  // The same load, completed at the end of the next frame; a routine can wait for it.
  std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name);
  const std::string& CurrentSceneName() const { return current_scene_; }

  // --- Resources, clock, queue, hooks -----------------------------------------------------
  Resources& Assets() { return resources_; }
  const FrameClock& Clock() const { return clock_; }
  FrameClock& MutableClock() { return clock_; }
  MainThreadQueue& MainQueue() { return main_queue_; }
  FrameHookId AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(FrameHookId id);

  // Per-runtime services of the platform layer (the input path, the tween player, the
  // audio back-end): made by `make` on first use, kept until the runtime goes, after its
  // objects. A later runtime starts with none.
  template <class T, class Make>
  T& Service(Make&& make) {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<T>(make());
    return *static_cast<T*>(slot.get());
  }
  // Installs (or replaces) the service of type T, e.g. a test's scripted back-end.
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- The frame -------------------------------------------------------------------------
  // Runs one frame that took `real_delta` seconds of real time.
  void RunFrame(double real_delta);

  // Asks the app to stop; OnQuit runs on every component at Shutdown.
  void Quit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }
  // Runs OnQuit on every live component, then destroys every object (calls run).
  void Shutdown();

  // Counts, for tests and diagnostics.
  size_t ObjectCount() const;
  size_t RoutineCount() const;
  size_t PendingCallCount() const;

 private:
  friend class Component;
  friend class SceneObject;

  using TimerEntry = runtime_detail::TimerEntry;
  using RoutineEntry = runtime_detail::RoutineEntry;
  struct DelayedDestroy {
    Handle<SceneObject> object;
    double remaining = 0;
    int64_t created_frame = 0;
  };
  struct FrameHook {
    uint64_t id;
    FramePhase phase;
    std::function<void()> hook;
    bool removed = false;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  // Lifecycle plumbing.
  void AttachComponent(SceneObject* object, std::unique_ptr<Component> component);
  void Activate(Component* c);    // wake if needed, then enable if enabled
  void Deactivate(Component* c);  // disable if live
  void SetLive(Component* c, bool live);
  void CompactLists();
  void RefreshActive(SceneObject* object);
  void MarkDestroying(SceneObject* object);
  void RunDestroyCalls(SceneObject* object);
  void RunDestroyCalls(Component* component);
  void DetachFromParent(SceneObject* object);
  void DropDestroyedChildren();
  void FlushDestroyed();
  void FreeDestroyed();
  void ApplySceneLoad();
  void StopRoutinesOf(Component* host);
  void StopRoutineEntry(RoutineEntry& entry);
  void ResumeRoutine(RoutineEntry& entry);
  bool WaitIsOver(const RoutineEntry& entry, bool in_fixed_step) const;
  void RunRoutines(bool fixed_step);
  void RunTimers();
  void RunDelayedDestroys();
  void RunHooks(FramePhase phase);
  template <class F>
  void Guard(Component* c, const char* call, F&& f) {
    try {
      f();
    } catch (...) {
      ReportFailure(c, call, std::current_exception());
    }
  }
  static void ReportFailure(Component* c, const char* call, std::exception_ptr error);
  SceneObject* NewObject(std::string name, SceneObject* parent, bool active);
  SceneObject* InstantiateInto(const TemplateAsset& tmpl, SceneObject* parent);

  FrameClock clock_;
  double fixed_accumulator_ = 0;
  Resources resources_;
  MainThreadQueue main_queue_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // any order: freed by swap and pop
  std::vector<SceneObject*> roots_;
  // Components in creation order: every one, then those whose class overrides OnFixedStep,
  // OnFrame, OnGuiPass (a pass walks only its own list). A freed component leaves a null
  // until a quarter of the list is gaps; then the list is compacted.
  struct ComponentList {
    std::vector<Component*> items;
    size_t gaps = 0;
  };
  enum : size_t { kEveryComponent, kFixedSteppers, kFrameSteppers, kGuiSteppers, kComponentLists };
  std::array<ComponentList, kComponentLists> lists_;
  size_t unstarted_ = 0;  // enabled and active but not started: the start pass runs while any
  // Counts every child list and component list that gained (or reordered) an entry, so a
  // destroy walk passes over an object again only when its calls added something.
  uint64_t attachments_ = 0;

  // The destroy bookkeeping, so that the flush touches only what was destroyed.
  std::vector<SceneObject*> marked_objects_;        // destroy calls still to run
  std::vector<Component*> marked_components_;
  std::vector<SceneObject*> dead_objects_;          // destroy calls run, memory not yet freed
  std::vector<Component*> dead_components_;
  std::vector<SceneObject*> parents_with_dead_children_;
  bool roots_hold_dead_ = false;

  int build_depth_ = 0;
  std::vector<Handle<Component>> held_wakes_;

  std::vector<std::shared_ptr<TimerEntry>> timers_;
  std::vector<std::shared_ptr<RoutineEntry>> routines_;  // stable: a routine may start others
  uint64_t next_routine_id_ = 1;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::vector<FrameHook> hooks_;
  uint64_t next_hook_id_ = 1;

  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::map<std::string, std::string, std::less<>> scene_aliases_;
  std::string current_scene_;
  std::string pending_scene_;
  uint64_t pending_scene_request_ = 0;
  uint64_t scene_requests_ = 0;
  std::vector<std::shared_ptr<SceneLoad>> background_loads_;

  std::map<std::type_index, std::shared_ptr<void>> services_;
  bool quit_requested_ = false;
  bool shut_down_ = false;
};

}  // namespace velmora
