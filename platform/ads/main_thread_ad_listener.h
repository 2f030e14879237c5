#pragma once
// Ad events arrive on the ads service's thread; system code runs on the main thread only.
// This wraps a listener so that each event is posted to the MainThreadQueue and runs there
// at the next drain, in the order fired, and not at all once `receiver` is gone.

#include <memory>

#include "platform/ads/ads_service.h"
#include "platform/runtime/main_thread_queue.h"

namespace velmora {

// The queue must outlive every ad that holds the returned listener.
AdListener DeliverOnMainThread(MainThreadQueue& queue, std::weak_ptr<void> receiver, AdListener listener);

}  // namespace velmora
