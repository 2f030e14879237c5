#pragma once
// Hands work from other threads (network, broker receive, ads SDK events) to the main
// thread. Any thread posts; the main thread drains once per frame, running the batch
// outside the lock. An entry posted for a receiver that has gone by then is dropped.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmora {

class MainThreadQueue {
 public:
  // Runs `work` on the main thread at the next drain.
  void Post(std::function<void()> work);
  // Runs `work` at the next drain only if `receiver` is still alive then.
  void Post(std::weak_ptr<void> receiver, std::function<void()> work);

  // Main thread only. Runs everything posted before this call; what the batch posts
  // waits for the next drain. Returns how many entries ran.
  size_t Drain();

  size_t PendingCount() const;

 private:
  struct Entry {
    bool has_receiver = false;
    std::weak_ptr<void> receiver;
    std::function<void()> work;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> pending_;
};

}  // namespace velmora
