#include "platform/ads/ads_service.h"

namespace velmora {

std::string_view AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::FailedToLoad: return "failed to load";
    case AdEventKind::Opening: return "opening";
    case AdEventKind::Started: return "started";
    case AdEventKind::Rewarded: return "rewarded";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::LeavingApplication: return "leaving application";
  }
  return "unknown";
}

void Ad::SetListener(AdListener listener) {
  std::lock_guard lock(listener_mutex_);
  listener_ = std::move(listener);
}

void Ad::Deliver(const AdEvent& event) {
  if (event.kind == AdEventKind::Loaded) loaded_ = true;
  if (event.kind == AdEventKind::FailedToLoad) loaded_ = false;
  AdListener listener;
  {
    // A copy, so the listener may replace itself while it runs.
    std::lock_guard lock(listener_mutex_);
    listener = listener_;
  }
  if (listener) listener(event);
}

}  // namespace velmora
