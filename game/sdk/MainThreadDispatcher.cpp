/*
 * Collects work under a mutex and runs it in batches from the component's update. RunOnMainThread
 * chooses between an immediate call and that queue by comparing thread ids.
 */
#include "game/sdk/MainThreadDispatcher.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "game/sdk/Plumix.h"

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
    // The swap lets the work run without the lock held, so it may call Enqueue itself; what it
    // adds waits for the next drain.
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

namespace {
std::thread::id& MainThread() {
  // Until SetMainThread is called, the first thread to get here counts as the main one.
  static std::thread::id id = std::this_thread::get_id();
  return id;
}
}  // namespace

void MainThreadDispatcher::SetMainThread() { MainThread() = std::this_thread::get_id(); }

void MainThreadDispatcher::RunOnMainThread(std::function<void()> work) {
  if (std::this_thread::get_id() == MainThread()) {
    work();
    return;
  }
  if (MainThreadDispatcher* dispatcher = Plumix::GetMainThreadDispatcher()) {
    dispatcher->Enqueue(std::move(work));
    return;
  }
  // Not reachable from here: the engine log belongs to the main thread.
  std::fprintf(stderr, "[warning] Plumix: a notice from another thread had no main-thread dispatcher\n");
}

}  // namespace plumix_sdk
