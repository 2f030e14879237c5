#pragma once
// One T for each thread, made on first use. Once the thread's T is gone, Get gives null: a
// destructor that runs late in the thread's exit (a thread_local object's, or a static
// one's at exit) must not reach a destroyed T.

namespace velmora {

template <typename T>
class PerThread {
 public:
  static T* Get() {
    if (gone_) [[unlikely]] return nullptr;
    thread_local Holder holder;
    return &holder.value;
  }

 private:
  struct Holder {
    T value;
    ~Holder() { gone_ = true; }  // before `value` goes
  };
  static inline thread_local bool gone_ = false;  // trivial, so it outlives the T
};

}  // namespace velmora
