/*
 * Implements what a component does through its runtime: switching on and off, calls by name,
 * delayed calls and routines. Each delayed call or routine is one shared entry held in two lists:
 * the runtime's, and the component's own, which serves to cancel, stop and query. Ended entries
 * may linger in the component's list until a later addition prunes them, so queries check the
 * entry's flag and not just its presence. Scheduling a call or starting a routine needs a
 * component that is attached to an object.
 */
#include "platform/runtime/component.h"

#include <cxxabi.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {

Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so on an inactive object the new setting is only remembered;
  // on a marked component nothing more is called.
  if (destroying_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    GetRuntime().Activate(this);
  } else {
    GetRuntime().Deactivate(this);
  }
}

Component::~Component() = default;

uint8_t Component::OverriddenSteps() const {
#if defined(__GNUC__) && !defined(__clang__)
  // GCC turns a member function bound to an object into the function a virtual call on it
  // reaches; the class overrides the hook when that is not the base's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Fn = void (*)(Component*);
  auto* self = const_cast<Component*>(this);
  const bool fixed = reinterpret_cast<Fn>(self->*(&Component::OnFixedStep)) != reinterpret_cast<Fn>(&Component::OnFixedStep);
  const bool frame = reinterpret_cast<Fn>(self->*(&Component::OnFrame)) != reinterpret_cast<Fn>(&Component::OnFrame);
  const bool gui = reinterpret_cast<Fn>(self->*(&Component::OnGuiPass)) != reinterpret_cast<Fn>(&Component::OnGuiPass);
#pragma GCC diagnostic pop
  // Bits 1, 2 and 3 stand for the three hooks in this order: a class overriding only OnFrame gives
  // 0b0100.
  return static_cast<uint8_t>(fixed << 1 | frame << 2 | gui << 3);
#else
  return 0b1110;  // no way to tell: every hook is called
#endif
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroying() && object_->ActiveInHierarchy();
}

bool Component::IsDestroying() const { return destroying_ || (object_ != nullptr && object_->IsDestroying()); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // The name is copied before the demangled buffer is freed; when demangling fails, the mangled
  // name is used and free gets null.
  std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
  std::free(demangled);
  for (std::string_view noise : {std::string_view("velmora::"), std::string_view("(anonymous namespace)::")}) {
    // The search resumes where the text was cut, since what followed has moved there:
    // velmora::(anonymous namespace)::Popup becomes Popup.
    for (size_t at = name.find(noise); at != std::string::npos; at = name.find(noise, at)) name.erase(at, noise.size());
  }
  return name;
}

bool Component::CallByName(std::string_view method, const MethodArg& arg) {
  const MethodTable* table = Methods();
  if (table == nullptr) return false;
  const MethodTable::Invoker* invoker = table->Find(method);
  if (invoker == nullptr) return false;
  // Stays false if the method throws, since the assignment inside Guard then never completes.
  bool ran = false;
  // A string_view need not end in a null character, so the name is copied for Guard.
  std::string call(method);
  GetRuntime().Guard(this, call.c_str(), [&] { ran = (*invoker)(*this, arg); });
  return ran;
}

namespace {

// Adds to a component's own list, first dropping ended entries once it has doubled since
// the last time: amortised O(1) an entry.
template <class List, class Entry, class Ended>
void AddPruned(List& list, std::shared_ptr<Entry> entry, size_t& prune_at,
               Ended ended) {
  if (list.size() >= prune_at) {
    std::erase_if(list, ended);
    // The next sweep waits for twice what survived, but at least 8: if 5 of 8 have ended, 3 remain
    // and the mark stays at 8; 8 live ones raise it to 16.
    prune_at = std::max<size_t>(8, 2 * list.size());
  }
  list.push_back(std::move(entry));
}

}  // namespace

void Component::AddTimer(std::string method, double delay, double period, bool repeating) {
  if (!IsAlive()) return;  // its calls ended with it
  Runtime& rt = GetRuntime();
  auto entry = std::allocate_shared<Runtime::TimerEntry>(
      block_pool::Allocator<Runtime::TimerEntry>(), Runtime::TimerEntry{this, std::move(method), delay, period, repeating, false,
                          rt.clock_.frame_count});
  rt.timers_.push_back(entry);
  AddPruned(timers_, std::move(entry), timers_prune_at_, [](const auto& t) { return t->cancelled; });
}

void Component::CallLater(std::string method, double delay) { AddTimer(std::move(method), delay, 0, false); }

void Component::CallRepeating(std::string method, double delay, double period) {
  // Written as a negation so that NaN is refused too; zero would put no time between one call and
  // the next.
  if (!(period > 0) || !std::isfinite(period)) {
    Log::Error(fmt::format("{}.CallRepeating('{}'): the period must be a positive number of seconds, not {}",
                           TypeName(), method, period));
    return;
  }
  AddTimer(std::move(method), delay, period, true);
}

void Component::CancelCall(std::string_view method) {
  for (auto& t : timers_) {
    if (t->method == method) t->cancelled = true;
  }
}

void Component::CancelAllCalls() {
  // Mark first: the runtime's list holds its own reference to each entry, so clearing this list
  // alone would not end the calls.
  for (auto& t : timers_) t->cancelled = true;
  timers_.clear();
}

bool Component::IsCallPending(std::string_view method) const {
  for (const auto& t : timers_) {
    if (!t->cancelled && t->method == method) return true;
  }
  return false;
}

bool Component::IsAnyCallPending() const {
  for (const auto& t : timers_) {
    if (!t->cancelled) return true;
  }
  return false;
}

RoutineId Component::StartRoutine(Routine routine, std::string name) {
  Runtime& rt = GetRuntime();
  if (!routine.Valid()) return {};
  if (!IsAlive() || IsDestroying() || !object_->ActiveInHierarchy()) {
    Log::Warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " not started: " + TypeName() +
                 " on " + object_->Name() + " is inactive");
    return {};
  }
  uint64_t id = rt.next_routine_id_++;
  auto entry = std::allocate_shared<Runtime::RoutineEntry>(block_pool::Allocator<Runtime::RoutineEntry>());
  entry->id = id;
  entry->host = Handle<Component>(this);
  entry->name = std::move(name);
  entry->top = routine.Release();
  // Listed in both places before the first resume, so the routine can already be found and stopped
  // by its own first step.
  rt.routines_.push_back(entry);
  AddPruned(routines_, entry, routines_prune_at_, [](const auto& e) { return e->stopped; });
  rt.ResumeRoutine(*entry);  // runs at once up to its first wait
  return RoutineId{id};
}

void Component::StopRoutine(RoutineId id) {
  // Works on a copy, whose references keep the entries alive, so that a stop that changes
  // routines_ cannot upset the loop.
  for (auto& e : std::vector(routines_)) {
    if (e->id == id.value) GetRuntime().StopRoutineEntry(*e);
  }
}

void Component::StopRoutine(std::string_view name) {
  for (auto& e : std::vector(routines_)) {
    if (e->name == name) GetRuntime().StopRoutineEntry(*e);
  }
}

void Component::StopAllRoutines() { GetRuntime().StopRoutinesOf(this); }

bool Component::IsRoutineRunning(RoutineId id) const {
  for (const auto& e : routines_) {
    // An entry already pruned falls through to false, the same answer as a stopped one.
    if (e->id == id.value) return !e->stopped;
  }
  return false;
}

}  // namespace velmora
