#include "platform/runtime/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/runtime/log.h"

namespace velmora {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(Entry{false, {}, std::move(work)});
}

void MainThreadQueue::Post(std::weak_ptr<void> receiver, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(Entry{true, std::move(receiver), std::move(work)});
}

size_t MainThreadQueue::Drain() {
  std::vector<Entry> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  size_t ran = 0;
  for (Entry& entry : batch) {
    if (entry.has_receiver && entry.receiver.expired()) continue;
    if (!entry.work) continue;
    try {
      entry.work();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread queue: entry threw: ") + e.what());
    } catch (...) {
      Log::Error("main-thread queue: entry threw a non-standard exception");
    }
    ++ran;
  }
  return ran;
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace velmora
