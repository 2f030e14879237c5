#pragma once
// Where a playing clip stands. The position advances with real time (unscaled: a paused
// game, time scale 0, does not stretch its music) times the pitch; a looping clip wraps,
// another ends at its length. Shared by the sources and the recording back-end, so both
// agree on when a clip ends.

namespace velmora {

struct PlaybackTiming {
  double length = 0;          // seconds of clip
  double started_at = 0;      // real time since start when `start_position` was current
  double start_position = 0;  // seconds into the clip
  double pitch = 1;
  bool loop = false;

  bool PlayingAt(double now) const;
  // Seconds into the clip (the length once a clip that does not loop has ended).
  double PositionAt(double now) const;
  // Restarts the count from where it stands now: before a change of pitch or loop.
  void Rebase(double now);
};

// The real time since start of the current runtime (0 without one).
double AudioNow();

}  // namespace velmora
