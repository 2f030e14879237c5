#pragma once
// StateAnimation: a set of named, timed animation states on an object, one playing at a
// time. A state may name a method called on its object (by name, on every component
// that has it) when the state has run its length; a state of length 0 just holds. What a
// state looks like is the front-end's affair: the screens only start states and take
// their ends.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"

namespace velmora {

class StateAnimation : public Component {
 public:
  struct State {
    std::string name;
    double length = 0;       // seconds; 0 holds until another state plays
    std::string end_method;  // called on the object when the state ends; "" for none
  };

  // Replaces a state of the same name.
  void AddState(State state);
  // Starts the state from its beginning; an unknown name is logged and ignored.
  void Play(std::string_view name);
  const std::string& Current() const { return current_; }
  // Seconds the current state has played.
  double Elapsed() const { return elapsed_; }

 protected:
  void OnFrame() override;

 private:
  const State* Find(std::string_view name) const;

  std::vector<State> states_;
  std::string current_;
  double elapsed_ = 0;
  bool ended_ = false;
};

}  // namespace velmora
