#include "minigames/tai_xiu_mini.h"

#include <string>

#include "platform/runtime/random.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "ui/tween_value.h"
#include "ui/utility.h"

namespace velmora {
namespace {

void RestartTracks(SceneObject* object) {
  if (object == nullptr) return;
  for (TweenTrack* track : object->GetComponents<TweenTrack>()) {
    track->Rewind();
    track->RunForward();
  }
}

// Counts a label up from `from` to `to` over half a second with the value tween, hosted
// by the panel, writing each value with `format`.
template <class Format>
void CountUp(Component& host, Handle<Label> label, int64_t from, int64_t to, Format format) {
  host.StartRoutine(TweenValue::IEValueFloatTo(static_cast<float>(from), static_cast<float>(to), 0.5f,
                                               [label, format](float value) {
                                                 if (Label* l = label.Get()) {
                                                   l->SetText(format(static_cast<int64_t>(value)));
                                                 }
                                               }));
}

}  // namespace

void TaiXiuMini::ServerCallBackTiming(int _Time) {
  if (Label* time = LBTime.Get()) {
    time->SetText(std::to_string(_Time));
    RestartTracks(&time->Object());
  }
  RestartTracks(AlphaTai.Get());
  RestartTracks(AlphaXiu.Get());
  if (!Object().ActiveInHierarchy()) return;

  auto plain = [](int64_t v) { return std::to_string(v); };
  auto money = [](int64_t v) { return Utility::ConvertMoneyFormat(v); };
  const int datTai = shownDatTai_ + Random::Range(2, 10);
  const int datXiu = shownDatXiu_ + Random::Range(2, 10);
  const int64_t tienTai = shownTienTai_ + Random::Range(2000, 500000);
  const int64_t tienXiu = shownTienXiu_ + Random::Range(2000, 500000);
  CountUp(*this, LBDatTai, shownDatTai_, datTai, plain);
  CountUp(*this, LBDatXiu, shownDatXiu_, datXiu, plain);
  CountUp(*this, LBTienTai, shownTienTai_, tienTai, money);
  CountUp(*this, LBTienXiu, shownTienXiu_, tienXiu, money);
  shownDatTai_ = datTai;
  shownDatXiu_ = datXiu;
  shownTienTai_ = tienTai;
  shownTienXiu_ = tienXiu;
}

}  // namespace velmora
