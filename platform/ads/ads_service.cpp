/*
 * Turns a back-end's events into the ad's ready flag and a call to its listener. SetListener and
 * Deliver may run on different threads, so both take the mutex to touch the stored listener.
 */
#include "platform/ads/ads_service.h"

namespace velmora {

std::string_view AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::LoadFailed: return "failed to load";
    case AdEventKind::Opened: return "opening";
    case AdEventKind::VideoStarted: return "started";
    case AdEventKind::RewardEarned: return "rewarded";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::LeftApp: return "leaving application";
  }
  // Reached only by a value outside the enum.
  return "unknown";
}

void Ad::SetListener(AdListener listener) {
  std::lock_guard lock(listener_mutex_);
  listener_ = std::move(listener);
}

void Ad::Deliver(const AdEvent& event) {
  // The flag changes before the listener runs, so a listener told of Loaded already finds IsReady
  // true.
  if (event.kind == AdEventKind::Loaded) ready_ = true;
  if (event.kind == AdEventKind::LoadFailed) ready_ = false;
  AdListener listener;
  {
    // A copy, so the listener may replace itself while it runs.
    std::lock_guard lock(listener_mutex_);
    listener = listener_;
  }
  if (listener) listener(event);
}

}  // namespace velmora
