#include "platform/canvas/immediate_gui.h"

#include <memory>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora::canvas {
namespace {

struct FrameRecord {
  Runtime* runtime = nullptr;
  std::vector<LabelDraw> labels;
};

// The record lives in the clearing hook it installs, so it goes with its runtime and a
// later runtime (even at the same address) starts a fresh one.
std::weak_ptr<FrameRecord> current_record;

std::shared_ptr<FrameRecord> RecordOf(Runtime* runtime) {
  std::shared_ptr<FrameRecord> record = current_record.lock();
  if (record != nullptr && record->runtime == runtime) return record;
  return nullptr;
}

}  // namespace

void ImmediateGui::Label(Rect screen_rect, std::string text) {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) {
    Log::Warning("ImmediateGui::Label without a runtime: dropped");
    return;
  }
  std::shared_ptr<FrameRecord> record = RecordOf(runtime);
  if (record == nullptr) {
    record = std::make_shared<FrameRecord>();
    record->runtime = runtime;
    runtime->AddFrameHook(FramePhase::Early, [record] { record->labels.clear(); });
    current_record = record;
  }
  record->labels.push_back({screen_rect, std::move(text)});
}

std::vector<LabelDraw> ImmediateGui::Labels() {
  std::shared_ptr<FrameRecord> record = RecordOf(Runtime::CurrentOrNull());
  return record != nullptr ? record->labels : std::vector<LabelDraw>{};
}

}  // namespace velmora::canvas
