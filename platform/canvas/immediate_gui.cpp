/*
 * Label appends to a record held as a service of the current runtime, and Labels returns a copy of
 * that list.
 */
#include "platform/canvas/immediate_gui.h"

#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora::canvas {
namespace {

// This frame's labels, one record per runtime; cleared at the start of each frame.
struct FrameRecord {
  std::vector<LabelDraw> labels;
};

}  // namespace

void ImmediateGui::Label(Rect screen_rect, std::string text) {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) {
    Log::Warning("ImmediateGui::Label without a runtime: dropped");
    return;
  }
  FrameRecord& record = runtime->Service<FrameRecord>([runtime] {
    auto* made = new FrameRecord();
    // Added in the factory along with the record, so one hook clears the list however often Label
    // is called.
    runtime->AddFrameHook(FramePhase::Early, [made] { made->labels.clear(); });
    return made;
  });
  record.labels.push_back({screen_rect, std::move(text)});
}

std::vector<LabelDraw> ImmediateGui::Labels() {
  Runtime* runtime = Runtime::CurrentOrNull();
  // Null until the first Label call under this runtime, which reads as no labels.
  const FrameRecord* record = runtime != nullptr ? runtime->FindService<FrameRecord>() : nullptr;
  return record != nullptr ? record->labels : std::vector<LabelDraw>{};
}

}  // namespace velmora::canvas
