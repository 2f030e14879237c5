#pragma once
// Button: a pressable whose click runs code actions. Screens add, remove and replace the
// actions at run time (see action_list.h for what changes during a click do).
//
//   ActionId id = button->Clicked().Add([this] { Close(); });
//   button->Clicked().Remove(id);     // or Clear() to drop them all

#include "platform/canvas/action_list.h"
#include "platform/canvas/pressable.h"

namespace velmora::canvas {

class Button : public Pressable {
 public:
  ActionList<>& Clicked() { return clicked_; }
  const ActionList<>& Clicked() const { return clicked_; }

 protected:
  void Activate() override { clicked_.Invoke(); }

 private:
  ActionList<> clicked_;
};

}  // namespace velmora::canvas
