#include "platform/runtime/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {

Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroying_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    GetRuntime().Activate(this);
  } else {
    GetRuntime().Deactivate(this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
  std::free(demangled);
  for (std::string_view noise : {std::string_view("velmora::"), std::string_view("(anonymous namespace)::")}) {
    for (size_t at = name.find(noise); at != std::string::npos; at = name.find(noise, at)) name.erase(at, noise.size());
  }
  return name;
}

bool Component::CallByName(std::string_view method, const MethodArg& arg) {
  const MethodTable* table = Methods();
  if (table == nullptr) return false;
  const MethodTable::Invoker* invoker = table->Find(method);
  if (invoker == nullptr) return false;
  bool ran = false;
  std::string call(method);
  GetRuntime().Guard(this, call.c_str(), [&] { ran = (*invoker)(*this, arg); });
  return ran;
}

void Component::CallLater(std::string method, double delay) {
  Runtime& rt = GetRuntime();
  rt.timers_.push_back({Handle<Component>(this), std::move(method), delay, 0, false, false, rt.clock_.frame_count});
}

void Component::CallRepeating(std::string method, double delay, double period) {
  Runtime& rt = GetRuntime();
  rt.timers_.push_back({Handle<Component>(this), std::move(method), delay, period, true, false, rt.clock_.frame_count});
}

void Component::CancelCall(std::string_view method) {
  for (auto& t : GetRuntime().timers_) {
    if (t.owner.Get() == this && t.method == method) t.cancelled = true;
  }
}

void Component::CancelAllCalls() {
  for (auto& t : GetRuntime().timers_) {
    if (t.owner.Get() == this) t.cancelled = true;
  }
}

bool Component::IsCallPending(std::string_view method) const {
  for (const auto& t : GetRuntime().timers_) {
    if (!t.cancelled && t.owner.Get() == this && t.method == method) return true;
  }
  return false;
}

bool Component::IsAnyCallPending() const {
  for (const auto& t : GetRuntime().timers_) {
    if (!t.cancelled && t.owner.Get() == this) return true;
  }
  return false;
}

RoutineId Component::StartRoutine(Routine routine, std::string name) {
  Runtime& rt = GetRuntime();
  if (!routine.Valid()) return {};
  if (!IsAlive() || destroying_ || !object_->ActiveInHierarchy()) {
    Log::Warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " not started: " + TypeName() +
                 " on " + object_->Name() + " is inactive");
    return {};
  }
  uint64_t id = rt.next_routine_id_++;
  auto entry = std::make_unique<Runtime::RoutineEntry>();
  entry->id = id;
  entry->host = Handle<Component>(this);
  entry->name = std::move(name);
  entry->top = routine.Release();
  Runtime::RoutineEntry* raw = entry.get();
  rt.routines_.push_back(std::move(entry));
  rt.ResumeRoutine(*raw);  // runs at once up to its first wait
  return RoutineId{id};
}

void Component::StopRoutine(RoutineId id) {
  for (auto& e : GetRuntime().routines_) {
    if (e->id == id.value && e->host.Get() == this) GetRuntime().StopRoutineEntry(*e);
  }
}

void Component::StopRoutine(std::string_view name) {
  for (auto& e : GetRuntime().routines_) {
    if (e->host.Get() == this && e->name == name) GetRuntime().StopRoutineEntry(*e);
  }
}

void Component::StopAllRoutines() { GetRuntime().StopRoutinesOf(this); }

bool Component::IsRoutineRunning(RoutineId id) const {
  for (const auto& e : GetRuntime().routines_) {
    if (e->id == id.value) return !e->stopped;
  }
  return false;
}

}  // namespace velmora
