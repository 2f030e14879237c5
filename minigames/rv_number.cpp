/*
 * Runs a number towards a clamped target and writes it on a label. ChangeTo starts or redirects a
 * run, Step advances it, and End lands on the exact target and messages the receiver. Show takes
 * the text from ToString, which uses FormatNumber for the plain values.
 */
#include "minigames/rv_number.h"

#include "minigames/rv_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

std::string FormatNumber(double value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  // Only the presence of a comma counts, not its place, so "##0,0" still groups by thousands.
  const bool grouped = pattern.substr(0, point).find(',') != std::string_view::npos;
  int decimals = 0;
  if (point != std::string_view::npos) {
    for (char c : pattern.substr(point + 1)) decimals += c == '0' || c == '#';
  }
  std::string text = GroupedNumber(value, decimals);
  if (!grouped) std::erase(text, ',');
  return text;
}

RVNumber::RVNumber(IncType type, std::string format, double min, double max, double current)
    : fTarget(current), fMin(min), fMax(max), fCurrent(current), eType(type), strFormat(std::move(format)) {}

void RVNumber::ChangeTo(double target) {
  // std::clamp needs ordered bounds; the inner max gives fMin when fMax lies below it.
  target = std::clamp(target, fMin, std::max(fMin, fMax));
  // A new target during a run keeps the age and step, so the speed carries on.
  if (!bInChange) {
    bInChange = true;
    fAge = 0;
    fInc = 1;
  }
  fTarget = target;
}

void RVNumber::AddUIText(canvas::Text* label) {
  UIText = label;
  Show();
}

void RVNumber::End() {
  // Lowered before the message, so a receiver that calls ChangeTo starts a fresh run.
  bInChange = false;
  fCurrent = fTarget;
  if (SceneObject* target = m_EventTarget.Get()) {
    target->GetRuntime().SendMessage(target, m_EventFunction, m_EventParameter);
  }
}

void RVNumber::SetReceiver(SceneObject* target, std::string function, MethodArg parameter) {
  m_EventTarget = target;
  m_EventFunction = std::move(function);
  m_EventParameter = std::move(parameter);
}

double RVNumber::Ratio() const { return fMax > fMin ? (fCurrent - fMin) / (fMax - fMin) : 0; }

double RVNumber::TargetRatio() const { return fMax > fMin ? (fTarget - fMin) / (fMax - fMin) : 0; }

std::string RVNumber::ToString() const {
  switch (eType) {
    case IncType::VALUE:
      return FormatNumber(fCurrent, strFormat);
    case IncType::VALUEwithMAX:
      return FormatNumber(fCurrent, strFormat) + " / " + FormatNumber(fMax, strFormat);
    case IncType::TIME: {
      const long long seconds = static_cast<long long>(fCurrent);
      if (seconds >= 86400) return fmt::format("{}D {}H", seconds / 86400, seconds % 86400 / 3600);
      if (seconds >= 3600) return fmt::format("{}H {}M", seconds / 3600, seconds % 3600 / 60);
      if (seconds >= 60) return fmt::format("{}M {}S", seconds / 60, seconds % 60);
      return fmt::format("{}S", seconds);
    }
    case IncType::NONE:
      break;
  }
  return "";
}

void RVNumber::Step(double delta) {
  if (!bInChange) return;
  fAge += static_cast<float>(6 * delta);
  // At 60 frames a second the first step is 1 + e^0.1, about 2.1, and the second about 3.3.
  fInc += std::exp(fAge);
  if (fCurrent < fTarget) {
    fCurrent += fInc;
    if (fCurrent >= fTarget) End();
  } else {
    // Equal values also come here: the step passes the target and End restores it.
    fCurrent -= fInc;
    if (fCurrent <= fTarget) End();
  }
  Show();
}

void RVNumber::Show() {
  if (canvas::Text* label = UIText.Get()) label->SetContent(ToString());
}

}  // namespace velmora::RV
