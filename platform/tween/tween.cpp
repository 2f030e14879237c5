#include "platform/tween/tween.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/fade_target.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

// Accumulated frame deltas carry rounding; 60 frames of 1/60 s must count as one second.
constexpr double kTimeEpsilon = 1e-9;

// Each property is three channel bits (x, y, z); alpha is one. A tween owns the channels
// it drives, and a newer tween on the same object takes them over.
constexpr uint16_t kAlphaChannel = 1u << 9;

uint16_t ChannelsOf(TweenKind kind, Axes axes) {
  auto bits = static_cast<uint16_t>(static_cast<uint8_t>(axes) & 7u);
  switch (kind) {
    case TweenKind::Position: return bits;
    case TweenKind::Scale: return static_cast<uint16_t>(bits << 3);
    case TweenKind::Rotation: return static_cast<uint16_t>(bits << 6);
    case TweenKind::Alpha: return kAlphaChannel;
    case TweenKind::Value: return 0;
  }
  return 0;
}

uint8_t AxesIn(TweenKind kind, uint16_t channels) {
  switch (kind) {
    case TweenKind::Position: return static_cast<uint8_t>(channels & 7u);
    case TweenKind::Scale: return static_cast<uint8_t>((channels >> 3) & 7u);
    case TweenKind::Rotation: return static_cast<uint8_t>((channels >> 6) & 7u);
    default: return 0;
  }
}

Vec3 Merge(Vec3 base, Vec3 v, uint8_t axes) {
  if (axes & 1u) base.x = v.x;
  if (axes & 2u) base.y = v.y;
  if (axes & 4u) base.z = v.z;
  return base;
}

Vec3 ReadVector(const SceneObject& o, TweenKind kind, Space space) {
  switch (kind) {
    case TweenKind::Position: return space == Space::World ? o.Position() : o.LocalPosition();
    case TweenKind::Scale: return o.LocalScale();
    case TweenKind::Rotation: return space == Space::World ? o.WorldRotation() : o.LocalRotation();
    default: return {};
  }
}

void WriteVector(SceneObject& o, TweenKind kind, Space space, Vec3 v, uint8_t axes) {
  if (axes == 7 && (kind == TweenKind::Scale || (space == Space::Local && kind == TweenKind::Position))) {
    // Every axis of a local value: nothing to read first.
    if (kind == TweenKind::Scale) {
      o.SetLocalScale(v);
    } else {
      o.SetLocalPosition(v);
    }
    return;
  }
  Vec3 out = Merge(ReadVector(o, kind, space), v, axes);
  switch (kind) {
    case TweenKind::Position:
      if (space == Space::World) {
        o.SetPosition(out);
      } else {
        o.SetLocalPosition(out);
      }
      break;
    case TweenKind::Scale: o.SetLocalScale(out); break;
    case TweenKind::Rotation:
      if (space == Space::World && o.Parent() != nullptr) out = out - o.Parent()->WorldRotation();
      o.SetLocalRotation(out);
      break;
    default: break;
  }
}

// Swings twice and dies away; 0 at both ends, so a pulse ends on its resting scale.
float PulseWave(float t) {
  if (!(t > 0) || t >= 1) return 0;
  return std::sin(t * 4 * std::numbers::pi_v<float>) * (1 - t);
}

struct Faded {
  Handle<Component> owner;
  Widget* widget = nullptr;       // valid while `owner` is
  FadeTarget* target = nullptr;  // valid while `owner` is
  float from = 1;
};

void CollectFaded(SceneObject& o, bool children, std::vector<Faded>& out) {
  for (const auto& c : o.Components()) {
    if (c->IsDestroying()) continue;
    if (auto* t = dynamic_cast<FadeTarget*>(c.get())) {
      out.push_back({Handle<Component>(c.get()), nullptr, t, t->FadeAlpha()});
    } else if (auto* w = dynamic_cast<Widget*>(c.get())) {
      out.push_back({Handle<Component>(c.get()), w, nullptr, w->alpha()});
    }
  }
  if (!children) return;
  for (SceneObject* child : o.Children()) CollectFaded(*child, true, out);
}

// How a vector tween finds its ends when it starts.
enum class Ends : uint8_t {
  FromCurrent,  // from = where it stands; to given
  ByOffset,     // from = where it stands; to = from + offset
  Given,        // both fixed when the tween was made
  PulseAround,  // from = resting value (where it stands, or a replaced pulse's); to = amount
};

// What every frame reads comes first, so that a step touches the first two cache lines
// of an entry only; the calls and callbacks follow.
struct Entry {
  uint64_t id = 0;
  TweenKind kind = TweenKind::Value;
  Ends ends = Ends::FromCurrent;
  uint16_t channels = 0;
  bool started = false;
  bool done = false;
  bool pulse_rest_known = false;
  EaseFunction ease = nullptr;  // the options' ease, repeat, runs and space, copied here
  Repeat repeat = Repeat::Once;
  Space space = Space::World;
  int runs = 0;
  Handle<SceneObject> object;
  int64_t created_frame = 0;
  double duration = 0;
  double time = 0;  // seconds since the start; negative while the delay runs
  Vec3 from, to;
  float alpha_to = 0;
  double value_from = 0, value_to = 0;
  std::vector<Faded> faded;
  // The object's address: its key in the per-object index, still known when the handle
  // has gone empty. Never dereferenced.
  const SceneObject* key = nullptr;

  TweenOptions options;
  Handle<SceneObject> start_target;
  Handle<SceneObject> finish_target;
  std::function<void(double)> on_step;
  std::string step_method;
};

// Runs a callback of the screens; an exception is logged and the frame goes on.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("tween {} threw: {}", what, e.what()));
  } catch (...) {
    Log::Error(fmt::format("tween {} threw a non-standard exception", what));
  }
}

class TweenPlayer {
 public:
  explicit TweenPlayer(Runtime* runtime) : runtime_(runtime) {}

  // The player of `runtime`, made (and hooked into its frame) on first use; it goes with
  // the runtime.
  static TweenPlayer& Of(Runtime& runtime) {
    return runtime.Service<TweenPlayer>([&runtime] {
      auto* player = new TweenPlayer(&runtime);
      runtime.AddFrameHook(FramePhase::Late, [player] { player->Step(); });
      return player;
    });
  }
  static TweenPlayer* Existing(const Runtime* runtime) {
    return runtime != nullptr ? runtime->FindService<TweenPlayer>() : nullptr;
  }
  static TweenPlayer* OfCurrent() { return Existing(Runtime::CurrentOrNull()); }

  TweenId Add(Entry entry, SceneObject* object, const char* what) {
    if (object == nullptr || !object->IsAlive() || object->IsDestroying()) {
      Log::Warning(fmt::format("tween {}: no object", what));
      return {};
    }
    auto owned = std::make_unique<Entry>(std::move(entry));
    Entry& e = *owned;
    e.id = next_id_++;
    e.object = Handle<SceneObject>(object);
    e.key = object;
    e.created_frame = runtime_->Clock().frame_count;
    e.time = -std::max(0.0, e.options.delay);
    e.duration = std::max(0.0, e.duration);
    e.ease = EaseFunctionOf(e.options.ease);
    e.repeat = e.options.repeat;
    e.runs = e.options.runs;
    e.space = e.options.space;
    e.start_target = Handle<SceneObject>(e.options.start_call.target ? e.options.start_call.target : object);
    e.finish_target = Handle<SceneObject>(e.options.finish_call.target ? e.options.finish_call.target : object);
    e.options.start_call.target = nullptr;  // kept as handles only
    e.options.finish_call.target = nullptr;
    std::vector<Entry*>& on_object = by_object_[object];
    TakeOver(e, object, on_object);
    if (e.ends == Ends::Given) {
      // A "from" tween shows its start value at once, also while its delay runs.
      WriteVector(*object, e.kind, e.space, e.from, AxesIn(e.kind, e.channels));
    }
    on_object.push_back(&e);
    entries_.push_back(std::move(owned));
    return TweenId{e.id};
  }

  void Step() {
    const double dt = runtime_->Clock().delta;
    const int64_t frame = runtime_->Clock().frame_count;
    // Over the entries present at the start: what a callback adds starts next frame. The
    // entries themselves do not move, so a reference survives any callback.
    const size_t n = entries_.size();
    bool ended = false;  // the list holds ended entries: sweep it
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];
      if (e.done) {
        ended = true;
        continue;
      }
      if (e.created_frame == frame) continue;
      SceneObject* o = e.object.Get();
      if (o == nullptr || o->IsDestroying()) {
        e.done = ended = true;  // object gone: silently
        continue;
      }
      Advance(e, *o, dt);
      ended = ended || e.done;
    }
    // What ends later in the frame (a halt, a take-over) is swept at the next step.
    if (ended) Sweep();
  }

  void Halt(TweenId id) {
    for (auto& e : entries_) {
      if (e->id == id.value) e->done = true;
    }
  }
  void Halt(const SceneObject* object, const TweenKind* kind) {
    for (Entry* e : On(object)) {
      if (kind == nullptr || e->kind == *kind) e->done = true;
    }
  }
  bool IsRunning(TweenId id) const {
    for (const auto& e : entries_) {
      if (e->id == id.value) return !e->done && Alive(*e);
    }
    return false;
  }
  bool IsBusy(const SceneObject* object, const TweenKind* kind) const {
    for (const Entry* e : On(object)) {
      if (kind == nullptr || e->kind == *kind) return true;
    }
    return false;
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += !e->done && Alive(*e);
    return n;
  }

 private:
  static bool Alive(const Entry& e) {
    const SceneObject* o = e.object.Get();
    return o != nullptr && !o->IsDestroying();
  }

  // The live tweens on an object. The index is by address, and a new object may take a
  // destroyed one's address before the sweep, so each entry's handle is checked too.
  std::vector<Entry*> On(const SceneObject* object) const {
    std::vector<Entry*> out;
    auto it = by_object_.find(object);
    if (object == nullptr || it == by_object_.end()) return out;
    for (Entry* e : it->second) {
      if (!e->done && e->object.Get() == object) out.push_back(e);
    }
    return out;
  }

  void Sweep() {
    for (const auto& e : entries_) {
      if (!e->done) continue;
      auto it = by_object_.find(e->key);
      if (it == by_object_.end()) continue;
      std::erase(it->second, e.get());
      if (it->second.empty()) by_object_.erase(it);
    }
    std::erase_if(entries_, [](const auto& e) { return e->done; });
  }

  // The new tween takes its channels from every earlier tween on the object; one left
  // with none is dropped without its finish.
  static void TakeOver(Entry& incoming, const SceneObject* object, const std::vector<Entry*>& on_object) {
    if (incoming.channels == 0) return;
    for (Entry* e : on_object) {
      if (e->done || e->object.Get() != object) continue;
      uint16_t shared = e->channels & incoming.channels;
      if (shared == 0) continue;
      if (incoming.ends == Ends::PulseAround && e->ends == Ends::PulseAround && e->started) {
        incoming.from = e->from;  // keep the resting scale the first pulse started from
        incoming.pulse_rest_known = true;
      }
      e->channels = static_cast<uint16_t>(e->channels & ~shared);
      if (e->channels == 0) e->done = true;
    }
  }

  void Begin(Entry& e, SceneObject& o) {
    switch (e.kind) {
      case TweenKind::Position:
      case TweenKind::Scale:
      case TweenKind::Rotation: {
        Vec3 now = ReadVector(o, e.kind, e.space);
        if (e.ends == Ends::FromCurrent) e.from = now;
        if (e.ends == Ends::ByOffset) {
          e.from = now;
          e.to = now + e.to;
        }
        if (e.ends == Ends::PulseAround && !e.pulse_rest_known) e.from = now;
        break;
      }
      case TweenKind::Alpha: CollectFaded(o, e.options.include_children, e.faded); break;
      case TweenKind::Value: break;
    }
  }

  // Shows the tween at progress `t` of a forward run (0..1).
  void Show(Entry& e, SceneObject& o, float t) {
    switch (e.kind) {
      case TweenKind::Position:
      case TweenKind::Scale:
      case TweenKind::Rotation: {
        Vec3 v = e.ends == Ends::PulseAround ? e.from + e.to * PulseWave(t) : Mix(e.from, e.to, e.ease(t));
        WriteVector(o, e.kind, e.space, v, AxesIn(e.kind, e.channels));
        break;
      }
      case TweenKind::Alpha: {
        float eased = e.ease(t);
        for (const Faded& f : e.faded) {
          if (!f.owner) continue;
          float a = Mix(f.from, e.alpha_to, eased);
          if (f.target != nullptr) {
            f.target->SetFadeAlpha(a);
          } else {
            f.widget->SetAlpha(a);
          }
        }
        break;
      }
      case TweenKind::Value: {
        double v = Mix(e.value_from, e.value_to, static_cast<double>(e.ease(t)));
        // Copies: the callback may halt this tween or start others.
        auto step = e.on_step;
        std::string method = e.step_method;
        Handle<SceneObject> owner = e.object;
        if (step) Guarded("step", [&] { step(v); });
        if (!method.empty()) runtime_->SendMessage(owner, method, MethodArg(v));
        break;
      }
    }
  }

  // Start and finish calls may start, stop or destroy anything, so they run on copies
  // and the entry is checked again after them.
  void Fire(const NamedCall& call, const Handle<SceneObject>& target, const std::function<void()>& fn,
            const char* what) {
    NamedCall named = call;
    std::function<void()> callback = fn;
    Handle<SceneObject> to = target;
    if (!named.method.empty()) runtime_->SendMessage(to, named.method, named.arg);
    if (callback) Guarded(what, callback);
  }

  // `o` is the entry's object, alive and not marked.
  void Advance(Entry& e, SceneObject& o, double dt) {
    e.time += dt;
    if (!e.started) {
      if (e.time + kTimeEpsilon < 0) return;  // still waiting out the delay
      e.started = true;
      Begin(e, o);
      Fire(e.options.start_call, e.start_target, e.options.on_start, "start call");
      if (e.done || !Alive(e)) {
        e.done = true;
        return;
      }
    }
    const int runs = e.repeat == Repeat::Once ? 1 : std::max(0, e.runs);
    const bool ping_pong = e.repeat == Repeat::PingPong;
    if (e.duration <= 0) {
      Finish(e, o, /*at_start=*/false);
      return;
    }
    // The whole legs run; the progress is never negative once started, so below 2^53 the
    // floor is the integer part.
    const double progress = (e.time + kTimeEpsilon) / e.duration;
    const double legs = progress < 0x1p53 ? static_cast<double>(static_cast<int64_t>(progress)) : std::floor(progress);
    if (runs > 0 && legs >= runs) {
      Finish(e, o, /*at_start=*/ping_pong && runs % 2 == 0);
      return;
    }
    auto t = static_cast<float>(std::clamp(e.time / e.duration - legs, 0.0, 1.0));
    // An odd leg of a ping-pong runs back; below 2^53 a leg count is an exact integer.
    bool back = ping_pong && (legs < 0x1p53 ? (static_cast<int64_t>(legs) & 1) != 0 : std::fmod(legs, 2.0) >= 1.0);
    if (back) t = 1 - t;
    if (e.kind != TweenKind::Alpha && e.kind != TweenKind::Value && e.ends != Ends::PulseAround) {
      // The common case, a slide, zoom or turn under way, without the general call.
      WriteVector(o, e.kind, e.space, Mix(e.from, e.to, e.ease(t)), AxesIn(e.kind, e.channels));
      return;
    }
    Show(e, o, t);
  }

  void Finish(Entry& e, SceneObject& o, bool at_start) {
    e.done = true;  // before the calls: inside them this tween reads as ended
    Show(e, o, at_start ? 0.0f : 1.0f);
    if (!Alive(e)) return;  // the last step call destroyed the object
    Fire(e.options.finish_call, e.finish_target, e.options.on_finish, "finish call");
  }

  Runtime* runtime_;
  std::vector<std::unique_ptr<Entry>> entries_;  // in start order
  std::unordered_map<const SceneObject*, std::vector<Entry*>> by_object_;
  uint64_t next_id_ = 1;
};

TweenId AddVector(SceneObject* object, TweenKind kind, Ends ends, Vec3 from, Vec3 to, double seconds,
                  TweenOptions options, const char* what) {
  if (object == nullptr) {
    Log::Warning(fmt::format("tween {}: no object", what));
    return {};
  }
  Entry e;
  e.kind = kind;
  e.ends = ends;
  e.from = from;
  e.to = to;
  e.duration = seconds;
  e.options = std::move(options);
  if (kind == TweenKind::Scale) e.options.space = Space::Local;
  e.channels = ChannelsOf(kind, e.options.axes);
  return TweenPlayer::Of(object->GetRuntime()).Add(std::move(e), object, what);
}

// "From" tweens end where the object stands when they are made.
TweenId AddFrom(SceneObject* object, TweenKind kind, Vec3 from, double seconds, TweenOptions options,
                const char* what) {
  if (object == nullptr) {
    Log::Warning(fmt::format("tween {}: no object", what));
    return {};
  }
  Space space = kind == TweenKind::Scale ? Space::Local : options.space;
  Vec3 now = ReadVector(*object, kind, space);
  return AddVector(object, kind, Ends::Given, Merge(now, from, static_cast<uint8_t>(options.axes)), now, seconds,
                   std::move(options), what);
}

TweenId AddSweep(SceneObject* owner, double from, double to, double seconds, std::function<void(double)> on_step,
                 std::string step_method, TweenOptions options) {
  if (owner == nullptr) {
    Log::Warning("tween sweep: no owner");
    return {};
  }
  Entry e;
  e.kind = TweenKind::Value;
  e.value_from = from;
  e.value_to = to;
  e.duration = seconds;
  e.on_step = std::move(on_step);
  e.step_method = std::move(step_method);
  e.options = std::move(options);
  return TweenPlayer::Of(owner->GetRuntime()).Add(std::move(e), owner, "sweep");
}

}  // namespace

TweenId Tweens::SlideTo(SceneObject* object, Vec3 to, double seconds, TweenOptions options) {
  return AddVector(object, TweenKind::Position, Ends::FromCurrent, {}, to, seconds, std::move(options), "slide");
}

TweenId Tweens::SlideFrom(SceneObject* object, Vec3 from, double seconds, TweenOptions options) {
  return AddFrom(object, TweenKind::Position, from, seconds, std::move(options), "slide");
}

TweenId Tweens::SlideBy(SceneObject* object, Vec3 offset, double seconds, TweenOptions options) {
  return AddVector(object, TweenKind::Position, Ends::ByOffset, {}, offset, seconds, std::move(options), "slide");
}

TweenId Tweens::ZoomTo(SceneObject* object, Vec3 to, double seconds, TweenOptions options) {
  return AddVector(object, TweenKind::Scale, Ends::FromCurrent, {}, to, seconds, std::move(options), "zoom");
}

TweenId Tweens::ZoomFrom(SceneObject* object, Vec3 from, double seconds, TweenOptions options) {
  return AddFrom(object, TweenKind::Scale, from, seconds, std::move(options), "zoom");
}

TweenId Tweens::Pulse(SceneObject* object, Vec3 amount, double seconds, TweenOptions options) {
  return AddVector(object, TweenKind::Scale, Ends::PulseAround, {}, amount, seconds, std::move(options), "pulse");
}

TweenId Tweens::TurnTo(SceneObject* object, Vec3 euler_degrees, double seconds, TweenOptions options) {
  return AddVector(object, TweenKind::Rotation, Ends::FromCurrent, {}, euler_degrees, seconds, std::move(options),
                   "turn");
}

TweenId Tweens::Fade(SceneObject* object, float alpha, double seconds, TweenOptions options) {
  if (object == nullptr) {
    Log::Warning("tween fade: no object");
    return {};
  }
  Entry e;
  e.kind = TweenKind::Alpha;
  e.alpha_to = alpha;
  e.duration = seconds;
  e.options = std::move(options);
  e.channels = kAlphaChannel;
  return TweenPlayer::Of(object->GetRuntime()).Add(std::move(e), object, "fade");
}

TweenId Tweens::Sweep(SceneObject* owner, double from, double to, double seconds,
                      std::function<void(double)> on_step, TweenOptions options) {
  return AddSweep(owner, from, to, seconds, std::move(on_step), "", std::move(options));
}

TweenId Tweens::Sweep(SceneObject* owner, double from, double to, double seconds, std::string step_method,
                      TweenOptions options) {
  return AddSweep(owner, from, to, seconds, nullptr, std::move(step_method), std::move(options));
}

void Tweens::Halt(TweenId id) {
  if (TweenPlayer* p = TweenPlayer::OfCurrent()) p->Halt(id);
}

void Tweens::Halt(SceneObject* object) {
  if (TweenPlayer* p = TweenPlayer::OfCurrent()) p->Halt(object, nullptr);
}

void Tweens::Halt(SceneObject* object, TweenKind kind) {
  if (TweenPlayer* p = TweenPlayer::OfCurrent()) p->Halt(object, &kind);
}

bool Tweens::IsRunning(TweenId id) {
  TweenPlayer* p = TweenPlayer::OfCurrent();
  return p != nullptr && p->IsRunning(id);
}

bool Tweens::IsBusy(const SceneObject* object) {
  TweenPlayer* p = TweenPlayer::OfCurrent();
  return p != nullptr && p->IsBusy(object, nullptr);
}

bool Tweens::IsBusy(const SceneObject* object, TweenKind kind) {
  TweenPlayer* p = TweenPlayer::OfCurrent();
  return p != nullptr && p->IsBusy(object, &kind);
}

size_t Tweens::Count() {
  TweenPlayer* p = TweenPlayer::OfCurrent();
  return p != nullptr ? p->Count() : 0;
}

}  // namespace velmora
