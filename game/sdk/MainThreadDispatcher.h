#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

namespace plumix_sdk {

// Runs work handed over from other threads on the main thread, in the order it came, at the next
// frame's update. Enqueue may be called from any thread.
class MainThreadDispatcher : public engine::Component {
 public:
  void Enqueue(std::function<void()> work);
  void Update() override;
  // Runs what is queued now (tests, and the facade before it goes).
  void Drain();

  // Runs the work at once on the main thread; from any other thread hands it to the facade's
  // dispatcher (dropped with a warning when there is none).
  static void RunOnMainThread(std::function<void()> work);
  // The thread that counts as the main one: the one that created the facade.
  static void SetMainThread();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace plumix_sdk
