#pragma once
// ProgressBar: a value 0..1 (clamped; snapped when it has steps) shown by a foreground
// widget: a filled sprite gets the value as its fill amount, any other widget a width of
// the value times its full width (its width when it was set as the foreground).

#include <functional>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/widget.h"

namespace velmora {

class ProgressBar : public Component {
 public:
  float value() const { return value_; }
  // Calls the change targets (with the value as a number) and handler when it changes.
  void SetValue(float value);
  // 0 or 1: any value; n >= 2: only the n values 0, 1/(n-1), ..., 1.
  int steps() const { return steps_; }
  void SetSteps(int steps);

  CallTargets& change_targets() { return change_targets_; }
  void SetOnChange(std::function<void(float)> handler) { on_change_ = std::move(handler); }

  Widget* foreground() const { return foreground_.Get(); }
  void SetForeground(Widget* widget);

 protected:
  void OnEnabled() override { ShowValue(); }
  virtual void ShowValue();
  float Snapped(float value) const;

 private:
  float value_ = 0;
  int steps_ = 0;
  CallTargets change_targets_;
  std::function<void(float)> on_change_;
  Handle<Widget> foreground_;
  int full_width_ = 0;
};

}  // namespace velmora
