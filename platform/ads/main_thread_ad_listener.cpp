/*
 * Each queued task shares ownership of the one wrapped listener, so an event already posted can
 * still run after the ad is destroyed.
 */
#include "platform/ads/main_thread_ad_listener.h"

namespace velmora {

AdListener DeliverOnMainThread(MainThreadQueue& queue, std::weak_ptr<void> receiver, AdListener listener) {
  auto shared = std::make_shared<const AdListener>(std::move(listener));
  return [&queue, receiver = std::move(receiver), shared](const AdEvent& event) {
    queue.Post(receiver, [shared, event] {
      if (*shared) (*shared)(event);
    });
  };
}

}  // namespace velmora
