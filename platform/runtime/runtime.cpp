#include "platform/runtime/runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

Runtime* g_current = nullptr;

// Waits and timers compare accumulated doubles; this absorbs rounding, so that 60 frames
// of 1/60 s count as one second.
constexpr double kTimeEpsilon = 1e-9;

// A repeating call with a tiny period could otherwise fire without end on a long frame.
constexpr int kMaxCatchUpPerFrame = 100000;

// The most game time one frame feeds the fixed steps (docs/runtime.md).
constexpr double kMaxFixedStepDelta = 0.25;

}  // namespace

Runtime::Runtime() {
  assert(g_current == nullptr && "one runtime at a time");
  g_current = this;
}

Runtime::~Runtime() {
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) MarkDestroying(root);
  FlushDestroyed();
  for (auto& e : routines_) {
    if (e->top) e->top.destroy();
    e->top = {};
  }
  routines_.clear();
  hooks_.clear();
  services_.clear();
  if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
  assert(g_current != nullptr && "no runtime");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::ReportFailure(Component* c, const char* call, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{}.{} on '{}' threw: {}", c->TypeName(), call, c->object_->Name(), e.what()));
  } catch (...) {
    Log::Error(fmt::format("{}.{} on '{}' threw a non-standard exception", c->TypeName(), call, c->object_->Name()));
  }
}

// --- Objects ---------------------------------------------------------------------------

SceneObject* Runtime::NewObject(std::string name, SceneObject* parent, bool active) {
  if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
  SceneObject* o = owned.get();
  o->active_self_ = active;
  o->parent_ = parent;
  o->active_in_hierarchy_ = active && (parent == nullptr || parent->active_in_hierarchy_);
  if (parent != nullptr) {
    parent->children_.push_back(o);
    ++attachments_;
    // A child of an object being destroyed goes with it.
    o->destroying_ = parent->destroying_;
  } else {
    roots_.push_back(o);
  }
  o->slot_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(std::move(owned));
  return o;
}

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent, bool active) {
  return NewObject(std::move(name), parent, active);
}

void Runtime::AttachComponent(SceneObject* object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = object;
  c->lists_ = static_cast<uint8_t>(1u | c->OverriddenSteps());
  for (size_t list = 0; list < kComponentLists; ++list) {
    if ((c->lists_ >> list & 1u) == 0) continue;
    c->slots_[list] = static_cast<uint32_t>(lists_[list].items.size());
    lists_[list].items.push_back(c);
  }
  object->components_.push_back(std::move(component));
  ++attachments_;
  // On an object being destroyed it is never woken and goes with the object; on one whose
  // destroy calls are over it is dead at once.
  if (!object->IsAlive()) return RunDestroyCalls(c);
  if (!object->active_in_hierarchy_ || object->destroying_) return;
  if (build_depth_ > 0) {
    held_wakes_.emplace_back(c);
  } else {
    Activate(c);
  }
}

void Runtime::Activate(Component* c) {
  if (c->destroying_ || c->object_->destroying_ || !c->IsAlive()) return;
  if (!c->awake_) {
    c->awake_ = true;
    Guard(c, "OnWake", [c] { c->OnWake(); });
  }
  if (c->enabled_ && !c->live_ && !c->destroying_ && !c->object_->destroying_ &&
      c->object_->active_in_hierarchy_ && c->IsAlive()) {
    SetLive(c, true);
    Guard(c, "OnEnabled", [c] { c->OnEnabled(); });
  }
}

void Runtime::Deactivate(Component* c) {
  if (!c->live_) return;
  SetLive(c, false);
  Guard(c, "OnDisabled", [c] { c->OnDisabled(); });
}

void Runtime::SetLive(Component* c, bool live) {
  c->live_ = live;
  if (!c->started_) unstarted_ += live ? 1 : -1;
}

void Runtime::RefreshActive(SceneObject* root) {
  // Whether the object's state changed (its subtree then follows), after its components'
  // calls. Index loops: a hook may add components or children while we walk.
  auto refresh = [this](SceneObject* object) {
    bool now = object->active_self_ && (object->parent_ == nullptr || object->parent_->active_in_hierarchy_);
    if (now == object->active_in_hierarchy_) return false;
    object->active_in_hierarchy_ = now;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (now) {
        if (build_depth_ > 0) {
          held_wakes_.emplace_back(c);
        } else {
          Activate(c);
        }
      } else {
        Deactivate(c);
        StopRoutinesOf(c);
      }
    }
    return true;
  };
  if (!refresh(root)) return;
  // Depth first, parents before children, on a stack of its own: a hierarchy may nest
  // deeper than the call stack would allow. Each entry: an object and its next child.
  std::vector<std::pair<SceneObject*, size_t>> walk{{root, 0}};
  while (!walk.empty()) {
    auto& [object, next] = walk.back();
    if (next >= object->children_.size()) {
      walk.pop_back();
      continue;
    }
    SceneObject* child = object->children_[next++];
    if (refresh(child)) walk.emplace_back(child, 0);
  }
}

void Runtime::BuildDeferred(const std::function<void()>& build) {
  ++build_depth_;
  try {
    build();
  } catch (const std::exception& e) {
    Log::Error(std::string("scene build threw: ") + e.what());
  } catch (...) {
    Log::Error("scene build threw a non-standard exception");
  }
  if (--build_depth_ > 0) return;
  std::vector<Handle<Component>> held;
  held.swap(held_wakes_);
  for (const auto& h : held) {
    Component* c = h.Get();
    if (c != nullptr && c->object_->active_in_hierarchy_) Activate(c);
  }
}

void Runtime::Destroy(SceneObject* object, double delay) {
  if (object == nullptr || !object->IsAlive()) return;
  if (delay > 0) {
    delayed_destroys_.push_back({Handle<SceneObject>(object), delay, clock_.frame_count});
    return;
  }
  MarkDestroying(object);
}

void Runtime::Destroy(Component* component) {
  if (component == nullptr || !component->IsAlive() || component->destroying_) return;
  component->destroying_ = true;
  marked_components_.push_back(component);
}

void Runtime::MarkDestroying(SceneObject* object) {
  if (object->destroying_) return;
  marked_objects_.push_back(object);
  std::vector<SceneObject*> subtree{object};
  while (!subtree.empty()) {
    SceneObject* o = subtree.back();
    subtree.pop_back();
    o->destroying_ = true;
    for (SceneObject* child : o->children_) {
      if (!child->destroying_) subtree.push_back(child);
    }
  }
}

void Runtime::DestroyNow(SceneObject* object) {
  if (object == nullptr || !object->IsAlive() || object->dying_) return;
  MarkDestroying(object);
  RunDestroyCalls(object);
  DetachFromParent(object);
}

void Runtime::DestroyChildren(SceneObject* object) {
  if (object == nullptr) return;
  for (SceneObject* child : object->children_) MarkDestroying(child);
}

void Runtime::MarkPersistent(SceneObject* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (object->parent_ != nullptr) object->SetParent(nullptr, true);
  object->persistent_ = true;
}

void Runtime::RunDestroyCalls(Component* c) {
  if (c->dying_) return;
  // Dead before its calls run: a destroy from inside them finds nothing left to do.
  c->dying_ = true;
  c->destroying_ = true;
  Deactivate(c);
  if (c->awake_) Guard(c, "OnDestroyed", [c] { c->OnDestroyed(); });
  StopRoutinesOf(c);
  c->CancelAllCalls();
  c->EndLifetime();
  // Out of the frame's lists at once (the memory stays until the flush frees it).
  for (size_t list = 0; list < kComponentLists; ++list) {
    if ((c->lists_ >> list & 1u) == 0) continue;
    lists_[list].items[c->slots_[list]] = nullptr;
    ++lists_[list].gaps;
  }
  c->lists_ = 0;
  // One that goes without its object leaves the object's list at the flush.
  if (!c->object_->dying_) dead_components_.push_back(c);
}

void Runtime::RunDestroyCalls(SceneObject* root) {
  if (root->dying_) return;
  // Children first, from the last; then the object's own components, from the last. What
  // the calls attach to an object meanwhile goes with it, so each object is passed over
  // until a pass finds nothing left. The walk keeps its own stack (a hierarchy may nest
  // deeper than the call stack would allow); each entry is an object in its passes.
  struct Pass {
    SceneObject* object;
    size_t next;      // below this index the children (then the components) are left
    bool components;  // the pass has reached the components
    bool found;       // the pass found something to destroy
    uint64_t attachments;  // the runtime's count when the pass began
  };
  std::vector<Pass, block_pool::Allocator<Pass>> walk;
  auto enter = [this, &walk](SceneObject* object) {
    object->dying_ = true;
    object->destroying_ = true;
    walk.push_back({object, object->children_.size(), false, false, attachments_});
  };
  enter(root);
  while (!walk.empty()) {
    Pass& pass = walk.back();
    SceneObject* object = pass.object;
    if (!pass.components) {
      SceneObject* child = nullptr;
      while (child == nullptr && pass.next-- > 0) {
        if (pass.next < object->children_.size() && !object->children_[pass.next]->dying_) {
          child = object->children_[pass.next];
        }
      }
      if (child != nullptr) {
        pass.found = true;
        enter(child);  // `pass` is not used after this
        continue;
      }
      pass.components = true;
      pass.next = object->components_.size();
    }
    while (pass.next-- > 0) {
      if (pass.next >= object->components_.size() || object->components_[pass.next]->dying_) continue;
      pass.found = true;
      RunDestroyCalls(object->components_[pass.next].get());
    }
    // Another pass only when the calls added a child or a component somewhere (or moved
    // a child): otherwise this one has seen everything.
    if (pass.found && pass.attachments != attachments_) {
      pass = {object, object->children_.size(), false, false, attachments_};
      continue;
    }
    walk.pop_back();
    object->active_in_hierarchy_ = false;
    object->EndLifetime();
    dead_objects_.push_back(object);
  }
}

void Runtime::DetachFromParent(SceneObject* object) {
  auto& list = object->parent_ != nullptr ? object->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  object->parent_ = nullptr;
}

// One pass over each list that holds destroyed objects, however many went from it.
void Runtime::DropDestroyedChildren() {
  auto dead = [](const SceneObject* o) { return o->dying_; };
  for (SceneObject* parent : parents_with_dead_children_) {
    parent->children_dirty_ = false;
    if (!parent->dying_) std::erase_if(parent->children_, dead);
  }
  parents_with_dead_children_.clear();
  if (roots_hold_dead_) std::erase_if(roots_, dead);
  roots_hold_dead_ = false;
}

void Runtime::FlushDestroyed() {
  // Destroy calls may destroy more: flush until nothing is marked. A cascade that keeps
  // marking new objects is cut off (and logged) rather than looping for ever.
  constexpr int kMaxRounds = 10000;
  for (int round = 0; !marked_objects_.empty() || !marked_components_.empty(); ++round) {
    if (round == kMaxRounds) {
      Log::Error(fmt::format("destroy cascade still marking after {} rounds; the rest waits for the next frame",
                             kMaxRounds));
      break;
    }
    std::vector<SceneObject*> objects;
    objects.swap(marked_objects_);
    std::vector<Component*> components;
    components.swap(marked_components_);
    for (SceneObject* o : objects) {
      // A marked descendant goes with its marked ancestor, in the ancestor's order.
      if (o->dying_ || (o->parent_ != nullptr && o->parent_->destroying_ && !o->parent_->dying_)) continue;
      RunDestroyCalls(o);
      if (o->parent_ == nullptr) {
        roots_hold_dead_ = true;
      } else if (!o->parent_->children_dirty_) {
        o->parent_->children_dirty_ = true;
        parents_with_dead_children_.push_back(o->parent_);
      }
    }
    for (Component* c : components) RunDestroyCalls(c);
    DropDestroyedChildren();
  }
  FreeDestroyed();
}

void Runtime::FreeDestroyed() {
  if (dead_components_.empty() && dead_objects_.empty()) return;
  std::vector<SceneObject*> owners;  // live objects that lost components
  for (Component* c : dead_components_) {
    SceneObject* owner = c->object_;
    if (!owner->dying_ && !owner->components_dirty_) {
      owner->components_dirty_ = true;
      owners.push_back(owner);
    }
  }
  dead_components_.clear();
  for (SceneObject* owner : owners) {
    owner->components_dirty_ = false;
    std::erase_if(owner->components_, [](const auto& c) { return c->dying_; });
  }
  if (dead_objects_.size() * 4 > objects_.size()) {
    // Many at once (a scene load): one pass, in creation order.
    std::erase_if(objects_, [](const auto& o) { return o->dying_; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = static_cast<uint32_t>(i);
  } else {
    for (SceneObject* o : dead_objects_) {
      size_t slot = o->slot_;
      if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = static_cast<uint32_t>(slot);
      }
      objects_.pop_back();  // frees the object and its components
    }
  }
  dead_objects_.clear();
  CompactLists();
}

// A creation-order list is compacted once a quarter of it is gaps: amortised O(1) a component.
void Runtime::CompactLists() {
  for (size_t list = 0; list < kComponentLists; ++list) {
    ComponentList& l = lists_[list];
    if (l.gaps * 4 <= l.items.size()) continue;
    std::erase(l.items, nullptr);
    for (size_t i = 0; i < l.items.size(); ++i) l.items[i]->slots_[list] = static_cast<uint32_t>(i);
    l.gaps = 0;
  }
}

SceneObject* Runtime::FindObject(std::string_view name_or_path) const {
  if (name_or_path.find('/') != std::string_view::npos) {
    std::string_view path = name_or_path;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    for (SceneObject* root : roots_) {
      if (root->name_ != root_name || root->destroying_) continue;
      SceneObject* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
      if (found != nullptr && found->active_in_hierarchy_) return found;
    }
    return nullptr;
  }
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->active_in_hierarchy_ || o->destroying_) continue;
    if (o->name_ == name_or_path) return o;
    stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
  }
  return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->active_in_hierarchy_ || o->destroying_) continue;
    if (o->tag_ == tag) out.push_back(o);
    stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
  }
  return out;
}

void Runtime::SendMessage(SceneObject* object, std::string_view method, const MethodArg& arg) {
  // Like a real message, it is not delivered to inactive objects, nor to marked ones.
  if (object == nullptr || !object->IsAlive() || !object->active_in_hierarchy_ || object->destroying_) return;
  std::vector<Handle<Component>> targets;
  targets.reserve(object->components_.size());
  for (const auto& c : object->components_) targets.emplace_back(c.get());
  for (const auto& h : targets) {
    if (Component* c = h.Get(); c != nullptr && !c->IsDestroying()) c->CallByName(method, arg);
  }
}

// --- Templates -------------------------------------------------------------------------

SceneObject* Runtime::InstantiateInto(const TemplateAsset& tmpl, SceneObject* parent) {
  SceneObject* root = nullptr;
  BuildDeferred([&] {
    root = NewObject(tmpl.name, parent, tmpl.active);
    if (tmpl.build) tmpl.build(*root);
  });
  return root;
}

SceneObject* Runtime::Instantiate(const TemplateAsset& tmpl, SceneObject* parent) {
  return InstantiateInto(tmpl, parent);
}

SceneObject* Runtime::Instantiate(const TemplateAsset& tmpl, Vec3 world_position, SceneObject* parent) {
  SceneObject* o = InstantiateInto(tmpl, parent);
  if (o != nullptr) o->SetPosition(world_position);
  return o;
}

SceneObject* Runtime::Instantiate(const std::string& template_path, SceneObject* parent) {
  auto tmpl = resources_.Template(template_path);
  if (tmpl == nullptr) {
    Log::Warning("no template at " + template_path);
    return nullptr;
  }
  return InstantiateInto(*tmpl, parent);
}

// --- Scenes ----------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, SceneBuilder builder, std::vector<std::string> aliases) {
  for (auto& alias : aliases) scene_aliases_[std::move(alias)] = name;
  std::string key = name;
  scenes_[key] = SceneEntry{std::move(name), std::move(builder)};
}

std::string Runtime::CanonicalSceneName(std::string_view name) const {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->first;
  if (auto it = scene_aliases_.find(name); it != scene_aliases_.end()) return it->second;
  return "";
}

bool Runtime::HasScene(std::string_view name) const { return !CanonicalSceneName(name).empty(); }

void Runtime::LoadScene(std::string_view name) {
  std::string canonical = CanonicalSceneName(name);
  if (canonical.empty()) {
    Log::Error(fmt::format("scene '{}' is not registered", name));
    return;
  }
  pending_scene_ = canonical;
  pending_scene_request_ = ++scene_requests_;
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneInBackground(std::string_view name) {
  auto op = std::make_shared<SceneLoad>();
  op->name_ = CanonicalSceneName(name);
  if (op->name_.empty()) {
    Log::Error(fmt::format("scene '{}' is not registered", name));
    op->name_ = std::string(name);
    op->done_ = true;
    return op;
  }
  op->ready_frame_ = clock_.frame_count + 1;
  op->request_ = ++scene_requests_;
  background_loads_.push_back(op);
  return op;
}

void Runtime::ApplySceneLoad() {
  // The latest request wins: a load asked for now or a background load that is ready.
  std::string name = pending_scene_;
  uint64_t request = name.empty() ? 0 : pending_scene_request_;
  for (const auto& op : background_loads_) {
    if (!op->done_ && clock_.frame_count >= op->ready_frame_ && op->request_ > request) {
      name = op->name_;
      request = op->request_;
    }
  }
  if (request == 0) return;
  pending_scene_.clear();
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
    if (!root->persistent_) MarkDestroying(root);
  }
  FlushDestroyed();
  current_scene_ = name;
  clock_.scene_load_time = clock_.game_time;
  Log::Info("scene loaded: " + name);
  auto it = scenes_.find(name);
  if (it != scenes_.end() && it->second.builder) {
    SceneBuilder builder = it->second.builder;
    BuildDeferred([&] { builder(*this); });
  }
  // Background loads asked for before this one are done: this scene replaced theirs.
  for (auto& op : background_loads_) {
    if (op->request_ <= request || op->name_ == name) op->done_ = true;
  }
  std::erase_if(background_loads_, [](const auto& op) { return op->done_; });
}

// --- Hooks -----------------------------------------------------------------------------

FrameHookId Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  uint64_t id = next_hook_id_++;
  hooks_.push_back({id, phase, std::move(hook), false});
  return FrameHookId{id};
}

void Runtime::RemoveFrameHook(FrameHookId id) {
  for (auto& h : hooks_) {
    if (h.id == id.value) h.removed = true;
  }
}

void Runtime::RunHooks(FramePhase phase) {
  size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (hooks_[i].removed || hooks_[i].phase != phase) continue;
    std::function<void()> hook = hooks_[i].hook;  // a hook may add hooks
    try {
      hook();
    } catch (const std::exception& e) {
      Log::Error(std::string("frame hook threw: ") + e.what());
    } catch (...) {
      Log::Error("frame hook threw a non-standard exception");
    }
  }
  std::erase_if(hooks_, [](const FrameHook& h) { return h.removed; });
}

// --- Routines --------------------------------------------------------------------------

void Runtime::StopRoutineEntry(RoutineEntry& entry) {
  if (entry.stopped) return;
  entry.stopped = true;
  if (!entry.running && entry.top) {
    entry.top.destroy();
    entry.top = {};
  }
}

void Runtime::StopRoutinesOf(Component* host) {
  decltype(host->routines_) hosted;
  hosted.swap(host->routines_);  // a stopped routine's locals may start new ones
  for (auto& e : hosted) StopRoutineEntry(*e);
}

void Runtime::ResumeRoutine(RoutineEntry& entry) {
  if (entry.stopped || !entry.top) return;
  Routine::Handle innermost = entry.top;
  while (innermost.promise().child) innermost = innermost.promise().child;
  innermost.promise().wait = RoutineWait{};
  entry.running = true;
  innermost.resume();
  entry.running = false;
  if (!entry.top.done()) {
    innermost = entry.top;
    while (innermost.promise().child) innermost = innermost.promise().child;
    const RoutineWait& wait = innermost.promise().wait;
    entry.wait = wait.kind;
    entry.wait_frame = wait.frame;
    entry.wait_until = wait.until;
  }
  if (entry.top.done()) {
    if (entry.top.promise().error) {
      Component* host = entry.host.Get();
      std::string where = host != nullptr ? fmt::format("{} on '{}'", host->TypeName(), host->object_->Name()) : "?";
      try {
        std::rethrow_exception(entry.top.promise().error);
      } catch (const std::exception& e) {
        Log::Error(fmt::format("routine '{}' of {} threw: {}", entry.name, where, e.what()));
      } catch (...) {
        Log::Error(fmt::format("routine '{}' of {} threw a non-standard exception", entry.name, where));
      }
    }
    entry.stopped = true;
  }
  if (entry.stopped && entry.top) {
    entry.top.destroy();
    entry.top = {};
  }
}

// Whether the wait may be over: for a condition, whether it is checked in this frame.
bool Runtime::WaitIsOver(const RoutineEntry& e, bool in_fixed_step) const {
  using K = RoutineWait::Kind;
  if ((e.wait == K::FixedStep) != in_fixed_step) return false;
  switch (e.wait) {
    case K::None: return true;
    case K::NextFrame: return clock_.frame_count > e.wait_frame;
    case K::GameSeconds: return clock_.frame_count > e.wait_frame && clock_.game_time + kTimeEpsilon >= e.wait_until;
    case K::RealSeconds: return clock_.frame_count > e.wait_frame && clock_.real_time + kTimeEpsilon >= e.wait_until;
    case K::FixedStep: return clock_.fixed_count > e.wait_frame;
    case K::Condition: return clock_.frame_count > e.wait_frame;
  }
  return false;
}

void Runtime::RunRoutines(bool fixed_step) {
  size_t n = routines_.size();
  bool ended = false;  // the list holds stopped entries: sweep it after the pass
  for (size_t i = 0; i < n; ++i) {
    // The entry stays in the list until the sweep below, whatever a step starts or stops.
    RoutineEntry& e = *routines_[i];
    if (e.stopped) {
      ended = true;
      continue;
    }
    if (!WaitIsOver(e, fixed_step)) continue;
    ended = true;  // it may end now
    Component* host = e.host.Get();
    if (host == nullptr || !host->object_->active_in_hierarchy_) {
      StopRoutineEntry(e);
      continue;
    }
    if (host->destroying_ || host->object_->destroying_) continue;  // marked: it stops at the flush
    bool over = true;
    try {
      if (e.wait == RoutineWait::Kind::Condition) {
        Routine::Handle innermost = e.top;
        while (innermost.promise().child) innermost = innermost.promise().child;
        const std::function<bool()>& condition = innermost.promise().wait.condition;
        over = !condition || condition();
      }
    } catch (const std::exception& ex) {
      Log::Error(fmt::format("routine '{}' wait condition threw: {}", e.name, ex.what()));
      StopRoutineEntry(e);
      continue;
    } catch (...) {
      Log::Error(fmt::format("routine '{}' wait condition threw a non-standard exception", e.name));
      StopRoutineEntry(e);
      continue;
    }
    if (over) ResumeRoutine(e);
  }
  if (ended) std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->running; });
}

// --- Timers ----------------------------------------------------------------------------

void Runtime::RunTimers() {
  size_t n = timers_.size();
  bool ended = false;  // the list holds cancelled entries: sweep it after the pass
  for (size_t i = 0; i < n; ++i) {
    // The entry stays in the list until the sweep below, whatever a fired method adds.
    TimerEntry& t = *timers_[i];
    if (t.cancelled) {
      ended = true;
      continue;
    }
    // Not cancelled, so its owner's destroy calls have not run (they cancel every call).
    Component* owner = t.owner;
    if (owner->destroying_ || owner->object_->destroying_ || !owner->object_->active_in_hierarchy_ ||
        t.created_frame == clock_.frame_count) {
      continue;
    }
    t.remaining -= clock_.delta;
    for (int fired = 0; fired < kMaxCatchUpPerFrame; ++fired) {
      if (t.cancelled || t.remaining > kTimeEpsilon) break;
      if (t.repeating) {
        t.remaining += t.period;
      } else {
        t.cancelled = true;
      }
      if (owner->IsDestroying()) break;
      if (!owner->CallByName(t.method)) {
        Log::Warning(fmt::format("delayed call: {} has no method {}", owner->TypeName(), t.method));
      }
      if (!t.repeating) break;
    }
    ended = ended || t.cancelled;
  }
  if (ended) std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Runtime::RunDelayedDestroys() {
  size_t n = delayed_destroys_.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedDestroy& d = delayed_destroys_[i];
    if (d.created_frame == clock_.frame_count) continue;
    d.remaining -= clock_.delta;
    if (d.remaining <= kTimeEpsilon) {
      if (SceneObject* o = d.object.Get()) MarkDestroying(o);
      d.object.Reset();
    }
  }
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object; });
}

// --- The frame -------------------------------------------------------------------------

void Runtime::RunFrame(double real_delta) {
  if (shut_down_) return;
  if (real_delta < 0) real_delta = 0;
  clock_.unscaled_delta = real_delta;
  clock_.delta = real_delta * clock_.time_scale;
  clock_.game_time += clock_.delta;
  clock_.real_time += real_delta;
  ++clock_.frame_count;

  main_queue_.Drain();
  RunHooks(FramePhase::Early);

  // A pass over one list: what is added during it waits for the next pass.
  auto step = [this](size_t list, const char* call, void (Component::*hook)()) {
    const std::vector<Component*>& items = lists_[list].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = items[i];
      if (c != nullptr && c->live_ && c->started_ && !c->destroying_ && !c->object_->destroying_) {
        Guard(c, call, [c, hook] { (c->*hook)(); });
      }
    }
  };

  // Start: components created during this pass start next frame.
  if (unstarted_ > 0) {
    const std::vector<Component*>& every = lists_[kEveryComponent].items;
    const size_t n = every.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = every[i];
      if (c != nullptr && c->live_ && !c->started_ && !c->destroying_ && !c->object_->destroying_) {
        c->started_ = true;
        --unstarted_;
        Guard(c, "OnStart", [c] { c->OnStart(); });
      }
    }
  }

  // A long frame (a stall, a debugger) would otherwise run a fixed step for every 0.02 s of
  // it on every component; timers and waits keep true time by catching up instead.
  fixed_accumulator_ += std::min(clock_.delta, kMaxFixedStepDelta);
  while (fixed_accumulator_ + kTimeEpsilon >= clock_.fixed_step && clock_.fixed_step > 0) {
    fixed_accumulator_ -= clock_.fixed_step;
    ++clock_.fixed_count;
    step(kFixedSteppers, "OnFixedStep", &Component::OnFixedStep);
    RunRoutines(true);
  }

  step(kFrameSteppers, "OnFrame", &Component::OnFrame);

  RunRoutines(false);
  RunTimers();
  RunDelayedDestroys();
  RunHooks(FramePhase::Late);

  step(kGuiSteppers, "OnGuiPass", &Component::OnGuiPass);

  ApplySceneLoad();
  FlushDestroyed();
}

void Runtime::Shutdown() {
  if (shut_down_) return;
  const std::vector<Component*>& every = lists_[kEveryComponent].items;
  const size_t n = every.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = every[i];
    if (c != nullptr && c->live_) Guard(c, "OnQuit", [c] { c->OnQuit(); });
  }
  // Destroy calls may create objects of their own: those go too, round after round, until
  // a round leaves none (a cascade that never ends is cut off and logged).
  constexpr int kMaxRounds = 100;
  for (int round = 0;; ++round) {
    std::vector<SceneObject*> left;
    for (SceneObject* root : roots_) {
      if (!root->destroying_) left.push_back(root);
    }
    if (left.empty()) break;
    if (round == kMaxRounds) {
      Log::Error(fmt::format("shutdown: destroy calls still creating objects after {} rounds", kMaxRounds));
      break;
    }
    for (SceneObject* root : left) MarkDestroying(root);
    FlushDestroyed();
  }
  shut_down_ = true;
}

size_t Runtime::ObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsAlive(); }));
}

size_t Runtime::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

size_t Runtime::PendingCallCount() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

}  // namespace velmora
