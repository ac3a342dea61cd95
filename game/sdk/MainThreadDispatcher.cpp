#include "game/sdk/MainThreadDispatcher.h"

#include <utility>

namespace plumix_sdk {

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

}  // namespace plumix_sdk
