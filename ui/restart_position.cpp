/*
 * Replays the chosen tracks from one call: position and scale each get a routine of their own that
 * waits, rewinds and plays, while opacity is played straight away.
 */
#include "ui/restart_position.h"

#include <type_traits>

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"

namespace velmora {
namespace {

template <class Track>
Track* TrackOn(const SceneObject& object, const char* kind) {
  Track* track = object.GetComponent<Track>();
  if (track == nullptr) Log::Warning("Restart_Position: '" + object.Name() + "' has no " + kind + " track");
  return track;
}

}  // namespace

void Restart_Position::RestartTween() {
  if (IS_POSTION) StartRoutine(ReplayAfterDelay<PositionTrack>(), "RestartPosition");
  if (IS_ALPHA) {
    if (auto* fade = TrackOn<OpacityTrack>(Object(), "opacity")) fade->RunForward();
  }
  if (IS_SCALE) StartRoutine(ReplayAfterDelay<ScaleTrack>(), "RestartScale");
}

template <class Track>
Routine Restart_Position::ReplayAfterDelay() {
  Log::Debug("VO DAY ");
  co_await Seconds(TIME);
  // The track is looked up after the wait, so one added or removed in the meantime is taken into
  // account. Without the Rewind, playing would go on from where the track stopped.
  if (auto* track = TrackOn<Track>(Object(), std::is_same_v<Track, PositionTrack> ? "position" : "scale")) {
    track->Rewind();
    track->RunForward();
  }
}

const MethodTable* Restart_Position::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("RestartTween", &Restart_Position::RestartTween);
  return &table;
}

}  // namespace velmora
