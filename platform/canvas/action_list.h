#pragma once
// ActionList: the code actions a canvas control runs (a button's click, a toggle's change).
// Add returns an id to remove that one action later; Clear removes them all. A call runs
// the actions present when it began, in the order added: what is added, removed or cleared
// while it runs takes effect from the next call. An action that throws is logged and the
// others still run, so one bad handler cannot silence a button.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace velmora::canvas {

struct ActionId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ActionId, ActionId) = default;
};

// Runs `f`, logging instead of letting an exception leave a control's handler.
template <class F>
void RunLogged(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " threw a non-standard exception");
  }
}

template <class... Args>
class ActionList {
 public:
  using Action = std::function<void(Args...)>;

  // An empty function is not added (the id reads false).
  ActionId Add(Action action) {
    if (!action) return {};
    ActionId id{next_id_++};
    entries_.push_back({id, std::make_shared<Action>(std::move(action))});
    return id;
  }
  // False when no action has this id (already removed, or never added here).
  bool Remove(ActionId id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  void Invoke(Args... args) const {
    // The snapshot keeps each action alive even when it removes itself while running.
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) RunLogged("canvas action", [&] { (*e.action)(args...); });
  }

 private:
  struct Entry {
    ActionId id;
    std::shared_ptr<Action> action;
  };
  std::vector<Entry> entries_;
  uint64_t next_id_ = 1;
};

}  // namespace velmora::canvas
