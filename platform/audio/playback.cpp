/*
 * Derives a clip's position from a start point and the time passed since, so nothing has to be
 * updated each frame.
 */
#include "platform/audio/playback.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

// Accumulated frame deltas carry rounding; a 1 s clip must end on the 60th frame of 1/60 s.
constexpr double kTimeEpsilon = 1e-9;

double Raw(const PlaybackTiming& t, double now) {
  // Negative elapsed time or pitch counts as zero, so the position never falls before
  // `start_position`.
  return t.start_position + std::max(0.0, now - t.started_at) * std::max(0.0, t.pitch);
}

}  // namespace

bool PlaybackTiming::PlayingAt(double now) const {
  if (length <= 0) return false;
  return loop || Raw(*this, now) + kTimeEpsilon < length;
}

double PlaybackTiming::PositionAt(double now) const {
  if (length <= 0) return 0;
  double raw = Raw(*this, now);
  if (loop) {
    double wrapped = std::fmod(raw, length);
    // Rounding can leave a wrap just short of the end: 2.9999999999 in a 1.5 s loop reads as 0,
    // not 1.4999999999.
    return wrapped + kTimeEpsilon >= length ? 0 : wrapped;
  }
  return std::min(raw, length);
}

void PlaybackTiming::Rebase(double now) {
  // The position must be read before `started_at` moves, or the time already played would be lost.
  start_position = PositionAt(now);
  started_at = now;
}

double AudioNow() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt != nullptr ? rt->Clock().real_time : 0;
}

}  // namespace velmora
