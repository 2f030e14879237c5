#pragma once
// RVNumber: a number that runs towards its target over a few frames and shows itself on a
// label (the slot screen's gold and total win). Its owner runs Step once per frame. The
// step grows each frame (by e to the power of the age), so a large change ends quickly
// and a small one almost at once. FormatNumber writes the kit's number patterns.

#include <string>
#include <string_view>

#include "platform/runtime/handle.h"
#include "platform/runtime/method_table.h"
#include "platform/canvas/text.h"

namespace velmora {
class SceneObject;
}

namespace velmora::RV {

// Writes `value` in a digit pattern such as "#,##0", "#,##0.00", "#0.00" or "##0,0": a
// comma among the integer digits groups them by thousands, the digits after the point
// give the decimals (as GroupedNumber rounds them).
std::string FormatNumber(double value, std::string_view pattern);

class RVNumber {
 public:
  enum class IncType : int { NONE = -1, VALUE = 0, VALUEwithMAX = 1, TIME = 2 };

  bool bInChange = false;
  float fAge = 0;
  float fInc = 0;
  double fTarget = 0;
  double fMin = 0;
  double fMax = 0;
  double fCurrent = 0;
  IncType eType = IncType::VALUE;
  std::string strFormat = "#,##0";
  Handle<SceneObject> m_EventTarget;
  std::string m_EventFunction;
  MethodArg m_EventParameter;
  Handle<canvas::Text> UIText;

  RVNumber() = default;
  RVNumber(IncType type, std::string format, double min, double max, double current);

  void ChangeTo(double target);
  void ChangeDelta(double delta) { ChangeTo(fTarget + delta); }
  void AddUIText(canvas::Text* label);
  void End();
  void SetReceiver(SceneObject* target, std::string function, MethodArg parameter = {});
  double Ratio() const;
  double TargetRatio() const;
  std::string ToString() const;
  // One frame of `delta` seconds: moves the current value while a change runs.
  void Step(double delta);

  double Current() const { return fCurrent; }
  double Min() const { return fMin; }
  double Max() const { return fMax; }
  void MaxSet(double max) { fMax = max; }
  double Target() const { return fTarget; }
  void TypeSet(IncType type) { eType = type; }
  IncType Type() const { return eType; }
  bool InChange() const { return bInChange; }

 private:
  void Show();
};

}  // namespace velmora::RV
